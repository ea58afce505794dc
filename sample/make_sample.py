#!/usr/bin/python3
"""Builds the bundled sample program folder of Ostrel.

The route, the vertical profile, the design section and the measured profile
points are computed here from first principles, independently of Ostrel's own
route code:

* clothoid transition spirals by composite 5-point Gauss-Legendre quadrature of
  the direction (cos, sin) along the spiral; with at most 5 m per panel the
  quadrature error is below 1e-12 m on these spirals;
* circular arcs in closed form about their centre;
* straights in closed form;
* vertical curves as the parabola y = y0 + g1*x + (g2 - g1)*x^2 / (2*L) from the
  beginning of the curve.

The same route is written twice: by its intersection points and by its
elements (straight, spiral, arc, spiral, ...). The generator checks that both
descriptions give the same centre line to 1e-6 m, so either route file may be
used as a fixture for the other.

Run from anywhere:  /usr/bin/python3 sample/make_sample.py
It empties and rewrites the generated folders (线路参数, 断面数据, temp,
points, check); this script, README.md and .gitattributes stay as they are.
Standard library only; the output is the same on every run.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The constant the program uses for pi in its d.mmss conversion.
PROGRAM_PI = 3.1415926535898

# --------------------------------------------------------------------------
# Project data
# --------------------------------------------------------------------------

ROUTE_JD_NAME = "白石岭隧道交点法"
ROUTE_ELEMENT_NAME = "白石岭隧道线元法"
SECTION_NAME = "马蹄形断面"

START_CHAINAGE = 12000.0

# Start point, intersection points (name, X, Y, Ls1, R, Ls2), end point.
# X is the northing, Y the easting, metres.
ROUTE_START = ("QD", 3401250.000, 498760.000)
INTERSECTIONS = [
    ("JD1", 3401760.000, 499405.000, 60.0, 800.0, 80.0),
    ("JD2", 3401905.000, 500380.000, 50.0, 600.0, 50.0),
    ("JD3", 3402320.000, 501150.000, 70.0, 500.0, 70.0),
]
ROUTE_END = ("ZD", 3402330.000, 501980.000)

# Grade points of the vertical profile: chainage (m), elevation (m),
# vertical-curve radius (m, 0 at the two ends).
GRADE_POINTS = [
    (12000.0, 412.350, 0.0),
    (12600.0, 420.750, 12000.0),
    (13700.0, 414.150, 18000.0),
    (14750.0, 422.550, 15000.0),
    (15600.0, 415.750, 0.0),
]

# Horseshoe design section, in the section plane (x to the right, y up,
# metres). The origin is on the tunnel axis at the springline, 1.5 m above
# the design elevation. Walls at x = +-5.4 from the floor (y = -2.5) to the
# springline; shoulder arcs of radius 3.5 about (+-1.9, 0) run tangentially
# into a crown arc of radius 7.0 about (0, yc).
HALF_WIDTH = 5.4
FLOOR_Y = -2.5
SHOULDER_R = 3.5
CROWN_R = 7.0
ORIGIN_HEIGHT = 1.5

# Width column of the superelevation rows (m).
MEDIAN_WIDTH = 0.0

# Points per measured section and where they are taken (chainage, count).
MEASURED_SECTIONS = [
    (12345.0, 26),
    (12620.0, 30),
    (12850.0, 34),
    (13800.0, 24),
    (14790.0, 36),
]
# Sections also written as measured-section files into 断面数据.
SECTIONS_AS_FILES = [12345.0, 12850.0, 13800.0]

SETTINGS_LINES = [
    "云岭高速公路白石岭隧道",
    "YLGS-TJ08",
    "云岭高速公路建设投资有限公司",
    "滇中交通规划设计研究院有限公司",
    "华岳路桥建设集团有限公司第三工程处",
    "西南精诚工程监理咨询有限公司",
    "K",
    "IV",
    "白石岭隧道出口段开挖",
    "开挖断面",
]

# --------------------------------------------------------------------------
# Small helpers
# --------------------------------------------------------------------------


def unit(azimuth):
    """Direction of an azimuth (radians from +X towards +Y) as (dX, dY)."""
    return (math.cos(azimuth), math.sin(azimuth))


def azimuth_between(x1, y1, x2, y2):
    """Azimuth from (x1, y1) to (x2, y2) in [0, 2*pi)."""
    a = math.atan2(y2 - y1, x2 - x1)
    return a + 2 * math.pi if a < 0 else a


def reduce_angle(a):
    """Angle brought into [0, 2*pi)."""
    a = math.fmod(a, 2 * math.pi)
    return a + 2 * math.pi if a < 0 else a


def to_dmmss(azimuth, second_decimals=4):
    """Azimuth in radians as d.mmss text, seconds kept to second_decimals."""
    degrees = math.degrees(reduce_angle(azimuth))
    scale = 10**second_decimals
    total = round(degrees * 3600 * scale)  # whole units of 1/scale second
    d, rest = divmod(total, 3600 * scale)
    m, s = divmod(rest, 60 * scale)
    return "%d.%02d%0*d" % (d, m, 2 + second_decimals, s)


def from_dmmss_as_program_reads(text):
    """d.mmss text to radians exactly as the route loader converts it."""
    v = float(text)
    d = math.floor(v)
    mm = math.floor((v - d) * 100)
    s = ((v - d) * 100 - mm) * 100
    return (d + mm / 60 + s / 3600) * PROGRAM_PI / 180


# 5-point Gauss-Legendre nodes and weights on [-1, 1].
_GL_NODES = (
    -0.9061798459386640,
    -0.5384693101056831,
    0.0,
    0.5384693101056831,
    0.9061798459386640,
)
_GL_WEIGHTS = (
    0.2369268850561891,
    0.4786286704993665,
    0.5688888888888889,
    0.4786286704993665,
    0.2369268850561891,
)


def integrate_direction(theta, a, b):
    """(integral of cos theta(s), integral of sin theta(s)) over [a, b].

    Composite 5-point Gauss-Legendre with panels of at most 5 m. theta is at
    most quadratic in s with curvatures below 1/400 m, so the error is far
    below 1e-12 m."""
    if b == a:
        return (0.0, 0.0)
    panels = max(4, int(math.ceil(abs(b - a) / 5.0)))
    h = (b - a) / panels
    cx = cy = 0.0
    for k in range(panels):
        mid = a + (k + 0.5) * h
        for node, weight in zip(_GL_NODES, _GL_WEIGHTS):
            t = theta(mid + 0.5 * h * node)
            cx += weight * math.cos(t)
            cy += weight * math.sin(t)
    return (cx * 0.5 * h, cy * 0.5 * h)


def spiral_local(length, radius):
    """End point (x along the tangent, y towards the curve) of a clothoid
    from infinite radius to radius over length."""
    if length == 0:
        return (0.0, 0.0)
    return integrate_direction(lambda s: s * s / (2 * radius * length), 0.0, length)


# --------------------------------------------------------------------------
# Horizontal alignment by intersection points
# --------------------------------------------------------------------------


class Curve:
    """One intersection point with spiral, arc, spiral."""

    def __init__(self, name, x, y, ls1, radius, ls2, prev_xy, next_xy):
        self.name, self.x, self.y = name, x, y
        self.ls1, self.r, self.ls2 = ls1, radius, ls2
        self.a1 = azimuth_between(prev_xy[0], prev_xy[1], x, y)
        self.a2 = azimuth_between(x, y, next_xy[0], next_xy[1])
        deflection = self.a2 - self.a1
        if deflection > math.pi:
            deflection -= 2 * math.pi
        if deflection < -math.pi:
            deflection += 2 * math.pi
        self.deflection = deflection
        self.sg = 1.0 if deflection > 0 else -1.0  # +1 right-hand curve
        alpha = abs(deflection)
        self.beta1 = ls1 / (2 * radius)
        self.beta2 = ls2 / (2 * radius)
        # Shift p and tangent offset q of the circular curve, from the exact
        # spiral end point.
        x1, y1 = spiral_local(ls1, radius)
        x2, y2 = spiral_local(ls2, radius)
        p1 = y1 - radius * (1 - math.cos(self.beta1))
        p2 = y2 - radius * (1 - math.cos(self.beta2))
        q1 = x1 - radius * math.sin(self.beta1)
        q2 = x2 - radius * math.sin(self.beta2)
        self.t1 = (radius + p2) / math.sin(alpha) - (radius + p1) / math.tan(alpha) + q1
        self.t2 = (radius + p1) / math.sin(alpha) - (radius + p2) / math.tan(alpha) + q2
        self.lc = radius * (alpha - self.beta1 - self.beta2)
        if self.lc <= 0:
            raise ValueError("spirals too long at " + name)
        ux1, uy1 = unit(self.a1)
        ux2, uy2 = unit(self.a2)
        self.ts = (x - self.t1 * ux1, y - self.t1 * uy1)
        self.st = (x + self.t2 * ux2, y + self.t2 * uy2)
        # Spiral-to-curve point by integrating the first spiral.
        dx, dy = integrate_direction(self.theta_spiral1, 0.0, ls1)
        self.sc = (self.ts[0] + dx, self.ts[1] + dy)
        self.theta_sc = self.a1 + self.sg * self.beta1
        cx, cy = unit(self.theta_sc + self.sg * math.pi / 2)
        self.centre = (self.sc[0] + radius * cx, self.sc[1] + radius * cy)
        self.cs = self.arc_point(self.lc)[0:2]
        # The second spiral, traced back from ST, must end at CS.
        back = self.spiral2_point(ls2)
        miss = math.hypot(back[0] - self.cs[0], back[1] - self.cs[1])
        if miss > 1e-6:
            raise AssertionError("curve %s does not close: %.3g m" % (name, miss))
        self.kts = None  # chainages, set by the route

    def theta_spiral1(self, s):
        return self.a1 + self.sg * s * s / (2 * self.r * self.ls1)

    def arc_point(self, s):
        """Point and azimuth at s metres along the arc from SC."""
        theta = self.theta_sc + self.sg * s / self.r
        ux, uy = unit(theta - self.sg * math.pi / 2)
        return (self.centre[0] + self.r * ux, self.centre[1] + self.r * uy, theta)

    def spiral2_point(self, t):
        """Point and azimuth t metres before ST on the second spiral."""
        if self.ls2 == 0:
            return (self.st[0], self.st[1], self.a2)
        law = lambda u: self.a2 - self.sg * u * u / (2 * self.r * self.ls2)
        dx, dy = integrate_direction(law, 0.0, t)
        return (self.st[0] - dx, self.st[1] - dy, law(t))

    def set_start_chainage(self, kts):
        self.kts = kts
        self.ksc = kts + self.ls1
        self.kcs = self.ksc + self.lc
        self.kst = self.kcs + self.ls2


class IntersectionRoute:
    def __init__(self):
        pts = [ROUTE_START[1:]] + [jd[1:3] for jd in INTERSECTIONS] + [ROUTE_END[1:]]
        self.curves = []
        for i, (name, x, y, ls1, r, ls2) in enumerate(INTERSECTIONS, start=1):
            self.curves.append(Curve(name, x, y, ls1, r, ls2, pts[i - 1], pts[i + 1]))
        first = self.curves[0]
        k = START_CHAINAGE + math.hypot(first.x - ROUTE_START[1], first.y - ROUTE_START[2]) - first.t1
        first.set_start_chainage(k)
        for prev, cur in zip(self.curves, self.curves[1:]):
            between = math.hypot(cur.x - prev.x, cur.y - prev.y) - prev.t2 - cur.t1
            if between < 0:
                raise ValueError("curves %s and %s overlap" % (prev.name, cur.name))
            cur.set_start_chainage(prev.kst + between)
        last = self.curves[-1]
        self.end_chainage = last.kst + math.hypot(ROUTE_END[1] - last.x, ROUTE_END[2] - last.y) - last.t2

    def part_at(self, k):
        for c in self.curves:
            if k <= c.kts:
                return "straight"
            if k <= c.ksc:
                return "spiral-in " + c.name
            if k <= c.kcs:
                return "arc " + c.name
            if k <= c.kst:
                return "spiral-out " + c.name
        return "straight"

    def point(self, k):
        """Centre-line X, Y and tangent azimuth (radians) at chainage k."""
        for c in self.curves:
            if k <= c.kts:
                ux, uy = unit(c.a1)
                d = c.kts - k
                return (c.ts[0] - d * ux, c.ts[1] - d * uy, c.a1)
            if k <= c.ksc:
                dx, dy = integrate_direction(c.theta_spiral1, 0.0, k - c.kts)
                return (c.ts[0] + dx, c.ts[1] + dy, c.theta_spiral1(k - c.kts))
            if k <= c.kcs:
                return c.arc_point(k - c.ksc)
            if k <= c.kst:
                return c.spiral2_point(c.kst - k)
        c = self.curves[-1]
        ux, uy = unit(c.a2)
        d = k - c.kst
        return (c.st[0] + d * ux, c.st[1] + d * uy, c.a2)

    def locate(self, x, y, guess):
        """Chainage and signed offset (right positive) of a point, by
        projection on the tangent until the step is below 1e-9 m."""
        k = guess
        for _ in range(100):
            cx, cy, az = self.point(k)
            ux, uy = unit(az)
            step = ux * (x - cx) + uy * (y - cy)
            k += step
            if abs(step) < 1e-9:
                break
        cx, cy, az = self.point(k)
        ux, uy = unit(az)
        return k, ux * (y - cy) - uy * (x - cx)


# --------------------------------------------------------------------------
# The same alignment as elements
# --------------------------------------------------------------------------


class Element:
    """Straight, clothoid or arc with a linear curvature law."""

    def __init__(self, turn, length, r_start, r_end, k_start, az_start, x, y):
        self.turn, self.length = turn, length
        self.r_start, self.r_end = r_start, r_end  # 0 means infinite
        self.k_start, self.az_start, self.x, self.y = k_start, az_start, x, y

    def curvature(self, r):
        return 0.0 if r == 0 else self.turn / r

    def theta(self, s):
        k1 = self.curvature(self.r_start)
        k2 = self.curvature(self.r_end)
        return self.az_start + k1 * s + (k2 - k1) * s * s / (2 * self.length)

    def point(self, s):
        dx, dy = integrate_direction(self.theta, 0.0, s)
        return (self.x + dx, self.y + dy, self.theta(s))


def build_elements(route):
    elements = []
    k, x, y = START_CHAINAGE, ROUTE_START[1], ROUTE_START[2]
    az = route.curves[0].a1
    for c in route.curves:
        turn = int(c.sg)
        elements.append(Element(0, c.kts - k, 0, 0, k, az, x, y))
        if c.ls1 > 0:
            elements.append(Element(turn, c.ls1, 0, c.r, c.kts, c.a1, c.ts[0], c.ts[1]))
        elements.append(Element(turn, c.lc, c.r, c.r, c.ksc, c.theta_sc, c.sc[0], c.sc[1]))
        theta_cs = c.theta_sc + c.sg * c.lc / c.r
        if c.ls2 > 0:
            elements.append(Element(turn, c.ls2, c.r, 0, c.kcs, theta_cs, c.cs[0], c.cs[1]))
        k, (x, y), az = c.kst, c.st, c.a2
    elements.append(Element(0, route.end_chainage - k, 0, 0, k, az, x, y))
    # Each element, integrated from its own start, must end where the next
    # one starts.
    for e, nxt in zip(elements, elements[1:]):
        ex, ey, eaz = e.point(e.length)
        miss = math.hypot(ex - nxt.x, ey - nxt.y)
        if miss > 1e-6 or abs(eaz - nxt.az_start) > 1e-9:
            raise AssertionError("element at %.3f does not join: %.3g m" % (e.k_start, miss))
    return elements


def element_point(elements, k):
    chosen = elements[0]
    for e in elements:
        if k >= e.k_start:
            chosen = e
    return chosen.point(k - chosen.k_start)


# --------------------------------------------------------------------------
# Vertical profile, superelevation, positioning
# --------------------------------------------------------------------------


def design_elevation(k):
    """Design elevation on the centre line: grade lines joined by parabolic
    vertical curves of length L = Rv * |g2 - g1| centred on each grade point."""
    pts = GRADE_POINTS
    for i in range(1, len(pts) - 1):
        k0, h0, _ = pts[i - 1]
        ki, hi, rv = pts[i]
        k2, h2, _ = pts[i + 1]
        g1 = (hi - h0) / (ki - k0)
        g2 = (h2 - hi) / (k2 - ki)
        length = rv * abs(g2 - g1)
        bvc = ki - length / 2
        if length > 0 and bvc <= k <= bvc + length:
            x = k - bvc
            return hi - g1 * length / 2 + g1 * x + (g2 - g1) * x * x / (2 * length)
    # Outside the vertical curves: on the grade line of the stretch that holds
    # k, the first and last grade lines extended beyond the profile.
    for i in range(1, len(pts)):
        (k0, h0, _), (k1, h1, _) = pts[i - 1], pts[i]
        if k <= k1 or i == len(pts) - 1:
            return h0 + (h1 - h0) * (k - k0) / (k1 - k0)
    raise ValueError("a profile needs two grade points")


def superelevation_rows(route):
    """Change points: chainage, left and right crossfall (%), width (m).
    Normal crossfall -2 % both sides; full superelevation on each arc, the
    outer side rising; the change runs over the spirals. A single-bore
    tunnel has no median: the width is 0 throughout, so the elevation under
    an origin on the centre line is the centre-line elevation whichever side
    the program takes it from."""
    full = {"JD1": 4.0, "JD2": 4.0, "JD3": 5.0}
    rows = [(START_CHAINAGE, -2.0, -2.0, MEDIAN_WIDTH)]
    for c in route.curves:
        e = full[c.name]
        left, right = (e, -e) if c.sg > 0 else (-e, e)
        rows.append((round(c.kts), -2.0, -2.0, MEDIAN_WIDTH))
        rows.append((round(c.ksc), left, right, MEDIAN_WIDTH))
        rows.append((round(c.kcs), left, right, MEDIAN_WIDTH))
        rows.append((round(c.kst), -2.0, -2.0, MEDIAN_WIDTH))
    rows.append((math.ceil(route.end_chainage / 10) * 10, -2.0, -2.0, MEDIAN_WIDTH))
    return rows


def crossfall_and_width(rows, k):
    """Left and right crossfall (%) interpolated at k, and the width of the
    stretch that holds k."""
    for (k1, l1, r1, w1), (k2, l2, r2, _) in zip(rows, rows[1:]):
        if k1 <= k <= k2:
            f = (k - k1) / (k2 - k1)
            return l1 + (l2 - l1) * f, r1 + (r2 - r1) * f, w1
    raise ValueError("chainage %.3f outside the superelevation rows" % k)


def positioning_rows(route):
    """Stretches (K1, offset, height, K2, offset, height). The origin moves
    0.30 m to the inside on JD1 (right) and 0.25 m on JD2 (left), changing
    over the spirals; JD3 keeps it on the centre line."""
    shift = {"JD1": 0.30, "JD2": -0.25, "JD3": 0.0}
    h = ORIGIN_HEIGHT
    rows = []
    k = START_CHAINAGE
    for c in route.curves:
        s = shift[c.name]
        if s == 0:
            continue
        kts, ksc, kcs, kst = (round(v) for v in (c.kts, c.ksc, c.kcs, c.kst))
        rows.append((k, 0.0, h, kts, 0.0, h))
        rows.append((kts, 0.0, h, ksc, s, h))
        rows.append((ksc, s, h, kcs, s, h))
        rows.append((kcs, s, h, kst, 0.0, h))
        k = kst
    rows.append((k, 0.0, h, math.ceil(route.end_chainage / 10) * 10, 0.0, h))
    return rows


def origin_at(rows, k):
    for k1, o1, h1, k2, o2, h2 in rows:
        if k1 <= k <= k2:
            f = (k - k1) / (k2 - k1)
            return o1 + (o2 - o1) * f, h1 + (h2 - h1) * f
    raise ValueError("chainage %.3f outside the positioning rows" % k)


def elevation_under_origin(se_rows, k, offset):
    """Design elevation under the section origin: on the centre line, or on
    the side of the offset, z + (|offset| - width/2) * crossfall."""
    z = design_elevation(k)
    if offset == 0:
        return z
    left, right, width = crossfall_and_width(se_rows, k)
    slope = right if offset > 0 else left
    return z + (abs(offset) - width / 2) * slope / 100


# --------------------------------------------------------------------------
# Design outline
# --------------------------------------------------------------------------


def outline_elements():
    """Counter-clockwise outline: floor, right wall, right shoulder, crown,
    left shoulder, left wall. Lines ('line', start, end); arcs ('arc', start,
    end, centre, radius, start angle, sweep)."""
    a, yf, r2, r1 = HALF_WIDTH, FLOOR_Y, SHOULDER_R, CROWN_R
    phi = math.acos((a - r2) / (r1 - r2))  # where the shoulder meets the crown
    yc = -(r1 - r2) * math.sin(phi)  # crown centre
    cr = (a - r2, 0.0)
    cl = (-(a - r2), 0.0)
    cc = (0.0, yc)

    def on(c, r, ang):
        return (c[0] + r * math.cos(ang), c[1] + r * math.sin(ang))

    return [
        ("line", (-a, yf), (a, yf)),
        ("line", (a, yf), (a, 0.0)),
        ("arc", (a, 0.0), on(cr, r2, phi), cr, r2, 0.0, phi),
        ("arc", on(cc, r1, phi), on(cc, r1, math.pi - phi), cc, r1, phi, math.pi - 2 * phi),
        ("arc", on(cl, r2, math.pi - phi), (-a, 0.0), cl, r2, math.pi - phi, phi),
        ("line", (-a, 0.0), (-a, yf)),
    ]


def element_length(e):
    if e[0] == "line":
        return math.hypot(e[2][0] - e[1][0], e[2][1] - e[1][1])
    return e[4] * e[6]


def outline_point(e, s):
    """Point at s metres along element e and its outward unit normal."""
    if e[0] == "line":
        (x1, y1), (x2, y2) = e[1], e[2]
        length = element_length(e)
        tx, ty = (x2 - x1) / length, (y2 - y1) / length
        # Counter-clockwise outline: the outside is to the right of travel.
        return (x1 + s * tx, y1 + s * ty), (ty, -tx)
    centre, r, a0 = e[3], e[4], e[5]
    ang = a0 + s / r
    nx, ny = math.cos(ang), math.sin(ang)
    return (centre[0] + r * nx, centre[1] + r * ny), (nx, ny)


def signed_distance(elements, px, py):
    """Distance to the nearest outline element, positive outside (over-
    excavation), and that element's index."""
    best = None
    for i, e in enumerate(elements):
        if e[0] == "line":
            (x1, y1), (x2, y2) = e[1], e[2]
            length = element_length(e)
            tx, ty = (x2 - x1) / length, (y2 - y1) / length
            t = min(max((px - x1) * tx + (py - y1) * ty, 0.0), length)
            fx, fy = x1 + t * tx, y1 + t * ty
            d = math.hypot(px - fx, py - fy)
            sign = 1.0 if (px - fx) * ty - (py - fy) * tx >= 0 else -1.0
        else:
            centre, r, a0, sweep = e[3], e[4], e[5], e[6]
            ang = reduce_angle(math.atan2(py - centre[1], px - centre[0]) - a0)
            if ang <= sweep:
                rho = math.hypot(px - centre[0], py - centre[1])
                d = abs(rho - r)
                sign = 1.0 if rho >= r else -1.0
            else:
                ends = [outline_point(e, 0.0)[0], outline_point(e, r * sweep)[0]]
                d = min(math.hypot(px - q[0], py - q[1]) for q in ends)
                rho = math.hypot(px - centre[0], py - centre[1])
                sign = 1.0 if rho >= r else -1.0
        if best is None or d < best[0]:
            best = (d, sign * d, i)
    return best[1], best[2]


