"""vemora.optics: line widths, absorption coefficient, optical depth."""

import math

import numpy as np
import pytest
import scipy.constants as const

import vemora

O = vemora.optics
rng = np.random.default_rng(7)

DOCS = [
    ("absorption_coefficient.alpha_nu_E", "Absorption coefficients.\n\n:param n: Element number density in cm-3.\n:param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n"),
    ("absorption_coefficient.alpha_nu_XE", "Absorption coefficients.\n\n:param n_X: Element number densities in cm-3.\n:param g_j: Statistical weight of level j in 1.\n:param g_i: Statistical weight of level i in 1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: Spontaneous emission rate in s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in au-1.\n"),
    ("doppler_line_width.Delta_nu_D_X", "Doppler line widths.\n\n:param T_X: Temperatures in K.\n:param m_i: Mass in Da.\n:param nu_ij: Line center frequency in s-1.\n:return: Line width in s-1.\n"),
    ("natural_line_width.Delta_nu_L", "Natural (Lorentz) line width.\n\n:param A_ji: Spontaneous emission rate in s-1.\n:return: Line width in s-1.\n"),
    ("optical_depth.tau", "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n:param alpha_nu_X: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n"),
    ("optical_depth.tau_E", "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n:param alpha_nu_XE: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n"),
]


@pytest.mark.parametrize("path, doc", DOCS)
def test_docstring(path, doc):
    submodule, name = path.split(".")
    head, blank, rest = getattr(getattr(O, submodule), name).__doc__.split("\n", 2)
    assert head.startswith(name + "(") and blank == "" and rest == doc + "\n"


@pytest.mark.parametrize(
    "submodule, doc",
    [
        ("absorption_coefficient", "Absorption coefficient.\n"),
        ("doppler_line_width", "Doppler line width.\n"),
        ("natural_line_width", "Natural line width.\n"),
        ("optical_depth", "Optical depth.\n"),
    ],
)
def test_submodule_docstring(submodule, doc):
    assert getattr(O, submodule).__doc__ == doc


class TestNaturalLineWidth:
    def test_unit_width(self):
        assert O.natural_line_width.Delta_nu_L(6.283185307179586) == 1.0

    def test_closed_form(self):
        # Lorentz FWHM A / (2 pi), Ly-alpha: A = 6.265e8 s-1 -> about 1e8 s-1
        assert O.natural_line_width.Delta_nu_L(A_ji=6.265e8) == pytest.approx(6.265e8 / (2.0 * math.pi), rel=1e-15)
        assert O.natural_line_width.Delta_nu_L(3) == pytest.approx(3.0 / (2.0 * math.pi), rel=1e-15)


class TestDopplerLineWidth:
    @pytest.mark.parametrize("T_X, match", [([1e4, -1.0], r"T_X\[1\] is -1 K"), ([-1e-300], r"T_X\[0\] is -1e-300 K")])
    def test_negative_temperature_raises(self, T_X, match):
        # sqrt of a negative temperature: NaN before; a gas at 0 K keeps its zero width (below)
        with pytest.raises(ValueError, match="doppler_line_width.Delta_nu_D_X: " + match + " but must be non-negative"):
            O.doppler_line_width.Delta_nu_D_X(T_X, 1.0, 1.0e15)

    def test_closed_form(self):
        # nu sqrt(2 k_B T / (m c^2)), m in proton masses (the code's mass unit is 938.27 MeV)
        T_X = np.array([100.0, 1.0e4, 3.0e6])
        k_B = 8.617333262e-5  # eV/K, CODATA 2018
        m_c2 = 16.0 * const.physical_constants["proton mass energy equivalent in MeV"][0] * 1e6
        expected = 4.57e14 * np.sqrt(2.0 * k_B * T_X / m_c2)
        np.testing.assert_allclose(O.doppler_line_width.Delta_nu_D_X(T_X, 16.0, 4.57e14), expected, rtol=3e-6)

    def test_scaling(self):
        T_X = rng.uniform(100.0, 1.0e5, 20)
        D = O.doppler_line_width.Delta_nu_D_X(T_X, 1.0, 2.0e15)
        np.testing.assert_allclose(O.doppler_line_width.Delta_nu_D_X(4.0 * T_X, 1.0, 2.0e15), 2.0 * D, rtol=1e-15)
        np.testing.assert_allclose(O.doppler_line_width.Delta_nu_D_X(T_X, 4.0, 2.0e15), 0.5 * D, rtol=1e-15)
        assert O.doppler_line_width.Delta_nu_D_X(T_X, 1.0, 4.0e15).tobytes() == (2.0 * D).tobytes()

    def test_awkward_shapes(self):
        assert O.doppler_line_width.Delta_nu_D_X([0.0], 1.0, 1.0e15).tolist() == [0.0]
        assert O.doppler_line_width.Delta_nu_D_X([], 1.0, 1.0e15).shape == (0,)


LINE = dict(g_j=6.0, g_i=2.0, nu_ij=2.466e15, A_ji=6.265e8)  # H I Ly-alpha


