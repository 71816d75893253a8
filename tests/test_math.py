"""vemora.math: interpolation, trapezoidal rule, densities, Voigt function and profile."""

import math

import numpy as np
import pytest
import scipy.constants
import scipy.special
import scipy.stats

import vemora

M = vemora.math
rng = np.random.default_rng(20261214)

F_DOC = "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x: x point to interpolate.\n:return: Interpolated y.\n"
F_X_DOC = "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x_X: x points to interpolate.\n:return: Interpolated y.\n"
DOCS = [
    *[pytest.param(f"{kind}.f", F_DOC, id=f"{kind}.f") for kind in ("interp1d_linear", "interp1d_log10x", "interp1d_log10y", "interp1d_log10xy")],
    *[pytest.param(f"{kind}.f_X", F_X_DOC, id=f"{kind}.f_X") for kind in ("interp1d_linear", "interp1d_log10x", "interp1d_log10y", "interp1d_log10xy")],
    ("interp1d_nearest.f", F_DOC.replace("Linear", "Nearest-neighbor")),
    ("interp1d_nearest.f_X", F_X_DOC.replace("Linear", "Nearest-neighbor")),
    ("trapezoid.F_dx", "Trapezoidal integration.\n\n:param y_X: Input array.\n:param dx: Spacing between sample points.\n:return: Definite integral.\n"),
    ("trapezoid.F", "Trapezoidal integration.\n\n:param y_X: Input array.\n:param x_X: Sample points corresponding to y values.\n:return: Definite integral.\n"),
    ("cauchy_lorentz_distribution.P_X", "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param gamma: Scale parameter.\n:return: Distribution.\n"),
    ("maxwell_boltzmann_distribution.P_v_X", "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n:param T_X: Temperatures.\n:param m: Mass.\n:return: Distribution.\n"),
    ("normal_distribution.P_X", "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param sigma: Standard deviation.\n:return: Distribution.\n"),
    ("voigt_function_tasitsiomi.H_X", "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n:return: Distribution.\n"),
    ("voigt_function.H_X", "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n:param Y: Number of integration points.\n:return: Distribution.\n"),
    ("voigt_profile.V_E", "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n:return: Distribution.\n"),
]


def function(path):
    submodule, name = path.split(".")
    return getattr(getattr(M, submodule), name)


@pytest.mark.parametrize("path, doc", DOCS)
def test_docstring(path, doc):
    # name(signature) -> result, a blank line, the docstring, a final line break
    head, blank, rest = function(path).__doc__.split("\n", 2)
    assert head.startswith(path.split(".")[1] + "(") and blank == "" and rest == doc + "\n"


def test_submodules_carry_no_docstring():
    for name in ("interp1d_nearest", "trapezoid", "cauchy_lorentz_distribution", "voigt_function", "voigt_profile"):
        assert getattr(M, name).__doc__ is None


# ---------------------------------------------------------------------------------------------
# Interpolation: the four line forms share one table; (module, x transform, y transform, outside)
KINDS = [
    pytest.param(M.interp1d_linear, False, False, 0.0, id="linear"),
    pytest.param(M.interp1d_log10x, True, False, 0.0, id="log10x"),
    pytest.param(M.interp1d_log10y, False, True, 1.0, id="log10y"),
    pytest.param(M.interp1d_log10xy, True, True, 1.0, id="log10xy"),
]
ALL_FORMS = [*KINDS, pytest.param(M.interp1d_nearest, False, False, None, id="nearest")]


def interp_oracle(x_Y, y_Y, x_X, logx, logy, outside):
    """numpy.interp in the transformed space, with the outside value in that space."""
    X, X_Y = (np.log10(x_X), np.log10(x_Y)) if logx else (x_X, x_Y)
    Y_Y = np.log10(y_Y) if logy else y_Y
    Y = np.interp(X, X_Y, Y_Y, left=0.0, right=0.0)
    return 10.0**Y if logy else Y


@pytest.fixture
def table():
    """An irregular positive table of 40 strictly ascending nodes."""
    x_Y = np.cumsum(rng.uniform(0.1, 2.0, 40)) + 0.5
    y_Y = rng.uniform(0.5, 5.0, 40)
    return x_Y, y_Y


