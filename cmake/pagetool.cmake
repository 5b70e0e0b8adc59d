# The page tool, for the host and for Windows: its commands in a library,
# which the tests link too, and a program around them whose drawing objects
# do nothing. It reads and writes page files and shared lists with the
# emulator's own readers and writers, and finds skins as page loading does
# (through the checker's skin file helpers).
set(PAGETOOL_SOURCES
    tools/pagetool/shown_text.cpp
    tools/pagetool/tool_report.cpp
    tools/pagetool/given_text.cpp
    tools/pagetool/command_line.cpp
    tools/pagetool/loaded_file.cpp
    tools/pagetool/item_place.cpp
    tools/pagetool/saving.cpp
    tools/pagetool/item_edits.cpp
    tools/pagetool/listing.cpp
    tools/pagetool/listing_format.cpp
    tools/pagetool/skin_choice.cpp
    tools/pagetool/create_set.cpp
    tools/pagetool/page_head.cpp
    tools/pagetool/pagetool.cpp
)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    add_library(pagetool_lib STATIC ${PAGETOOL_SOURCES} tools/pagetool/tool_paths_win32.cpp platform/code_page_1252.cpp)
    target_link_libraries(pagetool_lib PUBLIC skincheck_checks)
    # GCC 12 warns falsely inside libstdc++ string code the messages use.
    target_compile_options(pagetool_lib PRIVATE -Wno-restrict)
    add_executable(pagetool tools/pagetool/main.cpp tools/skincheck/no_drawing.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:tool_resources>)
    target_link_libraries(pagetool pagetool_lib)
    # The window tests run the program as a designer does, and show its
    # pages in the emulator.
    add_dependencies(win_tests pagetool)
    target_compile_definitions(win_tests PRIVATE PAGETOOL_EXE="$<TARGET_FILE:pagetool>")
else()
    add_library(pagetool_lib STATIC ${PAGETOOL_SOURCES} tools/pagetool/tool_paths_posix.cpp)
    target_link_libraries(pagetool_lib PUBLIC skincheck_checks)
    add_executable(pagetool tools/pagetool/main.cpp tools/skincheck/no_drawing.cpp
        platform/memory_std.cpp platform/files_host.cpp platform/files_posix.cpp platform/code_page_1252.cpp platform/short_names_posix.cpp)
    target_link_libraries(pagetool pagetool_lib)
    # The host tests run the commands through the library, over the
    # fault-injecting file layer, and the program itself.
    target_link_libraries(host_tests pagetool_lib)
    add_dependencies(host_tests pagetool)
    target_compile_definitions(host_tests PRIVATE PAGETOOL_EXE="$<TARGET_FILE:pagetool>")

    # The guide's example script, run as a designer runs it.
    add_test(NAME host.pagetool_example
        COMMAND bash ${CMAKE_SOURCE_DIR}/tests/host/pagetool_example_test.sh
            ${CMAKE_SOURCE_DIR}/docs/page-set-example.sh $<TARGET_FILE_DIR:pagetool>)
    set_tests_properties(host.pagetool_example PROPERTIES LABELS host TIMEOUT 60)
endif()
