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

# Ends the Xvfb and openbox of a start that failed, so that the next try begins afresh.
end_try() {
    for pid in "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    done
    wm_pid=""
    xvfb_pid=""
}

# One start of both; fails, with its reason in $work/reason, when either does not come up.
# Xvfb writes the number of the display it took on the descriptor given, once it accepts clients.
# Many Xvfb starting at once contest the same free numbers, and a server can lose its display to
# another one after it named it: only a display that answers counts.
start_both() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_for grep -q '^[0-9][0-9]*$' "$work/display" || { echo "Xvfb did not start" >"$work/reason"; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    wait_for xprop -root || { echo "Xvfb does not answer on $DISPLAY" >"$work/reason"; return 1; }
    # The window manager's own settings only, none of the user's; it is ready once it has announced
    # itself on the root window.
    XDG_CONFIG_HOME="$work" XDG_CACHE_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        { echo "openbox did not start on $DISPLAY" >"$work/reason"; return 1; }
}

started=""
for _ in 1 2 3; do
    if start_both; then
        started=yes
        break
    fi
    end_try
done
[ -n "$started" ] || fail "$(cat "$work/reason")"

status=0
"$@" || status=$?
exit "$status"
