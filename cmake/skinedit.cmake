# The skin editor: its document core (the definition as bytes, laid out by
# the emulator's own reader, edited line by line) in a library that builds
# for the host and for Windows, its host tests under the sanitizers, and on
# Windows the editor program itself with its window tests.
#
# The editor's file operations serve the document's bytes to the reader
# (tools/skinedit/served_file.cpp); that object defines the program's file
# operations, so it goes into each program directly, never through a library,
# and the linker never takes the plain ones.
add_library(skinedit_core STATIC
    tools/skinedit/definition_lines.cpp
    tools/skinedit/definition_layout.cpp
    tools/skinedit/skin_document.cpp
    tools/skinedit/definition_edits.cpp
    tools/skinedit/document_file.cpp
    tools/skinedit/drift_mends.cpp
    tools/skinedit/problems.cpp
)
target_link_libraries(skinedit_core PUBLIC skincheck_checks)
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    target_compile_options(skinedit_core PRIVATE -Wno-restrict)
endif()

if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
    file(GLOB SKINEDIT_HOST_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/skinedit/host/*.cpp)
    add_executable(skinedit_host_tests ${SKINEDIT_HOST_TEST_SOURCES}
        tools/skinedit/served_file.cpp tools/skincheck/no_drawing.cpp
        tests/host/support/temp_folder.cpp
        platform/files_posix.cpp platform/memory_std.cpp)
    target_link_libraries(skinedit_host_tests skinedit_core GTest::gtest GTest::gtest_main)
    target_compile_definitions(skinedit_host_tests PRIVATE
        FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
        CORPUS_DIR="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus"
        DEFAULT_SKIN_DIR="${DEFAULT_SKIN_DIR}")
    add_dependencies(skinedit_host_tests default_skin)
    gtest_discover_tests(skinedit_host_tests TEST_PREFIX skinedit. PROPERTIES LABELS host TIMEOUT 120)
endif()
