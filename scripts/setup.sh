# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orvane developers
# Shared by scripts/run, scripts/test and scripts/bench: installs the Debian packages
# that are missing, then configures and builds in build/.
set -euo pipefail

ORVANE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVANE_BUILD="$ORVANE_ROOT/build"

orvane_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

ORVANE_BUILD_PACKAGES=(build-essential cmake qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools
    qttranslations5-l10n libqt5network5 libqt5svg5 libssl3 ca-certificates tar zip unzip fonts-dejavu-core
    zlib1g-dev)
# What scripts/package needs beyond the build: dpkg-shlibdeps (dpkg-dev) works out the Debian
# package's library dependencies, patchelf points the portable bundle at its own libraries.
ORVANE_PACKAGE_PACKAGES=(dpkg-dev patchelf)
# The tests make the package and the bundle too; ip brings up loopback in their network
# namespace; setfacl (acl) gives a test folder a default ACL.
ORVANE_TEST_PACKAGES=(xvfb xauth xdotool openssl locales desktop-file-utils appstream clang-format git
    iproute2 acl "${ORVANE_PACKAGE_PACKAGES[@]}")
# scripts/trace-connects watches the tests' connections with strace.
ORVANE_TRACE_PACKAGES=(strace)
# scripts/try-bundle makes a root of another Debian release and starts a window there.
ORVANE_TRY_PACKAGES=(debootstrap xvfb xdotool iproute2)

orvane_build() {
    cmake -S "$ORVANE_ROOT" -B "$ORVANE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$ORVANE_BUILD" --parallel "$(nproc)"
}
