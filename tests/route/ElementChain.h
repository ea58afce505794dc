#pragma once
// An element route built from straights and circular arcs, with its centre line in closed form: the
// route file lines for the program, and, independently of the program's routines, the point at a
// chainage and the nearest foot of a point (the nearest point of the centre line whose normal passes
// through it).
//
// Arcs are cut into elements of at most 30°, so that the element routine's Simpson rule (8
// intervals) stays within 0.02 mm of the circle at R 300 and within 1e-6 m at R 8; the closed form
// here is exact.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace routetest {

class ElementChain {
public:
    struct Foot {
        double P = 0.0;        // chainage of the foot, m
        double distance = 0.0; // from the point to the foot, m
    };

    // Starts at (X, Y) heading `azimuthDegrees` (whole degrees) at chainage `P`.
    ElementChain(double X, double Y, int azimuthDegrees, double P = 0.0)
        : X_(X), Y_(Y), azimuthDegrees_(azimuthDegrees), P_(P), start_(P) {}

    void straight(double length) { add(0, 0.0, length); }

    // A turn of `degrees` (whole degrees) on radius R, right (+1) or left (-1).
    void arc(int turn, double R, int degrees) {
        for (int done = 0; done < degrees;) {
            const int part = std::min(30, degrees - done);
            add(turn, R, R * part * kPi / 180.0);
            azimuthDegrees_ = ((azimuthDegrees_ + turn * part) % 360 + 360) % 360;
            done += part;
        }
    }

    double start() const { return start_; }
    double end() const { return P_; }

    // The route file: element method, empty profile and superelevation.
    QStringList routeLines() const {
        QStringList lines{QStringLiteral("线元法平曲线参数,%1,0,0,0").arg(start_, 0, 'f', 10)};
        int n = 0;
        for (const Piece& p : pieces_) {
            const QString radius = p.turn == 0 ? QStringLiteral("0") : QString::number(p.R, 'f', 10);
            lines << QStringLiteral("%1,%2,%3,%4,%4,%5,%6,%7,%8")
                         .arg(++n)
                         .arg(p.turn)
                         .arg(p.length, 0, 'f', 10)
                         .arg(radius)
                         .arg(p.P0, 0, 'f', 10)
                         .arg(p.azimuthDegrees)
                         .arg(p.X0, 0, 'f', 10)
                         .arg(p.Y0, 0, 'f', 10);
        }
        lines << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
        return lines;
    }

    // The centre-line point at chainage P (start <= P <= end), X and Y.
    std::pair<double, double> pointAt(double P) const {
        for (const Piece& p : pieces_)
            if (P <= p.P0 + p.length || &p == &pieces_.back())
                return p.pointAt(P - p.P0);
        return {X_, Y_};
    }

    // The nearest foot of (x, y) on the route, by closed form on every straight and arc; nothing when
    // no normal of the route passes through the point.
    std::optional<Foot> nearestFoot(double x, double y) const {
        std::optional<Foot> best;
        for (const Piece& p : pieces_) {
            const std::optional<double> s = p.footAlong(x, y);
            if (!s)
                continue;
            const auto [fx, fy] = p.pointAt(*s);
            const double d = std::hypot(x - fx, y - fy);
            if (!best || d < best->distance)
                best = Foot{p.P0 + *s, d};
        }
        return best;
    }

private:
    static constexpr double kPi = 3.14159265358979323846;

    struct Piece {
        int turn; // 0 straight, +1 right, -1 left
        double R; // radius of an arc, m
        double length;
        double P0, X0, Y0;
        int azimuthDegrees;

        double azimuth() const { return azimuthDegrees * kPi / 180.0; }
        // Centre of an arc, and the angle at which its start point is seen from the centre.
        double centreX() const { return X0 + R * std::cos(azimuth() + turn * kPi / 2); }
        double centreY() const { return Y0 + R * std::sin(azimuth() + turn * kPi / 2); }
        double startAngle() const { return azimuth() - turn * kPi / 2; }

        std::pair<double, double> pointAt(double s) const {
            if (turn == 0)
                return {X0 + s * std::cos(azimuth()), Y0 + s * std::sin(azimuth())};
            const double a = startAngle() + turn * s / R;
            return {centreX() + R * std::cos(a), centreY() + R * std::sin(a)};
        }

        // Distance along the piece to the foot of (x, y), when the foot lies on the piece.
        std::optional<double> footAlong(double x, double y) const {
            const double slack = 1e-9;
            double s = 0.0;
            if (turn == 0) {
                s = (x - X0) * std::cos(azimuth()) + (y - Y0) * std::sin(azimuth());
            } else {
                const double seen = std::atan2(y - centreY(), x - centreX());
                double turned = turn * (seen - startAngle());
                turned = std::fmod(std::fmod(turned, 2 * kPi) + 2 * kPi, 2 * kPi);
                if (turned > 2 * kPi - slack / R)
                    turned -= 2 * kPi; // just before the start
                s = R * turned;
            }
            if (s < -slack || s > length + slack)
                return std::nullopt;
            return std::clamp(s, 0.0, length);
        }
    };

    void add(int turn, double R, double length) {
        Piece p{turn, R, length, P_, X_, Y_, azimuthDegrees_};
        pieces_.push_back(p);
        const auto [x, y] = p.pointAt(length);
        X_ = x;
        Y_ = y;
        P_ += length;
    }

    double X_, Y_;
    int azimuthDegrees_;
    double P_;
    double start_;
    std::vector<Piece> pieces_;
};

} // namespace routetest
