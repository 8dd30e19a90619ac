# Runs every script of a folder (or one script) through the shell under test and through a
# reference shell built for the build machine, and fails on any difference.
#   -DSHELL=... -DREFERENCE=... -DDIR=...|-DSCRIPT=... [-DPRELUDE=file.js] [-DCHECKSUM_ONLY=ON]
# Each script gets the arguments of its NAME.args file, as the script tests give them. With a
# prelude, the prelude runs first in the same engine; with CHECKSUM_ONLY, only the "checksum "
# lines of standard output are compared (benchmark programs also print their timings).
if(NOT EXISTS ${REFERENCE})
  message(FATAL_ERROR "reference shell ${REFERENCE} not found: build the native shell first (make build)")
endif()
if(SCRIPT)
  set(scripts ${SCRIPT})
  get_filename_component(DIR ${SCRIPT} DIRECTORY)
else()
  file(GLOB scripts ${DIR}/*.js)
endif()
set(prelude "")
if(PRELUDE)
  list(REMOVE_ITEM scripts ${PRELUDE})
  set(prelude ${PRELUDE})
endif()

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ScriptTestArguments.cmake)
function(run_one shell script out_var err_var status_var)
  get_filename_component(base ${script} NAME_WE)
  vs_script_test_arguments(${DIR} ${base} "${ARGS}" args)
  execute_process(COMMAND ${shell} ${args} ${prelude} ${script}
    WORKING_DIRECTORY ${DIR}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(CHECKSUM_ONLY)
    string(REGEX MATCHALL "checksum [^\n]*" out "${out}")
    set(err "")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

set(differences 0)
foreach(script ${scripts})
  run_one(${SHELL} ${script} out err status)
  run_one(${REFERENCE} ${script} ref_out ref_err ref_status)
  get_filename_component(name ${script} NAME)
  if(CHECKSUM_ONLY AND NOT out)
    message("${name}: printed no checksum (status ${status})\n${err}")
    math(EXPR differences "${differences} + 1")
  elseif(NOT out STREQUAL ref_out OR NOT err STREQUAL ref_err OR NOT status STREQUAL ref_status)
    message("${name} differs from the reference:\n"
            "--- stdout\n${out}--- reference stdout\n${ref_out}"
            "--- stderr\n${err}--- reference stderr\n${ref_err}"
            "--- status ${status}, reference ${ref_status}")
    math(EXPR differences "${differences} + 1")
  endif()
endforeach()
list(LENGTH scripts count)
if(differences)
  message(FATAL_ERROR "${differences} of ${count} scripts differ from the reference shell")
endif()
message("${count} scripts agree with the reference shell")
