# Qt Core, Gui and Widgets for the editor and the settings tool, with the Windows platform plugin
# and the Windows styles; no tools (moc, uic and rcc are the host's, through QT_HOST_PATH), tests
# or examples. Every module and feature the two tools do not use is off, for the build's time.
# Debian strips src/3rdparty/wintab, so tablet events are off; OpenGL stays on, since without it
# the Windows platform plugin of 6.4.2 does not build. Without the Direct2D plugin, Gui has no
# DirectWrite font database, so that opt-in (directwrite3) goes too: the default, GDI's list of
# fonts drawn through DirectWrite, stays.
tessaril_cmake_dep(qtbase qt6-base
  CMAKE_ARGS
    -DQT_HOST_PATH=/usr
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_tabletevent=OFF
    # -Os instead of -O2: the tools' windows need no speed, and the build takes less time
    -DFEATURE_optimize_size=ON
    # modules
    -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
    -DFEATURE_testlib=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF
    # Core: no time zones but the local one, calendars, shared memory, command-line parser
    -DFEATURE_timezone=OFF -DFEATURE_jalalicalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_hijricalendar=OFF -DFEATURE_sharedmemory=OFF -DFEATURE_systemsemaphore=OFF
    -DFEATURE_commandlineparser=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    # Gui: no Vulkan, Direct2D, PDF, document formats, JPEG or GIF, FreeType or fontconfig;
    # text shaped by Qt's own code, enough for Latin and Cyrillic, instead of HarfBuzz
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_directwrite3=OFF -DFEATURE_pdf=OFF
    -DFEATURE_sessionmanager=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_textodfwriter=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_freetype=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_harfbuzz=OFF
    # Widgets the tools do not show
    -DFEATURE_graphicsview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_datetimeedit=OFF -DFEATURE_wizard=OFF -DFEATURE_fontdialog=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_columnview=OFF -DFEATURE_dial=OFF -DFEATURE_lcdnumber=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_syntaxhighlighter=OFF -DFEATURE_undoview=OFF
    -DFEATURE_datawidgetmapper=OFF -DFEATURE_errormessage=OFF -DFEATURE_splashscreen=OFF
    -DFEATURE_commandlinkbutton=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_toolbox=OFF
    # the bundled copies, never the host's
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_doubleconversion=OFF)
