# What `cmake --install` puts below the prefix, and the Debian package made from it.
include(GNUInstallDirs)

set(SELVANA_APP_ID hr.selvana.Selvana)
set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)

install(TARGETS selvana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The read-only tables and the manual; the folder placeholder stays in the sources.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Tablice ${PROJECT_SOURCE_DIR}/data/Upute
        DESTINATION ${CMAKE_INSTALL_DATADIR}/selvana PATTERN .gitkeep EXCLUDE)
# The installed program finds them from its own folder, whatever the data folder is called.
file(RELATIVE_PATH tables_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/selvana/Tablice)
target_compile_definitions(selvana_storage PRIVATE SELVANA_TABLES_FROM_BIN="${tables_from_bin}/")

install(FILES ${desktop}/${SELVANA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/${SELVANA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
set(icon256 icons/hicolor/256x256/apps/${SELVANA_APP_ID}.png)
install(FILES ${desktop}/${SELVANA_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
# The window names itself by the desktop entry's id and takes the icon installed with it,
# found from the executable when the prefix is outside the icon theme's search path.
file(RELATIVE_PATH icon_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/${icon256})
target_compile_definitions(selvana PRIVATE SELVANA_APP_ID="${SELVANA_APP_ID}"
                                           SELVANA_ICON_FROM_BIN="${icon_from_bin}")
# The release in the metadata: the project's version and date (top CMakeLists.txt).
configure_file(${desktop}/${SELVANA_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${SELVANA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${SELVANA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME selvana)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Selvana <podrska@selvana.hr>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Putni nalozi: dnevnice, troškovi, obračun i ispis")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # selvana_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Fonts the printouts are laid out with, and the Croatian texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
include(CPack)
