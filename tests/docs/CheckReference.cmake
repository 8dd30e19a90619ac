# Runs Doxygen on docs/Doxyfile with this build's version header, writing into OUTPUT; any
# warning fails the run (the configuration turns warnings into failures).
file(READ ${DOXYFILE} configuration)
string(APPEND configuration
  "\nOUTPUT_DIRECTORY = ${OUTPUT}\n"
  "INPUT = api ${VERSION_HEADER} docs/reference.md\n"
  "GENERATE_TREEVIEW = NO\n")
file(MAKE_DIRECTORY ${OUTPUT})
file(WRITE ${OUTPUT}/Doxyfile "${configuration}")
execute_process(COMMAND ${DOXYGEN} ${OUTPUT}/Doxyfile
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT err STREQUAL "")
  message(FATAL_ERROR "doxygen: status ${status}\n${err}")
endif()
