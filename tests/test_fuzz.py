"""Seeded fuzz pass over every registered function, driven by the typed signatures.

Each function is called a fixed number of times with arguments drawn from its signature: shapes
that mostly agree (so that the physics runs, on hostile values: NaN, infinities, zeros, negative,
huge and subnormal numbers), and, mixed in, shapes that disagree, empty and ragged lists, wrong
dtypes, non-contiguous, misaligned, big-endian and Fortran-ordered arrays, generators, wrong types
and a list element whose conversion changes its list. Every call must return or raise TypeError or
ValueError. Under the sanitizer build (tools/run sanitize) any memory or undefined-behaviour report
ends the run; a function whose calls hang is ended by a watchdog that prints where it was.

The draws depend only on SEED, the function's dotted name and the number of draws per function
(VEMORA_FUZZ_CALLS, which the sanitizer stage raises). Run with -vv to print every call (function and
draw index) to the terminal before it is made, to find the call behind a crash.
"""

import faulthandler
import math
import os
import sys
import zlib

import numpy as np
import pytest

import vemora
from signatures import BASES, axis_letters, parameters, registered

SEED = 20261214
CALLS = int(os.environ.get("VEMORA_FUZZ_CALLS", "120"))  # draws per function that takes arguments
WATCHDOG = 30.0  # s: one function's draws running this long are taken for a hang (sanitizer builds ~10x slower)

HOSTILE = [math.nan, math.inf, -math.inf, 0.0, -0.0, -1.0, 1e308, -1e308, 1e-308, 5e-324, -7.5e3]
# Sizes an axis letter takes: points X, ions Z, terms K, table nodes Y, profile points E. Kept small:
# a fuzzed count (the number of Voigt series terms among them) never asks for a large allocation.
SIZES = {"X": [0, 1, 2, 3], "Z": [0, 1, 2], "K": [0, 1, 2, 3, 4], "Y": [0, 1, 2, 3, 6], "E": [0, 1, 3]}
INTEGERS = [0, 1, 2, 7, -1, 2**70, 2.5, True]  # 2**70 overflows the native int, 2.5 is no integer


