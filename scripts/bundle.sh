#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 the Orvane developers
# Makes the portable bundle OUT_DIR/orvane-<version>-<arch>.tar.gz from the program built in
# BUILD_DIR, for systems that have no Debian package, such as the Steam Deck's desktop mode:
#
#   orvane-<version>-<arch>/
#     orvane              launcher (resources/bundle/orvane): checks the system's glibc and C++
#                         runtime, then starts bin/orvane, from any folder and through links
#     system-requirements the oldest glibc and C++ runtime (GLIBCXX) the folder runs on
#     bin/orvane          the program; its rpath $ORIGIN/../lib finds the bundled libraries
#     bin/qt.conf         points Qt at the bundled plugins and translations, not the host's
#     lib/                the Qt libraries and what they need that a desktop system may lack
#     plugins/            the Qt plugins the program loads
#     translations/       Qt's own texts in the languages the program speaks
#     README.md, LICENSE
#
# The rpath is DT_RPATH (not RUNPATH), so it also covers the libraries and plugins loaded
# later and wins over an LD_LIBRARY_PATH that Steam sets; unlike LD_LIBRARY_PATH it is not
# passed on to the programs Orvane starts (tar, zip, unzip, the web browser).
#
# Usage: scripts/bundle.sh BUILD_DIR OUT_DIR   (prints the path of the archive it made)
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_DIR" >&2
    exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "$1" && pwd)
mkdir -p "$2"
out_dir=$(cd "$2" && pwd)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
name="orvane-$version-$(uname -m)"
qt_plugins=$(QT_SELECT=qt5 qmake -query QT_INSTALL_PLUGINS)
qt_translations=$(QT_SELECT=qt5 qmake -query QT_INSTALL_TRANSLATIONS)

# Libraries left to the host: every desktop system has them, and most must match its kernel,
# graphics driver or X server. The C library and its loader, the GCC runtime, the OpenGL
# dispatch libraries, libdrm and libgbm (the graphics driver's), the X11 client libraries and
# core libxcb, fontconfig and freetype (which read the host's font configuration), expat and zlib.
host_libraries=(
    ld-linux-x86-64.so.2 libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 libresolv.so.2
    libutil.so.1 libanl.so.1 libmvec.so.1
    libstdc++.so.6 libgcc_s.so.1
    libGL.so.1 libEGL.so.1 libGLX.so.0 libGLdispatch.so.0 libOpenGL.so.0
    libdrm.so.2 libgbm.so.1
    libX11.so.6 libX11-xcb.so.1 libxcb.so.1
    libfontconfig.so.1 libfreetype.so.6 libexpat.so.1 libz.so.1
)