class TestInterp1d:
    @pytest.mark.parametrize("mod, logx, logy, outside", ALL_FORMS)
    def test_values_shorter_than_nodes(self, mod, logx, logy, outside):
        # y_Y would be read past its end
        with pytest.raises(ValueError, match="y_Y has 2 values but x_Y has 3 nodes"):
            mod.f([1.0, 2.0, 3.0], [1.0, 2.0], 1.5)
        with pytest.raises(ValueError, match="y_Y has 2 values but x_Y has 3 nodes"):
            mod.f_X([1.0, 2.0, 3.0], [1.0, 2.0], [1.5])

    @pytest.mark.parametrize("mod, logx, logy, outside", ALL_FORMS)
    def test_not_a_table(self, mod, logx, logy, outside):
        with pytest.raises(TypeError):
            mod.f("abc", [1.0], 1.0)

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_against_numpy_interp(self, mod, logx, logy, outside, table):
        x_Y, y_Y = table
        x_X = rng.uniform(0.5 * x_Y[0], 1.1 * x_Y[-1], 2000)  # inside and on both sides of the table
        for points in (x_X, np.sort(x_X)):  # searched independently, and from the previous interval
            expected = interp_oracle(x_Y, y_Y, points, logx, logy, outside)
            np.testing.assert_allclose(mod.f_X(x_Y, y_Y, points), expected, rtol=1e-12, atol=0.0)

    @pytest.mark.parametrize("mod, logx, logy, outside", ALL_FORMS)
    @pytest.mark.parametrize("order", ["random", "sorted", "reversed"])
    def test_vector_form_equals_point_form(self, mod, logx, logy, outside, table, order):
        x_Y, y_Y = table
        x_X = np.concatenate([rng.uniform(0.5 * x_Y[0], 1.1 * x_Y[-1], 500), x_Y, [x_Y[0] * 0.999, x_Y[-1] * 1.001]])
        x_X = {"random": x_X, "sorted": np.sort(x_X), "reversed": np.sort(x_X)[::-1]}[order]
        f_X = mod.f_X(x_Y, y_Y, x_X)
        assert f_X.tobytes() == np.array([mod.f(x_Y, y_Y, x) for x in x_X]).tobytes()

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    @pytest.mark.parametrize(
        "x_Y, y_Y",
        [
            ([1.0, 2.0, 2.0, 4.0, 8.0], [1.0, 1.0, 3.0, 3.0, 0.5]),  # a step
            ([1.0, 2.0, 4.0, 8.0], [5.0, 0.0, 8.0, 2.0]),  # an exact zero (-inf in log tables)
            ([1.0, 2.0, 4.0, 4.0], [5.0, 6.0, 8.0, 2.0]),  # a repeated last node
            ([0.0, 2.0, 4.0, 8.0], [0.0, 1.0, 3.0, 2.0]),  # a node at x = 0 (X = -inf under log10 x)
        ],
    )
    def test_ascending_points_equal_point_form(self, mod, logx, logy, outside, x_Y, y_Y):
        # many ascending points per interval, node hits, points beyond both ends, and a NaN
        # among them (an ordering test passes over it)
        x_X = np.sort(np.concatenate([np.linspace(0.5, 9.0, 301), x_Y, np.nextafter(x_Y, 0), np.nextafter(x_Y, 10)]))
        x_X = np.insert(x_X, 150, np.nan)
        f_X = mod.f_X(x_Y, y_Y, x_X)
        assert f_X.tobytes() == np.array([mod.f(x_Y, y_Y, x) for x in x_X]).tobytes()

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_outside_and_ends(self, mod, logx, logy, outside, table):
        x_Y, y_Y = table
        assert mod.f(x_Y, y_Y, x_Y[0] * 0.99) == outside
        assert mod.f(x_Y, y_Y, x_Y[-1] * 1.01) == outside
        assert mod.f(x_Y, y_Y, x_Y[-1]) == y_Y[-1]  # exactly the last value
        assert mod.f(x_Y, y_Y, x_Y[0]) == pytest.approx(y_Y[0], rel=1e-14)  # on the first line
        # every inner node lies on the line that starts there
        np.testing.assert_allclose(mod.f_X(x_Y, y_Y, x_Y), y_Y, rtol=1e-14)

    def test_midpoint(self):
        assert M.interp1d_linear.f([1.0, 3.0, 7.0], [2.0, 4.0, 5.0], 5.0) == 4.5

    @pytest.mark.parametrize(
        "mod, x_Y, y_Y, x, expected",
        [
            pytest.param(M.interp1d_log10xy, [1.0, 10.0, 100.0], [1.0, 100.0, 10000.0], 10**0.5, 10.0, id="log10xy"),
            pytest.param(M.interp1d_log10x, [1.0, 100.0], [0.0, 2.0], 10.0, 1.0, id="log10x"),
            pytest.param(M.interp1d_log10y, [0.0, 2.0], [1.0, 100.0], 1.0, 10.0, id="log10y"),
        ],
    )
    def test_power_laws(self, mod, x_Y, y_Y, x, expected):
        assert mod.f(x_Y, y_Y, x) == pytest.approx(expected, rel=4e-16)

    def test_keywords_and_lists(self):
        assert M.interp1d_linear.f(x_Y=[0, 1], y_Y=[0, 2], x=0.5) == 1.0
        assert M.interp1d_linear.f_X(x_Y=[0, 1], y_Y=[0, 2], x_X=[0.25]).tolist() == [0.5]

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_one_node(self, mod, logx, logy, outside):
        assert mod.f([2.0], [3.0], 2.0) == 3.0
        assert mod.f_X([2.0], [3.0], [1.0, 2.0, 4.0]).tolist() == [outside, 3.0, outside]

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_descending_nodes_are_all_outside(self, mod, logx, logy, outside):
        assert mod.f_X([3.0, 2.0, 1.0], [1.0, 2.0, 3.0], [0.5, 1.0, 1.5, 2.0, 3.0, 4.0]).tolist() == [outside] * 6

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    @pytest.mark.parametrize(
        "x_Y, message",
        [
            pytest.param([1.0, 3.0, 2.0, 4.0], "x_Y[0] = 1 < x_Y[1] = 3 but x_Y[1] = 3 > x_Y[2] = 2", id="turns down"),
            pytest.param([4.0, 2.0, 3.0, 1.0], "x_Y[0] = 4 > x_Y[1] = 2 but x_Y[1] = 2 < x_Y[2] = 3", id="turns up"),
            pytest.param([1.0, 2.0, 2.0, 1.5], "x_Y[0] = 1 < x_Y[1] = 2 but x_Y[2] = 2 > x_Y[3] = 1.5", id="a step, then back"),
            pytest.param([1.0, np.nan, 3.0, 2.0], "x_Y[0] = 1 < x_Y[2] = 3 but x_Y[2] = 3 > x_Y[3] = 2", id="around a NaN"),
        ],
    )
    def test_nodes_out_of_order_raise(self, mod, logx, logy, outside, x_Y, message):
        # Nodes that turn back have no line between neighbours (before: the value of whatever interval
        # the search ended in); refused with or without points.
        y_Y = np.arange(1.0, len(x_Y) + 1.0)
        name = mod.__name__.rsplit(".", 1)[1]
        for form, points in (("f", 2.5), ("f_X", [2.5, 3.5]), ("f_X", [])):
            with pytest.raises(ValueError) as e:
                getattr(mod, form)(x_Y, y_Y, points)
            assert str(e.value) == f"vemora.math.{name}.{form}: x_Y neither ascends nor descends ({message})"

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    @pytest.mark.parametrize(
        "x_Y, inside",
        [
            pytest.param([1.0, 2.0, 2.0, 4.0], True, id="ascending with a step"),
            pytest.param([2.0, 2.0, 2.0, 2.0], False, id="one node repeated"),  # no point lies on it
            pytest.param([4.0, 2.0, 2.0, 1.0], False, id="descending with a step"),
            pytest.param([4.0, 3.0, 2.0, 1.0], False, id="descending"),
        ],
    )
    def test_nodes_in_one_order_are_read(self, mod, logx, logy, outside, x_Y, inside):
        # Nodes that ascend (ties allowed) are interpolated; nodes that descend leave every point outside.
        y_Y = [1.0, 2.0, 3.0, 4.0]
        x_X = [0.5, 1.0, 2.5, 4.0, 5.0]
        f_X = mod.f_X(x_Y, y_Y, x_X)
        assert f_X.tobytes() == np.array([mod.f(x_Y, y_Y, x) for x in x_X]).tobytes()
        if inside:
            assert f_X[0] == outside and f_X[4] == outside and f_X[3] == 4.0 and np.isfinite(f_X).all()
        else:
            assert f_X.tolist() == [outside] * 5

    @pytest.mark.parametrize("mod, logx, logy, outside", ALL_FORMS)
    def test_awkward_shapes(self, mod, logx, logy, outside):
        # no points: an empty result, the table is not read
        assert mod.f_X([1.0, 2.0], [1.0, 2.0], np.empty(0)).shape == (0,)
        # a column vector of points is a Vector
        assert mod.f_X([1.0, 2.0], [1.0, 2.0], np.array([[1.0], [2.0]])).tolist() == [1.0, 2.0]
        # values beyond the nodes are never read
        assert mod.f([1.0, 2.0], [1.0, 2.0, np.nan], 2.0) == 2.0
        assert mod.f_X([1.0, 2.0], [1.0, 2.0, np.nan], [1.0, 2.0]).tolist() == [1.0, 2.0]

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_empty_table_is_outside(self, mod, logx, logy, outside):
        assert mod.f([], [], 1.0) == outside
        assert mod.f_X([], [], [1.0, 2.0]).tolist() == [outside, outside]

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_not_a_number(self, mod, logx, logy, outside):
        # a point or a one-node table that is not a number gives NaN, nothing is read past the table
        assert math.isnan(mod.f([2.0], [3.0], np.nan))
        assert math.isnan(mod.f([np.nan], [3.0], 2.0))
        assert math.isnan(mod.f([1.0, np.nan], [3.0, 4.0], 2.0))
        assert np.isnan(mod.f_X([1.0, 2.0], [3.0, 4.0], [np.nan, 1.5])[0])

    @pytest.mark.parametrize("mod, logx, logy, outside", KINDS)
    def test_step_in_table(self, mod, logx, logy, outside):
        # a repeated node: the step takes the later value, and nothing becomes NaN or inf
        x_Y, y_Y = [1.0, 2.0, 2.0, 4.0], [1.0, 1.0, 3.0, 3.0]
        x_X = [1.0, 1.5, 2.0, 3.0, 4.0]
        f_X = mod.f_X(x_Y, y_Y, x_X)
        assert np.all(np.isfinite(f_X))
        np.testing.assert_allclose(f_X, [1.0, 1.0, 3.0, 3.0, 3.0], rtol=1e-15)
        assert f_X.tobytes() == np.array([mod.f(x_Y, y_Y, x) for x in x_X]).tobytes()
        # a repeated last node
        assert mod.f([1.0, 2.0, 2.0], [1.0, 1.0, 5.0], 2.0) == 5.0

    @pytest.mark.parametrize("mod", [M.interp1d_log10y, M.interp1d_log10xy])
    def test_zero_value_in_log_table(self, mod):
        # log10(0) = -inf: a node hit next to it keeps its value, points touching it give 0
        x_Y, y_Y = [1.0, 2.0, 4.0], [5.0, 0.0, 8.0]
        assert mod.f(x_Y, y_Y, 1.0) == pytest.approx(5.0, rel=1e-15)
        assert mod.f(x_Y, y_Y, 2.0) == 0.0
        assert mod.f(x_Y, y_Y, 1.5) == 0.0
        assert mod.f(x_Y, y_Y, 4.0) == 8.0


    @pytest.mark.parametrize("mod", [M.interp1d_log10x, M.interp1d_log10xy])
    def test_node_at_zero_is_drawn_linearly(self, mod):
        # log10 0 = -inf: the interval from x = 0 is the straight line in x and y, the next ones stay in
        # the form's own space
        x_Y, y_Y = np.array([0.0, 10.0]), np.array([1.0, 2.0])
        assert mod.f(x_Y, y_Y, 5.0) == 1.5
        assert mod.f(x_Y, y_Y, 0.0) == 1.0
        assert mod.f(x_Y, y_Y, 10.0) == 2.0
        x_Y, y_Y = np.array([0.0, 0.0, 2.0, 20.0]), np.array([7.0, 0.0, 4.0, 40.0])  # a zero value at x = 0
        x_X = np.array([0.0, 0.5, 1.0, 1.999, 2.0, 2.0 * 10**0.5, 20.0])
        logy = mod is M.interp1d_log10xy
        inner = 4.0 * 10**0.5 if logy else 4.0 + 36.0 * 0.5
        expected = [0.0, 1.0, 2.0, 3.998, 4.0, inner, 40.0]
        f_X = mod.f_X(x_Y, y_Y, x_X)
        np.testing.assert_allclose(f_X, expected, rtol=1e-14, atol=0.0)
        assert f_X.tobytes() == np.array([mod.f(x_Y, y_Y, x) for x in x_X]).tobytes()


