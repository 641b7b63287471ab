"""Track geometry: the lanes' curve sampled the way the game samples it.

The game turns a lane's control points into a centripetal Catmull-Rom curve with 16 samples per
stretch between two points and measures distances along those samples. The level data (finish
length, checkpoints, climbing stretch, hazard places) is in those distances, so this module
samples the same curve to know exactly where a distance lies on the ground.
"""
import math

SAMPLES_PER_SEGMENT = 16


def _sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def _add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def _scale(a, s):
    return tuple(x * s for x in a)


def _dist(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def _centripetal(p0, p1, p2, p3, u):
    """Barry and Goldman's form of the centripetal segment from p1 to p2 at u in [0, 1]."""
    t0 = 0.0
    t1 = t0 + math.sqrt(_dist(p0, p1))
    t2 = t1 + math.sqrt(_dist(p1, p2))
    t3 = t2 + math.sqrt(_dist(p2, p3))
    t = t1 + (t2 - t1) * u

    def blend(a, b, ta, tb):
        return _add(_scale(a, (tb - t) / (tb - ta)), _scale(b, (t - ta) / (tb - ta)))

    a1, a2, a3 = blend(p0, p1, t0, t1), blend(p1, p2, t1, t2), blend(p2, p3, t2, t3)
    b1, b2 = blend(a1, a2, t0, t2), blend(a2, a3, t1, t3)
    return blend(b1, b2, t1, t2)


class Track:
    """An open lane curve through `points` (x, y, z), with lengths in path units."""

    def __init__(self, points):
        self.points = [tuple(p) for p in points]
        pts = self.points
        n = len(pts)

        def point(i):
            if i < 0:
                return _sub(_scale(pts[0], 2), pts[1])
            if i >= n:
                return _sub(_scale(pts[n - 1], 2), pts[n - 2])
            return pts[i]

        samples = []
        for s in range(n - 1):
            samples.append(point(s))
            for k in range(1, SAMPLES_PER_SEGMENT):
                u = k / SAMPLES_PER_SEGMENT
                samples.append(_centripetal(point(s - 1), point(s), point(s + 1), point(s + 2), u))
        samples.append(point(n - 1))
        self.samples = samples
        self.distances = [0.0]
        for a, b in zip(samples, samples[1:]):
            self.distances.append(self.distances[-1] + _dist(a, b))

    @property
    def length(self):
        return self.distances[-1]

    def distance_at_point(self, i):
        """Distance along the curve of control point i (the curve passes through it)."""
        return self.distances[i * SAMPLES_PER_SEGMENT]

    def at(self, d):
        """(position, unit direction) at distance d, clamped to the ends."""
        d = min(max(d, 0.0), self.length)
        k = 1
        while k < len(self.distances) - 1 and self.distances[k] < d:
            k += 1
        a, b = self.samples[k - 1], self.samples[k]
        span = self.distances[k] - self.distances[k - 1]
        f = (d - self.distances[k - 1]) / span if span > 0 else 0.0
        pos = _add(a, _scale(_sub(b, a), f))
        direction = _scale(_sub(b, a), 1.0 / span) if span > 0 else (0.0, 0.0, 1.0)
        return pos, direction


def yaw_degrees(direction):
    """The turn about +Y that points +Z along `direction` (x, y, z)."""
    return math.degrees(math.atan2(direction[0], direction[2]))


def pitch_degrees(direction):
    """The turn about +X that tips +Z up or down along `direction`; negative is uphill."""
    horizontal = math.hypot(direction[0], direction[2])
    return -math.degrees(math.atan2(direction[1], horizontal))


def right_of(yaw):
    """The horizontal unit vector to the right of a heading `yaw` (degrees about +Y)."""
    return (math.cos(math.radians(yaw)), 0.0, -math.sin(math.radians(yaw)))


def offset(point, direction, amount):
    return tuple(p + amount * q for p, q in zip(point, direction))


def r(v, places=3):
    """A number rounded for the scene file."""
    out = round(v, places)
    return 0.0 if out == 0 else out


def rv(v, places=3):
    return [r(x, places) for x in v]
