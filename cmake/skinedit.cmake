# The skin editor: its document core (the definition as bytes, laid out by
# the emulator's own reader, edited line by line) in a library that builds
# for the host and for Windows, its host tests under the sanitizers, and on
# Windows the editor program itself with its window tests. The editor reads
# and saves through the platform's plain file operations; the document's
# bytes reach the core's readers through pages/held_files.h alone.
add_library(skinedit_core STATIC
    tools/skinedit/definition_lines.cpp
    tools/skinedit/held_bytes.cpp
    tools/skinedit/definition_layout.cpp
    tools/skinedit/skin_document.cpp
    tools/skinedit/new_skin.cpp
    tools/skinedit/definition_edits.cpp
    tools/skinedit/document_file.cpp
    tools/skinedit/drift_mends.cpp
    tools/skinedit/problems.cpp
    tools/skinedit/shape_finder.cpp
    tools/skinedit/find_command.cpp
)
target_link_libraries(skinedit_core PUBLIC skincheck_checks)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    target_compile_options(skinedit_core PRIVATE -Wno-restrict)
endif()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    file(GLOB SKINEDIT_HOST_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/skinedit/host/*.cpp)
    add_executable(skinedit_host_tests ${SKINEDIT_HOST_TEST_SOURCES}
        tools/skincheck/no_drawing.cpp
        tests/host/support/temp_folder.cpp tests/host/support/bitmap_file_bytes.cpp
        platform/files_host.cpp platform/files_posix.cpp platform/code_page_1252.cpp platform/short_names_posix.cpp platform/memory_std.cpp)
    target_link_libraries(skinedit_host_tests skinedit_core GTest::gtest GTest::gtest_main)
    target_compile_definitions(skinedit_host_tests PRIVATE
        FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        CORPUS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus"
        DEFAULT_SKIN_DIR="${DEFAULT_SKIN_DIR}"
        SKIN_GUIDE="${CMAKE_SOURCE_DIR}/docs/skin-format.md")
    add_dependencies(skinedit_host_tests default_skin)
    gtest_discover_tests(skinedit_host_tests TEST_PREFIX skinedit. PROPERTIES LABELS host TIMEOUT 120)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_library(skinedit_resources OBJECT tools/skinedit/skinedit.rc)
    target_include_directories(skinedit_resources PRIVATE ${CMAKE_SOURCE_DIR}/tools/skinedit)

    add_library(skinedit_lib STATIC
        tools/skinedit/editor_state.cpp
        tools/skinedit/editor_engine.cpp
        tools/skinedit/screen_surface.cpp
        tools/skinedit/screen_view.cpp
        tools/skinedit/view_scroll.cpp
        tools/skinedit/screen_pointer.cpp
        tools/skinedit/bitmap_view.cpp
        tools/skinedit/panel_fields.cpp
        tools/skinedit/property_panel.cpp
        tools/skinedit/problems_view.cpp
        tools/skinedit/status_line.cpp
        tools/skinedit/editor_changes.cpp
        tools/skinedit/editor_open.cpp
        tools/skinedit/editor_new.cpp
        tools/skinedit/editor_watch.cpp
        tools/skinedit/emulator_launch.cpp
        tools/skinedit/finder_window.cpp
        tools/skinedit/preview_pages.cpp
        tools/skinedit/editor_commands.cpp
        tools/skinedit/keys_dialog.cpp
        tools/skinedit/editor_window.cpp
    )
    target_link_libraries(skinedit_lib PUBLIC skinedit_core pagerender_lib comdlg32 comctl32 shell32)
    target_compile_options(skinedit_lib PRIVATE -Wno-restrict)

    # The skin surface inside the editor takes its icons and pictures from the
    # emulator's own resources, linked beside the editor's.
    add_executable(skinedit WIN32 tools/skinedit/main.cpp
        platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources> $<TARGET_OBJECTS:skinedit_resources>
        $<TARGET_OBJECTS:program_manifest>)
    target_link_libraries(skinedit skinedit_lib)
    add_dependencies(win_tests skinedit)
    target_compile_definitions(win_tests PRIVATE SKINEDIT_EXE="$<TARGET_FILE:skinedit>")
    add_dependencies(skinedit pelmemu default_skin)
endif()

# The editor's window tests: real windows in this process, the emulator
# beside them for the pictures that must match.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    file(GLOB SKINEDIT_WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/skinedit/win/*.cpp)
    add_executable(skinedit_win_tests ${SKINEDIT_WIN_TEST_SOURCES} tests/win/test_main.cpp
        tests/win/support/emulator_fixture.cpp
        tests/win/support/modal_driver.cpp tests/win/support/emulator_process.cpp tests/win/support/temp_tree.cpp
        tests/win/support/skin_pictures.cpp
        platform/memory_fault.cpp tests/shared/page_invariants.cpp
        tests/shared/full_definition.cpp
        $<TARGET_OBJECTS:pelmemu_resources> $<TARGET_OBJECTS:skinedit_resources>)
    target_link_libraries(skinedit_win_tests skinedit_lib gtest)
    target_compile_options(skinedit_win_tests PRIVATE -Wno-restrict)
    target_compile_definitions(skinedit_win_tests PRIVATE PELMEMU_EXE="$<TARGET_FILE:pelmemu>"
        SKINEDIT_EXE="$<TARGET_FILE:skinedit>" BUILD_DIR="${CMAKE_BINARY_DIR}")
    add_dependencies(skinedit_win_tests pelmemu skinedit default_skin samples)
    gtest_discover_tests(skinedit_win_tests TEST_PREFIX skinedit. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS win RESOURCE_LOCK desktop TIMEOUT 60)
endif()

# The editor's benchmarks, which `make bench` prints with the others; run
# once, untimed, as a smoke test.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_executable(skinedit_bench bench/skinedit_bench.cpp bench/finder_bench.cpp bench/bench_table.cpp bench/win_bench.cpp
        tests/win/support/temp_tree.cpp
        platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources> $<TARGET_OBJECTS:skinedit_resources>)
    target_link_libraries(skinedit_bench skinedit_lib)
    add_dependencies(skinedit_bench default_skin)
    add_test(NAME bench.skinedit COMMAND skinedit_bench --once)
    set_tests_properties(bench.skinedit PROPERTIES LABELS bench RESOURCE_LOCK desktop TIMEOUT 60)
endif()
