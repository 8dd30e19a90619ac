# Flags shared by every target of the project (not by third-party code added before the call).
macro(vs_apply_project_flags)
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
  # 64-bit file offsets and inode numbers on 32-bit targets too: without them, listing a folder
  # on a file system with 64-bit directory cookies fails with EOVERFLOW.
  add_compile_definitions(_FILE_OFFSET_BITS=64)
  if(VS_WERROR)
    add_compile_options(-Werror)
  endif()
  if(VS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  # The fuzz build instruments the engine and core libraries too, so that libFuzzer sees the edges
  # of the code under test and not only those of its harness.
  if(VS_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-targets.txt "")
  endif()
  # Nearly all load-time relocations are pointer fix-ups (virtual tables, static tables); packed,
  # the loader reads a few KiB of them instead of a few hundred at every start.
  # Some linkers (32-bit ARM) accept the option only to warn that they ignore it.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -Wl,-z,pack-relative-relocs)
  check_cxx_source_compiles("int main() { return 0; }" VS_HAVE_PACKED_RELOCATIONS FAIL_REGEX "ignored|unknown")
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(VS_HAVE_PACKED_RELOCATIONS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  endif()
endmacro()

# The environment every test runs in: a fixed time zone, and the sanitizer settings that the
# conservative stack scan needs.
set(VS_TEST_ENVIRONMENT
  "TZ=UTC"
  "ASAN_OPTIONS=detect_stack_use_after_return=0:detect_leaks=1:abort_on_error=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/VSCrossTesting.cmake)

# vs_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib... [ENVIRONMENT VAR=VALUE...])
function(vs_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  if(VS_TESTS_UNDER_EMULATOR)
    target_compile_definitions(${name} PRIVATE VS_TESTS_UNDER_EMULATOR=1)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${VS_TEST_ENVIRONMENT};${ARG_ENVIRONMENT}")
endfunction()

# vs_add_script_tests(DIR [ARGS shell-arguments...]): every DIR/NAME.js is run by the shell, with
# the folder's ARGS before it (or, for a script that needs others, those of DIR/NAME.args); its
# standard output must equal DIR/NAME.expected (and, when present, its standard error
# DIR/NAME.stderr and exit status DIR/NAME.status).
function(vs_add_script_tests dir)
  cmake_parse_arguments(ARG "" "" "ARGS" ${ARGN})
  list(JOIN ARG_ARGS " " folder_args)
  file(GLOB scripts CONFIGURE_DEPENDS ${dir}/*.js)
  file(RELATIVE_PATH label ${CMAKE_SOURCE_DIR} ${dir})
  foreach(script ${scripts})
    get_filename_component(base ${script} NAME_WE)
    add_test(NAME script:${label}/${base}
      COMMAND ${CMAKE_COMMAND} -DSHELL=${VS_SHELL_COMMAND} -DSCRIPT=${script} "-DARGS=${folder_args}"
              -P ${CMAKE_SOURCE_DIR}/cmake/RunScriptTest.cmake)
    set_tests_properties(script:${label}/${base} PROPERTIES ENVIRONMENT "${VS_TEST_ENVIRONMENT}")
  endforeach()
  # A cross build also runs the folder through the build machine's shell and compares.
  if(VS_TESTS_UNDER_EMULATOR AND VS_REFERENCE_SHELL)
    add_test(NAME compare:${label}
      COMMAND ${CMAKE_COMMAND} -DSHELL=${VS_SHELL_COMMAND} -DREFERENCE=${VS_REFERENCE_SHELL} -DDIR=${dir}
              "-DARGS=${folder_args}"
              -P ${CMAKE_SOURCE_DIR}/tests/cross_target/CompareWithReference.cmake)
    set_tests_properties(compare:${label} PROPERTIES ENVIRONMENT "${VS_TEST_ENVIRONMENT}" TIMEOUT 600)
  endif()
endfunction()

# vs_add_fuzz_target(NAME SOURCES a.cpp LIBS lib... CORPUS dir [SEEDS file...] [ITERATIONS n]): a
# libFuzzer entry point (LLVMFuzzerTestOneInput), seeded by the files of CORPUS and by SEEDS. With
# -DVS_FUZZ=ON under clang it is a real libFuzzer binary, listed with its seed folder in
# fuzz-targets.txt for `make fuzz`; otherwise it links the standalone driver, and a short
# deterministic run over the seeds (ITERATIONS mutations, 3000 by default) is a ctest test.
function(vs_add_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS;ITERATIONS" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set(seeds ${ARG_SEEDS})
  if(ARG_CORPUS)
    file(GLOB corpus_files ${ARG_CORPUS}/*)
    list(APPEND seeds ${corpus_files})
  endif()
  if(VS_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(seed_dir ${CMAKE_BINARY_DIR}/fuzz-seeds/${name})
    file(REMOVE_RECURSE ${seed_dir})
    file(MAKE_DIRECTORY ${seed_dir})
    foreach(seed ${seeds})
      file(RELATIVE_PATH seed_name ${CMAKE_SOURCE_DIR} ${seed})
      string(REPLACE "/" "_" seed_name "${seed_name}")
      configure_file(${seed} ${seed_dir}/${seed_name} COPYONLY)
    endforeach()
    file(APPEND ${CMAKE_BINARY_DIR}/fuzz-targets.txt "${name} ${seed_dir}\n")
  else()
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/StandaloneFuzzMain.cpp)
    if(NOT ARG_ITERATIONS)
      set(ARG_ITERATIONS 3000)
    endif()
    add_test(NAME fuzz:${name} COMMAND ${name} --iterations=${ARG_ITERATIONS} ${seeds})
    set_tests_properties(fuzz:${name} PROPERTIES ENVIRONMENT "${VS_TEST_ENVIRONMENT}")
  endif()
endfunction()

# vs_add_headers_alone(target LIB library HEADERS header...): an object library with one source per
# header that includes it twice, so that a header needing another one first, or without an include
# guard, fails the build.
function(vs_add_headers_alone name)
  cmake_parse_arguments(ARG "" "LIB" "HEADERS" ${ARGN})
  set(sources)
  foreach(header ${ARG_HEADERS})
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/alone_${stem}.cpp)
    file(WRITE ${source}.in "#include \"${header}\"\n#include \"${header}\"\n")
    configure_file(${source}.in ${source} COPYONLY)
    list(APPEND sources ${source})
  endforeach()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIB})
endfunction()
