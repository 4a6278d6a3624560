# What the Windows programs need beside them in the run folder, which is the folder that ships:
# the DLLs they import from the libraries' prefix (found by reading the programs' import tables,
# so that only what is used ships), Qt's platform plugin and style where Qt looks for them, and
# the two fonts, which Windows does not have (game/drawing/FontFiles.h).
set(programs $<TARGET_FILE:tessaril>)
set(plugins)
if(TESSARIL_BUILD_TOOLS)
  list(APPEND programs $<TARGET_FILE:editor> $<TARGET_FILE:settings>)
  set(plugins
    ${TESSARIL_DEPS_PREFIX}/plugins/platforms/qwindows.dll
    ${TESSARIL_DEPS_PREFIX}/plugins/styles/qwindowsvistastyle.dll)
endif()
find_program(TESSARIL_OBJDUMP ${TESSARIL_TRIPLE}-objdump REQUIRED)
add_custom_target(tessaril_windows_runtime ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARIL_RUN_DIR}/fonts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSARIL_FONT_FILES} ${TESSARIL_RUN_DIR}/fonts/
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TESSARIL_OBJDUMP} -DFROM=${TESSARIL_DEPS_PREFIX}/bin
    -DTO=${TESSARIL_RUN_DIR} "-DPROGRAMS=${programs}" "-DPLUGINS=${plugins}"
    -P ${PROJECT_SOURCE_DIR}/cmake/windows/ShipDlls.cmake
  COMMENT "Putting the DLLs, Qt's plugins and the fonts beside the Windows programs"
  VERBATIM)
add_dependencies(tessaril_windows_runtime tessaril)
if(TESSARIL_BUILD_TOOLS)
  add_dependencies(tessaril_windows_runtime editor settings)
endif()