# The plugins the program loads (seen with QT_DEBUG_PLUGINS=1): xcb for the desktop, offscreen
# for headless runs, the GLX and EGL glue of xcb, compose-key input, the image formats Qt
# probes when it reads the program's images, and the bearer plugins Qt Network starts with its
# first request. Wayland's are taken where this Qt has them; without them Qt uses XWayland.
plugins=(
    platforms/libqxcb.so platforms/libqoffscreen.so
    xcbglintegrations/libqxcb-glx-integration.so xcbglintegrations/libqxcb-egl-integration.so
    platforminputcontexts/libcomposeplatforminputcontextplugin.so
    imageformats/libqgif.so imageformats/libqico.so imageformats/libqjpeg.so imageformats/libqsvg.so
    bearer/libqgenericbearer.so bearer/libqnmbearer.so bearer/libqconnmanbearer.so
)
for wayland in "$qt_plugins"/platforms/libqwayland-*.so "$qt_plugins"/wayland-*/*.so; do
    [ -e "$wayland" ] && plugins+=("${wayland#"$qt_plugins"/}")
done

# Qt opens these with dlopen, so no dependency names them: Qt Network OpenSSL when the first
# HTTPS request goes out, the xcb plugin libXcursor for the pointer's shapes at every window
# start. Qt asks for the unversioned libssl.so and libcrypto.so first, and for libXcursor.so when
# libXcursor.so.1 is missing, names many systems have as development links; links of the same
# names in lib/ keep it on ours.
dlopened_libraries=(libssl.so.3 libcrypto.so.3 libXcursor.so.1)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
bundle="$stage/$name"
mkdir -p "$bundle/bin" "$bundle/lib" "$bundle/plugins" "$bundle/translations"

is_host_library() {
    local library
    for library in "${host_libraries[@]}"; do
        [ "$1" = "$library" ] && return 0
    done
    return 1
}

# awk reads all of its input: leaving early would stop ldd with SIGPIPE, which pipefail
# turns into a silent failure of the whole script.
# Where the loader finds a library NAME for FILE, from ldd's "name => path" lines.
resolve() {
    ldd "$2" | awk -v name="$1" '$1 == name && $2 == "=>" && !found { print $3; found = 1 }'
}

# Copies into lib/ every library FILE needs directly that is not the host's, then what those need.
bundle_dependencies() {
    local file=$1 needed path
    for needed in $(readelf -d "$file" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        if is_host_library "$needed" || [ -e "$bundle/lib/$needed" ]; then
            continue
        fi
        path=$(resolve "$needed" "$file")
        if [ -z "$path" ] || [ ! -e "$path" ]; then
            echo "$file needs $needed, which is not installed" >&2
            exit 1
        fi
        install -m 644 "$path" "$bundle/lib/$needed"
        bundle_dependencies "$bundle/lib/$needed"
    done
}

install -m 755 "$build_dir/orvane" "$bundle/bin/orvane"
strip --strip-debug "$bundle/bin/orvane"
bundle_dependencies "$bundle/bin/orvane"

for plugin in "${plugins[@]}"; do
    mkdir -p "$bundle/plugins/$(dirname "$plugin")"
    install -m 644 "$qt_plugins/$plugin" "$bundle/plugins/$plugin"
    bundle_dependencies "$bundle/plugins/$plugin"
done

for library in "${dlopened_libraries[@]}"; do
    path=$(ldconfig -p | awk -v name="$library" '$1 == name && /x86-64/ && !found { print $NF; found = 1 }')
    [ -n "$path" ] || { echo "$library is not installed" >&2; exit 1; }
    install -m 644 "$path" "$bundle/lib/$library"
    ln -s "$library" "$bundle/lib/${library%.*}"
    bundle_dependencies "$bundle/lib/$library"
done

# Each bundled file also finds the others by itself, so ldd on it answers as the program sees it.
patchelf --force-rpath --set-rpath '$ORIGIN/../lib' "$bundle/bin/orvane"
for library in "$bundle"/lib/*; do
    [ -L "$library" ] && continue
    patchelf --force-rpath --set-rpath '$ORIGIN' "$library"
done
for plugin in "${plugins[@]}"; do
    patchelf --force-rpath --set-rpath '$ORIGIN/../../lib' "$bundle/plugins/$plugin"
done

cat >"$bundle/bin/qt.conf" <<'EOF'
[Paths]
Prefix = ..
Plugins = plugins
Translations = translations
EOF

# Qt's own button and message texts, for each language the program is translated into.
for ts in "$source_dir"/resources/i18n/mainwindow_*.ts; do
    language=${ts##*/mainwindow_}
    language=${language%.ts}
    install -m 644 "$qt_translations/qtbase_$language.qm" "$bundle/translations/"
done

# The highest version of the symbol set NAME (GLIBC, GLIBCXX) that a file in the folder needs.
highest_needed() {
    find "$bundle" -type f \( -name '*.so*' -o -path "$bundle/bin/orvane" \) -print0 \
        | xargs -0 readelf --version-info --wide | grep -o "${1}_[0-9][0-9.]*" | sed "s/^${1}_//" \
        | sort -uV | tail -n1
}
glibc=$(highest_needed GLIBC)
glibcxx=$(highest_needed GLIBCXX)
cat >"$bundle/system-requirements" <<EOF
# The oldest system this folder runs on, checked by the launcher: the C library (glibc) and the
# C++ runtime (the GLIBCXX symbol version of libstdc++), the highest that its files need.
glibc=$glibc
glibcxx=$glibcxx
EOF
install -m 755 "$source_dir/resources/bundle/orvane" "$bundle/orvane"

install -m 644 "$source_dir/README.md" "$source_dir/LICENSE" "$bundle/"

archive="$out_dir/$name.tar.gz"
tar -C "$stage" --owner=0 --group=0 --numeric-owner -czf "$archive.part" "$name"
mv "$archive.part" "$archive"
echo "$archive"
