# Test programs of a cross build run under the toolchain's emulator. ctest starts the programs it
# names itself through CMAKE_CROSSCOMPILING_EMULATOR; test runners that start the shell from a
# script or a driver of their own are given VS_SHELL_COMMAND, a launcher that does the same, and
# VS_EMULATOR_COMMAND, which runs any program named after it (empty in a native build).
set(vs_launcher_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
  set(VS_TESTS_UNDER_EMULATOR ON)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" vs_emulator_words)
  set(VS_EMULATOR_COMMAND ${CMAKE_BINARY_DIR}/bin/emulated)
  file(GENERATE OUTPUT ${VS_EMULATOR_COMMAND} CONTENT "#!/bin/sh\nexec \"${vs_emulator_words}\" \"$@\"\n"
       FILE_PERMISSIONS ${vs_launcher_permissions})
  set(VS_SHELL_COMMAND ${CMAKE_BINARY_DIR}/bin/vscript-emulated)
  file(GENERATE OUTPUT ${VS_SHELL_COMMAND}
       CONTENT "#!/bin/sh\nexec \"${vs_emulator_words}\" \"$<TARGET_FILE:vscript-shell>\" \"$@\"\n"
       FILE_PERMISSIONS ${vs_launcher_permissions})
else()
  set(VS_TESTS_UNDER_EMULATOR OFF)
  set(VS_EMULATOR_COMMAND "")
  set(VS_SHELL_COMMAND $<TARGET_FILE:vscript-shell>)
endif()
