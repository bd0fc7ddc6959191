# tavir_set_warnings(TARGET): the one warnings rule for every target in the
# tree. Call it once, right after add_library/add_executable:
#
#   add_library(my_lib STATIC ...)
#   tavir_set_warnings(my_lib)
#
# -Wshadow and -Wdouble-promotion are on because numeric widths are
# behaviour here: a float quietly widened to double, or a local hiding a
# field, changes a result without changing how the code reads.
# With TAVIR_WARNINGS_AS_ERRORS (the test command turns it on) any warning
# fails the build.
option(TAVIR_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(tavir_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wdouble-promotion)
  if(TAVIR_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
