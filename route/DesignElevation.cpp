#include "route/DesignElevation.h"

#include "route/DesignProfile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace ostrel {

namespace {

double number(const Table& table, int row, int column) {
    return table.at(row, column).toNumber();
}

// Centre-line design elevation from the grade points (verticalCurveTable columns 2..8): the last
// grade point whose vertical curve begins before P (K - T < P), else the first; 0 without one.
double centreElevation(const Table& yaosus, const DesignProfile& profile, double P) {
    if (profile.gradePoints.rows.empty()) {
        return 0.0; // no grade point with a row: no profile
    }
    const int n = profile.gradePoints.rows[profile.gradePoints.search.endAt(P)];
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
// stretch that contains P (the first stretch, or the last of those after it that start before P),
// from the columns of that side's start and end chainage and crossfall. Stretches of zero length are
// passed over; with none left the crossfall is 0.
double crossfall(const Table& yaosuc, const SearchedRows<LeadingRunBefore>& stretches, double P, int k1Column,
                 int c1Column, int k2Column, int c2Column) {
    if (stretches.rows.empty()) {
        return 0.0;
    }
    const int chosen = stretches.rows[stretches.search.endAt(P)];
    const double k1 = number(yaosuc, chosen, k1Column);
    const double k2 = number(yaosuc, chosen, k2Column);
    const double c1 = number(yaosuc, chosen, c1Column);
    const double c2 = number(yaosuc, chosen, c2Column);
    return c1 / 100.0 + ((c2 - c1) * (P - k1) / 100.0) / (k2 - k1);
}

} // namespace

double WidthAtChainage(Session& session, double P) {
    const GlobalTables& tables = session.tables;
    const DesignProfile* profile =
        keptDesignProfile(session, tables.verticalCurveTable, tables.superelevationTable);
    // The first stretch, or the last after it in table order that starts at or before P.
    const std::size_t later = profile->widthRows.search.rowAt(P);
    const int row = later == 0 ? profile->firstWidthRow : profile->widthRows.rows[later - 1];
    const double width = row == 0 ? 0.0 : tables.superelevationTable.at(row, 10).toNumber();
    session.state.DMfen = width;
    return width;
}

void SQX(Session& session, double P, double Dz, double Dy, double Dzf, double Dyf, const Table& yaosus,
         const Table& yaosuc) {
    std::optional<DesignProfile> prepared;
    const DesignProfile* profile = keptDesignProfile(session, yaosus, yaosuc);
    if (!profile)
        profile = &prepared.emplace(prepareDesignProfile(yaosus, yaosuc));
    SharedState& s = session.state;
    const double z = centreElevation(yaosus, *profile, P);
    s.z = z;
    s.Zz = z + (Dz - Dzf) * crossfall(yaosuc, profile->leftStretches, P, 2, 3, 4, 5);
    s.Zy = z + (Dy - Dyf) * crossfall(yaosuc, profile->rightStretches, P, 6, 7, 8, 9);
}

} // namespace ostrel
