# tavir_test_headers(TARGET): the one precompiled-header rule for every
# GoogleTest target in the tree. Call it right after tavir_set_warnings:
#
#   add_executable(my_tests ...)
#   tavir_set_warnings(my_tests)
#   tavir_test_headers(my_tests)
#
# GoogleTest and the standard headers the tests share take seconds to parse
# in every test file. They are precompiled once per build tree, in the
# target tavir_test_headers below, and every test target reuses that one
# precompiled header. Reuse needs the same compiler flags: every target gets
# its flags from tavir_set_warnings and the tree-wide options (build type,
# sanitizers), and links GoogleTest, so they match. A mismatch is not silent:
# the compiler is asked to warn about a precompiled header it cannot use
# (-Winvalid-pch), which fails the build under warnings as errors.
#
# Each test file still includes what it uses. Configuring with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without the precompiled header
# and shows a file whose own includes are incomplete.
#
# Include this file after find_package(GTest).
set(TAVIR_TEST_HEADERS <gtest/gtest.h> <algorithm> <cmath> <random>)

set(tavir_test_headers_source ${CMAKE_CURRENT_BINARY_DIR}/tavir_test_headers.cpp)
file(CONFIGURE OUTPUT ${tavir_test_headers_source}
     CONTENT "// Compiled only to precompile the tests' shared headers.\n")
add_library(tavir_test_headers OBJECT ${tavir_test_headers_source})
target_link_libraries(tavir_test_headers PRIVATE GTest::gtest)
tavir_set_warnings(tavir_test_headers)
target_precompile_headers(tavir_test_headers PRIVATE ${TAVIR_TEST_HEADERS})

# The same call compiles the target's files in batches (cmake/TavirUnity.cmake).
function(tavir_test_headers target)
  target_precompile_headers(${target} REUSE_FROM tavir_test_headers)
  tavir_unity(${target})
endfunction()
