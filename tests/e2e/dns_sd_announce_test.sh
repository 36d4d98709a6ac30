#!/usr/bin/env bash
# The simulated device announced by DNS-SD, found by a real browser and reached at what it resolved
# to, then found by our own browser: `delvoctl discover` and the controller, which connects to it
# without being given an address. Guards against: an announcement that never reaches the daemon or
# carries the wrong port, a device that dies or goes quiet without a daemon, one that stays gone
# after the daemon restarts, two devices of one name fighting over it, a browse that blocks, crashes
# or stays empty when the daemon is missing or restarts, and a controller that does not connect to
# the one device it finds.
#
# Everything runs in a network namespace of its own (only a loopback interface) with a private /run,
# where a D-Bus system bus and an Avahi daemon of the test's own are started: nothing is announced
# on the machine's network and the machine's daemons are never touched.
#
# usage: dns_sd_announce_test.sh DELVO_SIM DELVOCTL DELVO_CONTROLLER
# exit:  0 passed, 1 failed, 77 skipped (not root, or network namespaces not permitted here)
# DELVO_E2E_TRACE=1 traces every command.
set -euo pipefail
[ -n "${DELVO_E2E_TRACE:-}" ] && set -x

readonly SKIPPED=77
readonly SERVICE=_delvo._udp
readonly NS_PREFIX=delvo-dnssd-
readonly WAIT_S=10     # for one daemon or announcement to come up; normally 1-2 s
readonly CONNECT_S=15  # for the controller to find the device and connect; normally 2-3 s
readonly OVERALL_S=80  # the whole inside part; below the CTest time limit so cleanup always runs

fail() { echo "FAIL: $*" >&2; exit 1; }
note() { echo "-- $*"; }