class TestAbsorptionCoefficient:
    def test_closed_form(self):
        # n (g_j/g_i) A c^2 / (8 pi nu^2) H, in cm-1, then per au (1 au = 1.495978707e13 cm)
        H_E = rng.uniform(0.0, 1.0e-11, 30)
        c = const.c * 100.0  # cm/s
        au_cm = const.au * 100.0
        expected = 1.0e3 * 3.0 * 6.265e8 * c**2 / (8.0 * math.pi * 2.466e15**2) * H_E * au_cm
        # the code's centimetre in au has seven significant digits
        np.testing.assert_allclose(O.absorption_coefficient.alpha_nu_E(1.0e3, H_E=H_E, **LINE), expected, rtol=3e-8)

    @pytest.mark.parametrize("name, factor", [("n", 2.0), ("g_j", 2.0), ("A_ji", 2.0), ("nu_ij", 0.25)])
    def test_scaling(self, name, factor):
        # doubling n, g_j or A_ji doubles every coefficient; doubling nu_ij quarters them (exactly: powers of 2)
        H_E = rng.uniform(0.0, 1.0e-11, 30)
        args = dict(n=1.0e3, H_E=H_E, **LINE)
        base = O.absorption_coefficient.alpha_nu_E(**args)
        args[name] *= 2.0
        assert O.absorption_coefficient.alpha_nu_E(**args).tobytes() == (factor * base).tobytes()

    def test_grid_rows_equal_single_density(self):
        n_X = rng.uniform(1.0, 1.0e6, 7)
        H_E = rng.uniform(0.0, 1.0e-11, 11)
        alpha = O.absorption_coefficient.alpha_nu_XE(n_X, 6.0, 2.0, 2.466e15, 6.265e8, H_E)
        assert alpha.shape == (7, 11)
        for x, n in enumerate(n_X):
            assert alpha[x].tobytes() == O.absorption_coefficient.alpha_nu_E(n, 6.0, 2.0, 2.466e15, 6.265e8, H_E).tobytes()

    def test_awkward_shapes(self):
        assert O.absorption_coefficient.alpha_nu_E(1.0, 6.0, 2.0, 2.466e15, 6.265e8, []).shape == (0,)
        assert O.absorption_coefficient.alpha_nu_XE([], 6.0, 2.0, 2.466e15, 6.265e8, [1.0, 2.0, 3.0]).shape == (0, 3)
        assert O.absorption_coefficient.alpha_nu_XE([1.0, 2.0], 6.0, 2.0, 2.466e15, 6.265e8, []).shape == (2, 0)


class TestOpticalDepth:
    def test_coordinates_shorter_than_samples(self):
        with pytest.raises(ValueError, match="x_X has 2 coordinates but alpha_nu_X has 3 points"):
            O.optical_depth.tau([0.0, 1.0], [1.0, 2.0, 3.0])
        with pytest.raises(ValueError, match="x_X has 2 coordinates but alpha_nu_XE has 3 points"):
            O.optical_depth.tau_E([0.0, 1.0], np.ones((3, 4)))

    def test_against_numpy(self):
        x_X = np.cumsum(rng.uniform(0.0, 0.01, 300))
        alpha = rng.uniform(0.0, 50.0, 300)
        assert O.optical_depth.tau(x_X, alpha) == pytest.approx(np.trapezoid(alpha, x_X), rel=1e-12)

    def test_uniform_slab(self):
        # constant absorption alpha over a path L: tau = alpha L
        x_X = np.array([0.25, 0.5, 1.0, 1.75])
        assert O.optical_depth.tau(x_X, np.full(4, 8.0)) == 12.0

    def test_profile_entries_equal_columns(self):
        x_X = np.cumsum(rng.uniform(0.0, 0.01, 40))
        alpha = rng.uniform(0.0, 50.0, (40, 9))
        tau_E = O.optical_depth.tau_E(x_X, alpha)
        assert tau_E.tobytes() == np.array([O.optical_depth.tau(x_X, alpha[:, e]) for e in range(9)]).tobytes()

    def test_awkward_shapes(self):
        assert O.optical_depth.tau([], []) == 0.0
        assert O.optical_depth.tau([], [5.0]) == 0.0  # one sample: no interval, the coordinates are not read
        x_X = np.cumsum(rng.uniform(0.0, 0.01, 30))
        alpha = rng.uniform(0.0, 50.0, 20)
        assert O.optical_depth.tau(x_X, alpha) == O.optical_depth.tau(x_X[:20], alpha)  # extra coordinates ignored
        assert O.optical_depth.tau_E(x_X, np.empty((20, 0))).shape == (0,)
        assert O.optical_depth.tau_E([], np.empty((20, 0))).shape == (0,)  # no column, no coordinate read
        assert O.optical_depth.tau_E([0.5], np.ones((1, 3))).tolist() == [0.0, 0.0, 0.0]
        assert O.optical_depth.tau_E([], np.empty((0, 3))).tolist() == [0.0, 0.0, 0.0]