# --------------------------------------------------------------------------
# Measured points
# --------------------------------------------------------------------------


class Lcg:
    """Small deterministic generator, so the sample never changes."""

    def __init__(self, seed):
        self.state = seed

    def uniform(self, lo, hi):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % 2**64
        return lo + (hi - lo) * (self.state >> 11) / 2**53


def section_points(elements, count, rnd):
    """Points of one measured section in the order a surveyor takes them:
    left wall foot up over the crown to the right wall foot, then three floor
    points from right to left. Returns (section x, y, intended deviation)."""
    floor = elements[0]
    # The wall, arc, wall path from the left wall foot (0.5 m above the floor)
    # clockwise to the right wall foot; it is the outline run backwards.
    path = [e for e in reversed(elements[1:])]
    lengths = [element_length(e) for e in path]
    margin = 0.5
    usable = sum(lengths) - 2 * margin
    n_arch = count - 3
    result = []
    for j in range(n_arch):
        along = margin + usable * (j + 0.5) / n_arch + rnd.uniform(-0.15, 0.15)
        for e, length in zip(path, lengths):
            if along <= length:
                # Clockwise run: position from the element's own end.
                (px, py), (nx, ny) = outline_point(e, length - along)
                break
            along -= length
        wave = 0.11 + 0.09 * math.sin(2.7 * j / n_arch * math.pi + rnd.uniform(0, 1))
        dev = wave + rnd.uniform(-0.12, 0.10)
        dev = max(-0.15, min(0.30, dev))
        if abs(dev) < 0.02:
            dev = 0.02 if dev >= 0 else -0.02
        sx, sy = px + dev * nx, py + dev * ny
        # Keep clear of the springline on the right, where the polar order
        # around the origin turns over from 2*pi to 0.
        if sx > 0 and abs(sy) < 0.05:
            sy = 0.05 if sy >= 0 else -0.05
        result.append((sx, sy, dev))
    length = element_length(floor)
    for frac in (0.75, 0.5, 0.25):
        (px, py), (nx, ny) = outline_point(floor, length * frac)
        dev = rnd.uniform(-0.06, 0.12)
        if abs(dev) < 0.02:
            dev = 0.03
        result.append((px + dev * nx, py + dev * ny, dev))
    return result