class TestInterp1dArguments:
    # The vector forms read float64 arrays in place and convert anything else: every form of the same
    # numbers gives the same bits, and nothing the caller passed is changed.
    x_Y = np.array([1.0, 2.0, 4.0, 8.0])
    y_Y = np.array([1.0, 3.0, 2.0, 5.0])
    x = np.array([0.5, 1.0, 1.5, 3.0, 5.0, 8.0, 9.0])

    @pytest.mark.parametrize("kind", ["interp1d_linear", "interp1d_log10x", "interp1d_log10y", "interp1d_log10xy"])
    @pytest.mark.parametrize(
        "points",
        [
            pytest.param(lambda x: x.tolist(), id="list"),
            pytest.param(lambda x: np.repeat(x, 2)[::2], id="strided view"),
            pytest.param(lambda x: x[:, None].copy(), id="one column"),
            pytest.param(lambda x: np.asfortranarray(x[:, None]), id="one column, Fortran order"),
            pytest.param(lambda x: x.astype(np.float32).astype(np.float64)[::-1][::-1], id="reversed twice"),
            pytest.param(lambda x: np.array(x, dtype=">f8"), id="big-endian"),
        ],
    )
    def test_every_form_of_the_points(self, kind, points):
        f_X = getattr(vemora.math, kind).f_X
        expected = f_X(self.x_Y, self.y_Y, self.x)
        given = points(self.x)
        before = np.array(given, dtype=float).copy()
        assert np.array_equal(f_X(self.x_Y, self.y_Y, given), expected)
        assert np.array_equal(np.array(given, dtype=float), before)
        assert np.array_equal(f_X(self.x_Y.tolist(), np.repeat(self.y_Y, 2)[::2], self.x), expected)

    def test_integer_points_and_wrong_types(self):
        f_X = vemora.math.interp1d_linear.f_X
        assert np.array_equal(f_X(self.x_Y, self.y_Y, np.array([1, 2, 3])), f_X(self.x_Y, self.y_Y, [1.0, 2.0, 3.0]))
        with pytest.raises(TypeError, match="f_X"):
            f_X(self.x_Y, self.y_Y, "points")
        with pytest.raises(TypeError):
            f_X(self.x_Y, self.y_Y, np.ones((3, 2)))  # two columns are no vector


