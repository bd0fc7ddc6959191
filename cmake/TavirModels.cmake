# The model is chosen when a program is linked: sim holds the shared
# mechanics, and sim_chain_growth or sim_step_growth the reactions of one
# model. The two define the same Simulation operations, so a program that
# links both would get whichever the linker meets first, and one that links
# neither fails with undefined symbols. tavir_check_models() refuses both at
# configure time, for every executable in the tree, with a message that says
# which program is at fault; the top-level CMakeLists.txt calls it last.
set(TAVIR_MODEL_LIBRARIES sim_chain_growth sim_step_growth)

# The targets that TARGET links, directly or through other targets.
function(tavir_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link ${links})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(tavir_directory_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tavir_directory_targets(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# tavir_model_free(TARGET): TARGET links sim for its model-free parts only
# and builds or runs no Simulation, so it links no model either.
function(tavir_model_free target)
  set_property(TARGET ${target} PROPERTY TAVIR_MODEL_FREE ON)
endfunction()

# Every executable that links sim links exactly one model library, unless it
# is declared model-free; none links both.
function(tavir_check_models)
  tavir_directory_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    tavir_link_closure(${target} closure)
    if(NOT "sim" IN_LIST closure)
      continue()
    endif()
    set(models "")
    foreach(model ${TAVIR_MODEL_LIBRARIES})
      if(model IN_LIST closure)
        list(APPEND models ${model})
      endif()
    endforeach()
    list(LENGTH models count)
    get_target_property(modelFree ${target} TAVIR_MODEL_FREE)
    if(count EQUAL 0 AND NOT modelFree)
      string(REPLACE ";" " or " either "${TAVIR_MODEL_LIBRARIES}")
      message(SEND_ERROR "${target} links the simulation (sim) but no model: link exactly one, ${either}")
    elseif(count GREATER 1)
      string(REPLACE ";" " and " both "${models}")
      message(SEND_ERROR "${target} links both simulation models, ${both}: "
                         "a program links exactly one, since both define the same Simulation operations")
    endif()
  endforeach()
endfunction()
