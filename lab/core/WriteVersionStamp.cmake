# Writes OUTPUT, a source file defining the lab's version string from
# `git describe` of SOURCE_DIR, and touches it only when the string changes.
execute_process(
  COMMAND git describe --tags --always --dirty
  WORKING_DIRECTORY ${SOURCE_DIR}
  OUTPUT_VARIABLE version
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR version STREQUAL "")
  set(version "unknown")
endif()
set(content "#include \"lab/core/LabVersion.hpp\"\nconst char* const labVersion = \"${version}\";\n")
include(${CMAKE_CURRENT_LIST_DIR}/StampFile.cmake)
tavir_write_stamp(${OUTPUT} "${content}")
