// A started emulator inside the test process: records, paths and the main
// window made exactly as start-up makes them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

class StartedEmulator : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts with the given command line; SetUp uses an empty one.
    void Start(const char *commandLine);
    // Closes the main window the way the close box does and runs the loop to its end.
    int CloseAndRunLoop();
};

// Puts the program-wide state back to what a fresh process starts with, for
// tests that start the emulator more than once in one process.
void ResetProgramState();

// Runs the thread's messages that are waiting, without blocking.
void PumpWaitingMessages();
