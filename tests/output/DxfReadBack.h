#pragma once
// A DXF file read back with ezdxf (tests/output/read_dxf.py under /usr/bin/python3): the header's
// version, code page and extents, what the audit and the loading repaired, the text styles and the
// entities of the model space, each with the bounding box ezdxf estimates for it.

#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

namespace ostrel::test {

// The font a text style of the program's drawings names: SimSun, the TrueType font of every Chinese
// Windows desktop, which CAD programs there use directly.
inline const QString kChineseCadFont = QStringLiteral("simsun.ttc");

struct DxfReadBack {
    bool ok = false;
    QString error;
    QString acadver;
    QString codepage;
    QPointF extMin;
    QPointF extMax;
    // The active view the drawing opens with: its centre, height and width over height; height 0 when
    // the file has none.
    QPointF viewCentre;
    double viewHeight = 0.0;
    double viewAspect = 0.0;
    QStringList auditErrors;
    QStringList auditFixes;
    QStringList loadRepairs; // what ezdxf logged as repaired while it loaded the file
    QJsonObject styles;      // name: {font, bigfont}
    QJsonArray entities;

    // The entities that satisfy the test.
    QJsonArray where(const std::function<bool(const QJsonObject&)>& test) const;
    int count(const QString& type, int color = -1) const;

    // What a CAD program would have to repair or would show wrongly, one line each; empty for a clean
    // drawing: audit errors and fixes, repairs while loading, an entity outside $EXTMIN / $EXTMAX,
    // extents that the view the drawing opens with does not show, a text whose style does not name
    // `font` in its font field.
    QStringList faults(const QString& font = kChineseCadFont) const;
};

DxfReadBack readDxfBack(const QString& path);

} // namespace ostrel::test
