# Installs the built tree into a scratch prefix and moves the prefix elsewhere, as an unpacked
# archive would be; then, against the moved copy only, builds examples/${EXAMPLE} with
# find_package(VScript), runs its ${EXAMPLE}-example and checks its output. For the host example
# it also builds with pkg-config's flags and runs the installed shell.
set(prefix ${WORK_DIR}/prefix)
set(moved ${WORK_DIR}/moved/prefix)
set(host_build ${WORK_DIR}/host-build)
file(REMOVE_RECURSE ${WORK_DIR})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
file(MAKE_DIRECTORY ${WORK_DIR}/moved)
file(RENAME ${prefix} ${moved})

if(EXAMPLE STREQUAL "host")
  set(expected "completion value: 42\ngreeting: hello from a script\narea(2.5, 4) = 10\n")
elseif(EXAMPLE STREQUAL "document")
  string(CONCAT expected "title is now Shopping\nadded milk\nadded bread\nmilk says 2 l\n1 item(s), 1 child(ren)\n"
                         "made note (an Item), 2 item(s)\n"
                         "title is now Groceries\nmilk says 3 l\nGroceries:\n  milk = 3 l\n  note = call home\n")
else()
  # What the example's README says it prints: the fenced block after "It prints:".
  file(READ ${SOURCE_DIR}/examples/${EXAMPLE}/README.md readme)
  string(REGEX MATCH "It prints:\n\n```\n([^`]*)```" block "${readme}")
  set(expected "${CMAKE_MATCH_1}")
  if(expected STREQUAL "")
    message(FATAL_ERROR "examples/${EXAMPLE}/README.md shows no output")
  endif()
endif()
function(expect_host_output what program)
  execute_process(COMMAND ${EMULATOR} ${program} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${what}: status ${status}\nstdout:\n${out}\nstderr:\n${err}\nexpected:\n${expected}")
  endif()
endfunction()

# CMake. The host asks for C++14, as a compiler whose default is older would give it: the
# package's targets must raise it to the C++17 their headers need. A cross build's host is built
# with the same toolchain, finds the package in the moved prefix as well as in the toolchain's
# own root, and runs under the emulator.
set(cross_options "")
if(TOOLCHAIN_FILE)
  set(cross_options -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -DCMAKE_FIND_ROOT_PATH=${moved})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${EXAMPLE} -B ${host_build} -G Ninja ${cross_options}
                        -DCMAKE_PREFIX_PATH=${moved} -DCMAKE_CXX_STANDARD=14 "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                        "-DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the ${EXAMPLE} example against the moved package failed:\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${host_build}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the ${EXAMPLE} example with CMake failed:\n${out}\n${err}")
endif()
expect_host_output("${EXAMPLE} example built with CMake" ${host_build}/${EXAMPLE}-example)

if(NOT EXAMPLE STREQUAL "host")
  file(REMOVE_RECURSE ${WORK_DIR})
  return()
endif()

# pkg-config, reading vscript.pc from the moved prefix.
find_program(PKG_CONFIG pkg-config)
if(PKG_CONFIG)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${moved}/lib/pkgconfig
                          ${PKG_CONFIG} --libs --cflags vscript
                  RESULT_VARIABLE status OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT flags MATCHES "-lvscript" OR NOT flags MATCHES "-I${moved}/")
    message(FATAL_ERROR "pkg-config vscript does not name the moved prefix: ${flags}")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  separate_arguments(compile_flags UNIX_COMMAND "${CXX_FLAGS}")
  separate_arguments(link_flags UNIX_COMMAND "${LINK_FLAGS}")
  execute_process(COMMAND ${CXX} ${compile_flags} ${SOURCE_DIR}/examples/host/main.cpp -o ${WORK_DIR}/host-pkg-config
                          ${flags} -Wl,-rpath,${moved}/lib ${link_flags}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "building the host with pkg-config's flags failed:\n${out}\n${err}")
  endif()
  expect_host_output("host example built with pkg-config" ${WORK_DIR}/host-pkg-config)
endif()

# The installed shell finds the libraries beside it.
execute_process(COMMAND ${EMULATOR} ${moved}/bin/vscript -p "6 * 7"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "42\n")
  message(FATAL_ERROR "the moved shell: status ${status}\nstdout:\n${out}\nstderr:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
