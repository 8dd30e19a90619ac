# Installs the built tree into a scratch prefix, builds examples/host against it with
# find_package(VScript), runs the host and checks its output.
set(prefix ${WORK_DIR}/prefix)
set(host_build ${WORK_DIR}/host-build)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()

# A cross build's host is built with the same toolchain, finds the package in the scratch prefix
# as well as in the toolchain's own root, and runs under the emulator.
set(cross_options "")
if(TOOLCHAIN_FILE)
  set(cross_options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -DCMAKE_FIND_ROOT_PATH=${prefix})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/host -B ${host_build} -G Ninja ${cross_options}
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

execute_process(COMMAND ${EMULATOR} ${host_build}/host-example RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(expected "completion value: 42\ngreeting: hello from a script\narea(2.5, 4) = 10\n")
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "host example: status ${status}\nstdout:\n${out}\nstderr:\n${err}\nexpected:\n${expected}")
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
