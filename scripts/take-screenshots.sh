#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots: Ostrel on a copy of the sample project under Xvfb,
# driven with xdotool (route, design section and K12+345.000 selected, analysed, labelled; the value
# table; the question of 删除全部断面 and the import's file dialog, both with Qt's Chinese buttons; the
# import of the sample's point file; a new design section whose outline is taken from a DXF drawing
# by clicking its four entities; the section editor beside the sheet). The clicks assume the window's
# default layout.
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
# An outline drawn in CAD: floor, right wall, crown arc, left wall.
/usr/bin/python3 - "$work/tunnel-outline.dxf" <<'PY'
import sys
import ezdxf
doc = ezdxf.new("R2000")
m = doc.modelspace()
m.add_line((-5, -1), (5, -1))
m.add_line((5, -1), (5, 2))
m.add_arc((0, 2), 5, 0, 180)
m.add_line((-5, 2), (-5, -1))
m.add_text("拱形断面 10 m x 3 m + R5", dxfattribs={"height": 0.4, "insert": (-4.5, -2.2)})
doc.saveas(sys.argv[1])
PY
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
kill \$pid; sleep 1
shot() { import -window root "$work/shot.png"; convert "$work/shot.png" -crop "\$1" +repage -colors 64 "$out/\$2"; }
: > "$work/sample/线路参数/拱形断面.she"         # a new design section, as 增加设计断面 leaves it
"$PWD/build/Ostrel" & pid=\$!
sleep 3
xdotool mousemove 144 93 click 1; sleep 1
xdotool mousemove 121 153 click 1; sleep 1     # 拱形断面
xdotool key ctrl+m; sleep 1                    # the design-section frame
xdotool mousemove 15 392 click 1; sleep 2      # 编辑断面参数
xdotool mousemove 715 160 click 1; sleep 2     # CAD中提取参数
xdotool type --delay 20 "$work/tunnel-outline.dxf"; xdotool key Return; sleep 2
for xy in "580 535" "859 450" "580 89" "301 450"; do xdotool mousemove \$xy click 1; sleep 1; done
xdotool mousemove 700 300; sleep 1
shot 820x638+170+30 dxf-pick-window.png
xdotool mousemove 852 646 click 1; sleep 2     # 确定
xdotool mousemove 417 503 click 1; sleep 1     # the first positioning row
for v in 12000 0 1 15500 0 1; do xdotool type --delay 40 "\$v"; xdotool key Return; sleep 0.5; done
shot 614x480+283+150 design-section-editor.png
xdotool mousemove 452 160 click 1; sleep 1     # 保存现有参数
xdotool mousemove 581 409 click 1; sleep 2     # 是: over the empty file
xdotool mousemove 623 160 click 1; sleep 1     # 取消所有改动 closes the editor
xdotool mousemove 121 153 click 1; sleep 2     # the section selected again
shot 1200x860+0+0 design-section-from-dxf-on-sheet.png
kill \$pid
DRIVE
chmod +x "$work/drive.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/drive.sh"
# The section editor beside the sheet: K12+345.000 analysed and labelled, point 3 set to 0.300 m,
# points 5 and 6 deleted, the sheet shifted, the changes cancelled, point 3 set again and finished;
# the editor opened again and placed beside a narrower main window.
rm -rf "$work/sample" && cp -r sample "$work/sample"
cat > "$work/drive-editor.sh" <<DRIVE
#!/bin/bash
export OSTREL_HOME="$work/sample" TMPDIR="$work"
"$PWD/build/Ostrel" & pid=\$!
sleep 3
for xy in "144 93" "126 153" "131 193"; do xdotool mousemove \$xy click 1; sleep 1; done
xdotool mousemove 125 42 click 1; sleep 2      # 计算
xdotool mousemove 158 42 click 1; sleep 2      # 标注
xdotool key Return; sleep 2
xdotool mousemove 191 42 click 1; sleep 2      # 修改: the editor at 390, 430
xdotool mousemove 450 543 click 1; sleep 1     # row 003
xdotool type --delay 40 "0.300"; xdotool mousemove 733 698 click 1; sleep 1
xdotool mousemove 486 441 click 1; sleep 1     # 删除测点
xdotool mousemove 450 577 click 1; sleep 0.5; xdotool mousemove 450 594 click 1; sleep 0.5
xdotool mousemove 717 616 click 1; sleep 1     # 确定: points 5 and 6 go
xdotool mousemove 548 441 click 1; sleep 1     # 整体平移
xdotool mousemove 703 502 click 1; xdotool type --delay 40 "1.5"
xdotool mousemove 703 534 click 1; xdotool type --delay 40 -- "-0.3"
xdotool mousemove 717 572 click 1; sleep 1
xdotool mousemove 610 441 click 1; sleep 1     # 取消修改
xdotool mousemove 424 441 click 1; sleep 1     # 修改标注
xdotool mousemove 450 543 click 1; sleep 1
xdotool type --delay 40 "0.300"; xdotool mousemove 733 698 click 1; sleep 1
xdotool mousemove 672 441 click 1; sleep 1     # 完成修改
xdotool mousemove 191 42 click 1; sleep 2      # 修改 again
xdotool windowsize \$(xdotool search --onlyvisible --name "Ostrel 隧道") 870 860; sleep 1
xdotool windowmove \$(xdotool search --onlyvisible --name "修改断面") 874 150; sleep 1
xdotool mousemove 950 228 click 1; sleep 1     # row 001
import -window root "$work/shot.png"
convert "$work/shot.png" -crop 1280x860+0+0 +repage -colors 64 "$out/section-editor-beside-sheet.png"
kill \$pid
DRIVE
chmod +x "$work/drive-editor.sh"
xvfb-run -a -s "-screen 0 1280x900x24" "$work/drive-editor.sh"
rm -rf "$work"
echo "screenshots in $out"
