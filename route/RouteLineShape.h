#pragma once
// What a line of a route parameter file may hold, by the block it stands in, and why the text of one
// of its fields cannot be taken. The loader checks every line it reads by these shapes (RouteFile.h),
// and the route editor every text it would write (RouteEditorSaveChecks.h), so that the editor names
// by its grid cell just what the loader would refuse by the file's line.

#include <QList>
#include <QString>
#include <QStringList>

namespace ostrel {

struct RouteLineShape {
    // A title for each field the line has (the block's columns).
    QStringList titles;
    // The fields that must hold a value (a coordinate, chainage, elevation, azimuth or length that is
    // missing reads as no value, not as 0), in a written line (`written`).
    QList<int> required;
    // Which lines the required fields apply to: every line of its kind (the method line), or a row
    // with text in a field after its row number (an element's turn may be empty, a straight; a key
    // left blank before values is a value missing). The empty-table marker "1," is none, nor a row
    // number alone.
    enum class Written { Always, ByAnyField };
    Written written = Written::ByAnyField;
    // The first field that holds a number (an intersection point's name comes before its numbers).
    int firstNumber = 1;
    // The block the line stands in, by its title line ("竖曲线参数"), for a message on the whole row.
    QString block;
    // The fields that hold an azimuth in d.mmss.
    QList<int> azimuths = {};
};

// The method line of `method` (intersectionMethodTitle or elementMethodTitle): the title and the
// start values. An element route's start values only refill the editor: they may be empty.
RouteLineShape methodLineShape(const QString& method);
// A row of the horizontal block of `method`.
RouteLineShape horizontalRowShape(const QString& method);
RouteLineShape verticalRowShape();
RouteLineShape superelevationRowShape();
// A marker line ("竖曲线参数", "超高参数", "END"): the marker alone.
RouteLineShape markerLineShape(const QString& marker);

// Why the text of field `field` of a line of `shape` cannot be taken: a required field left empty or
// without a number (when the line is `written`), an azimuth of 60 minutes or seconds or more
// (AngleText.h), a number that is no data ("nan", "inf", "1e308", "1.#INF", "12.5m": NumberBounds.h).
// The text follows the field's name: `missing` (a required field without a value) as in "为空",
// the others after a colon. Empty for a good field and for one beyond the shape's titles.
struct RouteFieldFault {
    QString text;
    bool missing = false;
};
RouteFieldFault routeFieldFault(const RouteLineShape& shape, int field, const QString& text, bool written);

} // namespace ostrel
