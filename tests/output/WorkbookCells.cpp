/*
 * Reads a workbook back through openpyxl rather than the program's own code: a Python script run
 * by /usr/bin/python3 prints the first sheet's non-empty cells, the sheet count and the column
 * widths as JSON, which readWorkbookCells parses.
 */
#include "WorkbookCells.h"

#include <QJsonDocument>
#include <QProcess>
#include <QStringList>

namespace ostrel::test {

namespace {

const char* kReader = R"PY(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells = {}
for row in sheet.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type, c.number_format, bool(c.font.b)]
widths = {k: sheet.column_dimensions[k].width for k in "ABCDEFGHI"}
print(json.dumps({"sheets": len(book.worksheets), "cells": cells, "widths": widths}))
)PY";

} // namespace

QJsonObject readWorkbookCells(const QString& path, QString* error) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    // A process that cannot start or runs past 30 s fails here too; on success `error` is left as
    // passed in, so callers start it empty.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        *error = QStringLiteral("openpyxl could not read the workbook: ") +
                 QString::fromLocal8Bit(python.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace ostrel::test