def polar_angle(x, y):
    return azimuth_between(0.0, 0.0, x, y)


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def fmt(v, decimals):
    """Fixed-point text with the given decimals, never "-0.000"."""
    text = "%.*f" % (decimals, v)
    return text[1:] if text.startswith("-") and float(text) == 0 else text


def num(v):
    """Shortest plain text of a grid number (no exponent, no trailing zeros)."""
    text = "%.6f" % v
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def write_program_file(relpath, lines):
    """GBK text with CR LF after every line, as the program writes its files."""
    path = os.path.join(HERE, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("gbk"))


def route_vertical_and_superelevation_lines(se_rows):
    lines = ["竖曲线参数"]
    for i, (k, h, rv) in enumerate(GRADE_POINTS, start=1):
        lines.append("%d,%s,%s,%s" % (i, fmt(k, 3), fmt(h, 3), num(rv)))
    lines.append("超高参数")
    for i, (k, left, right, width) in enumerate(se_rows, start=1):
        lines.append("%d,%s,%s,%s,%s" % (i, fmt(k, 3), num(left), num(right), num(width)))
    lines.append("END")
    return lines


def intersection_route_lines(se_rows):
    lines = ["交点法平曲线参数,%s" % fmt(START_CHAINAGE, 3)]
    lines.append("1,%s,%s,%s,0,0,0" % (ROUTE_START[0], fmt(ROUTE_START[1], 3), fmt(ROUTE_START[2], 3)))
    for i, (name, x, y, ls1, r, ls2) in enumerate(INTERSECTIONS, start=2):
        lines.append("%d,%s,%s,%s,%s,%s,%s" % (i, name, fmt(x, 3), fmt(y, 3), num(ls1), num(r), num(ls2)))
    n = len(INTERSECTIONS) + 2
    lines.append("%d,%s,%s,%s,0,0,0" % (n, ROUTE_END[0], fmt(ROUTE_END[1], 3), fmt(ROUTE_END[2], 3)))
    return lines + route_vertical_and_superelevation_lines(se_rows)


