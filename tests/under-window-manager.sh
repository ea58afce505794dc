#!/usr/bin/env bash
# Runs a command on an X display of its own with a window manager, as on a desktop: a new Xvfb
# (1366 x 768) on a display it finds free, so that tests run side by side never share one, and
# openbox on it with its default settings. Both are ended when the command ends, however it ends;
# the command's exit status is this script's.
#
#   bash tests/under-window-manager.sh COMMAND [ARGUMENT...]
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
end_both() {
    for pid in "$wm_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap end_both EXIT

fail() {
    echo "under-window-manager: $*" >&2
    for log in "$work"/*.log; do
        [ -s "$log" ] && sed "s|^|$(basename "$log"): |" "$log" >&2
    done
    exit 1
}

# Waits until the command "$@" succeeds, at most 15 s.
wait_for() {
    for _ in $(seq 150); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# Xvfb writes the number of the display it took on the descriptor given, once it accepts clients.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# The window manager's own settings only, none of the user's; it is ready once it has announced
# itself on the root window.
XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || fail "openbox did not start"

status=0
"$@" || status=$?
exit "$status"
