#!/usr/bin/env bash
# Takes the screenshots in docs/screenshots: Ostrel on a copy of the sample project under Xvfb on a
# 1366 x 768 screen (a surveyor's laptop), driven with xdotool.
#
# - The main window: at start, with route, design section and K12+345.000 selected, analysed and
#   labelled, the value table, the question of 删除全部断面 and the import's file dialog (Qt's Chinese
#   buttons), and after the import of the sample's point file.
# - Every tool window, each opened from the main window on the selected section: 数据下载, 线路坐标计算
#   (a batch typed and run from the keyboard), its 绘图方案, 线路桩号反查, 放样 and 周边眼炮位计算 (a point
#   or a face typed, Enter after each value, the last Enter on the button), the route editor,
#   修改断面 (the section editor) and 初始设置; the help in Ostrel's own window (no web browser here).
# - A new design section whose outline is taken from a DXF drawing by clicking its four entities in
#   the pick window, positioned in the design-section editor, saved and drawn on the sheet.
#
# Each step waits for the window it needs by its title and stops the script with a message when it
# does not come, so a changed layout cannot leave a wrong picture behind. Clicks are given relative
# to the window they go to; they assume the windows' default layout at this screen size (Xvfb has no
# window manager, so windows have no frames and tool windows open at the top-left corner).
#
#   bash scripts/take-screenshots.sh [folder]   writes into folder instead of docs/screenshots
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../docs/screenshots}")
cd "$(dirname "$0")/.."
for p in xvfb xauth xdotool imagemagick; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
        DEBIAN_FRONTEND=noninteractive ${SUDO:-$( [ "$(id -u)" -ne 0 ] && echo sudo )} apt-get install -y -q "$p"
done
bash scripts/build.sh >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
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

cat > "$work/drive.sh" <<'DRIVE'
#!/bin/bash
set -euo pipefail
main_title="^Ostrel 隧道开挖测量控制$"
fail() { echo "take-screenshots: $*" >&2; exit 1; }
# The visible window whose title matches $1, once it is there (20 s at most).
window() {
    local id
    id=$(timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] || fail "the window \"$1\" did not open"
    sleep 0.5
    echo "$id"
}
# Waits until no visible window's title matches $1.
closed() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    fail "the window \"$1\" did not close"
}
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.4; }
keys() { xdotool windowfocus --sync "$1"; shift; xdotool key --delay 60 "$@"; sleep 0.4; }
typed() { xdotool windowfocus --sync "$1"; xdotool type --delay 30 "$2"; sleep 0.2; }
shot() { sleep 0.8; import -window root "$OUT/$1"; }
# Ostrel on a fresh copy of the sample ($1: "empty" leaves 断面数据 empty).
start() {
    rm -rf "$WORK/sample" && cp -r "$SAMPLE" "$WORK/sample"
    [ "${1:-}" != empty ] || rm -f "$WORK/sample/断面数据/"*
    [ "${1:-}" != outline ] || : > "$WORK/sample/线路参数/拱形断面.she"
    OSTREL_HOME="$WORK/sample" TMPDIR="$WORK" "$OSTREL" >/dev/null 2>&1 &
    pid=$!
    main=$(window "$main_title")
}
stop() { kill "$pid"; wait "$pid" 2>/dev/null || true; closed "$main_title"; }
# In the main window (pixels from its top-left corner): the tree's first route, design section and
# measured section; the toolbar's buttons; the left strip's third button.
select_sample() { for xy in "144 93" "126 153" "131 193"; do click "$main" $xy; sleep 0.4; done; }
analyse_and_label() {
    click "$main" 125 42                       # 计算
    click "$main" 158 42                       # 标注
    keys "$(window '^标注$')" Return
    closed '^标注$'
}

start
shot main-window.png
select_sample
analyse_and_label
shot analysed-sheet.png
xdotool mousemove --window "$main" 735 450 click --repeat 2 --delay 80 1
shot value-table.png
click "$main" 15 392                           # 删除全部断面: the question, answered 否
question=$(window '^删除全部实测断面$')
shot question-box.png
keys "$question" Escape
click "$main" 53 42                            # 导入: the file dialog, cancelled
dialog=$(window '^打开文件$')
shot file-dialog.png
keys "$dialog" Escape
stop

start empty
click "$main" 144 93
click "$main" 15 145                           # 导入断面数据
dialog=$(window '^打开文件$')
typed "$dialog" "$WORK/sample/points/profile-points.txt"
keys "$dialog" Return
keys "$(window '^导入设置$')" Return       # the import options as they stand
sleep 2
shot after-import.png
stop

