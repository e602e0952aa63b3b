"""What the programs must draw, worked out here independently of their code.

Python floats are IEEE doubles and round every operation by itself, so the
filter's double arithmetic is written out as it is; single-precision values
go through f32(). Exponentials are exact (decimal arithmetic at 60 digits,
then rounded once to double).
"""
import math
import struct
from array import array
from decimal import Context, Decimal

SAMPLE_COUNT = 1_000_005
STREAM_BYTES = 8 + 8 * SAMPLE_COUNT

WHITE, GREY, YELLOW, MAGENTA, GREEN, RED = 0xFFFFFF, 0xF0F0F0, 0xFFFF00, 0xFF00FF, 0x00FF00, 0xFF0000
"""Screen colours as 0xRRGGBB (the programs give them as 0x00BBGGRR)."""

_decimal = Context(prec=60)


def f32(x):
    """x rounded to single precision (to nearest, overflow to infinity)."""
    try:
        return struct.unpack("<f", struct.pack("<f", x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def exact_exp(x):
    return float(_decimal.exp(Decimal(x)))


def read_stream(path):
    """(noise sigma, pulse count, samples with samples[k] = sample k)."""
    with open(path, "rb") as stream:
        data = stream.read(STREAM_BYTES)
    sigr, npuls = struct.unpack("<fi", data[:8])
    samples = array("d")
    samples.frombytes(data[8:])
    if struct.pack("=d", 1.0) != struct.pack("<d", 1.0):
        samples.byteswap()
    return sigr, npuls, [0.0] + samples.tolist()


# --- the filter's tables ---------------------------------------------------

TAU, STEP = f32(30.0), f32(1.0)


def pulse_shape(last, exp=exact_exp):
    """E(e) = exp(-((e - 1) * step / tau)) for e = 0 .. last."""
    return [exp(-(float(e - 1) * STEP / TAU)) for e in range(last + 1)]


def gains(exp=exact_exp):
    """G1, G2 of the second pass for positions 1 .. 1000 (index 0 unused)."""
    g1, g2 = [0.0] * 1001, [0.0] * 1001
    p11 = p12 = p21 = p22 = 0.0
    h2 = 1.0
    for pass_number in (1, 2):
        t = 0.0
        p11 = 1.0e9
        if pass_number == 1:
            p22 = 1.0e9
        for p in range(1, 1001):
            h1 = exp(-(t / TAU))
            t = f32(t + STEP)
            ph1 = (0.0 + p11 * h1) + p12 * h2
            ph2 = (0.0 + p21 * h1) + p22 * h2
            s = ((0.0 + ph1 * h1) + ph2 * h2) + 1.0
            k1, k2 = ph1 / s, ph2 / s
            g1[p], g2[p] = k1, k2
            a11, a12 = 1.0 - k1 * h1, 0.0 - k1 * h2
            a21, a22 = 0.0 - k2 * h1, 1.0 - k2 * h2
            m11 = (0.0 + a11 * p11) + a12 * p21
            m12 = (0.0 + a11 * p12) + a12 * p22
            m21 = (0.0 + a21 * p11) + a22 * p21
            m22 = (0.0 + a21 * p12) + a22 * p22
            # Propagation through the identity with zero process noise.
            p11, p12, p21, p22 = m11 + 0.0, m12, m21, m22 + 0.0
    return g1, g2


# --- plot mapping -------------------------------------------------------------

def _round_half_away(t):
    return math.trunc(t + 0.5) if t > 0 else math.trunc(t - 0.5)


class WorldMapping:
    """World coordinates over the square viewport of a picture of the given height."""

    def __init__(self, height, x_lo, x_hi, y_lo, y_hi):
        m = height - 1
        self.low, self.high = m // 8, (7 * m) // 8
        self.x_lo, self.y_lo = x_lo, y_lo
        self.sx = (self.high - self.low) / (x_hi - x_lo)
        self.sy = (self.high - self.low) / (y_hi - y_lo)

    def pixel(self, x, y):
        """(column, row), or None when the point is not drawn."""
        u, v = (x - self.x_lo) * self.sx, (y - self.y_lo) * self.sy
        if not (math.isfinite(u) and math.isfinite(v)):
            return None
        column, row = self.low + _round_half_away(u), self.high - _round_half_away(v)
        if self.low <= column <= self.high and self.low <= row <= self.high:
            return column, row
        return None

    def paint(self, points):
        """{(column, row): colour} after drawing the points in order."""
        picture = {}
        for x, y, colour in points:
            where = self.pixel(x, y)
            if where is not None:
                picture[where] = colour
        return picture


SCREEN_HEIGHT = 768
LIVE_PLOT = WorldMapping(SCREEN_HEIGHT, -0.1, 1.1, -0.1, 5.1)
SPECTRUM_PLOT = WorldMapping(SCREEN_HEIGHT, -1.1, 1.1, -0.1, 2.1)
VIEWER_PAGE = WorldMapping(SCREEN_HEIGHT, -0.1, 1.1, -0.7, 5.1)


# --- the live plot ------------------------------------------------------------

def live_plot_points(sigr, samples, exp=exact_exp):
    """The points of samples 1 .. 799 in drawing order: (x, y, colour)."""
    e = pulse_shape(1003, exp)
    g1, g2 = gains(exp)
    trigger = f32(3.5)
    amplitude, baseline = 1.0, f32(0.2)
    current = previous = f32(0.2)
    two_back = 0.0
    raised = confirmed = False
    p = 0
    points = []
    for i in range(1, 800):
        two_back, previous, current = previous, current, f32(samples[i])
        if confirmed:
            # A pulse window closes; only its position matters to the plot.
            raised = confirmed = False
            p = 0
        p += 1
        prediction = amplitude * e[p] + baseline
        two_step = f32(amplitude * e[p + 2] + baseline)
        deviation = current - two_step
        if raised and p > 3 and deviation > 0.0:
            confirmed = True
        if raised and not confirmed:
            raised = False
        if not raised and not confirmed and p > 3 and abs(deviation) > trigger * sigr:
            raised = True
        innovation = two_back - prediction
        amplitude, baseline = innovation * g1[p] + amplitude, innovation * g2[p] + baseline
        x = float(i - 1) * STEP / 800.0
        points += [(x, 0.0, GREY), (x, two_back, WHITE), (x, amplitude, YELLOW), (x, baseline, MAGENTA)]
    return points


def exp_variants(last_argument_index):
    """Exponentials that differ from the exact one by the last place at some of
    the arguments up to E(last): each argument either exact or as libm has it."""
    differing = [e for e in range(last_argument_index + 1)
                 if math.exp(-(float(e - 1) * STEP / TAU)) != exact_exp(-(float(e - 1) * STEP / TAU))]
    libm_values = {-(float(e - 1) * STEP / TAU) for e in differing}
    variants = []
    for mask in range(1, 1 << len(differing)):
        chosen = {-(float(differing[b] - 1) * STEP / TAU) for b in range(len(differing)) if mask >> b & 1}
        variants.append(lambda x, chosen=chosen: math.exp(x) if x in chosen else exact_exp(x))
    return variants, sorted(libm_values)


# --- the spectrum plot --------------------------------------------------------

def spectrum_scale(counts):
    """Largest count of channels 1 .. 1000, at least 1.0 (counts[c] for channel c)."""
    scale = f32(1.0)
    for c in range(1, min(1000, len(counts) - 1) + 1):
        if counts[c] > scale:
            scale = f32(counts[c])
    return scale


def spectrum_plot_points(counts, scale):
    points = []
    for k in range(1, 501):
        if k % 10 == 0:
            points.append((-1.0, k / scale, GREEN))
    colour = WHITE
    for c in range(1, 501):
        if c % 10 == 0:
            colour = GREEN if c % 100 == 0 else RED
        y = counts[c] / scale
        x = (c * f32(2.0)) / f32(500.0) - f32(1.0)
        points.append((x, y, colour))
        if c % 10 == 0:
            points.append((x, -0.025, colour))
        colour = WHITE
        points.append((x, 0.0, WHITE))
    return points


# --- the viewer's pages -------------------------------------------------------

def page_points(samples, page):
    points = []
    for i in range((page - 1) * 800 + 1, page * 800 + 1):
        x = f32(i - (page - 1) * 800) / 800.0
        points += [(x, 0.0, GREY), (x, samples[i], WHITE)]
    return points


# --- free-format fields of the report ---------------------------------------

def integer_field(value):
    return f"{value:12d}"


def real_field(value, width, decimals, exponent_digits):
    """A finite real in its field: fixed form for 1 <= |x| < 10,000,000,
    otherwise exponent form with the given exponent digits; zero unsigned."""
    if value == 0.0:
        return f"{'0.' + '0' * decimals + 'E+' + '0' * exponent_digits:>{width}}"
    if 1.0 <= abs(value) < 10_000_000.0:
        return f"{value:{width}.{decimals}f}"
    mantissa, _, exponent = f"{value:.{decimals}E}".partition("E")
    return f"{mantissa + 'E' + exponent[0] + exponent[1:].zfill(exponent_digits):>{width}}"


def single_field(value):
    """A single-precision value in its 16 columns (finite values)."""
    return real_field(value, 16, 6, 2)


def double_field(value):
    """A double-precision value in its 25 columns (finite values)."""
    return real_field(value, 25, 15, 3)


def peak_statistics(counts):
    """(peak count, mean, sigma) of channels 50 .. 150, single precision as stored."""
    count = 0
    for c in range(50, 151):
        count = math.trunc(count + counts[c])
    mean = 0.0
    for c in range(50, 151):
        mean = f32(c * counts[c] + mean)
    mean = f32(mean / count)
    sigma = 0.0
    for c in range(50, 151):
        d = c - mean
        sigma = f32((d * d) * counts[c] + sigma)
    sigma = f32(sigma / count)
    sigma = f32(math.sqrt(sigma))
    return count, mean, sigma


# --- the whole per-sample loop, for the spectrum --------------------------------

def spectrum(sigr, samples, exp=exact_exp):
    """Counts of channels 0 .. 999 after the 1,000,000 samples (index = channel).
    Fails for streams with windows longer than the gain table."""
    e = pulse_shape(10_000, exp) + [0.0] * 20_304
    g1, g2 = gains(exp)
    g1 += [0.0] * 9_100
    g2 += [0.0] * 9_100
    singles = array("f", samples[1:1_000_001])
    trigger_threshold = f32(3.5) * sigr
    amplitude, baseline = 1.0, f32(0.2)
    current = previous = f32(0.2)
    raised = confirmed = False
    p = 0
    decay_factor = 0.0
    previous_pulse = 0.0
    counts = [0.0] * 1000
    for sample in singles:
        two_back, previous, current = previous, current, sample
        if confirmed:
            raised = confirmed = False
            p = 0
            pulse = f32(amplitude - previous_pulse * decay_factor)
            previous_pulse = pulse
            if 1.0 <= 100.0 * pulse < 1000.0:
                counts[math.trunc(100.0 * pulse)] += 1.0
        decay_factor = f32(e[p])
        p += 1
        if p > 10_100:
            raise ValueError("a pulse window outgrew the gain table; use a denser stream")
        prediction = amplitude * e[p] + baseline
        deviation = current - f32(amplitude * e[p + 2] + baseline)
        if raised:
            if p > 3 and deviation > 0.0:
                confirmed = True
            else:
                raised = False
        if not raised and p > 3 and abs(deviation) > trigger_threshold:
            raised = True
        innovation = two_back - prediction
        amplitude, baseline = innovation * g1[p] + amplitude, innovation * g2[p] + baseline
    return counts
