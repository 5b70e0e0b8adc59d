# The skin checker, for the host and for Windows: its checks in a library,
# which the host tests link too, and a program around them whose drawing
# objects do nothing. It reads definitions with the emulator's own reader.
set(SKINCHECK_SOURCES
    tools/skincheck/report.cpp
    tools/skincheck/file_bytes.cpp
    tools/skincheck/definition_reads.cpp
    tools/skincheck/walk.cpp
    tools/skincheck/definition_bytes.cpp
    tools/skincheck/definition_ends.cpp
    tools/skincheck/skin_files.cpp
    tools/skincheck/meaning.cpp
    tools/skincheck/definition_meaning.cpp
    tools/skincheck/hot_spot_meaning.cpp
    tools/skincheck/definition_check.cpp
    tools/skincheck/font_widths.cpp
    tools/skincheck/font_measure.cpp
    tools/skincheck/page_name.cpp
    tools/skincheck/stored_files.cpp
    tools/skincheck/ruler.cpp
    tools/skincheck/skincheck.cpp
)
add_library(skincheck_checks STATIC ${SKINCHECK_SOURCES})
target_link_libraries(skincheck_checks PUBLIC pelmemu_core)

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    # GCC 12 warns falsely inside libstdc++ string code the messages use.
    target_compile_options(skincheck_checks PRIVATE -Wno-restrict)
    add_executable(skincheck tools/skincheck/main.cpp tools/skincheck/no_drawing.cpp platform/memory_win32.cpp
        $<TARGET_OBJECTS:tool_resources>)
    add_dependencies(win_tests skincheck)
    # Measures the skin fonts for the table the checker measures text with.
    add_executable(make_font_widths tools/make_font_widths.cpp)
    target_link_libraries(make_font_widths pelmemu_shell)
    target_compile_definitions(win_tests PRIVATE SKINCHECK_EXE="$<TARGET_FILE:skincheck>")
else()
    add_executable(skincheck tools/skincheck/main.cpp tools/skincheck/no_drawing.cpp
        platform/memory_std.cpp platform/files_host.cpp platform/files_posix.cpp platform/code_page_1252.cpp platform/short_names_posix.cpp)
    # The host tests check through the library and drive the program itself.
    target_link_libraries(host_tests skincheck_checks)
    add_dependencies(host_tests skincheck)
    target_compile_definitions(host_tests PRIVATE SKINCHECK_EXE="$<TARGET_FILE:skincheck>")
endif()
target_link_libraries(skincheck skincheck_checks)
