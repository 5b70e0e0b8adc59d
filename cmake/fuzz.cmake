# The fuzz targets, a tree of their own built with clang: the readers of the
# skin definition, the page file, the shared list and the skin bitmap, and
# the whole of page loading, each under libFuzzer with the address and undefined-behaviour
# sanitizers, over an in-memory folder. tests/fuzz/run_fuzzers.sh runs them.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${FUZZ_SANITIZERS} -fsanitize=fuzzer-no-link -g)
add_link_options(${FUZZ_SANITIZERS})

add_library(pelmemu_core STATIC ${CORE_SOURCES})

# The core's platform and drawing objects, for every target: files in memory,
# records from the C library, the host tests' recording skin objects.
add_library(fuzz_support OBJECT
    tests/fuzz/fuzz_support.cpp
    tests/host/support/fake_skin_objects.cpp
    tests/shared/page_invariants.cpp
    platform/files_memory.cpp
    platform/memory_std.cpp)

set(FUZZ_TARGETS definition_fuzzer page_file_fuzzer shared_list_fuzzer load_page_fuzzer bitmap_fuzzer
    shape_finder_fuzzer)
foreach(target ${FUZZ_TARGETS})
    add_executable(${target} tests/fuzz/${target}.cpp)
    target_link_libraries(${target} fuzz_support pelmemu_core)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
# The skin editor's shape finder stands on the bitmap reader alone.
target_sources(shape_finder_fuzzer PRIVATE tools/skinedit/shape_finder.cpp)