class TestInterp1dNearest:
    def test_empty_table(self):
        # no node, no value
        with pytest.raises(ValueError, match="x_Y has no nodes"):
            M.interp1d_nearest.f([], [], 1.0)
        with pytest.raises(ValueError, match="x_Y has no nodes"):
            M.interp1d_nearest.f_X([], [], [1.0])
        assert M.interp1d_nearest.f_X([], [], []).shape == (0,)

    @pytest.mark.parametrize(
        "x_Y",
        [
            pytest.param(np.sort(rng.uniform(-5.0, 5.0, 50)), id="ascending"),
            pytest.param(rng.uniform(-5.0, 5.0, 50), id="unordered"),
            pytest.param(np.arange(10.0)[::-1], id="descending"),
            pytest.param(np.repeat(np.arange(6.0), 3), id="repeated"),
            pytest.param(np.array([0.0, 1.0, 2.0e20]), id="wide"),
            pytest.param(np.array([-np.inf, 0.0, 1.0, np.inf]), id="infinite"),
        ],
    )
    def test_against_argmin(self, x_Y):
        # numpy.argmin takes the first of equal distances, as the nearest node must
        y_Y = rng.uniform(0.0, 1.0, x_Y.size)
        x_X = np.concatenate([rng.uniform(-7.0, 7.0, 300), np.arange(-7.0, 7.5, 0.5), [1.0e20, -1.0e30, np.inf, -np.inf]])
        with np.errstate(invalid="ignore"):
            d = np.abs(x_Y[None, :] - x_X[:, None])
        x_X = x_X[~np.isnan(d).any(axis=1)]  # an infinite point at an infinite node has no distance
        c = np.argmin(d[~np.isnan(d).any(axis=1)], axis=1)
        f_X = M.interp1d_nearest.f_X(x_Y, y_Y, x_X)
        assert f_X.tobytes() == y_Y[c].tobytes()
        assert f_X.tobytes() == np.array([M.interp1d_nearest.f(x_Y, y_Y, x) for x in x_X]).tobytes()

    def test_midpoint_takes_lower_node(self):
        assert M.interp1d_nearest.f_X([1.0, 2.0, 3.0], [10.0, 20.0, 30.0], [1.5, 2.5, 0.0, 9.0]).tolist() == [10.0, 20.0, 10.0, 30.0]

    def test_one_node(self):
        assert M.interp1d_nearest.f_X([2.0], [7.0], [-1.0, 2.0, 5.0]).tolist() == [7.0, 7.0, 7.0]


