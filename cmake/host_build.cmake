# Native build of the platform-free core and its unit tests, with the address
# and undefined-behaviour sanitizers on. The benchmarks' own tree turns them
# off, since they would dominate the times it takes.
find_package(GTest REQUIRED)

option(PELMEMU_SANITIZE "Build with the address and undefined-behaviour sanitizers" ON)
if(PELMEMU_SANITIZE)
    set(SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_compile_options(${SANITIZERS})
    add_link_options(${SANITIZERS})
endif()

add_library(pelmemu_core STATIC ${CORE_SOURCES})

file(GLOB HOST_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/host/*.cpp)
add_executable(host_tests ${HOST_TEST_SOURCES} tests/host/support/fake_skin_objects.cpp
    tests/host/support/temp_folder.cpp tests/host/support/page_fixture.cpp tests/host/support/bitmap_file_bytes.cpp
    tests/host/support/page_bytes.cpp tests/host/support/tool_skin.cpp
    tests/shared/page_invariants.cpp tests/shared/bitmap_flavours.cpp
    platform/memory_fault.cpp platform/files_fault.cpp platform/files_posix.cpp platform/code_page_1252.cpp platform/short_names_posix.cpp)
target_link_libraries(host_tests pelmemu_core GTest::gtest GTest::gtest_main)
target_compile_definitions(host_tests PRIVATE FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
gtest_discover_tests(host_tests PROPERTIES LABELS host TIMEOUT 60)

# The program's own skin, drawn by its generator (built here under the
# sanitizers too) into a folder that the host tests read.
set(DEFAULT_SKIN_DIR ${CMAKE_BINARY_DIR}/default_skin)
set(DEFAULT_SKIN_FILES ${DEFAULT_SKIN_DIR}/default00.bmp ${DEFAULT_SKIN_DIR}/default00.txt)
add_executable(make_default_skin tools/make_default_skin.cpp)
add_custom_command(
    OUTPUT ${DEFAULT_SKIN_FILES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEFAULT_SKIN_DIR}
    COMMAND make_default_skin ${DEFAULT_SKIN_DIR}
    DEPENDS make_default_skin
    COMMENT "Drawing the default skin"
    VERBATIM)
add_custom_target(default_skin DEPENDS ${DEFAULT_SKIN_FILES})
add_dependencies(host_tests default_skin)
target_compile_definitions(host_tests PRIVATE DEFAULT_SKIN_DIR="${DEFAULT_SKIN_DIR}")
