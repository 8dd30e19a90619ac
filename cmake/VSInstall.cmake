# Installation: headers, libraries, a CMake package (find_package(VScript) gives VScript::VScript)
# and a pkg-config file (vscript.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

file(GLOB vs_core_headers ${CMAKE_SOURCE_DIR}/core/v*.h)
list(FILTER vs_core_headers EXCLUDE REGEX "_p\\.h$")
file(GLOB vs_api_headers ${CMAKE_SOURCE_DIR}/api/v*.h)
list(FILTER vs_api_headers EXCLUDE REGEX "_p\\.h$")
install(FILES ${vs_core_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vcore)
install(FILES ${vs_api_headers} ${CMAKE_BINARY_DIR}/include/vscriptversion.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vscript)

install(TARGETS vscript-shell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Installed files find each other by relative paths, so that a prefix can be moved or unpacked
# anywhere: the shell finds the core library beside it, vscript.pc names its prefix from its own
# folder (the CMake package does so by itself).
file(RELATIVE_PATH vs_bin_to_lib /vs_prefix/${CMAKE_INSTALL_BINDIR} /vs_prefix/${CMAKE_INSTALL_LIBDIR})
file(RELATIVE_PATH vs_pc_to_prefix /vs_prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /vs_prefix)
string(REGEX REPLACE "/$" "" vs_pc_to_prefix "${vs_pc_to_prefix}")
set_target_properties(vscript-shell PROPERTIES INSTALL_RPATH "$ORIGIN/${vs_bin_to_lib}")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  set(VS_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  set(VS_PC_PREFIX "\${pcfiledir}/${vs_pc_to_prefix}")
endif()

if(VS_STATIC)
  # A static build installs the archives and the pkg-config file only: the internal archive's
  # build-tree include folders cannot be exported as a CMake package.
  install(TARGETS vcore vscript vscript_internal ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(VS_PC_EXTRA_LIBS "-lvscript_internal")
else()
  install(TARGETS vcore vscript EXPORT VScriptTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vscript ${CMAKE_INSTALL_INCLUDEDIR}/vcore)
  install(EXPORT VScriptTargets NAMESPACE VScript:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/VScript)
  configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/VScriptConfig.cmake.in
    ${CMAKE_BINARY_DIR}/VScriptConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/VScript)
  write_basic_package_version_file(${CMAKE_BINARY_DIR}/VScriptConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_BINARY_DIR}/VScriptConfig.cmake ${CMAKE_BINARY_DIR}/VScriptConfigVersion.cmake
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/VScript)
  set(VS_PC_EXTRA_LIBS "")
endif()

configure_file(${CMAKE_SOURCE_DIR}/cmake/vscript.pc.in ${CMAKE_BINARY_DIR}/vscript.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/vscript.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
