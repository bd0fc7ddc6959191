# Writes OUTPUT, a source file defining labSources: the fingerprint of the
# files that compute a run's results, every source and build file under the
# FOLDERS of SOURCE_DIR (comma-separated: the simulation core with both
# models, and the lab). The fingerprint is the first 16 hexadecimal digits of the
# SHA-256 of a text with one line per file, in the order of their paths: the
# path from SOURCE_DIR and the SHA-256 of the file. Nothing else enters it:
# not the checkout's state, nor a file of another folder (a README, the
# docs, the tests). OUTPUT is touched only when the fingerprint changes.
string(REPLACE "," ";" folders "${FOLDERS}")
set(files "")
foreach(folder ${folders})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.hpp
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cmake ${SOURCE_DIR}/${folder}/CMakeLists.txt)
  list(APPEND files ${found})
endforeach()
list(SORT files)
set(text "")
foreach(path ${files})
  file(SHA256 ${SOURCE_DIR}/${path} hash)
  string(APPEND text "${path} ${hash}\n")
endforeach()
string(SHA256 whole "${text}")
string(SUBSTRING ${whole} 0 16 fingerprint)
set(content "#include \"lab/core/LabVersion.hpp\"\nconst char* const labSources = \"${fingerprint}\";\n")
include(${CMAKE_CURRENT_LIST_DIR}/StampFile.cmake)
tavir_write_stamp(${OUTPUT} "${content}")
