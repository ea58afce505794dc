/*
 * Runs the ezdxf reader script on a DXF path, parses the JSON it prints into a DxfReadBack, and
 * answers questions on that copy. `where` filters the entity array by a predicate, and `count`
 * builds on it to count entities of one type and, optionally, one colour. `faults` turns audit
 * records, load repairs, extents the opening view does not show, entities outside the extents and
 * text styles with the wrong font into one readable line each. `readDxfBack` must run first. A
 * timed-out or failed process leaves `ok` false, `error` holding the script's standard error, and
 * every other field at its default.
 */
#include "DxfReadBack.h"

#include <QJsonDocument>
#include <QProcess>

namespace ostrel::test {

namespace {

// Collects each element of a JSON array as text. A value that is not an array gives an empty list,
// and an element that is not a string gives an empty string.
QStringList texts(const QJsonValue& list) {
    QStringList found;
    for (const QJsonValue& v : list.toArray())
        found << v.toString();
    return found;
}

// Reads a JSON pair [x, y] as a point; the script writes extents and view centres in this form.
QPointF point(const QJsonValue& pair) {
    const QJsonArray xy = pair.toArray();
    return {xy[0].toDouble(), xy[1].toDouble()};
}

// What an entity is, for a fault line: its type and, for a text, the text.
QString named(const QJsonObject& e) {
    const QString type = e[QStringLiteral("type")].toString();
    return type == QStringLiteral("TEXT")
               ? type + QStringLiteral(" \"%1\"").arg(e[QStringLiteral("text")].toString())
               : type;
}

} // namespace

// Keeps the entities' order and copies each matching value, so the result can be counted or
// searched without touching `entities`.
QJsonArray DxfReadBack::where(const std::function<bool(const QJsonObject&)>& test) const {
    QJsonArray found;
    for (const QJsonValue& v : entities)
        if (test(v.toObject()))
            found.append(v);
    return found;
}

// A colour of -1 (the default) matches every colour. For example, count("LINE", 1) counts only
// lines whose colour field is 1. An entity without a colour field reads as colour 0.
int DxfReadBack::count(const QString& type, int color) const {
    return where([&](const QJsonObject& e) {
               return e[QStringLiteral("type")].toString() == type &&
                      (color < 0 || e[QStringLiteral("color")].toInt() == color);
           })
        .size();
}

// Lines come in a fixed order: audit errors, audit fixes, loading repairs, the view check, then
// the box and font checks of each entity in entity order.
QStringList DxfReadBack::faults(const QString& font) const {
    QStringList found;
    for (const QString& e : auditErrors)
        found << QStringLiteral("audit error %1").arg(e);
    for (const QString& f : auditFixes)
        found << QStringLiteral("audit fix %1").arg(f);
    for (const QString& r : loadRepairs)
        found << QStringLiteral("repaired on loading: %1").arg(r);
    // The extents are written with 16 significant digits or more; 1e-9 drawing units is far below them.
    constexpr double kSlack = 1e-9;
    // The view's width is its height times its aspect. Height 10 and aspect 1.5 give a half width
    // of 7.5 and a half height of 5. With no view, the height is 0, the window shrinks to the
    // centre point, and any extents larger than a point are reported.
    const double halfWidth = viewHeight * viewAspect / 2.0, halfHeight = viewHeight / 2.0;
    // The view must contain the extents exactly; unlike the entity check below, no slack is
    // allowed here.
    if (extMin.x() < viewCentre.x() - halfWidth || extMax.x() > viewCentre.x() + halfWidth ||
        extMin.y() < viewCentre.y() - halfHeight || extMax.y() > viewCentre.y() + halfHeight)
        found << QStringLiteral("the view (centre (%1, %2), %3 x %4) does not show the extents")
                     .arg(viewCentre.x())
                     .arg(viewCentre.y())
                     .arg(2 * halfWidth)
                     .arg(2 * halfHeight);
    for (const QJsonValue& v : entities) {
        const QJsonObject e = v.toObject();
        // The box is read as minX, minY, maxX, maxY. An entity without a four-number box skips the
        // extent check.
        const QJsonArray box = e[QStringLiteral("bbox")].toArray();
        if (box.size() == 4 &&
            (box[0].toDouble() < extMin.x() - kSlack || box[1].toDouble() < extMin.y() - kSlack ||
             box[2].toDouble() > extMax.x() + kSlack || box[3].toDouble() > extMax.y() + kSlack))
            found << QStringLiteral("%1 (%2, %3)-(%4, %5) outside the extents (%6, %7)-(%8, %9)")
                         .arg(named(e))
                         .arg(box[0].toDouble())
                         .arg(box[1].toDouble())
                         .arg(box[2].toDouble())
                         .arg(box[3].toDouble())
                         .arg(extMin.x())
                         .arg(extMin.y())
                         .arg(extMax.x())
                         .arg(extMax.y());
        if (e[QStringLiteral("type")].toString() == QStringLiteral("TEXT")) {
            const QString style = e[QStringLiteral("style")].toString();
            // A style missing from the style table gives an empty font name, which differs from
            // any non-empty `font`, so the text is reported.
            const QString styleFont = styles[style].toObject()[QStringLiteral("font")].toString();
            if (styleFont != font)
                found << QStringLiteral("%1: style \"%2\" names the font \"%3\"")
                             .arg(named(e), style, styleFont);
        }
    }
    return found;
}

DxfReadBack readDxfBack(const QString& path) {
    DxfReadBack back;
    QProcess python;
    // The interpreter path is fixed and the script path comes from the source tree, so the test
    // runs only where both exist.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(OSTREL_SOURCE_DIR "/tests/output/read_dxf.py"), path});
    // Waits up to 60 seconds. A timeout or a non-zero exit code keeps `ok` false, and the script's
    // standard error becomes the message.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        back.error = QString::fromUtf8(python.readAllStandardError());
        return back;
    }
    // Output that is not a JSON object gives an empty object. `ok` is still set, and every field
    // below then reads as empty or zero.
    const QJsonObject root = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    back.ok = true;
    back.acadver = root[QStringLiteral("acadver")].toString();
    back.codepage = root[QStringLiteral("codepage")].toString();
    back.extMin = point(root[QStringLiteral("extmin")]);
    back.extMax = point(root[QStringLiteral("extmax")]);
    const QJsonObject view = root[QStringLiteral("view")].toObject();
    back.viewCentre = point(view[QStringLiteral("center")]);
    back.viewHeight = view[QStringLiteral("height")].toDouble();
    back.viewAspect = view[QStringLiteral("aspect")].toDouble();
    back.auditErrors = texts(root[QStringLiteral("audit_errors")]);
    back.auditFixes = texts(root[QStringLiteral("audit_fixes")]);
    back.loadRepairs = texts(root[QStringLiteral("load_repairs")]);
    back.styles = root[QStringLiteral("styles")].toObject();
    back.entities = root[QStringLiteral("entities")].toArray();
    return back;
}

} // namespace ostrel::test
