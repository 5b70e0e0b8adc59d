// The in-process emulator fixture of the window tests.
#include "tests/win/support/emulator_fixture.h"

#include "pages/page_model.h"
#include "platform/memory_fault.h"
#include "render/frame.h"
#include "render/info_sheet.h"
#include "shell/program_records.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

// Starts the emulator for a test and takes it down again. Start resets the shared program state
// before it allocates the records, derives the paths and creates the window, then drains the
// waiting messages. TearDown closes the window if it still exists and frees the records last.
void PumpWaitingMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PM_REMOVE has already taken the quit message, so skipping it drops it and the drain goes
        // on to the messages behind it.
        if (message.message == WM_QUIT)
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void ResetProgramState()
{
    saveChanges = 1;
    pageDirty = listDirty = 0;
    defaultSkinStandsIn = false;
    showHotSpots = 0;
    pressedShown = 0;
    pressedIndex = -1;
    holdTimer = 0;
    infoIndex = -1;
    hotSpotCount = 0;
    skinBitmap = nullptr;
}

void StartedEmulator::Start(const char *commandLine)
{
    ResetProgramState();
    FailAllocationsFrom(0);
    ASSERT_TRUE(AllocateProgramRecords());
    HINSTANCE instance = GetModuleHandleA(nullptr);
    DeriveStartUpPaths(instance, commandLine);
    ASSERT_EQ(CreateMainWindow(instance, SW_SHOWDEFAULT), 1);
    PumpWaitingMessages();
}

void StartedEmulator::SetUp()
{
    Start("");
}

int StartedEmulator::CloseAndRunLoop()
{
    PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    return RunMessageLoop();
}

void StartedEmulator::TearDown()
{
    if (mainWindow && IsWindow(mainWindow))
        CloseAndRunLoop();
    FreeProgramRecords();
}
