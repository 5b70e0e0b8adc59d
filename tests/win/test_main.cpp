// Entry of the window tests: a crash ends the program at once with code 3
// instead of leaving Wine's debugger waiting on a dialog.
#include <windows.h>

#include <cstdio>

#include <gtest/gtest.h>

static LONG WINAPI OnCrash(EXCEPTION_POINTERS *exception)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr, "FATAL: exception 0x%08lx in %s.%s\n",
            static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
            test ? test->test_suite_name() : "?", test ? test->name() : "?");
    fflush(stdout);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

int main(int argc, char **argv)
{
    SetUnhandledExceptionFilter(OnCrash);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
