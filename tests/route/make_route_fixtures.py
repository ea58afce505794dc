#!/usr/bin/env python3
"""Writes the route fixture pair tests/data/route/pair_jd.psc and pair_xy.psc (GBK, CR LF).

Both files hold the same alignment: pair_jd.psc by its intersection points, pair_xy.psc as a chain
of elements whose starts are computed here from the exact clothoid (Simpson's rule with 20000
intervals, error far below 1e-9 m). Run it from the repository root:
    /usr/bin/python3 tests/route/make_route_fixtures.py
"""
import math
import os

PI = 3.1415926535898

START_CHAINAGE = 1000.0
# name, X, Y, Ls1, R, Ls2
POINTS = [
    ("QD", 1000.0, 500.0, 0, 0, 0),
    ("JD1", 1400.0, 800.0, 60.0, 500.0, 60.0),
    ("JD2", 1900.0, 850.0, 40.0, 250.0, 50.0),
    ("ZD", 2300.0, 1100.0, 0, 0, 0),
]
VERTICAL = [("1", "1000", "100", "0"), ("2", "1400", "104", "3000"), ("3", "1900", "99", "5000"),
            ("4", "2400", "101", "0")]
SUPER = [("1", "1000", "2", "2", "10"), ("2", "1300", "2", "2", "10"), ("3", "1400", "-2", "4", "12"),
         ("4", "2400", "-2", "4", "12")]


def clothoid(l, R, L, n=20000):
    """Exact local point of a clothoid at distance l from its tangent end."""
    h = l / n
    sx = sy = 0.0
    for k in range(n + 1):
        s = k * h
        w = 1 if k in (0, n) else (4 if k % 2 else 2)
        t = s * s / (2 * R * L)
        sx += w * math.cos(t)
        sy += w * math.sin(t)
    return sx * h / 3, sy * h / 3


def azimuth(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0]) % (2 * math.pi)


def dms(rad):
    deg = math.degrees(rad) % 360.0
    d = int(deg)
    m = int((deg - d) * 60)
    s = ((deg - d) * 60 - m) * 60
    return "%d.%02d%s" % (d, m, ("%013.10f" % s).replace(".", ""))


def offset(p, az, dist):
    return (p[0] + dist * math.cos(az), p[1] + dist * math.sin(az))


def local_to_world(origin, az, side, x, y):
    return (origin[0] + x * math.cos(az) - side * y * math.sin(az),
            origin[1] + x * math.sin(az) + side * y * math.cos(az))


def elements():
    rows = []
    pts = [(p[1], p[2]) for p in POINTS]
    chain = START_CHAINAGE
    cursor = pts[0]
    cursor_az = azimuth(pts[0], pts[1])
    jd_chain = START_CHAINAGE
    prev_j = 0.0
    for i in range(1, len(POINTS) - 1):
        _, x, y, ls1, R, ls2 = POINTS[i]
        a_in = azimuth(pts[i - 1], pts[i])
        a_out = azimuth(pts[i], pts[i + 1])
        a = (a_out - a_in + math.pi) % (2 * math.pi) - math.pi
        side = 1 if a > 0 else -1
        b1, b2 = ls1 / (2 * R), ls2 / (2 * R)
        x1, y1 = clothoid(ls1, R, ls1)
        x2, y2 = clothoid(ls2, R, ls2)
        p1, q1 = y1 - R * (1 - math.cos(b1)), x1 - R * math.sin(b1)
        p2, q2 = y2 - R * (1 - math.cos(b2)), x2 - R * math.sin(b2)
        A = abs(a)
        t1 = (R + p1) * math.tan(A / 2) + (p2 - p1) / math.sin(A) + q1
        t2 = (R + p2) * math.tan(A / 2) + (p1 - p2) / math.sin(A) + q2
        lc = R * (A - b1 - b2)
        jd_chain = jd_chain + math.dist(pts[i - 1], pts[i]) - prev_j
        prev_j = t1 + t2 - (ls1 + lc + ls2)
        kb = jd_chain - t1
        ts = offset(pts[i], a_in + math.pi, t1)
        rows.append((0, kb - chain, 0, 0, chain, cursor_az, cursor))
        rows.append((side, ls1, 0, R, kb, a_in, ts))
        sc = local_to_world(ts, a_in, side, x1, y1)
        az_sc = a_in + side * b1
        rows.append((side, lc, R, R, kb + ls1, az_sc, sc))
        az_cs = az_sc + side * lc / R
        half = lc / (2 * R)
        cs = offset(sc, az_sc + side * half, 2 * R * math.sin(half))
        rows.append((side, ls2, R, 0, kb + ls1 + lc, az_cs, cs))
        chain = kb + ls1 + lc + ls2
        cursor = offset(pts[i], a_out, t2)
        cursor_az = a_out
    end_chain = jd_chain + math.dist(pts[-2], pts[-1]) - prev_j
    rows.append((0, end_chain - chain, 0, 0, chain, cursor_az, cursor))
    return rows


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


def common_tail():
    lines = ["竖曲线参数"] + [",".join(r) for r in VERTICAL]
    lines += ["超高参数"] + [",".join(r) for r in SUPER] + ["END"]
    return lines


def main():
    folder = os.path.join("tests", "data", "route")
    jd = ["交点法平曲线参数,%g" % START_CHAINAGE]
    for n, p in enumerate(POINTS, 1):
        jd.append(",".join([str(n), p[0]] + ["%g" % v for v in p[1:]]))
    write(os.path.join(folder, "pair_jd.psc"), jd + common_tail())

    rows = elements()
    first = rows[0]
    xy = ["线元法平曲线参数,%g,%s,%.10f,%.10f" % (START_CHAINAGE, dms(first[5]), first[6][0], first[6][1])]
    for n, (turn, length, r1, r2, k, az, pt) in enumerate(rows, 1):
        xy.append("%d,%d,%.10f,%g,%g,%.10f,%s,%.10f,%.10f" % (n, turn, length, r1, r2, k, dms(az), pt[0], pt[1]))
    write(os.path.join(folder, "pair_xy.psc"), xy + common_tail())


if __name__ == "__main__":
    main()
