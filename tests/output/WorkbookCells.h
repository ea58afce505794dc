#pragma once
// A workbook read back with an independent reader (openpyxl under /usr/bin/python3): every cell of its
// first sheet as {"A1": [value, type, number_format, bold]}, the number of sheets and the widths of
// columns A to I, as {"sheets": n, "cells": {...}, "widths": {...}}.

#include <QJsonObject>
#include <QString>

namespace ostrel::test {

// The workbook at `path`; an empty object and the reader's complaint in `error` when it cannot be read.
QJsonObject readWorkbookCells(const QString& path, QString* error);

} // namespace ostrel::test