class Draw:
    """Arguments of one call, from one random stream."""

    def __init__(self, rng):
        self.rng = rng
        self.sizes = {axis: int(rng.choice(s)) for axis, s in SIZES.items()}
        self.hostile = float(rng.choice([0.0, 0.0, 0.1, 0.5]))  # share of hostile numbers
        self.odd = float(rng.choice([0.0, 0.0, 0.05, 0.2]))  # chance of an awkward form at each level

    def chance(self, p):
        return self.rng.random() < p

    def size(self, letter):
        n = self.sizes.get(letter, int(self.rng.integers(0, 4)))
        return n + int(self.rng.choice([-1, 1])) if n and self.chance(self.odd / 2) else n

    def numbers(self, n, ascending):
        v = np.exp(self.rng.uniform(-3.0, 12.0, n))
        if ascending:
            v.sort()
        hostile = self.rng.random(n) < self.hostile
        v[hostile] = self.rng.choice(HOSTILE, int(hostile.sum()))
        return v

    def real(self):
        if self.chance(self.odd):
            return self.wrong()
        r = self.rng.random()
        if r < self.hostile:
            return float(self.rng.choice(HOSTILE))
        return int(self.rng.integers(0, 5)) if r > 0.95 else float(np.exp(self.rng.uniform(-3.0, 12.0)))

    def integer(self):
        return self.wrong() if self.chance(self.odd) else INTEGERS[int(self.rng.integers(0, len(INTEGERS)))]

    def wrong(self):
        return [None, "text", object(), {"a": 1}, b"\x00" * 8, np.array([1.0, 2.0]), 3 + 1j][int(self.rng.integers(0, 7))]

    def array(self, shape, ascending_rows):
        a = np.empty(shape)
        for index in np.ndindex(*shape[:-1]) if len(shape) > 1 else [()]:
            a[index] = self.numbers(shape[-1], ascending_rows and index in [(), (0,)])
        return self.laid_out(a) if self.chance(self.odd * 2) else a

    def laid_out(self, a):
        """The same values in another memory layout, dtype or container; or a different shape."""
        with np.errstate(over="ignore", invalid="ignore"):  # hostile values cast to narrower types
            return self.relaid(a, int(self.rng.integers(0, 11)))

    @staticmethod
    def relaid(a, form):
        if form == 0:  # every other element of a larger array
            b = np.empty(a.shape[:-1] + (2 * a.shape[-1],))
            b[..., ::2] = a
            return b[..., ::2]
        if form == 1 and a.size:  # one byte past an 8-byte boundary
            m = np.frombuffer(bytearray(a.nbytes + 1), np.uint8, a.nbytes, 1).view(float).reshape(a.shape)
            m[...] = a
            return m
        if form == 2:
            return a.astype(">f8")
        if form == 3:
            return np.asfortranarray(a)
        if form == 4:
            return a.astype(np.float32)
        if form == 5:
            return np.nan_to_num(a, posinf=1e9, neginf=-1e9).astype(np.int64)
        if form == 6:
            return a.tolist()
        if form == 7:
            return a.T
        if form == 8:
            return a[..., None]
        if form == 9:
            return a.astype(object)
        return a.astype(str)

    def base(self, kind, letters):
        if kind == "real":
            return self.real()
        if kind == "integer":
            return self.integer()
        if self.chance(self.odd):
            return self.wrong()
        if kind == "vector":
            return self.array((self.size(letters[:1] or "?"),), True)
        if kind == "matrix":
            k = self.size(letters[:1] or "?")
            return self.array((k, self.size(letters[:1] or "?") if self.chance(self.odd) else k), False)
        return self.array((2, self.size("Y")), True)  # a table: abscissae ascending in row 0

    def value(self, depth, kind, letters):
        if depth == 0:
            return self.base(kind, letters)
        if self.chance(self.odd):
            return self.wrong()
        n = self.size(letters[:1] or "?")
        items = [self.value(depth - 1, kind, letters[1:]) for _ in range(n)]
        if items and self.chance(self.odd):  # an element whose conversion empties or extends the list
            items.insert(int(self.rng.integers(0, len(items))), Changing(items, self.chance(0.5), items[-1]))
        form = self.rng.random()
        if form < self.odd:
            return tuple(items)
        if form < 2 * self.odd:
            return iter(items)
        return items


class Changing:
    """A list element whose conversion (its __array__) clears or extends the list holding it."""

    def __init__(self, items, clear, like):
        self.items, self.clear, self.like = items, clear, like

    def __array__(self, dtype=None, copy=None):
        if self.clear:
            self.items.clear()
        else:
            self.items.extend([None] * 3)
        return np.asarray(self.like, dtype=float)


FUNCTIONS = registered()


def watched(*stream):
    """(dotted name, function, parameters, random stream) of every registered function in turn, each
    function's draws under the watchdog; the stream depends only on SEED, the name and `stream`."""
    try:
        for dotted, function in FUNCTIONS:
            faulthandler.dump_traceback_later(WATCHDOG, exit=True, file=sys.__stderr__)
            rng = np.random.default_rng([SEED, zlib.crc32(dotted.encode()), *stream])
            yield dotted, function, parameters(function), rng
    finally:
        faulthandler.cancel_dump_traceback_later()


def test_every_function_returns_or_raises_type_or_value_errors(pytestconfig):
    trace = pytestconfig.get_verbosity() >= 2
    faults = []
    for dotted, function, params, rng in watched():
        for call in range(CALLS if params else 1):
            draw = Draw(rng)
            args = [draw.value(depth, kind, axis_letters(name, depth, kind)) for name, depth, kind in params]
            if trace:
                print(f"fuzz: {dotted} draw {call}", file=sys.__stderr__, flush=True)
            try:
                function(*args)
            except (TypeError, ValueError):
                pass
            except Exception as e:  # noqa: BLE001 - any other exception is a fault to report
                faults.append(f"{dotted} draw {call}: {type(e).__name__}: {str(e)[:200]}")
    assert not faults, "\n".join(faults[:20])