# ---------------------------------------------------------------------------------------------
class TestTrapezoid:
    def test_abscissae_shorter_than_samples(self):
        with pytest.raises(ValueError, match="x_X has 2 points but y_X has 3 samples"):
            M.trapezoid.F([1.0, 2.0, 3.0], [0.0, 1.0])

    @pytest.mark.parametrize("n", [0, 1, 2, 3, 1000])
    def test_against_numpy(self, n):
        y_X = rng.normal(size=n)
        x_X = np.cumsum(rng.uniform(0.0, 1.0, n))
        assert M.trapezoid.F(y_X, x_X) == pytest.approx(np.trapezoid(y_X, x_X), rel=1e-12, abs=1e-14)
        assert M.trapezoid.F_dx(y_X, 0.3) == pytest.approx(np.trapezoid(y_X, dx=0.3), rel=1e-12, abs=1e-14)

    def test_few_samples(self):
        assert M.trapezoid.F([], []) == 0.0 and M.trapezoid.F_dx([], 2.0) == 0.0
        assert M.trapezoid.F([5.0], []) == 0.0 and M.trapezoid.F_dx([5.0], 2.0) == 0.0
        assert M.trapezoid.F([1.0, 2.0], [0.5, 3.0]) == (1.0 + 2.0) * 0.5 * (3.0 - 0.5)
        assert M.trapezoid.F_dx([1.0, 2.0], 0.1) == (1.0 + 2.0) * 0.5 * 0.1

    def test_closed_form(self):
        # the rule is exact for straight lines: integral of 2x + 1 over [0, 3] is 12
        x_X = np.array([0.0, 0.5, 1.25, 3.0])
        assert M.trapezoid.F(2.0 * x_X + 1.0, x_X) == 12.0

    def test_longer_abscissae_ignored(self):
        y_X, x_X = rng.normal(size=20), np.cumsum(rng.uniform(0.1, 1.0, 30))
        assert M.trapezoid.F(y_X, x_X) == M.trapezoid.F(y_X, x_X[:20])

    def test_descending_abscissae(self):
        y_X, x_X = rng.normal(size=50), np.cumsum(rng.uniform(0.1, 1.0, 50))
        assert M.trapezoid.F(y_X[::-1], x_X[::-1]) == pytest.approx(-M.trapezoid.F(y_X, x_X), rel=1e-13)


