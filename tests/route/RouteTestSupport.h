#pragma once
// Helpers of the route tests: sessions with a route loaded from lines or from a fixture, and the
// exact clothoid by Gauss-Legendre quadrature in long double, independent of the route code.

#include "route/RouteFile.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QDir>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace routetest {

inline QString fixturePath(const QString& name) {
    return QDir(QStringLiteral(OSTREL_TEST_DATA "/route")).filePath(name);
}

inline QStringList fixtureLines(const QString& name) {
    const ostrel::TextReadResult r = ostrel::readTextLines(fixturePath(name));
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.lines;
}

// The lines of a route file of the bundled sample project (sample/线路参数).
inline QStringList sampleRoute(const QString& name) {
    const ostrel::TextReadResult r =
        ostrel::readTextLines(QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/") + name);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.lines;
}

// A session whose route tables hold `lines` as the route "测试".
inline std::unique_ptr<ostrel::Session> sessionWithRoute(const QStringList& lines) {
    auto session = std::make_unique<ostrel::Session>();
    session->state.XLming = QStringLiteral("测试");
    const ostrel::RouteLoadResult r = ostrel::loadRouteFromLines(*session, QStringLiteral("测试.psc"), lines);
    EXPECT_TRUE(r.loaded()) << r.error.toStdString();
    return session;
}

// Nodes and weights of n-point Gauss-Legendre quadrature on [-1, 1], by Newton's method on P_n.
inline void gaussLegendre(int n, std::vector<long double>& nodes, std::vector<long double>& weights) {
    nodes.assign(n, 0.0L);
    weights.assign(n, 0.0L);
    const long double pi = 3.141592653589793238462643383279502884L;
    for (int i = 0; i < n; ++i) {
        long double x = std::cos(pi * (i + 0.75L) / (n + 0.5L));
        long double derivative = 0.0L;
        for (int iteration = 0; iteration < 100; ++iteration) {
            long double p0 = 1.0L;
            long double p1 = x;
            for (int k = 2; k <= n; ++k) {
                const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            derivative = n * (x * p1 - p0) / (x * x - 1.0L);
            const long double step = p1 / derivative;
            x -= step;
            if (std::fabs(step) < 1e-19L) {
                break;
            }
        }
        nodes[i] = x;
        weights[i] = 2.0L / ((1.0L - x * x) * derivative * derivative);
    }
}

struct ExactPoint {
    long double x = 0, y = 0;
};

// The clothoid of length L ending in radius R, at distance l from its tangent end:
// x = ∫cos(s²/(2RL)) ds, y = ∫sin(s²/(2RL)) ds over [0, l]; 40 subintervals of 20 nodes each.
inline ExactPoint exactClothoid(long double l, long double R, long double L) {
    static std::vector<long double> nodes, weights;
    if (nodes.empty()) {
        gaussLegendre(20, nodes, weights);
    }
    ExactPoint p;
    const int pieces = 40;
    const long double h = l / pieces;
    for (int k = 0; k < pieces; ++k) {
        const long double mid = (k + 0.5L) * h;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const long double s = mid + nodes[i] * h / 2;
            const long double angle = s * s / (2 * R * L);
            p.x += weights[i] * h / 2 * std::cos(angle);
            p.y += weights[i] * h / 2 * std::sin(angle);
        }
    }
    return p;
}

inline double num(const ostrel::Value& v) {
    return v.toNumber();
}

} // namespace routetest
