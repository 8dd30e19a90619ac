# Compiles one script with `vscript --dump-bytecode` and compares the dump with the .bytecode file
# beside it. Run with -DUPDATE=ON to rewrite the expectation after reviewing the change.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(base ${SCRIPT} NAME_WE)
set(expected_file ${dir}/${base}.bytecode)
execute_process(COMMAND ${SHELL} --dump-bytecode ${base}.js
  WORKING_DIRECTORY ${dir}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "vscript --dump-bytecode ${base}.js exited with ${status}\n${err}")
endif()
if(UPDATE)
  file(WRITE ${expected_file} "${out}")
  return()
endif()
if(NOT EXISTS ${expected_file})
  message(FATAL_ERROR "no expectation ${expected_file}")
endif()
file(READ ${expected_file} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${base}.actual "${out}")
  execute_process(COMMAND diff -u ${expected_file} ${CMAKE_CURRENT_BINARY_DIR}/${base}.actual OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "bytecode of ${base}.js differs from ${base}.bytecode:\n${difference}")
endif()
