# Cross build of the emulator for Windows, its resources, its in-process
# window tests (run under Wine) and its end-to-end tests.
add_link_options(-static)

# The icons and the PIM picture strip are drawn at build time by a small
# generator that runs on the build machine.
find_program(HOST_CXX NAMES c++ g++ clang++ REQUIRED)

# Builds the generator `source` for the build machine into `program`, so that
# the cross build can run it.
# Sources after the description are built in with the main one.
function(add_build_machine_tool program source description)
    get_filename_component(folder ${program} DIRECTORY)
    add_custom_command(
        OUTPUT ${program}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${HOST_CXX} -std=c++20 -O2 -Wall -Wextra -I${CMAKE_SOURCE_DIR} -o ${program} ${source} ${ARGN}
        DEPENDS ${source} ${ARGN}
        COMMENT "Building ${description}")
endfunction()

set(ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
set(ASSET_FILES ${ASSET_DIR}/pelmemu.ico ${ASSET_DIR}/folder.ico ${ASSET_DIR}/document.ico
    ${ASSET_DIR}/pim_images.bmp)
# The program's icon for the Linux desktop, in the sizes make install puts in
# place (scripts/install).
set(DESKTOP_ICON_FILES)
foreach(size 16 32 48 64 128 256)
    list(APPEND DESKTOP_ICON_FILES ${ASSET_DIR}/pelmemu-${size}.png)
endforeach()
add_build_machine_tool(${ASSET_DIR}/make_assets ${CMAKE_SOURCE_DIR}/tools/make_assets.cpp
    "the asset generator")
add_custom_command(
    OUTPUT ${ASSET_FILES} ${DESKTOP_ICON_FILES}
    COMMAND ${ASSET_DIR}/make_assets ${ASSET_DIR}
    DEPENDS ${ASSET_DIR}/make_assets
    COMMENT "Drawing the icons and the PIM pictures")
add_custom_target(assets DEPENDS ${ASSET_FILES})
add_custom_target(desktop_icons ALL DEPENDS ${DESKTOP_ICON_FILES})

add_library(pelmemu_resources OBJECT resources/pelmemu.rc)
target_include_directories(pelmemu_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${ASSET_DIR})
set_source_files_properties(resources/pelmemu.rc PROPERTIES OBJECT_DEPENDS "${ASSET_FILES}")
add_dependencies(pelmemu_resources assets)

# What makes each program look like one on Windows: the manifest, for the
# programs that carry the emulator's resources (with the program's icon
# first among them), and the icon with the manifest for those that do not.
add_library(program_manifest OBJECT resources/program_manifest.rc)
target_include_directories(program_manifest PRIVATE ${CMAKE_SOURCE_DIR}/resources)
set_source_files_properties(resources/program_manifest.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/resources/program.manifest)
add_library(tool_resources OBJECT resources/tool_resources.rc)
target_include_directories(tool_resources PRIVATE ${CMAKE_SOURCE_DIR}/resources ${ASSET_DIR})
set_source_files_properties(resources/tool_resources.rc PROPERTIES
    OBJECT_DEPENDS "${ASSET_DIR}/pelmemu.ico;${CMAKE_SOURCE_DIR}/resources/program.manifest")
add_dependencies(tool_resources assets)

add_library(pelmemu_core STATIC ${CORE_SOURCES})
add_library(pelmemu_files STATIC platform/files_win32.cpp platform/files_native.cpp platform/files_win32_plain.cpp)
target_link_libraries(pelmemu_files PUBLIC ntdll)
target_link_libraries(pelmemu_core PUBLIC pelmemu_files)
# The code-page names of the system's wide names, for every Win32 program
# that takes a path from the system.
add_library(pelmemu_names STATIC platform/code_page_names.cpp)
target_link_libraries(pelmemu_names PUBLIC shell32)
target_link_libraries(pelmemu_core PUBLIC pelmemu_names)

add_library(pelmemu_shell STATIC
    shell/shell_state.cpp
    shell/frame_repaint.cpp
    shell/skin_surface.cpp
    shell/start_up.cpp
    shell/main_window.cpp
    shell/skin_watch.cpp
    render/skin_objects.cpp
    render/skin_bitmap.cpp
    render/drop_shadow.cpp
    render/frame.cpp
    render/item_drawing.cpp
    render/today_panels.cpp
    render/info_sheet.cpp
    render/popup_brush.cpp
    dialogs/pim_popup.cpp
    dialogs/file_chooser.cpp
    dialogs/assign_item.cpp
    dialogs/settings_info.cpp
    shell/desktop_open.cpp
    shell/modality.cpp
    shell/page_change.cpp
    shell/page_handover.cpp
    shell/pointer_input.cpp
    shell/commands.cpp
)
target_link_libraries(pelmemu_shell PUBLIC pelmemu_core comctl32 comdlg32 shell32 gdi32 user32)

add_executable(pelmemu WIN32 shell/win_main.cpp platform/memory_win32.cpp
    $<TARGET_OBJECTS:pelmemu_resources> $<TARGET_OBJECTS:program_manifest>)
target_link_libraries(pelmemu pelmemu_shell)

# Holds the Wine desktop open for a test session, so that each test program
# starts in a few milliseconds.
add_executable(keepalive WIN32 tools/keepalive.cpp)

# GoogleTest from its Debian source, built for Windows.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp
    ${CMAKE_SOURCE_DIR}/tests/win/support/*.cpp)
add_executable(win_tests ${WIN_TEST_SOURCES} tests/shared/page_invariants.cpp tests/shared/bitmap_flavours.cpp
    tests/shared/full_definition.cpp
    platform/memory_fault.cpp
    $<TARGET_OBJECTS:pelmemu_resources>)
target_link_libraries(win_tests pelmemu_shell gtest)
# GCC 12 warns falsely inside libstdc++ string code the tests use.
target_compile_options(win_tests PRIVATE -Wno-restrict)
target_compile_definitions(win_tests PRIVATE PELMEMU_EXE="$<TARGET_FILE:pelmemu>"
    PROGRAM_ICON_FILE="${ASSET_DIR}/pelmemu.ico")
add_dependencies(win_tests pelmemu)

# Saves pages and shared lists in a loop with the program's own writers, for
# the tests that kill it in the middle of a save; any other start of it
# leaves a marker, for the tests that prove nothing is ever started.
add_executable(save_loop tests/crash/save_loop.cpp platform/memory_win32.cpp)
target_link_libraries(save_loop pelmemu_core)
target_compile_definitions(win_tests PRIVATE SAVE_LOOP_EXE="$<TARGET_FILE:save_loop>")
add_dependencies(win_tests save_loop)
# 250 kills of the loop take longer than a discovered test may run. It opens
# no window, so it needs no turn on the desktop.
add_test(NAME win.crash_consistency COMMAND win_tests --gtest_also_run_disabled_tests
    --gtest_filter=CrashConsistency.DISABLED_EveryKillLeavesWholeFiles)
set_tests_properties(win.crash_consistency PROPERTIES LABELS win TIMEOUT 110)
# The window tests share one desktop and the single-instance window class, so
# they run one at a time.
gtest_discover_tests(win_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS win RESOURCE_LOCK desktop TIMEOUT 60)

# The whole flows of the emulator with failing file operations: the same
# support as the window tests, with the fault-injecting layer over the Win32
# file operations. That layer's object defines the program's file operations
# itself, so the linker never takes the plain ones from pelmemu_files here.
file(GLOB WIN_FAULT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win_fault/*.cpp)
add_executable(win_fault_tests ${WIN_FAULT_TEST_SOURCES} tests/win/test_main.cpp
    tests/win/support/emulator_fixture.cpp tests/win/support/painted_skin.cpp tests/win/support/skin_pictures.cpp
    tests/win/support/modal_driver.cpp tests/win/support/temp_tree.cpp
    tests/shared/page_invariants.cpp platform/memory_fault.cpp platform/files_fault.cpp
    $<TARGET_OBJECTS:pelmemu_resources>)
target_link_libraries(win_fault_tests pelmemu_shell gtest)
target_compile_options(win_fault_tests PRIVATE -Wno-restrict)
add_dependencies(win_fault_tests default_skin)
gtest_discover_tests(win_fault_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS win RESOURCE_LOCK desktop TIMEOUT 120)

# The end-to-end tests run the real programs side by side (an X server, the
# emulator, often the editor and the tools too) and wait on what they show,
# so each counts as two of the processors ctest is given: on a machine of
# two cores one runs alone.
file(GLOB E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*_test.sh)
foreach(script ${E2E_TESTS})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME e2e.${name} COMMAND bash ${script} $<TARGET_FILE:pelmemu>)
    set_tests_properties(e2e.${name} PROPERTIES LABELS e2e RESOURCE_LOCK plain_prefix PROCESSORS 2
        TIMEOUT 120)
endforeach()
# The install test's launcher makes a Wine prefix of its own on first use;
# the programs side by side start some thirty runs of the tools.
set_tests_properties(e2e.install_test PROPERTIES TIMEOUT 300)
set_tests_properties(e2e.side_by_side_test PROPERTIES TIMEOUT 240)
# The zip test may start "Open samples.cmd" a second time (see the test).
set_tests_properties(e2e.windows_zip_test PROPERTIES TIMEOUT 240)
# The folder names start the emulator, the tools and the editor for each of
# five folders, and pack and unpack the zip.
set_tests_properties(e2e.folder_names_test PROPERTIES TIMEOUT 300)
# A new skin's session starts two editors besides the first, and the emulator.
set_tests_properties(e2e.new_skin_session_test PROPERTIES TIMEOUT 240)
# A designer's new skin waits on the finder, two aligned rows and the emulator.
set_tests_properties(e2e.designer_new_skin_test PROPERTIES TIMEOUT 240)

# A crash in a test program must end it at once with its report, never leave
# Wine's debugger waiting.
add_test(NAME win.crash_guard COMMAND win_tests --gtest_also_run_disabled_tests
    --gtest_filter=CrashGuard.DISABLED_EndsTheProgramWithItsReport)
set_tests_properties(win.crash_guard PROPERTIES LABELS win RESOURCE_LOCK desktop TIMEOUT 30
    PASS_REGULAR_EXPRESSION "FATAL: exception 0xc0000005 in CrashGuard")

# Skin bitmaps of the kinds that skin designers save, made by ImageMagick for
# the bitmap loading tests: 24-bit, 8-bit with a palette, 32-bit, and a file
# that only claims to be a bitmap.
set(BITMAP_FIXTURES ${CMAKE_BINARY_DIR}/fixtures)
set(BITMAP_FIXTURE_FILES ${BITMAP_FIXTURES}/true24.bmp ${BITMAP_FIXTURES}/palette8.bmp
    ${BITMAP_FIXTURES}/alpha32.bmp)
file(WRITE ${BITMAP_FIXTURES}/broken.bmp "BM but not a bitmap at all\n")
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(FIXTURE_PICTURE -size 240x320 "gradient:rgb(0,0,255)-rgb(0,255,0)"
    -fill "rgb(255,0,0)" -draw "rectangle 0,0 9,9")
add_custom_command(
    OUTPUT ${BITMAP_FIXTURE_FILES}
    COMMAND ${IMAGEMAGICK_CONVERT} ${FIXTURE_PICTURE} -type TrueColor BMP3:${BITMAP_FIXTURES}/true24.bmp
    COMMAND ${IMAGEMAGICK_CONVERT} ${FIXTURE_PICTURE} -colors 200 -type Palette BMP3:${BITMAP_FIXTURES}/palette8.bmp
    COMMAND ${IMAGEMAGICK_CONVERT} ${FIXTURE_PICTURE} -alpha set -define bmp:format=bmp4 BMP:${BITMAP_FIXTURES}/alpha32.bmp
    COMMENT "Making the skin bitmap fixtures"
    VERBATIM)
add_custom_target(bitmap_fixtures DEPENDS ${BITMAP_FIXTURE_FILES})
add_dependencies(win_tests bitmap_fixtures)
target_compile_definitions(win_tests PRIVATE BITMAP_FIXTURES="${BITMAP_FIXTURES}")

# The program's own skin, staged beside the exe: a generator that runs on
# the build machine draws its bitmap and writes the definition that goes
# with it.
set(DEFAULT_SKIN_BITMAP ${CMAKE_BINARY_DIR}/default00.bmp)
set(DEFAULT_SKIN_DEFINITION ${CMAKE_BINARY_DIR}/default00.txt)
set(DEFAULT_SKIN_TOOL ${ASSET_DIR}/make_default_skin)
add_build_machine_tool(${DEFAULT_SKIN_TOOL} ${CMAKE_SOURCE_DIR}/tools/make_default_skin.cpp
    "the default skin generator")
add_custom_command(
    OUTPUT ${DEFAULT_SKIN_BITMAP} ${DEFAULT_SKIN_DEFINITION}
    COMMAND ${DEFAULT_SKIN_TOOL} ${CMAKE_BINARY_DIR}
    DEPENDS ${DEFAULT_SKIN_TOOL}
    COMMENT "Drawing the default skin"
    VERBATIM)
add_custom_target(default_skin ALL DEPENDS ${DEFAULT_SKIN_BITMAP} ${DEFAULT_SKIN_DEFINITION})
add_dependencies(win_tests default_skin)

include(cmake/samples.cmake)

# The long random run over a copy of the sample set: a test of its own with
# room for its few minutes under Wine.
add_dependencies(win_tests samples)
add_test(NAME win.soak COMMAND win_tests --gtest_also_run_disabled_tests
    --gtest_filter=Soak.DISABLED_RandomEventsKeepThePageWholeAndNothingGrows)
set_tests_properties(win.soak PROPERTIES LABELS win RESOURCE_LOCK desktop TIMEOUT 420)
