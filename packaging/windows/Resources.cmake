# What Windows shows of each program: its icon (drawn by the asset generator), its version
# information and its manifest (per-monitor DPI awareness), compiled into the .exe as resources;
# and, for the two Qt tools, Qt's own Russian texts in the data folder's translations/, beside the
# tools' own catalogues. That is Qt's translations path here with no qt.conf: Qt takes a program
# with Qt6Core.dll beside it (and no import library in ../lib) as deployed, its folder as Qt's.
enable_language(RC)

set(tessaril_icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
set(tessaril_windows_icons)
foreach(name tessaril tessaril-editor tessaril-settings)
  list(APPEND tessaril_windows_icons ${tessaril_icon_dir}/windows/${name}.ico)
endforeach()
add_custom_command(
  OUTPUT ${tessaril_windows_icons}
  COMMAND ${TESSARIL_ASSETGEN_COMMAND} --icons ${tessaril_icon_dir}
  DEPENDS ${TESSARIL_HOST_ASSETGEN}
  COMMENT "Drawing the programs' icons"
  VERBATIM)
add_custom_target(tessaril_windows_icons DEPENDS ${tessaril_windows_icons})

# Windows' version numbers have four parts.
set(version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
if(PROJECT_VERSION_PATCH)
  set(version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
endif()
set(TESSARIL_RC_VERSION_DOTS ${version})
string(REPLACE "." "," TESSARIL_RC_VERSION_COMMAS ${version})

function(tessaril_windows_resources target name description)
  set(TESSARIL_RC_NAME ${name})
  set(TESSARIL_RC_FILE ${name}.exe)
  set(TESSARIL_RC_DESCRIPTION "${description}")
  set(TESSARIL_RC_ICON ${tessaril_icon_dir}/windows/${name}.ico)
  set(TESSARIL_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/resources/${name}.manifest)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program.manifest.in ${TESSARIL_RC_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/resources/${name}.rc)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/program.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${TESSARIL_RC_ICON};${TESSARIL_RC_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} tessaril_windows_icons)
endfunction()

if(TARGET tessaril)
  tessaril_windows_resources(tessaril tessaril "Tessaril, a brick-and-paddle arcade game")
endif()
if(TARGET editor)
  tessaril_windows_resources(editor tessaril-editor "Tessaril level editor")
  # Qt's texts in Russian, the tools' own language (translations/ToolLanguage.cpp loads them
  # from Qt's translations path); without them Qt's own menus and buttons come out in English.
  set(qt_texts /usr/share/qt6/translations/qtbase_ru.qm)
  if(NOT EXISTS ${qt_texts})
    message(FATAL_ERROR "${qt_texts} is missing (Debian's qt6-translations-l10n has it)")
  endif()
  add_custom_target(tessaril_windows_qt_texts ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARIL_RUN_DIR}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_texts} ${TESSARIL_RUN_DIR}/translations/
    COMMENT "Putting Qt's Russian texts beside the tools"
    VERBATIM)
  add_dependencies(editor tessaril_windows_qt_texts)
endif()
if(TARGET settings)
  tessaril_windows_resources(settings tessaril-settings "Tessaril settings: records and options")
  if(TARGET tessaril_windows_qt_texts)
    add_dependencies(settings tessaril_windows_qt_texts)
  endif()
endif()
