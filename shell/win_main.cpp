// Entry point of the emulator.
#include <windows.h>

#include "shell/start_up.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    return RunEmulator(instance, commandLine);
}
