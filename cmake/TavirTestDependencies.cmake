# What the tests that need a display depend on. With TAVIR_WINDOW_TESTS on
# (the default, and always under scripts/test.sh) every one of them must be
# there, and configuring stops with the names of the missing ones, so that no
# tier of tests drops out unnoticed. Each is named with its Debian package,
# which `scripts/setup.sh --tests` installs. Included from the top level, after SFML
# was looked for.
include(${CMAKE_CURRENT_LIST_DIR}/TavirMissingPrograms.cmake)
set(tavir_missing "")
if(NOT SFML_FOUND)
  list(APPEND tavir_missing "SFML 2.5 (libsfml-dev)")
endif()
find_package(X11)
foreach(part "X11;Xlib;libx11-dev" "X11_XTest;XTest;libxtst-dev" "X11_XRes;XRes;libxres-dev"
             "X11_Xdamage;Damage;libxdamage-dev")
  list(GET part 0 variable)
  list(GET part 1 what)
  list(GET part 2 package)
  if(NOT ${variable}_FOUND)
    list(APPEND tavir_missing "the X library ${what} (${package})")
  endif()
endforeach()
tavir_missing_programs(tavir_missing Xvfb xvfb xdotool xdotool xdpyinfo x11-utils import imagemagick convert imagemagick
                       setpriv util-linux)
tavir_stop_if_missing(tavir_missing "The tests that need a display cannot be built"
                      "Run scripts/setup.sh --tests, or configure with -DTAVIR_WINDOW_TESTS=OFF to build without them.")
