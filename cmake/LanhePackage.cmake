# Installation and the Debian package (`cpack -G DEB` in the build folder). The program finds its
# shipped files beside itself, so the programs and those files go together into lib/lanhe; the
# commands in bin are links to them. An installed program cannot write there, so the operator's
# settings and the embedded database go to the user's data folder (the program decides at run time).
set(LANHE_INSTALL_DIR lib/lanhe)
install(TARGETS lanhe lanhe-admin RUNTIME DESTINATION ${LANHE_INSTALL_DIR})
install(FILES resources/cfg.ini resources/readme.txt resources/whatsnew.txt DESTINATION ${LANHE_INSTALL_DIR})
install(DIRECTORY resources/help DESTINATION ${LANHE_INSTALL_DIR})
install(FILES resources/templates/materials.xls resources/templates/materials.xlsx resources/templates/products.xls
        resources/templates/products.xlsx DESTINATION ${LANHE_INSTALL_DIR})
# install() copies a link as a link.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
foreach(command lanhe lanhe-admin)
  file(CREATE_LINK ../${LANHE_INSTALL_DIR}/${command} ${CMAKE_BINARY_DIR}/package/${command} SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/package/${command} DESTINATION bin)
endforeach()
install(FILES resources/lanhe.desktop DESTINATION share/applications)
install(FILES resources/icons/app.png DESTINATION share/icons/hicolor/64x64/apps RENAME lanhe.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanhe)
set(CPACK_PACKAGE_VENDOR "Lanhe")
set(CPACK_PACKAGE_CONTACT "Lanhe <support@lanhe.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Production and inventory management for small factories")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lanhe)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debug symbols stay in the build folder; the package carries the programs stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries are found by dpkg-shlibdeps; Qt's database drivers and the Chinese fonts
# are loaded at run time and have to be named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqt6sql6-psql, fonts-noto-cjk")
# Backups of a PostgreSQL database, upgrades from old Access files, SQL Server sites.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "postgresql-client, mdbtools, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-odbc, tdsodbc")
include(CPack)
