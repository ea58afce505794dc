#pragma once
// What a cell text must be for the program's files to give it back as typed: the files are GBK text,
// one record a line, fields separated by "," without quoting. An editor checks every cell it would
// write before it asks to overwrite anything, so that a file is never replaced by one that reads
// back other rows than its grids hold. No widgets here.

#include <QString>
#include <QStringView>

namespace ostrel {

// Why `text` would not read back as one field of one line: a "," (it would split the field), a line
// end (it would split the line), or the first character that GBK cannot hold or does not give back
// as itself, named with its code ("字符“ß”（U+00DF）不能以GBK编码保存"). Empty when it reads back.
QString cellTextReadBackFault(QStringView text);

} // namespace ostrel
