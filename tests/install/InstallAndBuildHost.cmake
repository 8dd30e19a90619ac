# Installs the built tree into a scratch prefix, builds examples/${EXAMPLE} against it with
# find_package(VScript), runs its ${EXAMPLE}-example and checks its output.
set(prefix ${WORK_DIR}/prefix)
set(host_build ${WORK_DIR}/host-build)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${EXAMPLE} -B ${host_build} -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the host against the installed package failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${host_build}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the host failed:\n${out}\n${err}")
endif()

execute_process(COMMAND ${host_build}/${EXAMPLE}-example RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(EXAMPLE STREQUAL "host")
  set(expected "completion value: 42\ngreeting: hello from a script\narea(2.5, 4) = 10\n")
else()
  # What the example's README says it prints: the fenced block after "It prints:".
  file(READ ${SOURCE_DIR}/examples/${EXAMPLE}/README.md readme)
  string(REGEX MATCH "It prints:\n\n```\n([^`]*)```" block "${readme}")
  set(expected "${CMAKE_MATCH_1}")
  if(expected STREQUAL "")
    message(FATAL_ERROR "examples/${EXAMPLE}/README.md shows no output")
  endif()
endif()
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "${EXAMPLE} example: status ${status}\nstdout:\n${out}\nstderr:\n${err}\nexpected:\n${expected}")
endif()

# The document example: host objects driven by a script, their signals heard by it.
set(document_build ${WORK_DIR}/document-build)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/document -B ${document_build} -G Ninja
                        -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the document example against the installed package failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${document_build}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the document example failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${document_build}/document-example RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "title is now Shopping\nadded milk\nadded bread\nmilk says 2 l\n1 item(s), 1 child(ren)\n"
             "made note (an Item), 2 item(s)\n"
             "title is now Groceries\nmilk says 3 l\nGroceries:\n  milk = 3 l\n  note = call home\n")
string(CONCAT expected ${expected})
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "document example: status ${status}\nstdout:\n${out}\nstderr:\n${err}\nexpected:\n${expected}")
endif()

# pkg-config sees the same package.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${prefix}/lib/pkgconfig
                          ${PKG_CONFIG} --libs --cflags vscript
                  RESULT_VARIABLE status OUTPUT_VARIABLE flags)
  if(NOT status EQUAL 0 OR NOT flags MATCHES "-lvscript")
    message(FATAL_ERROR "pkg-config vscript failed: ${flags}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
