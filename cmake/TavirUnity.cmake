# tavir_unity(TARGET): TARGET's sources compile joined, a batch of
# TAVIR_UNITY_BATCH_SIZE files to one compiler run, so that the headers they
# share (GoogleTest, nlohmann/json, CLI11 and the standard library's) are
# parsed and their templates instantiated once per batch instead of once per
# file. Every GoogleTest target gets it through tavir_test_headers. The
# product code (the simulation core, the frame, the widget kit, the programs
# and the lab's layers) compiles file by file.
#
# Joined files share one translation unit: two names of the same spelling at
# file scope (in unnamed namespaces too) clash, and the build says where.
# Give each test file its own names.
#
# -DTAVIR_UNITY_BUILD=OFF compiles every file alone, which shows a file whose
# own includes are incomplete.
option(TAVIR_UNITY_BUILD "Compile the test files in batches of joined files" ON)
# Eight files a batch: measured against four and sixteen in docs/testing.md.
set(TAVIR_UNITY_BATCH_SIZE 8 CACHE STRING "Test files joined into one compiler run")

function(tavir_unity target)
  if(TAVIR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TAVIR_UNITY_BATCH_SIZE})
  endif()
endfunction()
