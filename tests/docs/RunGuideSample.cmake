# Runs one of the guide's sample programs; its standard output must be the .expected file beside
# it, and it must exit with 0 and write nothing to standard error. A cross build runs it under
# its emulator (EMULATOR, empty in a native build).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGUMENTS}
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(READ ${EXPECTED} expected)
set(failed FALSE)
if(NOT out STREQUAL expected)
  message("--- expected stdout\n${expected}--- actual stdout\n${out}---")
  set(failed TRUE)
endif()
if(NOT status STREQUAL "0" OR NOT err STREQUAL "")
  message("exit status ${status}\nstderr:\n${err}")
  set(failed TRUE)
endif()
if(failed)
  message(FATAL_ERROR "guide sample ${PROGRAM} failed")
endif()