# Runs "$@" every 0.1 s until it succeeds or `seconds` pass.
wait_until() {
  local seconds=$1; shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# ---------------------------------------------------------------------------------------------------
# Inside the namespace.

# Starts a simulated device announcing as $2 (or nothing when empty); sets $pid and $port.
start_sim() {
  local tag=$1 name=$2
  local -a announce=()
  [ -n "$name" ] && announce=(--announce "$name")
  "$sim" --port 0 "${announce[@]}" >"$work/$tag.out" 2>"$work/$tag.err" &
  pid=$!
  wait_until "$WAIT_S" grep -q 'listening on' "$work/$tag.out" || fail "$tag did not start: $(cat "$work/$tag.err")"
  port=$(sed -n 's/.*listening on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/$tag.out")
  [ -n "$port" ] || fail "$tag printed no port: $(cat "$work/$tag.out")"
}

stderr_says() { grep -qF -- "$2" "$work/$1.err"; }

# The device at 127.0.0.1:$1 keeps a value and gives it back.
answers() {
  local value=$RANDOM
  "$ctl" --device "127.0.0.1:$1" send /e2e/probe "i:$value" >/dev/null 2>&1 &&
    [ "$("$ctl" --device "127.0.0.1:$1" get /e2e/probe 2>/dev/null)" = "$value" ]
}

# A browser resolves service name $1 to 127.0.0.1 port $2. avahi-browse -p escapes characters of
# names as \DDD (decimal) or \X.
resolves() {
  WANT_NAME=$1 WANT_PORT=$2 WANT_TYPE=$SERVICE awk -F';' '
    function unescape(s,   out, i, c) {
      out = ""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\" && substr(s, i + 1, 3) ~ /^[0-9][0-9][0-9]$/) { out = out sprintf("%c", substr(s, i + 1, 3) + 0); i += 3 }
        else if (c == "\\") { out = out substr(s, i + 1, 1); i++ }
        else out = out c
      }
      return out
    }
    $1 == "=" && unescape($4) == ENVIRON["WANT_NAME"] && $5 == ENVIRON["WANT_TYPE"] &&
      $8 == "127.0.0.1" && $9 == ENVIRON["WANT_PORT"] { found = 1 }
    END { exit !found }' <(avahi-browse --resolve --parsable --terminate "$SERVICE" 2>/dev/null || true)
}

# Fails with what a browser sees, for the log.
fail_seen() { fail "$1"$'\n'"a browser sees:"$'\n'"$(avahi-browse --resolve --parsable --terminate "$SERVICE" 2>&1)"; }

avahi_gone() { ! avahi-daemon --check 2>/dev/null; }

# delvoctl discover (with arguments $2...) exits with code $1; its output in $work/discover.out and .err.
discover_exits() {
  local want=$1 code=0; shift
  "$ctl" discover "$@" >"$work/discover.out" 2>"$work/discover.err" || code=$?
  [ "$code" = "$want" ] || fail "delvoctl discover exited with $code, not $want: $(cat "$work/discover.err")"
}

# The discover output in file $1 has the line "NAME<tab>127.0.0.1<tab>PORT" for name $2 and port $3.
lists() { grep -qxF "$(printf '%s\t127.0.0.1\t%s' "$2" "$3")" "$1"; }

controller_connected_to() { grep -qF "Connected to " "$work/controller.out" && grep -q "Connected to .*:$1)" "$work/controller.out"; }

inside() {
  # A step that fails without a message of its own still says which command it was.
  set -E
  trap 'echo "FAIL: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
  [ "$(readlink /proc/self/ns/net)" != "$host_netns" ] || fail "not inside the test's network namespace"
  unset DBUS_SYSTEM_BUS_ADDRESS # clients must find our bus at its default place under our /run
  # A fresh /run in this private mount namespace: the machine's bus and daemon sockets are out of
  # sight, and our daemons' sockets and pid files vanish with the namespace.
  mount -t tmpfs -o mode=0755 delvo-e2e-run /run
  mkdir -p /run/dbus /run/avahi-daemon

  note "no D-Bus, no daemon: the device says so and keeps working"
  start_sim lonely delvo-e2e-lonely
  wait_until "$WAIT_S" stderr_says lonely "no DNS-SD daemon running" || fail "lonely: $(cat "$work/lonely.err")"
  stderr_says lonely "not announcing" || fail "lonely: $(cat "$work/lonely.err")"
  answers "$port" || fail "the device without a daemon does not answer"
  kill "$pid"
  discover_exits 1
  grep -qF "No DNS-SD daemon running" "$work/discover.err" || fail "discover without D-Bus: $(cat "$work/discover.err")"

  note "D-Bus but no Avahi yet: the device waits for the daemon"
  dbus-daemon --system --fork
  start_sim first delvo-e2e
  local first_port=$port
  wait_until "$WAIT_S" stderr_says first "once one starts" || fail "first: $(cat "$work/first.err")"
  discover_exits 1
  grep -qF "No DNS-SD daemon running" "$work/discover.err" || fail "discover without Avahi: $(cat "$work/discover.err")"

  note "Avahi starts: the device is announced, resolves to its port, and answers there"
  avahi-daemon --no-drop-root --no-chroot --daemonize
  wait_until "$WAIT_S" resolves delvo-e2e "$first_port" || fail_seen "delvo-e2e not resolved to port $first_port"
  answers "$first_port" || fail "the announced device does not answer at its announced port"

  note "delvoctl discover lists the device with its port"
  discover_exits 0
  lists "$work/discover.out" delvo-e2e "$first_port" || fail "discover did not list delvo-e2e: $(cat "$work/discover.out")"

  note "the controller, given no address, finds the device and connects"
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" "$controller" >"$work/controller.out" 2>&1 &
  local controller_pid=$!
  wait_until "$CONNECT_S" controller_connected_to "$first_port" ||
    fail "the controller did not connect to port $first_port:"$'\n'"$(cat "$work/controller.out")"
  kill "$controller_pid" 2>/dev/null ||
    fail "the controller ended by itself after connecting:"$'\n'"$(cat "$work/controller.out")"
  wait "$controller_pid" 2>/dev/null || true

  note "Avahi restarts: the device is announced again, and a running browse finds it again"
  # Long enough to span the restart; it must neither crash on the daemon's departure nor stay empty.
  "$ctl" discover --timeout $((WAIT_S + 5)) >"$work/across.out" 2>"$work/across.err" &
  local across_pid=$!
  sleep 1 # let its client reach the daemon first, so the departure is what it lives through
  avahi-daemon --kill
  wait_until "$WAIT_S" avahi_gone || fail "avahi-daemon did not stop"
  wait_until "$WAIT_S" stderr_says first "went away" || fail "first: $(cat "$work/first.err")"
  avahi-daemon --no-drop-root --no-chroot --daemonize
  wait_until "$WAIT_S" resolves delvo-e2e "$first_port" || fail_seen "delvo-e2e not announced again after the restart"
  wait "$across_pid" || fail "discover across the restart failed: $(cat "$work/across.err")"
  lists "$work/across.out" delvo-e2e "$first_port" || fail "discover across the restart: $(cat "$work/across.out")"

  note "a second device of the same name takes another"
  start_sim second delvo-e2e
  local second_port=$port
  wait_until "$WAIT_S" resolves "delvo-e2e #2" "$second_port" ||
    fail_seen "second device not resolved as \"delvo-e2e #2\": $(cat "$work/second.err")"
  resolves delvo-e2e "$first_port" || fail_seen "the first device lost its name"
  discover_exits 0 --timeout 2
  lists "$work/discover.out" "delvo-e2e #2" "$second_port" && lists "$work/discover.out" delvo-e2e "$first_port" ||
    fail "discover did not list both devices: $(cat "$work/discover.out")"
  note "passed in ${SECONDS} s"
}

# ---------------------------------------------------------------------------------------------------
# On the machine: the namespace around it.

namespace_empty() { [ -z "$(ip netns pids "$1" 2>/dev/null)" ]; }

# Ends what runs in namespace $1 (every process there is ours) and removes it.
remove_namespace() {
  local ns=$1 pids
  pids=$(ip netns pids "$ns" 2>/dev/null || true)
  if [ -n "$pids" ]; then
    # shellcheck disable=SC2086
    kill $pids 2>/dev/null || true
    wait_until 3 namespace_empty "$ns" || true
    pids=$(ip netns pids "$ns" 2>/dev/null || true)
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
  fi
  ip netns delete "$ns" 2>/dev/null || true
}

# A process that still runs (a zombie waiting to be reaped has ended).
running() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

# Namespaces left by a run that was killed outright (named after its shell's pid, now ended).
remove_stale_namespaces() {
  local ns
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}'); do
    [[ $ns == "$NS_PREFIX"* ]] || continue
    running "${ns#"$NS_PREFIX"}" || remove_namespace "$ns"
  done
}

