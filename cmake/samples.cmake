# The sample set, staged under samples/ beside the emulator: the skin "tide"
# drawn by tools/make_samples.cpp, and the page files and shared lists of its
# two folders written by tools/make_sample_pages.cpp for the staging folder as
# the emulator sees it under Wine (drive Z is the root). The same page writer,
# cross-compiled, goes into the folder for whoever moves the set elsewhere.
set(SAMPLE_DIR ${CMAKE_BINARY_DIR}/samples)
set(SAMPLE_TOOLS ${CMAKE_BINARY_DIR}/sample_tools)
set(SAMPLE_SKIN_FILES
    ${SAMPLE_DIR}/tide00.bmp ${SAMPLE_DIR}/tide00.txt
    ${SAMPLE_DIR}/tide01.bmp ${SAMPLE_DIR}/tide01.txt
    ${SAMPLE_DIR}/tide02.bmp ${SAMPLE_DIR}/tide02.txt
    ${SAMPLE_DIR}/tide03.txt)
set(SAMPLE_PAGE_FILES
    ${SAMPLE_DIR}/page00.pmd ${SAMPLE_DIR}/page01.pmd ${SAMPLE_DIR}/page02.pmd ${SAMPLE_DIR}/page03.pmd
    ${SAMPLE_DIR}/more/page00.pmd ${SAMPLE_DIR}/more/page01.pmd
    ${SAMPLE_DIR}/more/page02.pmd ${SAMPLE_DIR}/more/page03.pmd)

add_build_machine_tool(${SAMPLE_TOOLS}/make_samples ${CMAKE_SOURCE_DIR}/tools/make_samples.cpp
    "the sample skin generator")
add_custom_command(
    OUTPUT ${SAMPLE_SKIN_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SAMPLE_DIR}
    COMMAND ${SAMPLE_TOOLS}/make_samples ${SAMPLE_DIR}
    DEPENDS ${SAMPLE_TOOLS}/make_samples
    COMMENT "Drawing the sample skin")

# The page writer saves as the emulator does, through its own save.
set(SAMPLE_PAGE_SAVE_SOURCES
    ${CMAKE_SOURCE_DIR}/pages/safe_save.cpp ${CMAKE_SOURCE_DIR}/pages/text_buffer.cpp
    ${CMAKE_SOURCE_DIR}/platform/files_posix.cpp ${CMAKE_SOURCE_DIR}/platform/code_page_1252.cpp ${CMAKE_SOURCE_DIR}/platform/short_names_posix.cpp ${CMAKE_SOURCE_DIR}/platform/files_host.cpp)
add_build_machine_tool(${SAMPLE_TOOLS}/make_sample_pages ${CMAKE_SOURCE_DIR}/tools/make_sample_pages.cpp
    "the sample page writer" ${SAMPLE_PAGE_SAVE_SOURCES})
string(REPLACE "/" "\\" SAMPLE_DIR_UNDER_WINE "Z:${SAMPLE_DIR}")
# The pages are written once; the emulator may save assignments into them
# afterwards, and a build leaves those alone until the page writer changes.
# Then every page is written anew (--force), since the pages it wrote
# before may not be what it writes now.
add_custom_command(
    OUTPUT ${SAMPLE_PAGE_FILES}
    COMMAND ${SAMPLE_TOOLS}/make_sample_pages --force ${SAMPLE_DIR} ${SAMPLE_DIR_UNDER_WINE}
    DEPENDS ${SAMPLE_TOOLS}/make_sample_pages
    COMMENT "Writing the sample pages for ${SAMPLE_DIR_UNDER_WINE}"
    VERBATIM)
add_custom_target(samples ALL DEPENDS ${SAMPLE_SKIN_FILES} ${SAMPLE_PAGE_FILES})

# make_sample_pages.exe, for a set unpacked anywhere on Windows: it writes
# the pages for the folder it lies in.
add_executable(make_sample_pages tools/make_sample_pages.cpp $<TARGET_OBJECTS:tool_resources>)
target_link_libraries(make_sample_pages pelmemu_core pelmemu_files)
add_dependencies(win_tests make_sample_pages)
target_compile_definitions(win_tests PRIVATE SAMPLE_PAGES_EXE="$<TARGET_FILE:make_sample_pages>")
set_target_properties(make_sample_pages PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SAMPLE_DIR})
target_link_options(make_sample_pages PRIVATE -s)
