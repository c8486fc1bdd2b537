# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orvane developers
# "cpack -G DEB" in the build folder makes orvane_<version>_<arch>.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane maintainers")
set(CPACK_PACKAGE_CONTACT "Orvane maintainers <maintainers@users.noreply.c-seed-91759994.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "addon manager for The Elder Scrolls Online under WINE or Proton")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane installs, updates, backs up and removes the addons of
The Elder Scrolls Online when the game runs under WINE or Proton on Linux.
It lists the addons in the game's AddOns folder with their updates, installs
what the online catalogue offers, and backs addons up together with their
saved variables, so that they can be restored.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME orvane)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The linked Qt libraries and the C/C++ runtime come from dpkg-shlibdeps; libqt5gui5 (or its
# GLES twin, offered as the alternative) also holds the xcb platform plugin. What follows is
# loaded or started at run time and so invisible to it: Qt Network opens OpenSSL only when the
# first HTTPS request goes out, the catalogue's certificate is checked against the system's CA
# store, and archives are packed and unpacked by the tar, zip and unzip programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libssl3, ca-certificates, tar, zip, unzip")
# Qt's own dialog buttons and messages in German and Russian.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qttranslations5-l10n")

include(CPack)