# Every tool window on the selected, analysed and labelled section.
tool() { # $1 file, $2 title; the window is open
    local id
    id=$(window "$2")
    shot "$1"
    echo "$id"
}
start; select_sample; keys "$main" ctrl+d; tool instrument-link.png '^数据下载$' >/dev/null; stop
start; select_sample
keys "$main" ctrl+z
forward=$(window '^线路坐标计算$')
click "$forward" 150 181                       # 起始桩号, then the Enter chain to 批量计算
for v in 12300 12400 20 5.5 5.5; do typed "$forward" "$v"; keys "$forward" Return; done
keys "$forward" Return                         # Enter on 批量计算 computes the batch
tool forward-computation-batch.png '^线路坐标计算$' >/dev/null
click "$forward" 350 11                        # 展点到CAD: 绘图方案
tool point-plot-dialog.png '^绘图方案$' >/dev/null
stop
start; select_sample; keys "$main" ctrl+f
inverse=$(window '^线路桩号反查$')
click "$inverse" 160 152
for v in 3401463.981 499030.624 422.721; do typed "$inverse" "$v"; keys "$inverse" Return; done
keys "$inverse" Return                         # Enter on 输入加点坐标
tool inverse-computation.png '^线路桩号反查$' >/dev/null
stop
start; select_sample; click "$main" 649 42   # 放样
setting=$(window '^放样$')
for v in 3401463.981 499030.624 422.721; do typed "$setting" "$v"; keys "$setting" Return; done
keys "$setting" Return                         # Enter on 确定
tool setting-out.png '^放样$' >/dev/null
stop
start; select_sample; click "$main" 616 42   # 炮位
holes=$(window '^周边眼炮位计算$')
click "$holes" 200 56
for v in 12345 0.5 0.05; do typed "$holes" "$v"; keys "$holes" Return; done
keys "$holes" Return                           # Enter on 计算
tool blast-holes-window.png '^周边眼炮位计算$' >/dev/null
stop
start; select_sample; keys "$main" ctrl+l; click "$main" 15 392   # 编辑线路参数
tool route-editor-1-FraJiao.png '^线路参数编辑$' >/dev/null
stop
start; select_sample; analyse_and_label; click "$main" 192 42     # 修改
tool section-editor.png '^修改断面$' >/dev/null
stop
start; select_sample; click "$main" 93 42     # 设置
tool initial-settings.png '^初始设置$' >/dev/null
stop
start; click "$main" 770 11                   # 帮助: Xvfb has no web browser, so Ostrel's own window
tool help-window.png '^帮助$' >/dev/null
stop

# A new design section whose outline comes from a DXF drawing, positioned, saved and drawn.
start outline
click "$main" 144 93
click "$main" 121 153                          # 拱形断面
keys "$main" ctrl+m                            # the design-section frame
click "$main" 15 392                           # 编辑断面参数
editor=$(window '^设计断面参数$')
click "$editor" 436 12                         # CAD中提取参数
dialog=$(window '^选择CAD图形文件$')
typed "$dialog" "$WORK/tunnel-outline.dxf"
keys "$dialog" Return
pick=$(window '^CAD中提取参数 - ')
# Floor, right wall, crown, left wall, as the pick window draws the drawing.
for xy in "409 505" "688 420" "409 60" "130 420"; do click "$pick" $xy; done
xdotool mousemove --window "$pick" 700 300
shot dxf-pick-window.png
click "$pick" 683 616                          # 确定
closed '^CAD中提取参数 - '
click "$editor" 137 355                        # the first positioning row
for v in 12000 0 1 15500 0 1; do typed "$editor" "$v"; keys "$editor" Return; done
shot design-section-editor.png
click "$editor" 172 12                         # 保存现有参数
keys "$(window '^保存设计断面数据$')" y         # 是: over the empty file
click "$editor" 344 12                         # 取消所有改动 closes the editor
closed '^设计断面参数$'
click "$main" 121 153                          # the section selected again
shot design-section-from-dxf-on-sheet.png
stop
DRIVE
chmod +x "$work/drive.sh"
OUT="$out" WORK="$work" SAMPLE="$PWD/sample" OSTREL="$PWD/build/Ostrel" \
    xvfb-run -a -s "-screen 0 1366x768x24" "$work/drive.sh"
echo "screenshots in $out"
