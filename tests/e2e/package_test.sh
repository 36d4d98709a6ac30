#!/usr/bin/env bash
# The Debian package as CPack makes it from this build (scripts/package does the same on a Release
# build): its control fields, dependencies read from the linked libraries, and its contents. Guards
# against a package that lacks a program, the desktop entry, an icon, the metadata, a manual page or
# the licence texts; one that installs outside /usr; and one whose Depends would let apt install it
# without the Qt 6, Avahi and OpenSSL libraries it needs to start.
#
# usage: package_test.sh BUILD_DIR VERSION APP_ID
# exit:  0 passed, 1 failed
set -euo pipefail
[ -n "${DELVO_E2E_TRACE:-}" ] && set -x

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

readonly usage="usage: $0 BUILD_DIR VERSION APP_ID"
build=$(realpath "${1:?$usage}") version=${2:?$usage} app_id=${3:?$usage}

work=$(mktemp -d /tmp/delvo-package-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
# gzip instead of xz: the test reads the package once, it does not ship it.
cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$work/cpack.log" 2>&1 ||
  fail "cpack: $(tail -n 20 "$work/cpack.log")"
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}
[ "$(basename "$deb")" = "delvo-controller_${version}_$(dpkg --print-architecture).deb" ] || fail "unexpected file name $(basename "$deb")"
note "made $(basename "$deb")"

# Control fields.
dpkg-deb -I "$deb" >/dev/null || fail "dpkg-deb cannot read $deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = delvo-controller ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# One package name per library the programs link (each a real Debian package, so apt resolves it),
# and the SVG plug-in's package the window icon needs. Not QCoro: an optimised build needs only its
# headers, and the linker drops its libraries.
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6svg6 libavahi-client3 libssl3; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends does not name $package: $depends"
done
note "Depends: $depends"

# Contents: everything below /usr, and the parts a desktop, man and the licences page look for.
dpkg-deb -c "$deb" >"$work/listing"
awk '{ print $6 }' "$work/listing" | sed 's|^\./|/|' >"$work/contents"
outside_usr=$(grep -v -e '^/$' -e '^/usr/' -e '^/usr$' "$work/contents" || true)
[ -z "$outside_usr" ] || fail "files outside /usr: $outside_usr"
expected=(
  /usr/bin/delvo-controller /usr/bin/delvo-sim /usr/bin/delvoctl
  "/usr/share/applications/$app_id.desktop"
  "/usr/share/metainfo/$app_id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  /usr/share/man/man1/delvo-controller.1.gz /usr/share/man/man1/delvoctl.1.gz /usr/share/man/man1/delvo-sim.1.gz
  /usr/share/doc/delvo-controller/copyright
  /usr/share/delvo-controller/licences/qcoro.txt /usr/share/delvo-controller/licences/openssl.txt
)
for size in 16 22 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"); done
for path in "${expected[@]}"; do
  grep -qxF -- "$path" "$work/contents" || fail "the package lacks $path"
done
# The programs are executable by everyone and owned by root.
for program in delvo-controller delvo-sim delvoctl; do
  grep -qE "^-rwxr-xr-x root/root .* \./usr/bin/$program$" "$work/listing" || fail "/usr/bin/$program is not an executable owned by root"
done
note "contents: $(wc -l <"$work/contents") entries, all below /usr"
