/*
 * Builds the menu and toolbar tables once each, as function-local statics filled from UTF-8
 * literals through small helpers, and finds a toolbar button's command by a linear search on its
 * number.
 */
#include "app/CommandTables.h"

namespace ostrel {

namespace {

// A plain item: an empty place puts it on the menu bar itself, and an empty shortcut means it has
// none.
MenuItemSpec item(const char* name, const char* place, const char* caption, const char* shortcut = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(place), QString::fromUtf8(caption),
            QString::fromUtf8(shortcut), false};
}

// A submenu has no place and no shortcut of its own; items name it in their place field.
MenuItemSpec submenu(const char* name, const char* caption) {
    return {QString::fromUtf8(name), QString(), QString::fromUtf8(caption), QString(), true};
}

// The caption comes last and defaults to empty, so most buttons show only their key; the struct
// order puts caption before hover, which the braces below follow.
ToolbarButtonSpec button(int number, const char* key, const char* hover, const char* command,
                         const char* caption = "") {
    return {number,
            QString::fromUtf8(key),
            QString::fromUtf8(caption),
            QString::fromUtf8(hover),
            QString::fromUtf8(command),
            ToolbarButtonSpec::Gap::None};
}

// A gap carries only its number and width, with an empty key and command, so toolbarCommand gives
// empty text for it.
ToolbarButtonSpec gap(int number, ToolbarButtonSpec::Gap width) {
    return {number, QString(), QString(), QString(), QString(), width};
}

} // namespace

const QList<MenuItemSpec>& menuItems() {
    // Each submenu comes before the items that name it as their place, and the order here is the
    // order on the menu bar.
    static const QList<MenuItemSpec> items{
        submenu("edit", "编辑参数"),
        item("editXL", "edit", "线路参数", "Ctrl+L"),
        item("editDM", "edit", "设计断面", "Ctrl+M"),
        item("editShice", "edit", "实测断面", "Ctrl+E"),
        submenu("DMSJ", "断面数据"),
        item("xiazai", "DMSJ", "下载   ", "Ctrl+D"),
        item("zhengli", "DMSJ", "整理", "Ctrl+A"),
        item("daoru", "DMSJ", "导入", "Ctrl+I"),
        item("ding", "", "设置"),
        item("fenxi", "", "分析计算"),
        item("BIAO", "", "标注"),
        item("bili", "", "比例"),
        item("editTu", "", "修改断面"),
        submenu("kan", "查看"),
        item("kantu", "kan", "断面图", "Ctrl+T"),
        item("kanbiao", "kan", "数据表", "Ctrl+U"),
        submenu("baocun", "保存"),
        item("shuju", "baocun", "图形数据文件(*.krv)", "Ctrl+S"),
        item("CAD", "baocun", "CAD图形(*.dxf)", "Ctrl+C"),
        item("xls", "baocun", "超欠挖数据表(*.xlsx)", "Ctrl+X"),
        item("bmp", "baocun", "保存成图片（*.bmp）", "Ctrl+B"),
        submenu("Prin", "打印"),
        item("Ptu", "Prin", "断面图", "Ctrl+Q"),
        item("Pbiao", "Prin", "超欠挖数据表", "Ctrl+N"),
        item("PICT", "Prin", "图片", "Ctrl+P"),
        item("Open", "", "打开图形文件"),
        item("kong", "", "炮位计算"),
        submenu("xianlu", "线路计算"),
        item("PXY", "xianlu", "正算坐标", "Ctrl+Z"),
        item("XYP", "xianlu", "反算桩号", "Ctrl+F"),
        item("fang", "", "开挖放样"),
        item("help", "", "帮助"),
    };
    return items;
}

const QList<ToolbarButtonSpec>& toolbarButtons() {
    using Gap = ToolbarButtonSpec::Gap;
    // Numbers run from 1 to 22 in order; button 17 has an empty command, so it runs nothing, and
    // its caption "PICTR " keeps its trailing blank.
    static const QList<ToolbarButtonSpec> buttons{
        gap(1, Gap::NoWidth),
        button(2, "下载", "从全站仪下载数据", "xiazai"),
        button(3, "导入", "从文件导入数据", "daoru"),
        gap(4, Gap::Narrow),
        button(5, "设置", "断面图初始设置", "ding"),
        button(6, "计算", "分析计算", "fenxi"),
        button(7, "标注", "标注断面数据", "BIAO"),
        button(8, "修改", "", "editTu"),
        gap(9, Gap::NoWidth),
        button(10, "CAD", "图形保存成CAD", "CAD"),
        button(11, "krv", "数据保存成krv格式", "shuju"),
        button(12, "bmp", "", "bmp", "bmp"),
        button(13, "xls", "超欠挖数据表保存成Excel格式", "xls"),
        gap(14, Gap::Narrow),
        button(15, "图形", "打印断面图", "Ptu"),
        button(16, "数表", "打印数据表", "Pbiao"),
        button(17, "图片", "", "", "PICTR "),
        gap(18, Gap::Narrow),
        button(19, "正算", "计算线路坐标和高程", "PXY"),
        button(20, "反查", "查询桩号和偏距", "XYP"),
        button(21, "炮位", "周边炮位计算", "kong"),
        button(22, "放样", "", "fang"),
    };
    return buttons;
}

// The first match wins; a number that is missing from the table, such as 0 or 23, gives empty
// text, and so does a gap.
QString toolbarCommand(int number) {
    for (const ToolbarButtonSpec& b : toolbarButtons())
        if (b.number == number)
            return b.command;
    return QString();
}

} // namespace ostrel
