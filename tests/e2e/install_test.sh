#!/usr/bin/env bash
# The installed programs, started from a prefix that was moved after installing and with the build
# and source folders out of sight: what a user of `cmake --install` or of the package gets. Guards
# against a path of the build tree or of the install prefix baked into a program or a file, a file
# the install rules forget (licences, icons, manual pages, desktop entry, metadata), a --version or
# --help that needs a display, and a controller that cannot start or connect from an installation.
#
# The build and source folders are hidden by mounting empty folders over them in a mount namespace
# of the test's own (as root, or as a user where user namespaces are permitted); elsewhere the checks
# run with them in place and say so.
#
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION APP_ID
# exit:  0 passed, 1 failed
# DELVO_E2E_TRACE=1 traces every command.
set -euo pipefail
[ -n "${DELVO_E2E_TRACE:-}" ] && set -x

readonly WAIT_S=10       # for the simulated device to start
readonly SCREENSHOT_S=60 # for the controller to connect, render and quit; normally 3-8 s

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# ---------------------------------------------------------------------------------------------------
# With the build and source folders hidden.

# Runs "$@" and checks that its first line of output is exactly $1's expectation.
expect_first_line() {
  local want=$1; shift
  local got
  got=$("$@" 2>"$work/stderr" | head -n 1) || fail "$* failed: $(cat "$work/stderr")"
  [ "$got" = "$want" ] || fail "$*: printed \"$got\", expected \"$want\""
}

help_lists() {
  local program=$1; shift
  local help
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help 2>&1) ||
    fail "$program --help failed: $help"
  for option in "$@"; do
    grep -qF -- "$option" <<<"$help" || fail "$program --help does not list $option"
  done
}

# The PNG at $1 is $2 pixels square (its signature, then width and height in the IHDR chunk).
png_is_square() {
  local -a bytes
  read -r -a bytes <<<"$(od -An -tu1 -N24 "$1" | tr '\n' ' ')"
  local signature="${bytes[*]:0:8}"
  local width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  local height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  [ "$signature" = "137 80 78 71 13 10 26 10" ] && [ "$width" = "$2" ] && [ "$height" = "$2" ] ||
    fail "$1 is not a $2x$2 PNG"
}