# ---------------------------------------------------------------------------------------------
class TestCauchyLorentzDistribution:
    def test_against_scipy(self):
        x_X = rng.uniform(-20.0, 20.0, 200)
        np.testing.assert_allclose(M.cauchy_lorentz_distribution.P_X(x_X, 1.5, 0.7), scipy.stats.cauchy.pdf(x_X, loc=1.5, scale=0.7), rtol=1e-14)

    def test_centre(self):
        gamma = 0.37
        assert M.cauchy_lorentz_distribution.P_X([2.0], 2.0, gamma)[0] == gamma / (gamma * gamma) * 0.3183098861837907

    def test_empty(self):
        assert M.cauchy_lorentz_distribution.P_X([], 0.0, 1.0).shape == (0,)


class TestNormalDistribution:
    def test_against_scipy(self):
        x_X = rng.uniform(-10.0, 10.0, 200)
        np.testing.assert_allclose(M.normal_distribution.P_X(x_X, -0.5, 2.5), scipy.stats.norm.pdf(x_X, loc=-0.5, scale=2.5), rtol=1e-13)

    def test_centre(self):
        assert M.normal_distribution.P_X([3.0], 3.0, 0.2)[0] == 1.0 / (0.2 * 2.506628274631001)

    def test_empty(self):
        assert M.normal_distribution.P_X([], 0.0, 1.0).shape == (0,)


