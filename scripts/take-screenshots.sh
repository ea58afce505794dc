#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots: Ostrel on a copy of the sample project under Xvfb,
# driven with xdotool (route, design section and K12+345.000 selected, analysed, labelled; the value
# table; the question of 删除全部断面 and the import's file dialog, both with Qt's Chinese buttons; the
# import of the sample's point file). The clicks assume the window's default layout.
set -euo pipefail
cd "$(dirname "$0")/.."
for p in xvfb xauth xdotool imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        DEBIAN_FRONTEND=noninteractive ${SUDO:-$( [ "$(id -u)" -ne 0 ] && echo sudo )} apt-get install -y -q "$p"
done
bash scripts/build.sh >/dev/null
work=$(mktemp -d)
out="$PWD/docs/screenshots"
mkdir -p "$out"
cp -r sample "$work/sample"
cat > "$work/drive.sh" <<DRIVE
#!/bin/bash
export OSTREL_HOME="$work/sample" TMPDIR="$work"
"$PWD/build/Ostrel" & pid=\$!
sleep 3
import -window root "$out/main-window.png"
for xy in "144 93" "126 153" "131 193"; do xdotool mousemove \$xy click 1; sleep 1; done
xdotool mousemove 125 42 click 1; sleep 2      # 计算
xdotool mousemove 158 42 click 1; sleep 2      # 标注
xdotool key Return; sleep 2
import -window root "$out/analysed-sheet.png"
xdotool mousemove 735 450 click --repeat 2 --delay 80 1; sleep 1
import -window root "$out/value-table.png"
xdotool mousemove 15 392 click 1; sleep 2      # 删除全部断面: the question, answered 否
import -window root "$out/question-box.png"
xdotool key Escape; sleep 1
xdotool mousemove 53 42 click 1; sleep 2     # 导入: the file dialog, cancelled
import -window root "$out/file-dialog.png"
xdotool key Escape; sleep 1
kill \$pid; sleep 1
rm -f "$work/sample/断面数据/"*
"$PWD/build/Ostrel" & pid=\$!
sleep 3
xdotool mousemove 144 93 click 1; sleep 1
xdotool mousemove 15 145 click 1; sleep 2      # 导入断面数据
xdotool type --delay 20 "$work/sample/points/profile-points.txt"; xdotool key Return; sleep 2
xdotool key Return; sleep 3                    # the import options as they stand
import -window root "$out/after-import.png"
kill \$pid
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/drive.sh"
rm -rf "$work"
echo "screenshots in $out"
