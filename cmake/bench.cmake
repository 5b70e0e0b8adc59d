# The benchmarks that `make bench` runs, built from the program's own
# libraries; each also runs once, untimed, as a smoke test with the others.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_executable(frame_bench bench/frame_bench.cpp bench/win_bench.cpp bench/fixed_page.cpp bench/page_set.cpp bench/bench_table.cpp
        tests/win/support/soak_growth.cpp tests/win/support/temp_tree.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources>)
    target_link_libraries(frame_bench pelmemu_shell psapi)
    add_dependencies(frame_bench default_skin)
    # It starts the emulator's main window, so it waits its turn for the desktop.
    add_test(NAME bench.frame COMMAND frame_bench --once --parts)
    set_tests_properties(bench.frame PROPERTIES LABELS bench RESOURCE_LOCK desktop TIMEOUT 60)
    # The page switch on a skin of 40 hot spots, and "Update Skin" on a
    # 2048 x 2048 bitmap, each on a page set of its own.
    add_test(NAME bench.frame.hotspots COMMAND frame_bench --once --hot-spots 40)
    set_tests_properties(bench.frame.hotspots PROPERTIES LABELS bench RESOURCE_LOCK desktop TIMEOUT 60)
    add_test(NAME bench.frame.bitmap COMMAND frame_bench --once --bitmap 2048)
    set_tests_properties(bench.frame.bitmap PROPERTIES LABELS bench RESOURCE_LOCK desktop TIMEOUT 60)

    # Start-up: the emulator and the floor program, each started as a process
    # of its own beside the other in the build folder, on the default skin.
    add_executable(startup_floor WIN32 bench/startup_floor.cpp bench/fixed_page_file.cpp bench/fixed_page.cpp
        platform/memory_win32.cpp $<TARGET_OBJECTS:pelmemu_resources>)
    target_link_libraries(startup_floor pelmemu_shell)
    add_executable(startup_bench bench/startup_bench.cpp bench/fixed_page_file.cpp bench/fixed_page.cpp
        bench/bench_table.cpp bench/win_bench.cpp platform/memory_win32.cpp $<TARGET_OBJECTS:pelmemu_resources>)
    target_link_libraries(startup_bench pelmemu_shell)
    add_dependencies(startup_bench pelmemu startup_floor default_skin)
    add_test(NAME bench.startup COMMAND startup_bench --once)
    set_tests_properties(bench.startup PROPERTIES LABELS bench RESOURCE_LOCK desktop TIMEOUT 60)
else()
    add_executable(parse_bench bench/parse_bench.cpp bench/bench_table.cpp
        tests/host/support/fake_skin_objects.cpp
        platform/files_host.cpp platform/files_posix.cpp platform/code_page_1252.cpp platform/short_names_posix.cpp platform/memory_std.cpp)
    target_link_libraries(parse_bench pelmemu_core)
    target_compile_definitions(parse_bench PRIVATE DEFAULT_SKIN_DIR="${DEFAULT_SKIN_DIR}")
    add_dependencies(parse_bench default_skin)
    add_test(NAME bench.parse COMMAND parse_bench --once)
    set_tests_properties(bench.parse PROPERTIES LABELS bench TIMEOUT 60)
endif()