class TestMaxwellBoltzmannDistribution:
    k_B = scipy.constants.k / scipy.constants.e  # eV/K

    @pytest.mark.parametrize(
        "v_X, T_X, match",
        [
            pytest.param([1.0], [100.0, 200.0], "v_X has 1 velocities but T_X has 2 temperatures", id="short v_X"),
            # a speed without its temperature would be dropped from the result
            pytest.param([1.0, 2.0, 3.0], [100.0, 200.0], "v_X has 3 velocities but T_X has 2 temperatures", id="long v_X"),
            pytest.param([1.0, 2.0], [100.0, 0.0], r"T_X\[1\] is 0 K but must be positive", id="T = 0"),  # 0/0
            pytest.param([1.0, 2.0], [-300.0, 200.0], r"T_X\[0\] is -300 K but must be positive", id="T < 0"),
        ],
    )
    def test_bad_arguments_raise(self, v_X, T_X, match):
        with pytest.raises(ValueError, match=match):
            M.maxwell_boltzmann_distribution.P_v_X(v_X, T_X, 1.0)

    def test_against_scipy(self):
        # scipy's speed density divided by the shell 4 pi v^2; m v^2 in eV
        T_X = rng.uniform(100.0, 1.0e4, 100)
        v_X = rng.uniform(0.01, 3.0, 100)
        m = 0.05
        scale = np.sqrt(self.k_B * T_X / m)
        expected = scipy.stats.maxwell.pdf(v_X, scale=scale) / (4.0 * np.pi * v_X**2)
        np.testing.assert_allclose(M.maxwell_boltzmann_distribution.P_v_X(v_X, T_X, m), expected, rtol=1e-9)

    def test_normalised(self):
        # the density of the velocity vector integrates to 1 over all of velocity space
        v = np.linspace(0.0, 15.0, 30001)  # ten thermal speeds sqrt(k_B T / m)
        P = M.maxwell_boltzmann_distribution.P_v_X(v, np.full(v.size, 5000.0), 0.2)
        assert np.trapezoid(4.0 * np.pi * v**2 * P, v) == pytest.approx(1.0, rel=1e-9)

    def test_zero_velocity(self):
        m, T = 3.0, 7000.0
        assert M.maxwell_boltzmann_distribution.P_v_X([0.0], [T], m)[0] == pow(m / (T * 0.0005414430173886833), 1.5)

    def test_awkward_shapes(self):
        assert M.maxwell_boltzmann_distribution.P_v_X([], [], 1.0).shape == (0,)


# ---------------------------------------------------------------------------------------------
def faddeeva_H(u, a):
    """H(u, a) = Re w(u + i a)."""
    return scipy.special.wofz(np.asarray(u) + 1j * a).real


class TestVoigtFunctionTasitsiomi:
    H_X = staticmethod(M.voigt_function_tasitsiomi.H_X)

    @pytest.mark.parametrize("a", [0.0, 1e-4, 0.01, 0.5, 3.0])
    def test_centre_is_one(self, a):
        assert self.H_X([0.0], a)[0] == 1.0

    def test_gaussian_core(self):
        # |u| <= sqrt(0.855): the Lorentzian correction vanishes whatever a is
        u = np.linspace(-0.92, 0.92, 101)
        for a in (1e-3, 0.3, 10.0):
            np.testing.assert_allclose(self.H_X(u, a), np.exp(-u * u), rtol=4e-16)

    def test_pinned(self):
        # vemora.math.voigt_function_tasitsiomi.H_X([2.0], 0.01)[0], also about 0.0205980 by the approximation's formula
        assert self.H_X([2.0], 0.01)[0] == 0.020598039787739938

    @pytest.mark.parametrize("a, rtol", [(1e-4, 0.013), (1e-3, 0.013), (1e-2, 0.021)])
    def test_against_faddeeva(self, a, rtol):
        # the approximation is good to about 1-2 % for small damping
        u = np.linspace(-10.0, 10.0, 2001)
        np.testing.assert_allclose(self.H_X(u, a), faddeeva_H(u, a), rtol=rtol)

    def test_empty(self):
        assert self.H_X([], 0.1).shape == (0,)


