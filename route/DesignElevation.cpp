#include "route/DesignElevation.h"

#include <cmath>

namespace ostrel {

namespace {

bool isTableRow(const Table& table, int row, int lastColumnRead) {
    return table.contains(row, lastColumnRead) && table.at(row, 1).isSet();
}

double number(const Table& table, int row, int column) {
    return table.at(row, column).toNumber();
}

// Centre-line design elevation from the grade points (verticalCurveTable columns 2..8).
double centreElevation(const Table& yaosus, double P) {
    if (!isTableRow(yaosus, 1, 8)) {
        return 0.0; // no grade point with a row: no profile
    }
    // The last grade point whose vertical curve begins before P (K - T < P), else the first.
    int n = 1;
    while (isTableRow(yaosus, n + 1, 8) && P > number(yaosus, n + 1, 2) - number(yaosus, n + 1, 5)) {
        ++n;
    }
    const double Kv = number(yaosus, n, 2);
    const double Hv = number(yaosus, n, 3);
    const double Rv = number(yaosus, n, 4);
    const double T = number(yaosus, n, 5);
    const double g1 = number(yaosus, n, 7);
    const double g2 = number(yaosus, n, 8);
    const double x = P - Kv;
    double w = 0.0;
    if (std::fabs(x) < T && Rv != 0.0) {
        w = std::pow(T - std::fabs(x), 2) / 2.0 / Rv; // parabola of the vertical curve
    }
    if (g2 < g1) {
        w = -w; // crest
    }
    return x <= 0.0 ? Hv + x * g1 / 100.0 + w : Hv + x * g2 / 100.0 + w;
}

// Crossfall (fraction, positive raises the outer edge) at P on one side: interpolated along the
// stretch that contains P, from the columns of that side's start and end chainage and crossfall.
// Stretches of zero length are passed over; with none left the crossfall is 0.
double crossfall(const Table& yaosuc, double P, int k1Column, int c1Column, int k2Column, int c2Column) {
    int chosen = 0;
    for (int n = 1; isTableRow(yaosuc, n, 10); ++n) {
        if (number(yaosuc, n, k2Column) - number(yaosuc, n, k1Column) == 0.0) {
            continue;
        }
        if (chosen == 0) {
            chosen = n;
        } else if (P > number(yaosuc, n, k1Column)) {
            chosen = n;
        } else {
            break;
        }
    }
    if (chosen == 0) {
        return 0.0;
    }
    const double k1 = number(yaosuc, chosen, k1Column);
    const double k2 = number(yaosuc, chosen, k2Column);
    const double c1 = number(yaosuc, chosen, c1Column);
    const double c2 = number(yaosuc, chosen, c2Column);
    return c1 / 100.0 + ((c2 - c1) * (P - k1) / 100.0) / (k2 - k1);
}

} // namespace

double WidthAtChainage(Session& session, double P) {
    const Table& table = session.tables.superelevationTable;
    double width = 0.0;
    bool first = true;
    for (int n = 1; n <= table.lastRow() && table.contains(n, 10); ++n) {
        if (table.at(n, 1).isEmpty()) {
            continue;
        }
        if (first || table.at(n, 2).toNumber() <= P) {
            width = table.at(n, 10).toNumber();
        }
        first = false;
    }
    session.state.DMfen = width;
    return width;
}

void SQX(Session& session, double P, double Dz, double Dy, double Dzf, double Dyf, const Table& yaosus,
         const Table& yaosuc) {
    SharedState& s = session.state;
    const double z = centreElevation(yaosus, P);
    s.z = z;
    s.Zz = z + (Dz - Dzf) * crossfall(yaosuc, P, 2, 3, 4, 5);
    s.Zy = z + (Dy - Dyf) * crossfall(yaosuc, P, 6, 7, 8, 9);
}

} // namespace ostrel
