# The page renderer, a Windows command-line program that draws pages with the
# emulator's own drawing code into PNG files, and marks on them what the
# skin checker finds. Its code lives in a library that the window tests link
# too.

# Its PNG encoder is free of the platform, so both builds have it and the
# host tests read back what it writes. The Windows build takes zlib's static
# library, so that the programs need no DLL beside them.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    find_library(ZLIB_STATIC NAMES libz.a REQUIRED)
    set(PNG_ZLIB ${ZLIB_STATIC})
else()
    find_package(ZLIB REQUIRED)
    set(PNG_ZLIB ZLIB::ZLIB)
endif()
find_package(Threads REQUIRED)
add_library(png_encode STATIC tools/pagerender/png_encode.cpp)
target_link_libraries(png_encode PUBLIC ${PNG_ZLIB} Threads::Threads)
if(TARGET host_tests)
    target_link_libraries(host_tests png_encode)
endif()

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_library(pagerender_lib STATIC
        tools/pagerender/render_request.cpp
        tools/pagerender/render_run.cpp
        tools/pagerender/page_pictures.cpp
        tools/pagerender/linux_names.cpp
        tools/pagerender/contact_sheet.cpp
        tools/pagerender/pim_profiles.cpp
        tools/pagerender/png_file.cpp
        tools/pagerender/page_problems.cpp
        tools/pagerender/problem_marks.cpp
    )
    # --problems runs the skin checker, whose code is free of the platform.
    target_link_libraries(pagerender_lib PUBLIC pelmemu_shell skincheck_checks png_encode)
    target_compile_options(pagerender_lib PRIVATE -Wno-restrict)

    add_executable(pagerender tools/pagerender/main.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources> $<TARGET_OBJECTS:program_manifest>)
    target_link_libraries(pagerender pagerender_lib)

    # The tests read the pictures back through GDI+, a reader of their own.
    target_link_libraries(win_tests pagerender_lib gdiplus)
    add_dependencies(win_tests pagerender)
    target_compile_definitions(win_tests PRIVATE PAGERENDER_EXE="$<TARGET_FILE:pagerender>"
        PAGERENDER_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures/pagerender")
endif()

# The renderer's benchmark, which `make bench` prints with the others; run
# once, untimed, with the tests.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_executable(pagerender_bench bench/pagerender_bench.cpp bench/bench_table.cpp bench/win_bench.cpp
        bench/page_set.cpp tests/win/support/temp_tree.cpp tests/win/support/imaging.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:pelmemu_resources>)
    target_link_libraries(pagerender_bench pagerender_lib gdiplus)
    add_dependencies(pagerender_bench default_skin)
    add_test(NAME bench.pagerender COMMAND pagerender_bench --once)
    set_tests_properties(bench.pagerender PROPERTIES LABELS bench TIMEOUT 60)
endif()
