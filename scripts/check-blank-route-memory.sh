#!/usr/bin/env bash
# By hand: Ostrel under Xvfb on a project whose only route is a 2 MB file of blank lines (CR LF, a
# million lines: the most lines a file may have); a click selects and loads it. Prints the program's
# peak memory (VmHWM) before and after the load; the load must stay under 100 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/线路参数" "$work/home/断面数据" "$work/home/temp"
/usr/bin/python3 -c "open('$work/home/线路参数/B.psc','wb').write(b'\r\n' * 1000000)"
cat >"$work/drive.sh" <<DRIVE
#!/bin/bash
export OSTREL_HOME="$work/home" TMPDIR="$work"
"$PWD/build/Ostrel" & pid=\$!
sleep 3
before=\$(awk '/VmHWM/ {print \$2}' /proc/\$pid/status)
xdotool mousemove 140 133 click 1; sleep 4   # the route node "B" (the status bar then reads "线路:B")
after=\$(awk '/VmHWM/ {print \$2}' /proc/\$pid/status)
kill \$pid
echo "peak memory: \$((before / 1024)) MB after start-up, \$((after / 1024)) MB after loading the route"
echo "the load took \$(((after - before) / 1024)) MB"
[ \$(((after - before) / 1024)) -lt 100 ]
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/drive.sh"
