# Installation: `cmake --install <build> --prefix <prefix>` lays out
#
#   <prefix>/lib/vorlakine/Vorlakine.app/Contents/MacOS/Vorlakine     the program
#   <prefix>/lib/vorlakine/Vorlakine.app/Contents/Resources/i18n/     its language files
#   <prefix>/lib/vorlakine/doc/                                       the user manual
#   <prefix>/lib/vorlakine/models/                                    the sample models
#   <prefix>/lib/vorlakine/vorlakine-tool                             the command-line companion
#   <prefix>/bin/vorlakine, <prefix>/bin/vorlakine-tool               links to both
#   <prefix>/share/applications, share/mime/packages, share/icons     desktop integration
#   <prefix>/share/metainfo                                           AppStream metadata
#   <prefix>/share/man/man1, share/bash-completion/completions        manual pages, completion
#
# The desktop entry, the icon, the MIME types and the metadata share one reverse-DNS ID, as
# Flatpak asks of the files a program exports.
#
# The program finds its installation from the resolved path of its executable, so the links in
# bin lead it to the directory that holds the bundle, with doc and models beside it.

set(VORLAKINE_INSTALL_HOME lib/vorlakine)
set(VORLAKINE_INSTALL_BUNDLE ${VORLAKINE_INSTALL_HOME}/Vorlakine.app)

install(TARGETS Vorlakine RUNTIME DESTINATION ${VORLAKINE_INSTALL_BUNDLE}/Contents/MacOS)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/i18n/
        DESTINATION ${VORLAKINE_INSTALL_BUNDLE}/Contents/Resources/i18n)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/doc/ DESTINATION ${VORLAKINE_INSTALL_HOME}/doc)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/models/ DESTINATION ${VORLAKINE_INSTALL_HOME}/models)
if(TARGET vorlakine-tool)
  install(TARGETS vorlakine-tool RUNTIME DESTINATION ${VORLAKINE_INSTALL_HOME})
endif()

# Relative links, so that a staged installation (DESTDIR) can be moved as a whole.
function(vorlakine_install_link name target)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(REMOVE \"\${bin}/${name}\")
    file(CREATE_LINK \"../${target}\" \"\${bin}/${name}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${name} -> ../${target}\")")
endfunction()
vorlakine_install_link(vorlakine ${VORLAKINE_INSTALL_BUNDLE}/Contents/MacOS/Vorlakine)
if(TARGET vorlakine-tool)
  vorlakine_install_link(vorlakine-tool ${VORLAKINE_INSTALL_HOME}/vorlakine-tool)
endif()

set(VORLAKINE_APP_ID org.vorlakine.Vorlakine)

# Desktop integration. The entry names the program by its full installed path, since the
# prefix's bin need not be on the desktop session's PATH; %F because the program takes paths.
# The prefix is read when the installation runs, so that `--prefix` is honoured.
install(CODE "
  set(VORLAKINE_DESKTOP_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/vorlakine\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${VORLAKINE_APP_ID}.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/${VORLAKINE_APP_ID}.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORLAKINE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vorlakine-mime.xml
        DESTINATION share/mime/packages RENAME ${VORLAKINE_APP_ID}.xml)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vorlakine.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${VORLAKINE_APP_ID}.svg)
foreach(size 48 128)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/vorlakine-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${VORLAKINE_APP_ID}.png)
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/${VORLAKINE_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${VORLAKINE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VORLAKINE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
if(TARGET vorlakine-tool)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/vorlakine-tool.bash-completion
          DESTINATION share/bash-completion/completions RENAME vorlakine-tool)
endif()

# Refresh the desktop's caches of the prefix when installing for real (a staged installation
# leaves that to its package manager); a missing tool is no failure.
install(CODE "
  if(NOT \"\$ENV{DESTDIR}\")
    find_program(update_mime update-mime-database)
    if(update_mime)
      execute_process(COMMAND \${update_mime} \"\${CMAKE_INSTALL_PREFIX}/share/mime\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(update_desktop update-desktop-database)
    if(update_desktop)
      execute_process(COMMAND \${update_desktop} \"\${CMAKE_INSTALL_PREFIX}/share/applications\"
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()")
