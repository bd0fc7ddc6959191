# tavir_write_stamp(FILE CONTENT): writes CONTENT into FILE only when it
# differs from what FILE holds, so that a stamp that has not changed leaves
# what is built from it as it is.
function(tavir_write_stamp file content)
  if(EXISTS ${file})
    file(READ ${file} previous)
  else()
    set(previous "")
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
endfunction()
