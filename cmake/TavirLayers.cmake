# The layers and their includes. Every library of the tree is the library of
# one folder, and its headers are included by their path from the source
# tree's root ("lab/run_folder/ReplicaFile.hpp"), the one include folder of the
# build. A file may include the headers of its own folder and of the folders
# whose libraries its target links, directly or through others: the layers
# below it that it declares. tavir_check_layers() reads every include of the
# tree at configure time and stops with the two folders' names when a file
# includes a layer above its own, or one its target does not link; the
# top-level CMakeLists.txt calls it last.
#
#   add_library(lab_disk STATIC ...)
#   tavir_layer(lab_disk)             # the library of the current folder
#   tavir_layer(some_part folder Part.hpp)   # or of a folder named, whose
#                                     # files read are the headers named
#
# A header of a folder that is no library's (the tests' own helpers) is read
# as part of each target that includes it. Editing an include takes effect
# at the next configure (the test command configures every time).

# tavir_layer(TARGET [FOLDER [HEADERS...]]): TARGET is the library of FOLDER,
# relative to the source tree's root (by default the current source folder);
# the check reads its sources and every header of FOLDER, or the HEADERS
# named.
function(tavir_layer target)
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  else()
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(headers ${ARGN})
  if(headers)
    list(REMOVE_AT headers 0)
  endif()
  set_property(TARGET ${target} PROPERTY TAVIR_LAYER_FOLDER ${folder})
  set_property(TARGET ${target} PROPERTY TAVIR_LAYER_HEADERS ${headers})
  set_property(GLOBAL APPEND PROPERTY TAVIR_LAYER_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY TAVIR_LAYER_FOLDER_${folder} ${target})
endfunction()

# The project's files FILE includes with quotes, each as a path from the
# source tree's root; an include is looked up beside FILE first, then at the
# root, as the compiler looks it up. Includes of files outside the tree are
# left out.
function(tavir_included_files file out)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir ${file} DIRECTORY)
  set(found "")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
    if(EXISTS ${dir}/${name} AND NOT IS_DIRECTORY ${dir}/${name})
      get_filename_component(path ${dir}/${name} ABSOLUTE)
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/${name} AND NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${name})
      get_filename_component(path ${PROJECT_SOURCE_DIR}/${name} ABSOLUTE)
    else()
      continue()
    endif()
    list(APPEND found ${path})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(tavir_folder_of file out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
  get_filename_component(folder ${relative} DIRECTORY)
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The files of TARGET that the check reads: its sources in the tree and, for
# a layer, every header of its folder.
function(tavir_files_of target out)
  get_target_property(sourceDir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files "")
  if(sources)
    foreach(source ${sources})
      if(source MATCHES "\\$<")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${sourceDir})
      string(FIND "${path}" "${CMAKE_BINARY_DIR}/" inBuild)
      string(FIND "${path}" "${PROJECT_SOURCE_DIR}/" inSource)
      if(inBuild EQUAL 0 OR NOT inSource EQUAL 0 OR NOT EXISTS ${path})
        continue()
      endif()
      list(APPEND files ${path})
    endforeach()
  endif()
  get_target_property(folder ${target} TAVIR_LAYER_FOLDER)
  get_target_property(named ${target} TAVIR_LAYER_HEADERS)
  if(named)
    list(TRANSFORM named PREPEND ${PROJECT_SOURCE_DIR}/${folder}/)
    list(APPEND files ${named})
  elseif(folder)
    file(GLOB headers ${PROJECT_SOURCE_DIR}/${folder}/*.hpp ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND files ${headers})
  endif()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Every include of TARGET's files checked against the layers it links.
function(tavir_check_target_includes target)
  tavir_link_closure(${target} closure)
  get_target_property(ownFolder ${target} TAVIR_LAYER_FOLDER)
  tavir_files_of(${target} pending)
  set(read "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST read)
      continue()
    endif()
    list(APPEND read ${file})
    tavir_folder_of(${file} fromFolder)
    tavir_included_files(${file} included)
    foreach(header ${included})
      tavir_folder_of(${header} folder)
      get_property(owners GLOBAL PROPERTY TAVIR_LAYER_FOLDER_${folder})
      file(RELATIVE_PATH fromFile ${PROJECT_SOURCE_DIR} ${file})
      file(RELATIVE_PATH headerFile ${PROJECT_SOURCE_DIR} ${header})
      if(NOT owners)
        if(ownFolder)
          message(SEND_ERROR "${fromFolder} includes ${folder}, a folder of no library "
                             "(${fromFile} includes ${headerFile}): a layer includes layers only")
        else()
          # A helper of the tests or the benchmarks, read as part of TARGET.
          list(APPEND pending ${header})
        endif()
        continue()
      endif()
      if(folder STREQUAL ownFolder)
        continue()
      endif()
      set(linked FALSE)
      foreach(owner ${owners})
        if(owner IN_LIST closure)
          set(linked TRUE)
        endif()
      endforeach()
      if(linked)
        continue()
      endif()
      set(above FALSE)
      foreach(owner ${owners})
        tavir_link_closure(${owner} ownerClosure)
        if(target IN_LIST ownerClosure)
          set(above TRUE)
        endif()
      endforeach()
      if(above)
        message(SEND_ERROR "${fromFolder} includes ${folder}, a layer above it (${fromFile} includes ${headerFile}): "
                           "dependencies run downward only")
      else()
        list(JOIN owners " or " ownerNames)
        message(SEND_ERROR "${fromFolder} includes ${folder}, a layer it does not declare "
                           "(${fromFile} includes ${headerFile}): link ${ownerNames} to ${target}, or include nothing of it")
      endif()
    endforeach()
  endwhile()
endfunction()

# Every target of the tree: libraries, programs, tests and benchmarks.
function(tavir_check_layers)
  tavir_directory_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY|EXECUTABLE)$")
      tavir_check_target_includes(${target})
    endif()
  endforeach()
endfunction()