inside() {
  cd "$work" # the test starts in the build folder, which is about to be hidden
  if [ "$hide" = 1 ]; then
    mount -t tmpfs -o size=1m,mode=0755 delvo-hidden "$build" || fail "cannot cover $build"
    mount -t tmpfs -o size=1m,mode=0755 delvo-hidden "$source" || fail "cannot cover $source"
    [ ! -e "$build/CMakeCache.txt" ] || fail "$build is still visible"
    note "build and source folders hidden"
  fi

  # The version the about card shows, with no display to open.
  local build_label
  build_label=$(sed -n 's/.*(build \(.*\))$/\1/p' <<<"$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/delvoctl" --version)")
  [ -n "$build_label" ] || fail "delvoctl --version names no build"
  local label="$version  (build $build_label)"
  expect_first_line "DELVO Controller $label" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/delvo-controller" --version
  expect_first_line "delvoctl $label" "$prefix/bin/delvoctl" --version
  expect_first_line "delvo-sim $label" "$prefix/bin/delvo-sim" --version
  note "--version: $label"

  help_lists delvo-controller --device --screenshot --page --demo --licences --version
  help_lists delvo-sim --port --bind --announce --flash --param --version
  help_lists delvoctl --device discover "params diff" --version
  note "--help lists the options"

  # Every licence text the licences page lists, found from the installed program.
  "$prefix/bin/delvo-controller" --licences >"$work/licences" 2>"$work/stderr" ||
    fail "delvo-controller --licences: $(cat "$work/stderr")"
  local licence_count
  licence_count=$(grep -c "	$prefix/share/delvo-controller/licences/" "$work/licences" || true)
  [ "$licence_count" -ge 6 ] || fail "licences not found in the installed tree: $(cat "$work/licences")"
  note "licence texts: $licence_count found under the moved prefix"

  # Desktop integration (e2e.desktop_entry and e2e.appstream_metadata validate the files): the entry,
  # the metadata, the icon in every size the theme lists, and the manual pages.
  [ -f "$prefix/share/applications/$app_id.desktop" ] || fail "no desktop entry"
  [ -f "$prefix/share/metainfo/$app_id.metainfo.xml" ] || fail "no AppStream metadata"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "no scalable icon"
  for size in 16 22 24 32 48 64 128 256; do
    png_is_square "$prefix/share/icons/hicolor/${size}x$size/apps/$app_id.png" "$size"
  done
  for page in delvo-controller delvoctl delvo-sim; do
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -q '^\.TH' || fail "no manual page for $page"
    zcat "$prefix/share/man/man1/$page.1.gz" | grep -qF -- '\-\-version' || fail "the manual page of $page lists no options"
  done
  note "desktop entry, metadata, icons and manual pages in place"

  # The controller connects to the installed simulated device and renders the window.
  "$prefix/bin/delvo-sim" --port 0 --no-live --verbose >"$work/sim.out" 2>"$work/sim.err" &
  local sim_pid=$!
  local deadline=$((SECONDS + WAIT_S))
  until grep -q 'listening on' "$work/sim.out"; do
    ((SECONDS < deadline)) || fail "delvo-sim did not start: $(cat "$work/sim.err")"
    sleep 0.1
  done
  local port
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/sim.out")
  [ -n "$port" ] || fail "delvo-sim printed no port"
  QT_QPA_PLATFORM=offscreen timeout "$SCREENSHOT_S" "$prefix/bin/delvo-controller" --device "127.0.0.1:$port" \
    --page Setup --screenshot "$work/setup.png" >"$work/controller.out" 2>&1 ||
    fail "the installed controller failed: $(tail -n 20 "$work/controller.out")"
  kill "$sim_pid" 2>/dev/null || true
  wait "$sim_pid" 2>/dev/null || true
  head -c 8 "$work/setup.png" | grep -q PNG || fail "no screenshot written"
  grep -q '<- /sync' "$work/sim.out" || fail "the controller never reached the simulated device"
  note "the installed controller connected to the installed simulated device and rendered $work/setup.png"
}

# ---------------------------------------------------------------------------------------------------
# Outside: install, move the prefix, then run the checks in a mount namespace.

outside() {
  work=$(mktemp -d /tmp/delvo-install-test.XXXXXX)
  trap 'rm -rf "$work"' EXIT
  cmake --install "$build" --prefix "$work/installed" >"$work/install.log" 2>&1 || fail "cmake --install: $(tail "$work/install.log")"
  mv "$work/installed" "$work/moved"
  prefix=$work/moved
  ! grep -rlF -- "$build" "$prefix/share" || fail "files above name the build folder"
  ! grep -rlF -- "$work/installed" "$prefix" || fail "files above name the prefix they were installed to"

  # The suite's leak suppressions live in the source folder, which is about to be hidden.
  if [ -n "${LSAN_OPTIONS:-}" ]; then
    cp "$source/scripts/lsan.supp" "$work/lsan.supp"
    export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0"
  fi
  cp "$0" "$work/install_test.sh" # bash reads a script as it runs: the copy stays readable once hidden
  local -a namespace=(unshare --mount --propagation private)
  [ "$(id -u)" -eq 0 ] || namespace=(unshare --user --map-root-user --mount --propagation private)
  mkdir "$work/probe"
  if "${namespace[@]}" mount -t tmpfs delvo-probe "$work/probe" 2>/dev/null; then
    "${namespace[@]}" bash "$work/install_test.sh" --inside 1 "$build" "$source" "$version" "$app_id" "$work" "$prefix"
  else
    note "no mount namespace here: the build and source folders stay in place"
    bash "$work/install_test.sh" --inside 0 "$build" "$source" "$version" "$app_id" "$work" "$prefix"
  fi
}

if [ "${1:-}" = "--inside" ]; then
  hide=$2 build=$3 source=$4 version=$5 app_id=$6 work=$7 prefix=$8
  inside
else
  readonly usage="usage: $0 BUILD_DIR SOURCE_DIR VERSION APP_ID"
  build=$(realpath "${1:?$usage}") source=$(realpath "${2:?$usage}") version=${3:?$usage} app_id=${4:?$usage}
  outside
fi
