# tavir_missing_programs(OUT PROGRAM PACKAGE [PROGRAM PACKAGE...]): each
# PROGRAM looked for on the path and in /usr/sbin and /sbin, where Debian
# puts daemons; OUT gets "the program PROGRAM (PACKAGE)" for each one missing,
# PACKAGE being the Debian package that holds it.
function(tavir_missing_programs out)
  set(missing ${${out}})
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs program package)
    find_program(TAVIR_${program}_PROGRAM ${program} PATHS /usr/sbin /sbin)
    if(NOT TAVIR_${program}_PROGRAM)
      list(APPEND missing "the program ${program} (${package})")
    endif()
  endwhile()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

# tavir_stop_if_missing(LIST WHAT ADVICE): configuring stops, saying WHAT,
# naming every entry of LIST and giving ADVICE, when LIST is not empty.
function(tavir_stop_if_missing list what advice)
  if(${list})
    list(JOIN ${list} "\n  " text)
    message(FATAL_ERROR "${what}; missing:\n  ${text}\n${advice}")
  endif()
endfunction()