class TestVoigtFunction:
    H_X = staticmethod(M.voigt_function.H_X)

    def test_negative_node_count(self):
        with pytest.raises(ValueError, match="voigt_function.H_X: Y is -1 nodes but must be non-negative"):
            self.H_X([0.0, 1.0], 0.1, -1)
        with pytest.raises(TypeError):
            self.H_X([0.0, 1.0], 0.1, 2**31)  # not a 32-bit integer

    @pytest.mark.parametrize("a", [0.01, 0.1, 1.0])
    def test_against_faddeeva(self, a):
        # points spanning +-8 carry the whole Gaussian; the rule converges fast on fine nodes
        u = np.linspace(-8.0, 8.0, 161)
        np.testing.assert_allclose(self.H_X(u, a, 20001), faddeeva_H(u, a), rtol=1e-12)

    def test_default_node_count(self):
        u = np.linspace(-6.0, 6.0, 31)
        assert self.H_X(u, 0.05).tobytes() == self.H_X(u, 0.05, 1000).tobytes()
        assert self.H_X(u_X=u, a=0.05, Y=7).tobytes() == self.H_X(u, 0.05, 7).tobytes()

    def test_span_of_the_points(self):
        # a point alone spans nothing: 0; with far-away points it gets (part of) the integral
        assert self.H_X([0.3], 0.1).tolist() == [0.0]
        together = self.H_X([-8.0, 0.3, 8.0], 0.1, 4001)
        assert together[1] == pytest.approx(faddeeva_H(0.3, 0.1), rel=1e-9)
        # a narrower span leaves the Gaussian's tails out
        assert self.H_X([-1.0, 0.3, 1.0], 0.1, 4001)[1] < (1.0 - 1e-3) * together[1]

    @pytest.mark.parametrize(
        "u, Y",
        [
            pytest.param(np.linspace(-6.0, 6.0, 25), 1000, id="grid"),
            pytest.param(np.array([0.3]), 1000, id="one point"),  # spans nothing, yet the delta lies at u
            pytest.param(np.array([2.0, -1.0, 0.0]), 0, id="no nodes"),
            pytest.param(np.array([-30.0, 0.5]), 7, id="far wing"),
        ],
    )
    def test_no_damping_is_the_gaussian_core(self, u, Y):
        # a = 0: the Lorentzian is a delta at u, H(u, 0) = exp(-u^2) = Re w(u) (before, 0/0 at every node hit).
        H = self.H_X(u, 0.0, Y)
        assert H.tolist() == [math.exp(-(x * x)) for x in u]
        np.testing.assert_allclose(H, faddeeva_H(u, 0.0), rtol=1e-15, atol=1e-300)

    @pytest.mark.parametrize("Y", [0, 1])
    def test_fewer_than_two_nodes(self, Y):
        assert self.H_X([-1.0, 0.0, 2.0], 0.1, Y).tolist() == [0.0, 0.0, 0.0]

    def test_order_of_points(self):
        # the nodes depend on the span only, so a permutation permutes the values
        u = rng.uniform(-5.0, 5.0, 50)
        p = rng.permutation(50)
        assert self.H_X(u[p], 0.2, 301).tobytes() == self.H_X(u, 0.2, 301)[p].tobytes()

    def test_empty(self):
        assert self.H_X([], 0.1).shape == (0,)
        # a negative node count is refused without points as with them
        with pytest.raises(ValueError, match="voigt_function.H_X: Y is -5 nodes but must be non-negative"):
            self.H_X([], 0.1, -5)


class TestVoigtProfile:
    def test_division(self):
        H_E = rng.uniform(0.0, 1.0, 20)
        assert M.voigt_profile.V_E(H_E, 0.3).tobytes() == (H_E / (2.5066282746310002 * 0.3)).tobytes()

    @pytest.mark.parametrize("sigma, gamma", [(1.0, 0.1), (0.5, 0.5), (2.0, 0.01)])
    def test_against_scipy(self, sigma, gamma):
        # V(x; sigma, gamma) = H(x / (sqrt(2) sigma), gamma / (sqrt(2) sigma)) / (sqrt(2 pi) sigma)
        x = np.linspace(-10.0 * sigma, 10.0 * sigma, 201)
        s = math.sqrt(2.0) * sigma
        H_E = M.voigt_function.H_X(x / s, gamma / s, 20001)
        np.testing.assert_allclose(M.voigt_profile.V_E(H_E, sigma), scipy.special.voigt_profile(x, sigma, gamma), rtol=1e-11)

    def test_empty(self):
        assert M.voigt_profile.V_E([], 1.0).shape == (0,)