outside() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: creating a network namespace needs root"
    exit "$SKIPPED"
  fi
  local tool
  for tool in ip unshare mount dbus-daemon avahi-daemon avahi-browse; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
  done
  [ -x "$sim" ] || fail "$sim is not built"
  [ -x "$ctl" ] || fail "$ctl is not built (ninja delvoctl)"
  [ -x "$controller" ] || fail "$controller is not built (ninja delvo-controller)"

  remove_stale_namespaces
  ns=$NS_PREFIX$$
  work=$(mktemp -d)
  trap 'remove_namespace "$ns"; rm -rf "$work"' EXIT
  trap 'exit 1' INT TERM HUP # through the EXIT trap
  if ! ip netns add "$ns" 2>"$work/netns.err"; then
    echo "SKIPPED: ip netns add is not permitted here: $(cat "$work/netns.err")"
    exit "$SKIPPED"
  fi
  ip netns exec "$ns" ip link set lo up
  # The device listens on IPv4 only; without ::1 the host resolves to 127.0.0.1 alone, every time.
  ip netns exec "$ns" sh -c 'echo 1 >/proc/sys/net/ipv6/conf/lo/disable_ipv6' 2>/dev/null || true
  # In the background: bash runs a trap only once the foreground command is done, `wait` at once.
  timeout --kill-after=2 "$OVERALL_S" \
    ip netns exec "$ns" unshare --mount --propagation private \
    env DELVO_E2E_HOST_NETNS="$(readlink /proc/self/ns/net)" "$(realpath "$0")" --inside "$sim" "$ctl" "$controller" "$work" </dev/null &
  wait $!
}

if [ "${1:-}" = "--inside" ]; then
  sim=$2 ctl=$3 controller=$4 work=$5 host_netns=${DELVO_E2E_HOST_NETNS:?}
  inside
else
  readonly usage="usage: $0 DELVO_SIM DELVOCTL DELVO_CONTROLLER"
  sim=$(realpath "${1:?$usage}") ctl=$(realpath "${2:?$usage}") controller=$(realpath "${3:?$usage}")
  outside
fi