def test_signatures_cover_every_argument():
    # Every parameter of every registered function has a generator, and argument-free functions
    # (constants, built-in tables) are called too.
    kinds = {kind for _, f in FUNCTIONS for _, _, kind in parameters(f)}
    assert kinds == set(BASES.values())
    assert len(FUNCTIONS) == len({d for d, _ in FUNCTIONS})


# The same pass over the classes of calls that used to give wrong answers as success or take seconds to
# refuse: calls of the wrong shape, arguments one entry short of the others, tables given transposed, and
# balance steps too long to represent. Draws per function and class: a tenth of the main pass.
CLASS_CALLS = max(CALLS // 10, 12)
LARGEST = sys.float_info.max


def agreeing(rng, params):
    """Arguments of one call whose shapes agree (every index letter one size), from a draw without awkward
    forms: the call the physics expects, on possibly hostile values."""
    draw = Draw(rng)
    draw.odd = 0.0
    return draw, [draw.value(depth, kind, axis_letters(name, depth, kind)) for name, depth, kind in params]


def short(value, kind, depth):
    """The argument one entry short at its outermost level (a table one pair short), or None if it is empty."""
    if depth == 0 and kind == "table":
        return value[:, :-1] if value.shape[1] else None
    if depth == 0 and kind not in ("vector", "matrix"):
        return None
    return value[:-1] if len(value) else None


def transposed(value, depth):
    """The argument with its first table (following first entries) stored as columns, or None."""
    if depth == 0:
        return value.T.copy() if value.shape[1] != 2 else None
    if not value:
        return None
    first = transposed(value[0], depth - 1)
    return None if first is None else [first] + list(value[1:])


def wrong_shape(rng, params, args):
    """A call of the wrong shape and the words its TypeError must hold: an argument missing, one too many, an
    unknown keyword, or a value given by position and by keyword."""
    names = [name for name, _, _ in params]
    form = int(rng.integers(0, 4 if names else 2))
    if form == 0:
        return args + [1.0], {}, "given where it takes"
    if form == 1:
        return args, {"not_a_parameter": 1.0}, "unexpected keyword argument 'not_a_parameter'"
    if form == 2:  # none given: the first parameter never has a default
        return [], {}, f"missing argument{'s' if len(names) > 1 and names[1] != 'Y' else ''} {names[0]}"
    return args, {names[0]: args[0]}, f"argument {names[0]} given twice"


def check_step(dotted, params, args, rng):
    """A balance step or transition operator at a step and rates that overflow their product: finite and
    non-negative, totals kept, or (for an infinite step) a ValueError."""
    balance = vemora.population.balance_equation
    names = [name for name, _, _ in params]
    Delta_t = float(rng.choice([math.inf, LARGEST, 1e308, 1e300, 1e30]))
    top = float(rng.choice([1.0, 1e100, 1e300, 1e306]))  # the largest rate, up to near the largest double
    args = dict(zip(names, args), Delta_t=Delta_t)
    for n in names:
        if n.startswith("R_"):
            args[n] = bounded(args[n], top)
        elif n.startswith("n_"):
            args[n] = bounded(args[n], 1.0)  # populations: finite, non-negative
    if dotted.endswith(".P_KK"):
        S = bounded(args["Q_KK"], top) / max(1, len(args["Q_KK"]))  # rates whose sums stay finite
        np.fill_diagonal(S, 0.0)  # as the rate functions leave it: Q_KK's diagonal is then exact to rounding
        args["Q_KK"] = balance.Q_KK(S)
    try:
        result = getattr(balance, dotted.rsplit(".", 1)[1])(**args)
    except ValueError:
        return math.isinf(Delta_t) or None  # an infinite step, or shapes the step refuses (an ion without terms)
    if dotted.endswith(".P_KK"):
        return bool(np.all(np.isfinite(result)) and np.all(result >= 0)
                    and (not result.size or np.allclose(result.sum(axis=0), 1.0, rtol=1e-10, atol=0)))
    before = np.concatenate([np.ravel(r) for r in flatten(args["n_ZK" if "n_ZK" in args else "n_t_XZK"])] or [[]])
    after = np.concatenate([np.ravel(r) for r in flatten(result)] or [[]])
    return bool(np.all(np.isfinite(after)) and np.all(after >= 0)
                and math.isclose(after.sum(), before.sum(), rel_tol=1e-10, abs_tol=1e-300))


def bounded(value, top):
    """The drawn numbers made finite and non-negative, the largest possible draw mapped to top."""
    if isinstance(value, np.ndarray):
        most = math.exp(12.0)  # the largest number a draw makes, hostile ones aside
        return np.minimum(np.abs(np.nan_to_num(value, nan=0.0, posinf=0.0, neginf=0.0)), most) * (top / most)
    return [bounded(v, top) for v in value]


def flatten(value):
    if isinstance(value, np.ndarray):
        return [value]
    return [a for v in value for a in flatten(v)]


STEPS = ["vemora.population.balance_equation.n_t_plus_Delta_t_ZK",
         "vemora.population.balance_equation.n_t_plus_Delta_t_XZK", "vemora.population.balance_equation.P_KK"]


def test_every_function_on_the_boundary_classes(pytestconfig):
    trace = pytestconfig.get_verbosity() >= 2
    faults = []
    for dotted, function, params, rng in watched(1):
        for call in range(CLASS_CALLS):
            if trace:
                print(f"fuzz classes: {dotted} draw {call}", file=sys.__stderr__, flush=True)
            _, args = agreeing(rng, params)
            # A call of the wrong shape: always a short TypeError naming what was wrong.
            a, kw, what = wrong_shape(rng, params, args)
            try:
                function(*a, **kw)
                faults.append(f"{dotted} draw {call}: a call of the wrong shape returned")
            except TypeError as e:
                if what not in str(e) or len(str(e)) > 1024:
                    faults.append(f"{dotted} draw {call}: {str(e)[:200]}")
            except Exception as e:  # noqa: BLE001
                faults.append(f"{dotted} draw {call}: wrong shape: {type(e).__name__}: {str(e)[:200]}")
            # One argument one entry short: a result or a TypeError or ValueError, never a read past the
            # end (which the sanitizer build reports).
            arrays = [i for i, (_, depth, kind) in enumerate(params) if depth or kind in ("vector", "matrix", "table")]
            if arrays:
                i = int(rng.choice(arrays))
                cut = short(args[i], params[i][2], params[i][1])
                if cut is not None:
                    try:
                        function(*args[:i], cut, *args[i + 1:])
                    except (TypeError, ValueError):
                        pass
                    except Exception as e:  # noqa: BLE001
                        faults.append(f"{dotted} draw {call}: {params[i][0]} short: {type(e).__name__}: {e}")
            # A table stored as columns: refused with a TypeError, never read with its axes exchanged.
            tables = [i for i, (_, _, kind) in enumerate(params) if kind == "table"]
            if tables:
                i = int(rng.choice(tables))
                turned = transposed(args[i], params[i][1])
                if turned is not None:
                    try:
                        function(*args[:i], turned, *args[i + 1:])
                        faults.append(f"{dotted} draw {call}: {params[i][0]} transposed was read")
                    except TypeError:
                        pass
                    except Exception as e:  # noqa: BLE001
                        faults.append(f"{dotted} draw {call}: {params[i][0]} transposed: {type(e).__name__}")
            # Steps and rates whose product overflows: finite, non-negative, totals kept.
            if dotted in STEPS:
                if check_step(dotted, params, args, rng) is False:
                    faults.append(f"{dotted} draw {call}: a long step lost finiteness, sign or total")
    assert not faults, "\n".join(faults[:20])
