# SPDX-License-Identifier: MIT
# The Debian package (scripts/package builds it): dependencies on shared libraries come from
# dpkg-shlibdeps; what the app loads at run time without linking it is listed by hand.
include(GNUInstallDirs)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelorin)
set(CPACK_PACKAGE_VENDOR "The Pelorin developers")
set(CPACK_PACKAGE_CONTACT "The Pelorin developers <team@pelorin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wi-Fi link monitor for the system tray")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pelorin.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# QML modules, the SVG image plugin, the X11 platform plugin and the SQLite driver are loaded, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-templates, \
qml6-module-qtquick-layouts, qml6-module-qtquick-window, qml6-module-qtquick-shapes, \
qml6-module-qtqml-workerscript, qt6-qpa-plugins, libqt6svg6, libqt6sql6-sqlite")
# Native Wayland windows; the DHCP router option through NetworkManager; Chinese glyphs for the translation.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, network-manager, fonts-noto-cjk")
# The synopsis is the summary above; CPack indents these lines and turns the empty one into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pelorin watches the computer's Wi-Fi link from the system tray. Its icon
opens a small panel with the joined network, its band, protocol and channel,
live readings of the link rate, signal-to-noise ratio, signal, noise and
router latency with a short history each, a quality score, and the local
and external IP addresses.

The same work runs headless for scripts: one reading, a channel scan with
recommended channels and an ndt7 speed test against M-Lab, each with JSON
output. An exporter serves the readings to Prometheus, optionally with speed
tests on a schedule; alert rules and a Grafana dashboard for a fleet of
laptops come in /usr/share/pelorin.")
# The fleet's side: what scrapes the exporter and reads the alert rules.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "prometheus")

# Debian's documentation files: the copyright and the changelog, compressed without a time stamp.
set(pelorin_docs ${CMAKE_BINARY_DIR}/package-docs)
add_custom_command(
    OUTPUT ${pelorin_docs}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pelorin_docs}
    COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/resources/linux/debian-changelog > ${pelorin_docs}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/linux/debian-changelog)
add_custom_target(pelorin_package_docs ALL DEPENDS ${pelorin_docs}/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/copyright ${pelorin_docs}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelorin)

include(CPack)
