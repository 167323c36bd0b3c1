# Install rules for a whole root file system ("/"-relative destinations; cpack packs them from
# "/"), and the two Debian packages: tamrik, the client in a folder of its own per version, and
# tamrik-server, the company server as a system service. docs/packaging.md describes the layout.
set(TAMRIK_CLIENT_DIR "opt/tamrik/${PROJECT_VERSION}")

install(TARGETS tamrik RUNTIME DESTINATION "${TAMRIK_CLIENT_DIR}" COMPONENT client)
# /opt/tamrik/current names the version in use; /usr/bin/tamrik always starts it.
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${root}/usr/bin\")
    file(CREATE_LINK ${PROJECT_VERSION} \"\${root}/opt/tamrik/current\" SYMBOLIC)
    file(CREATE_LINK /opt/tamrik/current/tamrik \"\${root}/usr/bin/tamrik\" SYMBOLIC)
" COMPONENT client)
install(FILES packaging/client/tamrik.desktop
    DESTINATION usr/share/applications COMPONENT client)
install(FILES packaging/client/tamrik.svg
    DESTINATION usr/share/icons/hicolor/scalable/apps COMPONENT client)

install(TARGETS tamrik-server RUNTIME DESTINATION usr/bin COMPONENT server)
install(FILES packaging/server/tamrik-server.conf
    DESTINATION etc/tamrik-server COMPONENT server)
install(FILES packaging/server/tamrik-server.service
    DESTINATION lib/systemd/system COMPONENT server)
install(FILES docs/packaging.md
    DESTINATION usr/share/doc/tamrik-server COMPONENT server)

# Packing takes what is built and never builds: build first, then run cpack.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tamrik)
set(CPACK_PACKAGE_VENDOR TAMRIK)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_COMPONENTS_ALL client server)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TAMRIK <packages@tamrik.local>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_CLIENT_PACKAGE_NAME tamrik)
set(CPACK_COMPONENT_CLIENT_DESCRIPTION
    "TAMRIK desktop client\nGold buying, customers, money, stock and reports of a company, kept on its TAMRIK server.")
# Loaded at run time, so the shared-library scan cannot see them: the window system plug-ins, the
# WebP reader for logos and the Secret Service client the credential store opens.
set(CPACK_DEBIAN_CLIENT_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, libsecret-1-0")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME tamrik-server)
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "TAMRIK company server\nKeeps the books of one or more companies for the TAMRIK client, on SQLite or PostgreSQL.")
# The database drivers are plug-ins of Qt Sql, found at run time.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser, libqt6sql6-sqlite")
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS "libqt6sql6-psql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${PROJECT_SOURCE_DIR}/packaging/server/conffiles"
    "${PROJECT_SOURCE_DIR}/packaging/server/postinst"
    "${PROJECT_SOURCE_DIR}/packaging/server/prerm"
    "${PROJECT_SOURCE_DIR}/packaging/server/postrm")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
