# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orvane developers
# What "cmake --install" puts in place: the program, the files that make it a desktop
# application (menu entry, software-centre metadata, icon) and its licence terms. Tests and
# the benchmark stay in the build folder.
include(GNUInstallDirs)

set(ORVANE_APP_ID io.github.orvane.AddonManager)
# The day this version was released, shown by software centres beside the version.
set(ORVANE_RELEASE_DATE 2026-12-22)

install(TARGETS orvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${ORVANE_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/${ORVANE_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${ORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${ORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/images/desktop/${size}x${size}/orvane.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ORVANE_APP_ID}.png)
endforeach()

# Debian's machine-readable copyright file, where Debian tools and policy look for a package's
# licence; the full GPL text is the one the system already holds in /usr/share/common-licenses.
install(FILES ${PROJECT_SOURCE_DIR}/resources/doc/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane)