def element_route_lines(elements, se_rows):
    first = elements[0]
    lines = [
        "线元法平曲线参数,%s,%s,%s,%s"
        % (fmt(START_CHAINAGE, 3), to_dmmss(first.az_start), fmt(first.x, 4), fmt(first.y, 4))
    ]
    for i, e in enumerate(elements, start=1):
        az_text = to_dmmss(e.az_start)
        decoded = from_dmmss_as_program_reads(az_text)
        if abs(decoded - reduce_angle(e.az_start)) > 1e-9:
            raise AssertionError("azimuth %s does not read back" % az_text)
        lines.append(
            "%d,%d,%s,%s,%s,%s,%s,%s,%s"
            % (
                i,
                e.turn,
                fmt(e.length, 4),
                num(e.r_start),
                num(e.r_end),
                fmt(e.k_start, 4),
                az_text,
                fmt(e.x, 4),
                fmt(e.y, 4),
            )
        )
    return lines + route_vertical_and_superelevation_lines(se_rows)


def design_section_lines(elements, pos_rows):
    lines = ["设计断面参数"]
    for i, e in enumerate(elements, start=1):
        (x1, y1), (x2, y2) = e[1], e[2]
        if e[0] == "line":
            centre = ("", "")
        else:
            centre = (fmt(e[3][0], 4), fmt(e[3][1], 4))
        cells = [str(i), fmt(x1, 4), fmt(y1, 4), fmt(x2, 4), fmt(y2, 4), centre[0], centre[1]]
        lines.append("".join(c + "," for c in cells))
    lines.append("断面定位参数")
    for i, (k1, o1, h1, k2, o2, h2) in enumerate(pos_rows, start=1):
        cells = [str(i), fmt(k1, 3), num(o1), num(h1), fmt(k2, 3), num(o2), num(h2)]
        lines.append("".join(c + "," for c in cells))
    return lines


