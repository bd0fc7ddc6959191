# tavir_add_program(NAME SIM_MODEL SOURCES...): a program's library NAME_app
# from its sources, on the shared frame and one model's reactions, and the
# program NAME from main.cpp.
function(tavir_add_program name model)
  add_library(${name}_app STATIC ${ARGN})
  tavir_layer(${name}_app)
  target_link_libraries(${name}_app PUBLIC frame ${model})
  tavir_set_warnings(${name}_app)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_app)
  tavir_set_warnings(${name})
  add_dependencies(${name} tavir_resources)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()