def section_file_name(k):
    km = math.floor(k / 1000)
    return "K%d+%07.3f" % (km, k - 1000 * km)


def write_text_file(relpath, lines):
    """Plain ASCII check files, CR LF like the rest of the folder."""
    path = os.path.join(HERE, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def write_project_files(route, elements, se_rows, pos_rows, outline):
    routes = "线路参数"
    write_program_file(os.path.join(routes, ROUTE_JD_NAME + ".psc"), intersection_route_lines(se_rows))
    write_program_file(os.path.join(routes, ROUTE_ELEMENT_NAME + ".psc"), element_route_lines(elements, se_rows))
    write_program_file(os.path.join(routes, SECTION_NAME + ".she"), design_section_lines(outline, pos_rows))
    write_program_file(os.path.join("temp", "shezhi.txt"), SETTINGS_LINES)


def write_centreline_fixtures(route, elements):
    """Every 100 m, the middle of every spiral and arc and the measured
    sections; both descriptions of the route must agree at each of them."""
    chainages = set(float(k) for k in range(int(START_CHAINAGE), int(route.end_chainage) + 1, 100))
    for c in route.curves:
        middles = ((c.kts + c.ksc) / 2, (c.ksc + c.kcs) / 2, (c.kcs + c.kst) / 2)
        chainages.update(round(v, 3) for v in middles)
    chainages.update(k for k, _ in MEASURED_SECTIONS)
    lines = ["chainage,X,Y,azimuth_rad,azimuth_dmmss,design_elevation,part"]
    for k in sorted(chainages):
        x, y, az = route.point(k)
        ex, ey, eaz = element_point(elements, k)
        if math.hypot(ex - x, ey - y) > 1e-6 or abs(eaz - az) > 1e-9:
            raise AssertionError("the two route descriptions differ at %.3f" % k)
        cells = [fmt(k, 3), fmt(x, 4), fmt(y, 4), "%.12f" % reduce_angle(az), to_dmmss(az)]
        cells += [fmt(design_elevation(k), 4), route.part_at(k)]
        lines.append(",".join(cells))
    write_text_file(os.path.join("check", "centreline.csv"), lines)


def write_measured_points(route, se_rows, pos_rows, outline):
    """The point file, the expected values of every point and the sections
    that are already imported."""
    rnd = Lcg(20240612)
    point_lines = []
    expected = ["point,section,X,Y,Z,chainage,offset,section_x,section_y,deviation,element"]
    number = 0
    for k, count in MEASURED_SECTIONS:
        cx, cy, az = route.point(k)
        off, height = origin_at(pos_rows, k)
        e = elevation_under_origin(se_rows, k, off)
        rx, ry = unit(az + math.pi / 2)  # to the right of travel
        located = []
        for sx, sy, dev in section_points(outline, count, rnd):
            number += 1
            w = off + sx
            x, y, z = round(cx + w * rx, 3), round(cy + w * ry, 3), round(e + height + sy, 3)
            xyz = (fmt(x, 3), fmt(y, 3), fmt(z, 3))
            point_lines.append("%d,%s,%s,%s" % ((number,) + xyz))
            # What the recorded (millimetre) coordinates really say.
            lk, lw = route.locate(x, y, k)
            loff, lheight = origin_at(pos_rows, lk)
            qx = lw - loff
            qy = z - elevation_under_origin(se_rows, lk, loff) - lheight
            dist, idx = signed_distance(outline, qx, qy)
            if abs(dist - dev) > 0.002:
                raise AssertionError("point %d lies %.4f off, meant %.4f" % (number, dist, dev))
            cells = [str(number), section_file_name(k)] + list(xyz)
            cells += [fmt(lk, 4), fmt(lw, 4), fmt(qx, 4), fmt(qy, 4), fmt(dist, 4), str(idx + 1)]
            expected.append(",".join(cells))
            located.append((polar_angle(qx, qy), xyz))
        if k in SECTIONS_AS_FILES:
            write_section_file(k, located)
    write_program_file(os.path.join("points", "profile-points.txt"), point_lines)
    write_text_file(os.path.join("check", "profile-points-expected.csv"), expected)
    return number


def write_section_file(k, located):
    """A measured-section file as the program leaves a located section:
    counter-clockwise from the right of the design origin, numbered from 1."""
    located = sorted(located, key=lambda item: item[0])
    angles = [a for a, _ in located]
    if min(b - a for a, b in zip(angles, angles[1:])) < 1e-3:
        raise AssertionError("two points of %s share a polar angle" % section_file_name(k))
    lines = ["%d,%s,%s,%s" % ((i,) + xyz) for i, (_, xyz) in enumerate(located, start=1)]
    write_program_file(os.path.join("断面数据", section_file_name(k)), lines)


GENERATED_FOLDERS = ("线路参数", "断面数据", "temp", "points", "check")


def clear_generated_folders():
    """Removes the files a previous run wrote, so that a renamed section or
    route leaves no stale file behind."""
    for folder in GENERATED_FOLDERS:
        path = os.path.join(HERE, folder)
        if os.path.isdir(path):
            for name in os.listdir(path):
                if os.path.isfile(os.path.join(path, name)):
                    os.remove(os.path.join(path, name))


def main():
    route = IntersectionRoute()
    elements = build_elements(route)
    se_rows = superelevation_rows(route)
    pos_rows = positioning_rows(route)
    outline = outline_elements()
    if GRADE_POINTS[-1][0] < route.end_chainage:
        raise AssertionError("the profile ends before the route")

    clear_generated_folders()
    write_project_files(route, elements, se_rows, pos_rows, outline)
    write_centreline_fixtures(route, elements)
    count = write_measured_points(route, se_rows, pos_rows, outline)

    print("route %s to %s, %d elements" % (fmt(START_CHAINAGE, 3), fmt(route.end_chainage, 3), len(elements)))
    for c in route.curves:
        print(
            "%s: a=%+.6f rad T1=%.4f T2=%.4f Lc=%.4f TS=%.4f SC=%.4f CS=%.4f ST=%.4f"
            % (c.name, c.deflection, c.t1, c.t2, c.lc, c.kts, c.ksc, c.kcs, c.kst)
        )
    print("%d measured points in %d sections" % (count, len(MEASURED_SECTIONS)))


if __name__ == "__main__":
    main()
