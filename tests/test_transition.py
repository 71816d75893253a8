"""Transition rates: collisional excitation and de-excitation, spontaneous emission,
photoexcitation, photoionization, collisional ionization, recombination.

Oracles are closed forms written with scipy.constants, scipy.integrate.quad, detailed
balance and the point forms themselves (the `_X` forms must agree with them bit for bit).
"""

import numpy as np
import pytest
import scipy.constants as sc
from scipy.integrate import quad

import vemora
from thermal_road import M_E_EV, maxwellian_speeds, planck_irradiance

tr = vemora.transition

K_B = sc.k / sc.e  # eV/K
# The library's Boltzmann constant, 8.617333262e-5 eV/K, is k/e cut after ten digits (1.7e-11 low);
# identities that cancel exponentials to the last bits use it.
K_B_LIB = 8.617333262e-5
# Rate constant of electron-impact excitation, (2 pi)^(1/2) hbar^2 / (m_e^(3/2) k^(1/2)), in cm3 s-1 K^(1/2).
C_REGEMORTER = np.sqrt(2 * np.pi) * sc.hbar**2 / (sc.m_e**1.5 * sc.k**0.5) * 1e6
C_NM = sc.c * 1e9  # speed of light in nm s-1
CONST_RTOL = 5e-8  # the library's constants and scipy's CODATA 2018 values agree to ~1e-8

# Hydrogen n = 1, 2, 3: weights 2 n^2, energies in eV, absorption oscillator strengths (Wiese & Fuhr 2009).
G_H = np.array([2.0, 8.0, 18.0])
E_H = np.array([0.0, 10.19881, 12.08750])
F_H = np.array([[0.0, 0.4164, 0.07912], [0.0, 0.0, 0.6407], [0.0, 0.0, 0.0]])


def table(x, y):
    return np.array([np.asarray(x, float), np.asarray(y, float)])


def ups_tables(K, t):
    """K x K nested list holding the collision-strength table t for every pair."""
    return [[t for _ in range(K)] for _ in range(K)]


@pytest.fixture
def flat_spectrum():
    """F_lambda = 0.01 W m-2 nm-1 from 1 nm to 3000 nm."""
    lam = np.geomspace(1.0, 3000.0, 400)
    return table(lam, np.full(lam.size, 0.01))


def hydrogenic(nu0, sigma0, n, top=10.0):
    """sigma = sigma0 (nu0 / nu)^3 from nu0 to top * nu0, n columns."""
    nu = np.geomspace(nu0, top * nu0, n)
    return table(nu, sigma0 * (nu0 / nu) ** 3)


def same(a, b):
    """Nested lists of arrays equal bit for bit."""
    if isinstance(a, list):
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return np.array_equal(a, b)


# ---------------------------------------------------------------------------------------------
class TestCollisionalExcitation:
    UPS = table([1e3, 1e4, 1e5], [0.3, 0.6, 0.9])

    @pytest.mark.parametrize(
        "call, match",
        [
            (lambda: tr.collisional_excitation.R_KK(1e4, 1e10, G_H, E_H[:2], ups_tables(3, TestCollisionalExcitation.UPS)), "E_K"),
            (lambda: tr.collisional_excitation.R_KK(1e4, 1e10, G_H, E_H, ups_tables(3, TestCollisionalExcitation.UPS)[:1]), "f_vs_T_KK"),
            (lambda: tr.collisional_excitation.R_KK(1e4, 1e10, G_H, E_H, [[TestCollisionalExcitation.UPS] * 2] * 3), r"f_vs_T_KK\[0\]"),
            (lambda: tr.collisional_excitation.R_ZKK(1e4, 1e10, [G_H, G_H], [E_H, E_H], [ups_tables(3, TestCollisionalExcitation.UPS)]), "f_vs_T_ZKK"),
            (lambda: tr.collisional_excitation.R_XZKK(np.ones(3) * 1e4, np.ones(2), [G_H], [E_H], [ups_tables(3, TestCollisionalExcitation.UPS)]), "N_e_X"),
        ],
    )
    def test_short_arguments_raise(self, call, match):
        with pytest.raises(ValueError, match=match):
            call()

    def test_rate_against_closed_form(self):
        # q = 8.629e-6 Upsilon / (g_i sqrt(T)) exp(-dE / kT) cm3 s-1, times N_e.
        T, N_e, g_i, dE = 12000.0, 3e9, 2.0, 10.2
        U = 10 ** np.interp(np.log10(T), np.log10(self.UPS[0]), np.log10(self.UPS[1]))
        expected = N_e * C_REGEMORTER * U / (g_i * np.sqrt(T)) * np.exp(-dE / (K_B * T))
        assert tr.collisional_excitation.R_ij(T, N_e, g_i, dE, self.UPS) == pytest.approx(expected, rel=CONST_RTOL)

    @pytest.mark.parametrize(
        "T, U",
        [
            (500.0, 0.3),  # below the first temperature: first value
            (1e6, 0.9),  # above the last: last value
            (1e5, 0.9),  # at the last node: exactly the last value
            (np.sqrt(1e3 * 1e4), np.sqrt(0.3 * 0.6)),  # geometric midpoint: geometric mean
        ],
    )
    def test_collision_strength_interpolation(self, T, U):
        R = tr.collisional_excitation.R_ij(T, 1.0, 1.0, 0.0, self.UPS)
        assert R / (C_REGEMORTER * T**-0.5) == pytest.approx(U, rel=1e-7)

    def test_empty_table_counts_as_one(self):
        empty = np.zeros((2, 0))
        assert tr.collisional_excitation.R_ij(1e4, 1.0, 1.0, 0.0, empty) == pytest.approx(C_REGEMORTER / 100, rel=CONST_RTOL)

    def test_ion_of_empty_tables_counts_as_one(self):
        # No pair has a table, so no temperature grid has a node.
        empty = np.zeros((2, 0))
        R = tr.collisional_excitation.R_KK(1e4, 1e10, np.array([1.0, 3.0]), np.array([0.0, 2.0]), [[empty] * 2] * 2)
        assert R[0, 1] == tr.collisional_excitation.R_ij(1e4, 1e10, 1.0, 2.0, empty) > 0

    def test_linear_in_electron_density(self):
        R1 = tr.collisional_excitation.R_KK(8e3, 1e8, G_H, E_H, ups_tables(3, self.UPS))
        R2 = tr.collisional_excitation.R_KK(8e3, 3e8, G_H, E_H, ups_tables(3, self.UPS))
        np.testing.assert_allclose(R2, 3 * R1, rtol=1e-14)
        assert np.all(np.triu(R1, 1)[np.triu_indices(3, 1)] > 0) and not np.any(np.tril(R1))

    def test_grid_form_equals_point_form(self):
        T_X, N_e_X = np.geomspace(800.0, 2e5, 37), np.geomspace(1e6, 1e12, 37)
        ions_g, ions_E = [G_H, np.array([1.0, 3.0])], [E_H, np.array([0.0, 2.0])]
        f = [ups_tables(3, self.UPS), ups_tables(2, table([2e3, 5e4], [1.0, 2.0]))]
        R_X = tr.collisional_excitation.R_XZKK(T_X, N_e_X, ions_g, ions_E, f)
        assert same(R_X, [tr.collisional_excitation.R_ZKK(T, N_e, ions_g, ions_E, f) for T, N_e in zip(T_X, N_e_X)])

    # Tables on several temperature grids: ascending and descending, a repeated node, an exact
    # zero at a node, a single node, none, all zeros; temperatures below, on and between the
    # nodes and above them. The weight of term 2 is 0.
    MIXED = [
        table([1e3, 1e4, 1e5], [0.5, 2.0, 3.0]),
        table([1e5, 1e4, 1e3], [0.3, 0.6, 0.9]),
        table([1e3, 1e4, 1e4, 1e5], [1.0, 2.0, 4.0, 8.0]),
        table([1e3, 1e4, 1e5], [0.0, 1.0, 2.0]),
        table([2e3, 5e4], [1.0, 0.0]),
        table([1e4], [2.5]),
        np.zeros((2, 0)),
        table([1e3, 1e4, 1e5], [0.0, 0.0, 0.0]),
    ]
    MIXED_G = np.array([2.0, 1.0, 0.0, 3.0, 5.0, 4.0])
    MIXED_E = np.array([0.0, 0.5, 1.0, 2.0, 9.0, 300.0])
    MIXED_T = [500.0, 1e3, 2e3, 3e3, 1e4, 3e4, 5e4, 1e5, 2e5]

    def mixed_tables(self):
        K = len(self.MIXED_G)
        return [[self.MIXED[(3 * i + j) % len(self.MIXED)] for j in range(K)] for i in range(K)]

    def test_matrix_form_equals_pair_form_on_mixed_tables(self):
        f, g, E = self.mixed_tables(), self.MIXED_G, self.MIXED_E
        for T in self.MIXED_T:
            R = tr.collisional_excitation.R_KK(T, 1e10, g, E, f)
            for i, j in zip(*np.triu_indices(len(g), 1)):
                R_ij = 0.0 if g[j] == 0 else tr.collisional_excitation.R_ij(T, 1e10, g[i], E[j] - E[i], f[i][j])
                assert R[i, j] == R_ij

    def test_grid_form_equals_point_form_on_mixed_tables(self):
        f, g, E = self.mixed_tables(), self.MIXED_G, self.MIXED_E
        T_X = np.array(self.MIXED_T)
        N_e_X = np.geomspace(1e6, 1e12, T_X.size)
        R_X = tr.collisional_excitation.R_XZKK(T_X, N_e_X, [g, g[:3]], [E, E[:3]], [f, f])
        assert same(R_X, [tr.collisional_excitation.R_ZKK(T, N_e, [g, g[:3]], [E, E[:3]], [f, f]) for T, N_e in zip(T_X, N_e_X)])

    @pytest.mark.parametrize("K", [0, 1])
    def test_tiny_ions(self, K):
        R = tr.collisional_excitation.R_KK(1e4, 1e10, np.ones(K), np.zeros(K), [[np.zeros((2, 0))] * K] * K)
        assert R.shape == (K, K) and not R.any()
        assert tr.collisional_excitation.R_ZKK(1e4, 1e10, [], [], []) == []
        assert tr.collisional_excitation.R_XZKK(np.zeros(0), np.zeros(0), [], [], []) == []

    @pytest.mark.parametrize("T", [1e3, 3e3, 1e4, 5e4, 1e5, 2e5])
    def test_zero_collision_strengths_give_zero(self, T):
        # A table of zeros: no rate at node temperatures, between them or beyond them.
        zero = table([1e3, 1e4, 1e5], [0.0, 0.0, 0.0])
        assert tr.collisional_excitation.R_ij(T, 1e10, 2.0, 1.0, zero) == 0.0

    def test_zero_at_one_node_stays_finite(self):
        # Exact zero next to a positive value: log-log towards zero gives 0, never NaN.
        t = table([1e3, 1e4, 1e5], [0.0, 1.0, 2.0])
        R = [tr.collisional_excitation.R_ij(T, 1.0, 1.0, 0.0, t) for T in (1e3, 3e3, 1e4, 3e4)]
        assert np.all(np.isfinite(R)) and R[0] == 0.0 and R[1] == 0.0 and R[2] > 0

    def test_repeated_temperature_stays_finite(self):
        t = table([1e3, 1e4, 1e4, 1e5], [1.0, 2.0, 4.0, 8.0])
        R = np.array([tr.collisional_excitation.R_ij(T, 1.0, 1.0, 0.0, t) for T in (5e3, 1e4, 2e4)])
        assert np.all(np.isfinite(R)) and np.all(R > 0)

    def test_descending_table_reads_ascending(self):
        up = table([1e3, 1e4, 1e5], [0.3, 0.6, 0.9])
        down = up[:, ::-1].copy()
        for T in (500.0, 3e3, 1e4, 7e4, 1e6):
            assert tr.collisional_excitation.R_ij(T, 1.0, 2.0, 1.0, down) == tr.collisional_excitation.R_ij(T, 1.0, 2.0, 1.0, up)

    def test_zero_weight_term_has_no_transitions(self):
        # A term of weight 0 (Fe I has one): no rate into or out of it, no inf or NaN anywhere.
        g = np.array([2.0, 0.0, 18.0])
        R = tr.collisional_excitation.R_KK(1e4, 1e10, g, E_H, ups_tables(3, self.UPS))
        assert np.all(np.isfinite(R)) and R[0, 1] == 0 and R[1, 2] == 0 and R[0, 2] > 0
        assert tr.collisional_excitation.R_ij(1e4, 1e10, 0.0, 1.0, self.UPS) == 0.0


# ---------------------------------------------------------------------------------------------
class TestTableArguments:
    # Lists of bivariate tables convert element by element: float64 arrays of two rows directly, anything
    # else as any Matrix argument does. Every form of the same numbers gives the same bits.
    g, E = np.array([1.0, 3.0, 5.0]), np.array([0.0, 1.0, 2.5])
    t = np.array([[1e3, 1e4, 1e5], [0.5, 0.8, 1.1]])

    def rates(self, make):
        ups = [[make(self.t) if i < j else make(np.zeros((2, 0))) for j in range(3)] for i in range(3)]
        return tr.collisional_excitation.R_KK(8e3, 1e10, self.g, self.E, ups)

    @pytest.mark.parametrize(
        "make",
        [
            pytest.param(lambda t: t.tolist(), id="nested lists"),
            pytest.param(lambda t: np.asfortranarray(t), id="Fortran order"),
            pytest.param(lambda t: np.repeat(t, 2, axis=1)[:, ::2], id="strided view"),
            pytest.param(lambda t: t.astype(">f8"), id="big-endian"),
            pytest.param(lambda t: np.round(t).astype(np.int64) if t.size and (t == np.round(t)).all() else t,
                         id="integers where exact"),
        ],
    )
    def test_every_form_of_a_table(self, make):
        assert np.array_equal(self.rates(make), self.rates(lambda t: t))

    def test_tuples_and_generators(self):
        ups = [[self.t if i < j else np.zeros((2, 0)) for j in range(3)] for i in range(3)]
        expected = tr.collisional_excitation.R_KK(8e3, 1e10, self.g, self.E, ups)
        as_tuples = tuple(tuple(row) for row in ups)
        assert np.array_equal(tr.collisional_excitation.R_KK(8e3, 1e10, self.g, self.E, as_tuples), expected)
        generators = [(t for t in row) for row in ups]
        assert np.array_equal(tr.collisional_excitation.R_KK(8e3, 1e10, self.g, self.E, generators), expected)

    def test_a_table_of_three_rows_is_refused(self):
        ups = [[np.zeros((3, 2))] * 3] * 3
        with pytest.raises(TypeError, match="R_KK"):
            tr.collisional_excitation.R_KK(8e3, 1e10, self.g, self.E, ups)


class TestCollisionalDeexcitation:
    @pytest.mark.parametrize(
        "call, match",
        [
            (lambda: tr.collisional_deexcitation.R_KK(1e4, np.zeros((2, 3)), G_H, E_H), "R_KK"),
            (lambda: tr.collisional_deexcitation.R_KK(1e4, np.zeros((3, 3)), G_H, E_H[:1]), "E_K"),
            (lambda: tr.collisional_deexcitation.R_ZKK(1e4, [], [G_H], [E_H]), "R_ZKK"),
            (lambda: tr.collisional_deexcitation.R_XZKK(np.ones(2), [[np.zeros((3, 3))]], [G_H], [E_H]), "R_XZKK"),
            # An extra ion in the rates or energies would be left out of the result.
            (lambda: tr.collisional_deexcitation.R_ZKK(1e4, [np.zeros((3, 3))] * 2, [G_H], [E_H]),
             "R_ZKK has 2 ions but g_ZK has 1 ions"),
            (lambda: tr.collisional_deexcitation.R_ZKK(1e4, [np.zeros((3, 3))], [G_H], [E_H, E_H]),
             "E_ZK has 2 ions but g_ZK has 1 ions"),
            (lambda: tr.collisional_deexcitation.R_XZKK(np.ones(1), [[np.zeros((3, 3))] * 2], [G_H], [E_H]),
             r"R_XZKK\[0\] has 2 ions but g_ZK has 1 ions"),
        ],
    )
    def test_short_arguments_raise(self, call, match):
        with pytest.raises(ValueError, match=match):
            call()

    def excitation(self, T):
        ups = ups_tables(3, table([1e3, 1e5], [0.5, 2.0]))
        return tr.collisional_excitation.R_KK(T, 1e10, G_H, E_H, ups)

    @pytest.mark.parametrize("T", [3e3, 1e4, 1e5])
    def test_detailed_balance(self, T):
        up = self.excitation(T)
        down = tr.collisional_deexcitation.R_KK(T, up, G_H, E_H)
        assert not np.triu(down).any()
        for l, u in zip(*np.triu_indices(3, 1)):
            lhs = down[u, l] * G_H[u] * np.exp(-(E_H[u] - E_H[l]) / (K_B_LIB * T))
            assert lhs == pytest.approx(up[l, u] * G_H[l], rel=1e-12)

    def test_collisions_keep_boltzmann_populations(self):
        # With excitation and de-excitation only, Boltzmann populations are stationary: n Q = 0.
        T = 2e4
        up = self.excitation(T)
        S = up + tr.collisional_deexcitation.R_KK(T, up, G_H, E_H)
        Q = S - np.diag(S.sum(axis=1))
        n = G_H * np.exp(-E_H / (K_B_LIB * T))
        n /= n.sum()
        flux = n @ Q
        assert np.max(np.abs(flux)) < 1e-12 * np.max(np.abs(n[:, None] * S))

    @pytest.mark.parametrize("T", [50.0, 300.0, 1e4])
    def test_order_break_collides_downward(self, T):
        # Term 1 stored after term 0 but lying 0.8 eV below it (as Fe I term 35 against 36-205): the stored
        # "excitation" 0 -> 1 goes down in energy, so it has no Boltzmann factor (not e^(+0.8 eV / kT), 1e40 at
        # 300 K), and its reverse by detailed balance carries e^(-0.8 eV / kT).
        g, E = np.array([1.0, 3.0]), np.array([1.0, 0.2])
        ups = [[table([1e3, 1e5], [0.5, 0.5])] * 2] * 2
        up = tr.collisional_excitation.R_KK(T, 1e10, g, E, ups)
        down = tr.collisional_deexcitation.R_KK(T, up, g, E)
        assert up[0, 1] == pytest.approx(C_REGEMORTER * 1e10 * T**-0.5 * 0.5 / 1.0, rel=CONST_RTOL)
        assert down[1, 0] == pytest.approx(up[0, 1] * 1.0 / 3.0 * np.exp(-0.8 / (K_B_LIB * T)), rel=1e-12, abs=0)
        assert tr.collisional_excitation.R_ij(T, 1e10, 1.0, -0.8, ups[0][1]) == up[0, 1]

    def test_grid_form_equals_point_form(self):
        T_X = np.array([2e3, 1e4, 5e4])
        R_XZKK = [[self.excitation(T)] for T in T_X]
        R = tr.collisional_deexcitation.R_XZKK(T_X, R_XZKK, [G_H], [E_H])
        assert same(R, [tr.collisional_deexcitation.R_ZKK(T, R_ZKK, [G_H], [E_H]) for T, R_ZKK in zip(T_X, R_XZKK)])

    def test_zero_weight_or_zero_rate_gives_zero(self):
        assert tr.collisional_deexcitation.R_x_z_ji(1e4, 1.0, 2.0, 0.0, 1.0) == 0.0
        assert tr.collisional_deexcitation.R_x_z_ji(1e4, 1.0, 0.0, 2.0, 1.0) == 0.0
        # A cold gas and a wide gap: the excitation rate underflows to 0 and exp(dE/kT) overflows.
        assert tr.collisional_deexcitation.R_x_z_ji(100.0, 0.0, 2.0, 8.0, 10.2) == 0.0

    def test_overflowing_boltzmann_factor_stays_finite(self):
        # exp(dE/kT) alone overflows (dE/kT = 720) while the de-excitation rate is an ordinary number.
        dE, x, R_ij = 10.0, 720.0, 1e-300
        T = dE / (K_B_LIB * x)
        R = tr.collisional_deexcitation.R_x_z_ji(T, R_ij, 2.0, 8.0, dE)
        assert R == pytest.approx(np.exp(x + np.log(R_ij)) * 2.0 / 8.0, rel=1e-12)


# ---------------------------------------------------------------------------------------------
class TestSpontaneousEmission:
    @pytest.mark.parametrize(
        "call, match",
        [
            (lambda: tr.spontaneous_emission.R_KK(F_H[:2, :2], G_H, E_H), "f_KK"),
            (lambda: tr.spontaneous_emission.R_KK(F_H, G_H, E_H[:2]), "E_K"),
            (lambda: tr.spontaneous_emission.R_ZKK([F_H], [G_H], []), "E_ZK"),
            (lambda: tr.spontaneous_emission.R_XZKK(np.zeros(2), [], [G_H], [E_H]), "f_ZKK"),
            (lambda: tr.spontaneous_emission.R_ZKK([F_H, F_H], [G_H], [E_H]), "f_ZKK has 2 ions but g_ZK has 1 ions"),
            (lambda: tr.spontaneous_emission.R_XZKK(np.zeros(1), [F_H], [G_H], [E_H, E_H]),
             "E_ZK has 2 ions but g_ZK has 1 ions"),
        ],
    )
    def test_short_arguments_raise(self, call, match):
        with pytest.raises(ValueError, match=match):
            call()

    def test_lyman_alpha(self):
        # NIST: A(2p -> 1s) = 6.2649e8 s-1, so the n = 2 -> 1 average over 2s and 2p is 4.699e8 s-1.
        A = tr.spontaneous_emission.R_KK(F_H, G_H, E_H)
        assert A[1, 0] == pytest.approx(4.699e8, rel=2e-3)
        assert not np.triu(A).any()

    def test_against_closed_form(self):
        # A_ul = 2 pi e^2 nu^2 f g_l / (eps_0 m_e c^3 g_u), nu = E / h.
        f, g_l, g_u, E = 0.3, 4.0, 6.0, 3.2
        nu = E * sc.e / sc.h
        A = 2 * np.pi * sc.e**2 * nu**2 * f * g_l / (sc.epsilon_0 * sc.m_e * sc.c**3 * g_u)
        assert tr.spontaneous_emission.R_ji(f, g_l, g_u, E) == pytest.approx(A, rel=CONST_RTOL)
        assert tr.spontaneous_emission.R_ji(f, g_l, g_u, -E) == tr.spontaneous_emission.R_ji(f, g_l, g_u, E)
        assert tr.spontaneous_emission.R_ji(2 * f, g_l, g_u, E) == 2 * tr.spontaneous_emission.R_ji(f, g_l, g_u, E)

    def test_grid_form_repeats_the_ion_form(self):
        R = tr.spontaneous_emission.R_XZKK(np.zeros(4), [F_H], [G_H], [E_H])
        assert len(R) == 4 and all(same(R_ZKK, tr.spontaneous_emission.R_ZKK([F_H], [G_H], [E_H])) for R_ZKK in R)
        assert tr.spontaneous_emission.R_XZKK(np.zeros(0), [F_H], [G_H], [E_H]) == []
        assert tr.spontaneous_emission.R_XZKK(np.zeros(3), [], [], []) == [[], [], []]

    def test_no_emission_up_in_energy(self):
        # Term 1 stored after term 0 but lying below it (an order break, as Fe I term 35): emission from term 1
        # to term 0 would climb 0.5 eV, so there is none; an ordinary pair beside it is untouched.
        f = np.array([[0.0, 0.3, 0.2], [0.0, 0.0, 0.1], [0.0, 0.0, 0.0]])
        g, E = np.array([2.0, 4.0, 6.0]), np.array([1.0, 0.5, 3.0])
        A = tr.spontaneous_emission.R_KK(f, g, E)
        assert A[1, 0] == 0.0
        assert A[2, 0] == tr.spontaneous_emission.R_ji(0.2, 2.0, 6.0, 2.0) > 0

    def test_one_term_ion_takes_an_empty_matrix(self):
        # A single term has no lines: the 0 x 0 oscillator strengths of the built-in one-term ions.
        A = tr.spontaneous_emission.R_ZKK([F_H, np.zeros((0, 0))], [G_H, np.ones(1)], [E_H, np.zeros(1)])
        assert A[1].shape == (1, 1) and A[1][0, 0] == 0
        with pytest.raises(ValueError, match="f_ZKK"):
            tr.spontaneous_emission.R_ZKK([np.zeros((0, 0))], [np.ones(2)], [np.zeros(2)])

    def test_zero_strength_or_weight_gives_zero(self):
        g = np.array([2.0, 0.0, 18.0])
        A = tr.spontaneous_emission.R_KK(F_H, g, E_H)
        assert np.all(np.isfinite(A)) and A[1, 0] == 0 and A[2, 1] == 0 and A[2, 0] > 0
        assert tr.spontaneous_emission.R_ji(0.0, 2.0, 8.0, 10.2) == 0.0


# ---------------------------------------------------------------------------------------------
class TestPhotoexcitation:
    @pytest.mark.parametrize(
        "call, match",
        [
            (lambda: tr.photoexcitation_lorentz.R_KK(G_H, E_H, np.zeros((3, 2)), table([1, 2], [1, 1]), 0.0), "A_KK"),
            (lambda: tr.photoexcitation_lorentz.R_ZKK([G_H], [E_H], [], table([1, 2], [1, 1]), 0.0), "A_ZKK"),
            (lambda: tr.photoexcitation_lorentz.R_XZKK(np.zeros(3), [G_H], [E_H], [np.zeros((3, 3))], table([1, 2], [1, 1]), np.zeros(2)), "tau_X"),
            (lambda: tr.photoexcitation_lorentz.R_ZKK([G_H], [E_H], [np.zeros((3, 3))] * 2, table([1, 2], [1, 1]), 0.0),
             "A_ZKK has 2 ions but g_ZK has 1 ions"),
            (lambda: tr.photoexcitation_lorentz.R_XZKK(np.zeros(1), [G_H], [E_H] * 2, [np.zeros((3, 3))], table([1, 2], [1, 1]), np.zeros(1)),
             "E_ZK has 2 ions but g_ZK has 1 ions"),
        ],
    )
    def test_short_arguments_raise(self, call, match):
        with pytest.raises(ValueError, match=match):
            call()

    def test_rate_from_oscillator_strength(self, flat_spectrum):
        # Line absorption of a directed beam: R = (e^2 f / (4 eps_0 m_e c)) F_nu / (h nu), F_nu = F_lambda lambda^2 / c,
        # an oracle that never uses the A coefficient in between.
        A = tr.spontaneous_emission.R_KK(F_H, G_H, E_H)
        R = tr.photoexcitation_lorentz.R_KK(G_H, E_H, A, flat_spectrum, 0.0)
        for l, u in zip(*np.triu_indices(3, 1)):
            lam = sc.h * sc.c / ((E_H[u] - E_H[l]) * sc.e)  # m
            F_nu = 0.01 * 1e9 * lam**2 / sc.c  # W m-2 Hz-1
            expected = sc.e**2 * F_H[l, u] / (4 * sc.epsilon_0 * sc.m_e * sc.c) * F_nu / (sc.h * sc.c / lam)
            assert R[l, u] == pytest.approx(expected, rel=1e-7)
        assert not np.tril(R).any()

    def test_irradiance_interpolation(self):
        spectrum = table([100.0, 120.0, 150.0], [2.0, 8.0, 4.0])
        A = 1e8

        def F_at(lam):
            return tr.photoexcitation_lorentz.R_ij(1.0, 1.0, 1239.84197596064 / lam, A, spectrum, 0.0) / (
                6.681326651529935e-22 * A * lam**5)

        assert F_at(np.sqrt(100.0 * 120.0)) == pytest.approx(4.0, rel=1e-12)
        assert F_at(150.0) == pytest.approx(4.0, rel=1e-12)

    @pytest.mark.parametrize("lam", [50.0, 99.0, 151.0, 5000.0])
    def test_line_outside_spectrum_gets_no_light(self, lam):
        spectrum = table([100.0, 120.0, 150.0], [2.0, 8.0, 4.0])
        assert tr.photoexcitation_lorentz.R_ij(1.0, 3.0, 1239.84197596064 / lam, 1e8, spectrum, 0.0) == 0.0

    @pytest.mark.parametrize("E_ij", [1e-70, 1e-200, 5e-324])
    def test_vanishing_gap_gets_no_light(self, E_ij, flat_spectrum):
        # Two terms almost at one energy: lambda = hc / E_ij lies far beyond the spectrum and lambda^5
        # overflows; without irradiance there is no rate (not 0 * inf).
        assert tr.photoexcitation_lorentz.R_ij(1.0, 3.0, E_ij, 1e8, flat_spectrum, 0.0) == 0.0
        A = np.array([[0.0, 0.0], [1e8, 0.0]])
        R = tr.photoexcitation_lorentz.R_KK(np.array([1.0, 3.0]), np.array([0.0, E_ij]), A, flat_spectrum, 0.0)
        assert np.array_equal(R, np.zeros((2, 2)))

    def test_attenuation_and_grid_form(self, flat_spectrum):
        A = tr.spontaneous_emission.R_ZKK([F_H], [G_H], [E_H])
        tau_X = np.array([0.0, 0.5, 3.0])
        R = tr.photoexcitation_lorentz.R_XZKK(np.zeros(3), [G_H], [E_H], A, flat_spectrum, tau_X)
        assert same(R, [tr.photoexcitation_lorentz.R_ZKK([G_H], [E_H], A, flat_spectrum, tau) for tau in tau_X])
        np.testing.assert_allclose(R[2][0][0, 1] / R[1][0][0, 1], np.exp(-2.5), rtol=1e-14)

    def test_sparsity_mirrors_emission(self, flat_spectrum):
        f = F_H.copy()
        f[0, 2] = 0.0
        A = tr.spontaneous_emission.R_KK(f, G_H, E_H)
        R = tr.photoexcitation_lorentz.R_KK(G_H, E_H, A, flat_spectrum, 0.0)
        assert np.array_equal(R != 0, (A != 0).T)

    @pytest.mark.parametrize(
        "E, g",
        [
            (np.array([0.0, 1.0, 1.0]), np.array([1.0, 3.0, 5.0])),  # two terms of one energy (C I 81/82)
            (np.array([0.0, 2.0, 1.0]), np.array([1.0, 3.0, 5.0])),  # energies out of order (Fe I)
            (np.array([0.0, 1.0, 2.0]), np.array([1.0, 0.0, 5.0])),  # a term of weight 0 (Fe I)
        ],
    )
    def test_no_line_no_rate(self, E, g, flat_spectrum):
        A = np.tril(np.full((3, 3), 1e7), -1)
        R = tr.photoexcitation_lorentz.R_KK(g, E, A, flat_spectrum, 0.0)
        assert np.all(np.isfinite(R)) and np.all(R >= 0)
        for l, u in zip(*np.triu_indices(3, 1)):
            assert (R[l, u] > 0) == (E[u] > E[l] and g[l] > 0 and g[u] > 0)
        assert tr.photoexcitation_lorentz.R_ij(1.0, 3.0, 1.0, 0.0, flat_spectrum, 0.0) == 0.0

    def test_awkward_spectra(self):
        # Steps (repeated wavelengths) and exact zeros stay finite; a descending spectrum reads ascending.
        step = table([100.0, 200.0, 200.0, 300.0], [1.0, 1.0, 0.0, 0.0])
        lams = [100.0, 150.0, 200.0, 250.0, 300.0]
        R = [tr.photoexcitation_lorentz.R_ij(1.0, 1.0, 1239.84197596064 / lam, 1e8, step, 0.0) for lam in lams]
        assert np.all(np.isfinite(R)) and R[0] > 0 and R[1] > 0 and R[3] == 0 and R[4] == 0
        up = table([100.0, 120.0, 150.0], [2.0, 8.0, 4.0])
        down = up[:, ::-1].copy()
        for lam in (100.0, 110.0, 150.0):
            E = 1239.84197596064 / lam
            assert tr.photoexcitation_lorentz.R_ij(1.0, 1.0, E, 1e8, down, 0.0) == tr.photoexcitation_lorentz.R_ij(1.0, 1.0, E, 1e8, up, 0.0)

    @pytest.mark.parametrize("K", [0, 1])
    def test_tiny_ions(self, K, flat_spectrum):
        R = tr.photoexcitation_lorentz.R_KK(np.ones(K), np.zeros(K), np.zeros((K, K)), flat_spectrum, 0.0)
        assert R.shape == (K, K) and not R.any()
        assert tr.photoexcitation_lorentz.R_KK(G_H, E_H, np.ones((3, 3)), np.zeros((2, 0)), 0.0).sum() == 0.0


# ---------------------------------------------------------------------------------------------
def photoionization_oracle(sigma, F_lambda, lo, hi):
    """integral sigma(nu) F_nu / (h nu) dnu in s-1; sigma in cm2, F_lambda in W m-2 nm-1."""
    points = np.geomspace(lo, hi, 30)
    f = lambda nu: sigma(nu) * 1e-4 * F_lambda(C_NM / nu) * C_NM / nu**2 / (sc.h * nu)
    return sum(quad(f, a, b, epsrel=1e-12)[0] for a, b in zip(points[:-1], points[1:]))


class TestPhotoionization:
    NU0, SIGMA0 = 3.288e15, 6.3e-18  # hydrogen threshold (s-1), cross section there (cm2)

    def test_short_tau_raises(self, flat_spectrum):
        with pytest.raises(ValueError, match="tau_X"):
            tr.photoionization.R_XZK(np.zeros(3), [[hydrogenic(self.NU0, self.SIGMA0, 5)], []], flat_spectrum, np.zeros(2))

    @pytest.mark.parametrize(
        "turn",
        [
            pytest.param(lambda t: t[:, [0, 1, 2, 4, 3, 5, 6, 7, 8, 9]], id="two columns swapped"),
            # Stored mostly descending, the last column back at the top (as the built-in Mg I term 61).
            pytest.param(lambda t: np.concatenate([t[:, ::-1][:, 1:], t[:, -1:]], axis=1), id="last column back up"),
        ],
    )
    def test_table_that_turns_back_reads_sorted(self, turn, flat_spectrum):
        # A table whose frequencies turn back is read in ascending frequency: its rate is that of the same
        # columns sorted, not of a table read out of order.
        sorted_table = hydrogenic(self.NU0, self.SIGMA0, 10)
        turned = turn(sorted_table)
        assert not np.all(np.diff(turned[0]) >= 0) and not np.all(np.diff(turned[0]) <= 0)
        order = np.argsort(turned[0], kind="stable")
        expected = tr.photoionization.R_ik(turned[:, order], flat_spectrum, 0.0)
        assert tr.photoionization.R_ik(turned, flat_spectrum, 0.0) == expected
        assert expected == pytest.approx(tr.photoionization.R_ik(sorted_table, flat_spectrum, 0.0), rel=1e-12)

    def test_built_in_tables_that_turn_back(self):
        # Mg I terms 61 and 63 store their last column above the first: read sorted, their rates under a 3000 K
        # Planck field are those of the sorted tables (before, read out of order, 1e-100 of it).
        lam = np.geomspace(1.0, 1e5, 4000)
        planck = planck_irradiance(3000.0, lam)
        for k in (61, 63):
            s = vemora.element.mg_i.sigma_vs_nu_K()[k]
            order = np.argsort(s[0], kind="stable")
            R = tr.photoionization.R_ik(s, planck, 0.0)
            assert R == tr.photoionization.R_ik(np.ascontiguousarray(s[:, order]), planck, 0.0) and R > 1e3

    @pytest.mark.parametrize(
        "F_lambda", [lambda lam: 0.01 + 0 * lam, lambda lam: 0.2 * (lam / 100.0) ** -2.0], ids=["flat", "power law"]
    )
    def test_hydrogenic_cross_section(self, F_lambda):
        lam = np.geomspace(1.0, 3000.0, 400)
        spectrum = table(lam, F_lambda(lam))
        R = tr.photoionization.R_ik(hydrogenic(self.NU0, self.SIGMA0, 4000), spectrum, 0.0)
        expected = photoionization_oracle(lambda nu: self.SIGMA0 * (self.NU0 / nu) ** 3, F_lambda, self.NU0, 10 * self.NU0)
        # The integrand falls as nu^-6 (flat F_lambda); the trapezoidal error of the uniform 4000-point grid,
        # h^2 f'' / 12 with h = 9 nu0 / 3999, is ~2e-5 of the integral.
        assert R == pytest.approx(expected, rel=5e-5)

    def test_spectrum_covering_part_of_the_table(self):
        # The spectrum stops at 60 nm, inside the table's range: only the overlap counts.
        lam = np.geomspace(60.0, 3000.0, 300)
        spectrum = table(lam, np.full(lam.size, 0.01))
        R = tr.photoionization.R_ik(hydrogenic(self.NU0, self.SIGMA0, 4000), spectrum, 0.0)
        expected = photoionization_oracle(lambda nu: self.SIGMA0 * (self.NU0 / nu) ** 3, lambda l: 0.01, self.NU0, C_NM / 60.0)
        assert R == pytest.approx(expected, rel=5e-5)  # trapezoidal error as above

    @pytest.mark.parametrize("lam_a, lam_b", [(100.0, 200.0), (91.2, 123.4), (0.7, 3.3)])
    def test_grid_ends_on_the_spectrum_edges(self, lam_a, lam_b):
        # The table reaches beyond the spectrum on both sides, so the two-point grid runs from c / lam_b to
        # c / lam_a; the wavelengths converted back stay inside the spectrum and see its irradiance.
        spectrum = table([lam_a, lam_b], [1.0, 1.0])
        sigma = table([C_NM / (3 * lam_b), C_NM / (0.3 * lam_a)], [1e-18, 1e-18])
        lo, hi = C_NM / lam_b, C_NM / lam_a
        y = [1e-18 * 1e-4 / sc.h * 1.0 * C_NM / nu**2 / nu for nu in (lo, hi)]
        R = tr.photoionization.R_ik(sigma, spectrum, 0.0)
        assert R == pytest.approx((y[0] + y[1]) * 0.5 * (hi - lo), rel=1e-12)

    def test_linear_in_flux_and_attenuated(self, flat_spectrum):
        sigma = hydrogenic(self.NU0, self.SIGMA0, 50)
        R = tr.photoionization.R_ik(sigma, flat_spectrum, 0.0)
        doubled = flat_spectrum * np.array([[1.0], [2.0]])
        assert tr.photoionization.R_ik(sigma, doubled, 0.0) == pytest.approx(2 * R, rel=1e-13)
        assert tr.photoionization.R_ik(sigma, flat_spectrum, 1.5) == pytest.approx(np.exp(-1.5) * R, rel=1e-15)

    def test_ion_lists_and_grid_form(self, flat_spectrum):
        ions = [[hydrogenic(self.NU0, self.SIGMA0, 50), hydrogenic(self.NU0 / 4, 1e-17, 30)], [hydrogenic(1e16, 1e-18, 20)], []]
        R_ZK = tr.photoionization.R_ZK(ions, flat_spectrum, 0.3)
        assert [r.size for r in R_ZK] == [2, 1, 0]
        assert R_ZK[0][0] == tr.photoionization.R_ik(ions[0][0], flat_spectrum, 0.3)
        assert same(tr.photoionization.R_K(ions[1], flat_spectrum, 0.3), R_ZK[1])
        tau_X = np.array([0.0, 0.3, 2.0])
        R = tr.photoionization.R_XZK(np.zeros(3), ions, flat_spectrum, tau_X)
        assert same(R, [tr.photoionization.R_ZK(ions, flat_spectrum, tau) for tau in tau_X])
        assert same(tr.photoionization.R_ZK(ions[:1], flat_spectrum, 0.0), [np.zeros(0)])
        assert tr.photoionization.R_XZK(np.zeros(0), ions, flat_spectrum, np.zeros(0)) == []

    def test_empty_table_gives_zero(self, flat_spectrum):
        assert tr.photoionization.R_ik(np.zeros((2, 0)), flat_spectrum, 0.0) == 0.0
        assert tr.photoionization.R_ik(hydrogenic(self.NU0, self.SIGMA0, 1), flat_spectrum, 0.0) == 0.0
        assert tr.photoionization.R_ik(hydrogenic(self.NU0, self.SIGMA0, 9), np.zeros((2, 0)), 0.0) == 0.0

    def test_descending_table_reads_ascending(self, flat_spectrum):
        # C I, C II, Mg I and Mg II store their cross sections from high to low frequency.
        up = hydrogenic(self.NU0, self.SIGMA0, 60)
        down = up[:, ::-1].copy()
        assert tr.photoionization.R_ik(down, flat_spectrum, 0.0) == tr.photoionization.R_ik(up, flat_spectrum, 0.0)
        assert np.array_equal(down, up[:, ::-1])  # the caller's table is untouched

    def test_no_overlap_gives_zero(self):
        lam = np.geomspace(300.0, 3000.0, 100)  # no light blueward of 300 nm
        spectrum = table(lam, np.full(lam.size, 1.0))
        assert tr.photoionization.R_ik(hydrogenic(self.NU0, self.SIGMA0, 30), spectrum, 0.0) == 0.0

    @pytest.mark.parametrize(
        "arrange",
        [
            pytest.param(lambda t: t, id="ascending"),
            pytest.param(lambda t: t[:, ::-1], id="descending"),
            pytest.param(lambda t: t[:, [0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11]], id="turning back"),
            pytest.param(lambda t: np.concatenate([[[0.0], [3e-18]], t[:, 1:]], axis=1), id="from zero"),
            pytest.param(lambda t: np.concatenate([[[np.nan], [1e-18]], t[:, 1:]], axis=1), id="a NaN frequency"),
        ],
    )
    def test_tables_on_one_frequency_mesh(self, arrange):
        # Terms tabulated on one mesh share their grid within a call (the C I and C II tables do): each rate is
        # the one its table gives alone, bit for bit, also next to tables on other meshes and empty ones.
        lam = np.geomspace(10.0, 3000.0, 700)
        spectrum = table(lam, 0.2 * (lam / 100.0) ** -2.0 * (1.0 + 0.3 * np.sin(lam)))
        base = arrange(hydrogenic(self.NU0, self.SIGMA0, 12))
        scaled = base * np.array([[1.0], [2.5]])
        bumped = base.copy()
        bumped[1] = bumped[1] * np.linspace(0.5, 3.0, bumped.shape[1])
        other = arrange(hydrogenic(self.NU0 * 1.01, self.SIGMA0, 12))
        # A mesh that agrees with base at its ends and middle but not at one other node.
        near = base.copy()
        near[0, 3] = 0.5 * (base[0, 3] + base[0, 4])
        tables = [base, scaled, bumped, np.zeros((2, 0)), near, bumped.copy(), other, base.copy(), near.copy()]
        R = tr.photoionization.R_K(tables, spectrum, 0.0)
        alone = [tr.photoionization.R_ik(t, spectrum, 0.0) for t in tables]
        assert np.array_equal(R, np.array(alone), equal_nan=True)
        assert np.isnan(R[0]) or (R[1] == pytest.approx(2.5 * R[0], rel=1e-14) and R[2] != R[0] and R[6] != R[0]
                                  and R[4] != R[0])

    def test_tables_read_a_part_of_a_long_spectrum(self):
        # A spectrum much longer than the tables reach is read where they reach: every rate is the one its
        # table gives alone (another part of the spectrum), bit for bit, also where a table turns back beyond
        # its ends and the spectrum is read whole, and the rates follow the trapezoidal rule on the
        # log-log interpolated spectrum (NumPy).
        lam = np.geomspace(0.1, 1e5, 6000)
        F = 1e-3 * lam**-1.5 * (1.2 + np.sin(3.0 * np.log(lam)))
        spectrum = table(lam, F)
        narrow = hydrogenic(self.NU0, self.SIGMA0, 40, top=1.5)
        far = hydrogenic(30 * self.NU0, self.SIGMA0, 25, top=2.0)[:, ::-1]  # stored descending
        turning = hydrogenic(0.2 * self.NU0, self.SIGMA0, 30, top=3.0)
        turning[0, [0, 1]] = turning[0, [1, 0]]
        turning[0, 1] = 0.01 * self.NU0  # below both ends: the part does not reach it
        for tables in ([narrow, far], [narrow, turning, far], [turning, narrow]):
            R = tr.photoionization.R_K(tables, spectrum, 0.0)
            assert np.array_equal(R, [tr.photoionization.R_ik(t, spectrum, 0.0) for t in tables])
        C_NM, C_PHOT = 2.99792458e17, 1.5091901796421518e29
        for t in (narrow, far, turning):
            x, y = t[:, np.argsort(t[0])]
            nu = np.linspace(x[0], x[-1], t.shape[1])
            F_nu = 10.0 ** np.interp(np.log10(C_NM / nu), np.log10(lam), np.log10(F)) * C_NM / nu**2
            sigma = 10.0 ** np.interp(np.log10(nu), np.log10(x), np.log10(y))
            expected = np.trapezoid(sigma * F_nu * C_PHOT / nu, nu)
            assert tr.photoionization.R_ik(t, spectrum, 0.0) == pytest.approx(expected, rel=1e-12)

    def test_steps_and_zeros_stay_finite(self, flat_spectrum):
        nu = np.array([1e15, 2e15, 2e15, 4e15, 8e15])
        sigma = table(nu, [1e-18, 1e-18, 0.0, 0.0, 1e-19])
        lam = np.array([10.0, 100.0, 100.0, 200.0, 3000.0])
        spectrum = table(lam, [1.0, 1.0, 0.0, 0.5, 0.5])
        for s in (flat_spectrum, spectrum):
            R = tr.photoionization.R_ik(sigma, s, 0.0)
            assert np.isfinite(R) and R > 0


# ---------------------------------------------------------------------------------------------
class TestCollisionalIonization:
    V = np.geomspace(500.0, 50000.0, 1500)  # km s-1

    def sigma(self):
        return table(self.V, 1e-16 * (self.V / 500.0) ** -1.0)  # cm2

    def f(self):
        return table(self.V, 1e-8 * (self.V / 500.0) ** 0.5)  # km-1 s

    @pytest.mark.parametrize(
        "call, match",
        [
            (lambda s: tr.collisional_ionization.R_K([s.sigma(), s.sigma()], s.f(), np.ones(1), 1.0), "v_K"),
            (lambda s: tr.collisional_ionization.R_ZK([[s.sigma()], []], s.f(), [], 1.0), "v_ZK"),
            (lambda s: tr.collisional_ionization.R_XZK([[s.sigma(), s.sigma()], []], s.f(), [np.ones(1)], np.ones(2)), r"v_ZK\[0\]"),
            # Thresholds for an ion that is not there (the highest ion may carry an unused entry).
            (lambda s: tr.collisional_ionization.R_ZK([[s.sigma()], []], s.f(), [np.ones(1)] * 3, 1.0),
             "v_ZK has 3 ions but sigma_vs_v_ZK has 2 ions"),
            (lambda s: tr.collisional_ionization.R_XZK([], s.f(), [np.ones(1)], np.ones(2)),
             "v_ZK has 1 ions but sigma_vs_v_ZK has 0 ions"),
        ],
    )
    def test_short_arguments_raise(self, call, match):
        with pytest.raises(ValueError, match=match):
            call(self)

    def test_against_quad(self):
        v_ij, N_e = 800.0, 1e9
        R = tr.collisional_ionization.R_ik(self.sigma(), self.f(), v_ij, N_e)
        integrand = lambda v: v * 1e-16 * (v / 500.0) ** -1.0 * 1e-8 * (v / 500.0) ** 0.5
        expected = 1e5 * N_e * quad(integrand, v_ij, 50000.0, epsrel=1e-12)[0]
        assert R == pytest.approx(expected, rel=1e-5)

    def test_linear_in_density_and_grid_form(self):
        ions = [[self.sigma(), self.sigma()], [self.sigma()], []]
        v_ZK = [np.array([600.0, 900.0]), np.array([1200.0]), np.zeros(0)]
        N_e_X = np.array([1e6, 3e6, 1e10])
        R = tr.collisional_ionization.R_XZK(ions, self.f(), v_ZK, N_e_X)
        assert same(R, [tr.collisional_ionization.R_ZK(ions, self.f(), v_ZK, N_e) for N_e in N_e_X])
        assert [r.size for r in R[0]] == [2, 1, 0]
        np.testing.assert_allclose(R[1][0], 3 * R[0][0], rtol=1e-14)
        assert same(tr.collisional_ionization.R_K(ions[0], self.f(), v_ZK[0], 3e6), R[1][0])
        assert tr.collisional_ionization.R_XZK(ions, self.f(), v_ZK, np.zeros(0)) == []

    def test_empty_or_single_tables_give_zero(self):
        empty, one = np.zeros((2, 0)), table([1000.0], [1e-16])
        assert tr.collisional_ionization.R_ik(empty, self.f(), 800.0, 1e9) == 0.0
        assert tr.collisional_ionization.R_ik(self.sigma(), empty, 800.0, 1e9) == 0.0
        assert tr.collisional_ionization.R_ik(one, table([1000.0], [1e-8]), 800.0, 1e9) == 0.0

    def test_threshold_above_tables_gives_zero(self):
        # The integration would run downwards; no negative rate.
        assert tr.collisional_ionization.R_ik(self.sigma(), self.f(), 1e5, 1e9) == 0.0

    def test_threshold_below_tables_counts_only_the_tables(self):
        # Below 500 km/s neither table has values: they add nothing there (not 1 cm2 or 1 km-1 s).
        low = tr.collisional_ionization.R_ik(self.sigma(), self.f(), 100.0, 1.0)
        integrand = lambda v: v * 1e-16 * (v / 500.0) ** -1.0 * 1e-8 * (v / 500.0) ** 0.5
        assert low == pytest.approx(1e5 * quad(integrand, 500.0, 50000.0, epsrel=1e-12)[0], rel=1e-3)

    @pytest.mark.parametrize("v0_over_v_th", [0.0, 0.5, 1.5])
    def test_maxwellian_from_zero_speed(self, v0_over_v_th):
        # A Maxwell speed distribution tabulated from v = 0, where it is 0, and a step cross section sigma0
        # from v0: R = C_v N_e sigma0 <v>_(v > v0) = C_v N_e sigma0 sqrt(8 kT / pi m) (1 + E0/kT) e^(-E0/kT).
        T, N_e, sigma0 = 1e4, 1e9, 1e-16
        kT = K_B * T
        v_th = np.sqrt(2 * kT / M_E_EV)  # km s-1
        v = np.linspace(0.0, 12 * v_th, 6001)
        P = vemora.math.maxwell_boltzmann_distribution.P_v_X(v, np.full(v.size, T), M_E_EV)
        f = table(v, 4 * np.pi * v**2 * P)  # km-1 s, 0 at v = 0
        v0 = v0_over_v_th * v_th
        sigma = table([0.0, 20 * v_th], [sigma0, sigma0]) if v0 == 0 else table([0.0, v0, v0, 20 * v_th], [0.0, 0.0, sigma0, sigma0])
        E0 = M_E_EV * v0**2 / 2
        expected = 1e5 * N_e * sigma0 * np.sqrt(8 * kT / (np.pi * M_E_EV)) * (1 + E0 / kT) * np.exp(-E0 / kT)
        R = tr.collisional_ionization.R_ik(sigma, f, 0.0, N_e)
        # The trapezoidal rule over the step, which falls between grid points h apart, errs by up to
        # h v0 f(v0) sigma0 / 2: relative to the rate, (h / v_th) x0^3 / (1 + x0^2) with x0 = v0 / v_th.
        h = 12 * v_th / 6000
        x0 = v0_over_v_th
        assert R == pytest.approx(expected, rel=h / v_th * x0**3 / (1 + x0**2) + 1e-5)
        # From the threshold itself, where the cross section's step lies on the grid's first point.
        assert tr.collisional_ionization.R_ik(sigma, f, v0, N_e) == pytest.approx(expected, rel=1e-5)


# ---------------------------------------------------------------------------------------------
# The integrals evaluate 10^Y by the exponential and both tables' logarithms with one power of 10:
# rounding-level changes only. Values of the earlier kernels (pow per table value), made by the snippet
# below on the built-in cross sections and spectra, Planck fields and Maxwellians.
FROZEN_IONS = ("c_i", "c_ii", "fe_i", "mg_i", "mg_ii", "n_i", "o_i")  # the ions with cross sections
FROZEN_FIELDS = ("gj_436_pelvano_2", "sun_korvith", "kelt_9_pelvano", 3000.0, 8000.0, 20000.0)


def kernel_values():
    """Photoionization rates of four terms of each ion in three stellar and three Planck fields, collisional
    ionization rates in two Maxwellians, log-log interpolation at a few points."""
    el, sp = vemora.element, vemora.spectrum
    out = []
    for field in FROZEN_FIELDS:
        F = (getattr(sp, field).F_lambda_vs_lambda() if isinstance(field, str)
             else planck_irradiance(field, np.geomspace(1.0, 1e5, 4000)))
        for ion in FROZEN_IONS:
            s = list(getattr(el, ion).sigma_vs_nu_K())
            R = tr.photoionization.R_K(s, F, 0.0)
            k_K = [k for k, t in enumerate(s) if t.shape[1] > 1]  # terms with a table
            out += [R[k_K[i]] for i in sorted({0, len(k_K) // 3, 2 * len(k_K) // 3, len(k_K) - 1})]
    v = np.geomspace(300.0, 3000.0, 40)
    sigma = [np.array([v, 1e-16 * (1.0 - (300.0 / v) ** 2) + 1e-20]), np.array([[500.0, 500.0, 4e3], [0.0, 2e-16, 1e-16]])]
    for T in (5000.0, 20000.0):
        out += list(tr.collisional_ionization.R_K(sigma, maxwellian_speeds(T), np.array([300.0, 450.0]), 1e10))
    x_Y, y_Y = np.geomspace(1.0, 1e4, 30), np.exp(-np.linspace(0.0, 5.0, 30)) * (2.0 + np.sin(np.linspace(0.0, 9.0, 30)))
    x_X = np.geomspace(0.9, 1.2e4, 9)
    out += list(vemora.math.interp1d_log10xy.f_X(x_Y, y_Y, x_X)) + list(vemora.math.interp1d_log10y.f_X(np.log10(x_Y), y_Y, np.log10(x_X)))
    return np.array(out)


# print(",\n".join(repr(float(x)) for x in kernel_values()))  # with the earlier kernels
FROZEN = [
    8.492201825599298e-08, 3.592743145119605e-07, 8.915725914965364e-08, 7.045708394542279e-08,
    2.6130430850101765e-08, 1.451180130866562e-06, 1.2828768562825533e-07, 1.1505987876389876e-07,
    2.8935295137766657e-07, 8.685778317246752e-06, 1.6617789865304948e-07, 7.850970242575326e-08,
    1.264530274248818e-08, 2.369585294199018e-05, 4.112032228437459e-05, 2.5422145598416718e-08,
    8.314701987445248e-10, 4.060062068089012e-08, 4.1739232907283e-08, 1.185068699567576e-09,
    1.6766588104715227e-08, 3.439372254741534e-07, 3.833558623025761e-07, 1.865313723023667e-07,
    7.05559111540018e-08, 2.696888860071717e-08, 1.1775179557822007e-10, 8.257793714994312e-10,
    1.2009025447620475e-06, 8.808547829347162e-07, 8.207016502958131e-07, 9.242350312728446e-07,
    5.663154111980815e-07, 4.430411061215833e-08, 3.1330549445896866e-09, 3.336747550879048e-09,
    7.341565586153156e-08, 3.5623474973892886e-08, 1.38073053245791e-10, 6.914821489917203e-11,
    3.266969263793196e-08, 1.258630816112095e-09, 1.1405504444292978e-10, 3.003684198181448e-12,
    2.5916334932068086e-08, 3.825520063004447e-09, 1.148813458075681e-09, 0.0, 8.189953770933771e-07,
    2.1894577276062074e-07, 5.114084437590326e-08, 2.2593774611572987e-07, 2.099864178886992e-06,
    3.0229187736528174e-09, 2.6381316400237415e-10, 1.0410160657622357e-10, 0.03876636855578972, 40.02219432418755,
    18.830738251679538, 4.004623394076455, 1.2821984178077404e-11, 31.951734046039633, 51.64110714352191,
    19.031549218924226, 0.4565455874012131, 282.1187617592479, 69.70390982478737, 50.8634380932182,
    0.12048891572127557, 49.291515500494185, 131.26154271480866, 0.4425382882647919, 1.316081144250275e-08,
    0.8890433468545488, 25.51400031308008, 1.1231415188996061, 9.69270981856954e-07, 9.893850271003531,
    19.304688585325348, 32.671143108759175, 8.570998199788922e-07, 35.76831553679944, 0.13327409671346005,
    1.5989613888924605, 5.976050083512928e-11, 15812.45871247352, 276402.8903081156, 222801.42375855567,
    1.4271551761043345e-33, 181.9974113414582, 13117.88885298793, 82119.19966484276, 1.2911221888696848e-06,
    2593.809253143145, 17687.4343535413, 55469.743893211846, 2.5437734545898764e-06, 8313.062497777759,
    7647.3265820483675, 5927.474775783636, 1.3898815398001737e-18, 18.999245463581275, 67638.07157700478,
    30036.510163479532, 1.0067625792493178e-16, 99.74643192113423, 5667.5909851527995, 251262.6291830813,
    1.508196471337445e-15, 152083.25443209443, 10183.323123240036, 408841.2425151277, 69.64890504481627,
    816755.9856186574, 2204185.6259584287, 1155357.2256217673, 3.656579133671401e-07, 466551.8090440084,
    1024439.1607760588, 954403.888740949, 1165.785921390811, 3938512.378060149, 1299994.8892343934,
    1552702.1482621513, 435.4275112934145, 4607424.268374382, 511428.6930780756, 141573.46847422209,
    0.007573864247840542, 12256.185399940992, 994230.0928994281, 194278.39226169107, 0.5656727809527381,
    132954.0191728309, 330746.8932468089, 4402270.266535062, 0.6474059741784439, 2222669.310930405,
    56627.118754484494, 1616579.4498917973, 2739858.62687824, 11706571.96250396, 12761615.3464461,
    6981686.901306146, 2174.4090776636517, 15196526.965900432, 15209568.520929685, 5487250.713356952,
    4237423.710398128, 115725613.63640696, 11098809.523087643, 9559970.52723405, 537540.1380288159,
    231130861.9783429, 21084281.607471336, 6007571.447622689, 7813.863994787806, 444476.79427953024,
    5053649.865311456, 715106.5763557572, 542469.8775737723, 6338760.589025918, 7241727.201820892,
    23264605.55237484, 334472.70343159535, 10791981.16794834, 189588.8790027945, 4782113.154412062,
    24.180169278164403, 41.00314351205681, 75.71603363482807, 130.0104150608827, 1.0, 1.5895672505652227,
    0.8147722539905659, 0.2702325758189079, 0.08246515655202266, 0.061096317232750046, 0.05626161964222387,
    0.034647495206680014, 1.0, 1.0, 1.5895672505652227, 0.8147722539905659, 0.2702325758189079, 0.08246515655202266,
    0.061096317232750046, 0.05626161964222387, 0.034647495206680014, 1.0
]


def test_kernels_change_only_in_rounding():
    np.testing.assert_allclose(kernel_values(), FROZEN, rtol=1e-13, atol=0.0)


# ---------------------------------------------------------------------------------------------
RECOMBINATION = [tr.radiative_recombination, tr.three_body_recombination]


class TestRecombination:
    # Two ions with partition functions 2 and 1 (one term each) and I = 13.6 eV.
    G_ZK = [np.array([2.0]), np.array([1.0])]
    E_ZK = [np.array([0.0]), np.array([0.0])]
    I_Z = np.array([13.6, 0.0])

    @pytest.mark.parametrize("module", RECOMBINATION)
    @pytest.mark.parametrize(
        "args, match",
        [
            (lambda s: ([np.ones(1)], 1e4, s.I_Z, s.G_ZK[:1], s.E_ZK), "g_ZK"),
            (lambda s: ([np.ones(1)], 1e4, s.I_Z, s.G_ZK, [np.array([0.0]), np.zeros(0)]), r"E_ZK\[1\]"),
            (lambda s: ([], 1e4, s.I_Z, s.G_ZK, s.E_ZK), "R_ZK"),
        ],
    )
    def test_short_arguments_raise(self, module, args, match):
        with pytest.raises(ValueError, match=match):
            module.R_ZK(*args(self))

    @pytest.mark.parametrize("module", RECOMBINATION)
    def test_short_grid_raises(self, module):
        with pytest.raises(ValueError, match="R_XZK"):
            module.R_XZK([[np.ones(1), np.zeros(0)]], np.array([1e4, 2e4]), self.I_Z, self.G_ZK, self.E_ZK)

    @pytest.mark.parametrize("module", RECOMBINATION)
    def test_saha_ratio(self, module):
        T = 1e4
        # Ion 0 has a second term 50 eV up, whose Boltzmann factor (e^-58) leaves Sigma_0 = 2: the ground
        # term's factor is the ion's Saha ratio, the second term's its LTE ratio to the ground of ion 1.
        g_ZK, E_ZK = [np.array([2.0, 1.0]), self.G_ZK[1]], [np.array([0.0, 50.0]), self.E_ZK[1]]
        R = module.R_ZK([np.array([1.0, 2.0]), np.array([5.0])], T, self.I_Z, g_ZK, E_ZK)
        lam = sc.h / np.sqrt(2 * np.pi * sc.m_e * sc.k * T) * 100  # cm
        Phi = lam**3 * (2.0 / 1.0) / 2 * np.exp(13.6 / (K_B * T))
        assert R[0][0] == pytest.approx(Phi, rel=CONST_RTOL)
        assert R[0][0] == pytest.approx(2.959635e-15, rel=1e-6)
        phi_1 = lam**3 * (1.0 / 1.0) / 2 * np.exp((13.6 - 50.0) / (K_B * T))
        assert R[0][1] == pytest.approx(2 * phi_1, rel=CONST_RTOL, abs=0) and R[1].size == 0

    def test_both_processes_agree(self):
        R_ZK = [np.array([1.0, 3.0]), np.array([2.0]), np.array([7.0])]
        args = (np.array([7.9, 16.2, 30.6]), [np.array([9.0, 7.0]), np.array([10.0]), np.array([25.0])],
                [np.array([0.0, 0.9]), np.array([0.0]), np.array([0.0])])
        a = tr.radiative_recombination.R_ZK(R_ZK, 8000.0, *args)
        b = tr.three_body_recombination.R_ZK(R_ZK, 8000.0, *args)
        assert same(a, b) and [r.size for r in a] == [2, 1, 0]
        doubled = tr.radiative_recombination.R_ZK([2 * r for r in R_ZK], 8000.0, *args)
        assert same(doubled, [2 * r for r in a])
        T_X = np.array([5e3, 8e3, 2e4])
        R = tr.three_body_recombination.R_XZK([R_ZK] * 3, T_X, *args)
        assert same(R, [tr.three_body_recombination.R_ZK(R_ZK, T, *args) for T in T_X])
        assert same(tr.radiative_recombination.R_XZK([R_ZK] * 3, T_X, *args), R)

    @pytest.mark.parametrize("module", RECOMBINATION)
    def test_edge_lists(self, module):
        assert same(module.R_ZK([np.ones(4)], 1e4, np.array([5.0]), [np.ones(4)], [np.zeros(4)]), [np.zeros(0)])
        assert module.R_ZK([], 1e4, np.zeros(0), [], []) == []
        assert module.R_XZK([], np.zeros(0), self.I_Z, self.G_ZK, self.E_ZK) == []

    @pytest.mark.parametrize("T", [3e3, 1e4, 5e4])
    def test_detailed_balance_term_by_term(self, T):
        # Recombination into term k over ionization out of it is the LTE ratio n_zk / (N_e n_(z+1),0), taken
        # here from the population module's Saha-Boltzmann populations: ionization and recombination
        # cancel term by term in thermodynamic equilibrium.
        pop = vemora.population
        I_Z = np.array([7.9, 16.2, 30.6])
        g_ZK = [np.array([9.0, 7.0, 5.0]), np.array([10.0, 8.0]), np.array([25.0])]
        E_ZK = [np.array([0.0, 0.9, 1.5]), np.array([0.0, 0.05]), np.array([0.0])]
        N_e = 1e12
        n = pop.saha_ionization_equation.n_ZK(pop.boltzmann_distribution.n_ZK(T, g_ZK, E_ZK), T, N_e, I_Z, g_ZK, E_ZK)
        R_ik = [np.array([1.0, 2.0, 3.0]), np.array([4.0, 5.0]), np.zeros(0)]
        R = tr.radiative_recombination.R_ZK(R_ik, T, I_Z, g_ZK, E_ZK)
        for z in range(2):
            np.testing.assert_allclose(R[z] / R_ik[z], n[z] / (N_e * n[z + 1][0]), rtol=1e-12)

    def test_one_term_ions_keep_the_ion_saha_ratio(self):
        # Ground terms whose weights are their ions' partition functions: the factor is Phi_z, bit for bit.
        saha = vemora.population.saha_ionization_equation
        I_Z, g_ZK, E_ZK = np.array([11.26, 24.38, 0.0]), [np.array([9.0]), np.array([6.0]), np.array([1.0])], [np.zeros(1)] * 3
        for T in (3e3, 1e4, 5e4):
            R = tr.radiative_recombination.R_ZK([np.ones(1), np.ones(1), np.zeros(0)], T, I_Z, g_ZK, E_ZK)
            assert np.array_equal(np.concatenate(R), saha.Phi_Z(T, I_Z, g_ZK, E_ZK)[:2])

    def test_cold_gas(self):
        # 40 K: exp((I - E) / kT) = e^1044 overflows. A zero ionization rate recombines into nothing (not 0 * inf), and a
        # finite product is formed in logarithms.
        T = 40.0
        R = tr.radiative_recombination.R_ZK([np.array([0.0, 1e-300]), np.zeros(0)], T, self.I_Z,
                                            [np.array([2.0, 2.0]), np.array([1.0])], [np.array([0.0, 10.0]), np.zeros(1)])
        lam = sc.h / np.sqrt(2 * np.pi * sc.m_e * sc.k * T) * 100  # cm
        log_expected = np.log(1e-300 * lam**3 * 2.0 / 2) + (13.6 - 10.0) / (K_B * T)
        assert R[0][0] == 0.0 and log_expected < 700
        assert np.log(R[0][1]) == pytest.approx(log_expected, rel=1e-9)

    @pytest.mark.parametrize(
        "args, match",
        [
            # More rates than ion 0 has terms.
            (lambda s: ([np.ones(2), np.zeros(0)], 1e4, s.I_Z, s.G_ZK, s.E_ZK), r"g_ZK\[0\] has 1 terms but R_ZK\[0\] has 2 rates"),
            # Weights of three ions for two ionization energies.
            (lambda s: ([np.ones(1), np.zeros(0)], 1e4, s.I_Z, s.G_ZK + [np.ones(1)], s.E_ZK + [np.zeros(1)]), "g_ZK has 3 ions but I_Z has 2"),
            # Ion 1 has no ground term to recombine from.
            (lambda s: ([np.ones(1), np.zeros(0)], 1e4, s.I_Z, [s.G_ZK[0], np.zeros(0)], [s.E_ZK[0], np.zeros(0)]), r"g_ZK\[1\] has 0 terms"),
        ],
    )
    def test_lists_that_disagree(self, args, match):
        with pytest.raises(ValueError, match=match):
            tr.radiative_recombination.R_ZK(*args(self))

    def test_milne_relation_for_hydrogen(self):
        # Hydrogenic ground-state cross section, sigma = 6.3e-18 (nu_0 / nu)^3 cm2 on a fine table, in the
        # Planck field of 1e4 K: the recombination derived by detailed balance is the radiative recombination
        # coefficient to the ground state, alpha_1 = alpha_A - alpha_B = 1.58e-13 cm3 s-1 at 1e4 K
        # (Osterbrock & Ferland 2006, table 2.1).
        T, I_H = 1e4, 13.598434599702
        nu_0 = I_H / (sc.h / sc.e)  # s-1
        nu = np.linspace(nu_0, 6 * nu_0, 4000)
        sigma = np.array([nu, 6.3e-18 * (nu_0 / nu) ** 3])
        lam_nm = np.geomspace(0.999 * sc.c / (6 * nu_0) * 1e9, 1.001 * sc.c / nu_0 * 1e9, 4000)
        R_ik = tr.photoionization.R_ik(sigma, planck_irradiance(T, lam_nm), 0.0)
        alpha = tr.radiative_recombination.R_ZK([np.array([R_ik]), np.zeros(0)], T, np.array([I_H, 0.0]),
                                                [np.array([2.0]), np.array([1.0])], [np.zeros(1), np.zeros(1)])
        assert alpha[0][0] == pytest.approx(1.58e-13, rel=0.03)

    def test_zero_weight_term_recombines_into_nothing(self):
        g_ZK = [np.array([2.0, 0.0]), np.array([1.0])]
        E_ZK = [np.array([0.0, 1.0]), np.array([0.0])]
        R = tr.radiative_recombination.R_ZK([np.array([1.0, 1.0]), np.zeros(0)], 1e4, self.I_Z, g_ZK, E_ZK)
        assert R[0][1] == 0.0 and R[0][0] > 0


# ---------------------------------------------------------------------------------------------
# Arguments no rate can be formed from: per-point arguments of different lengths (the longer one would be
# read only in part), temperatures at or below 0 K (NaN, or rates against the Boltzmann factor) and negative
# electron densities (negative rates). Each error names the function, the argument and, on a grid, the point.
ce, cd, ci = tr.collisional_excitation, tr.collisional_deexcitation, tr.collisional_ionization
UPS_H = ups_tables(3, table([1e3, 1e5], [0.5, 2.0]))
SPECTRUM = table([50.0, 5000.0], [1.0, 1.0])  # W m-2 nm-1 over nm
SIGMA_V, F_V = table([500.0, 5e4], [1e-16, 1e-17]), table([500.0, 5e4], [1e-8, 1e-9])  # cm2, km-1 s over km s-1
TWO_IONS = (np.array([13.6, 0.0]), [np.array([2.0]), np.array([1.0])], [np.zeros(1), np.zeros(1)])  # I_Z, g_ZK, E_ZK
R_IONIZE = [np.ones(1), np.zeros(0)]  # s-1
BAD_ARGUMENTS = [
    pytest.param(ce.R_XZKK, ([1e4, 2e4], [1e10] * 3, [G_H], [E_H], [UPS_H]),
                 "collisional_excitation.R_XZKK: N_e_X has 3 points but T_X has 2", id="ce.R_XZKK long N_e_X"),
    pytest.param(cd.R_XZKK, ([1e4], [[np.zeros((3, 3))]] * 2, [G_H], [E_H]),
                 "collisional_deexcitation.R_XZKK: R_XZKK has 2 points but T_X has 1", id="cd.R_XZKK long R_XZKK"),
    pytest.param(tr.photoionization.R_XZK, (np.zeros(2), [[hydrogenic(3.288e15, 6.3e-18, 5)], []], SPECTRUM, np.zeros(3)),
                 "photoionization.R_XZK: tau_X has 3 points but x_X has 2", id="ph.R_XZK long tau_X"),
    pytest.param(tr.photoexcitation_lorentz.R_XZKK, (np.zeros(2), [G_H], [E_H], [F_H], SPECTRUM, np.zeros(3)),
                 "photoexcitation_lorentz.R_XZKK: tau_X has 3 points but x_X has 2", id="pe.R_XZKK long tau_X"),
    pytest.param(tr.radiative_recombination.R_XZK, ([R_IONIZE] * 3, [1e4, 2e4], *TWO_IONS),
                 "radiative_recombination.R_XZK: R_XZK has 3 points but T_X has 2", id="rr.R_XZK long R_XZK"),
    pytest.param(tr.three_body_recombination.R_XZK, ([R_IONIZE] * 3, [1e4, 2e4], *TWO_IONS),
                 "three_body_recombination.R_XZK: R_XZK has 3 points but T_X has 2", id="tb.R_XZK long R_XZK"),
    pytest.param(ce.R_ij, (0.0, 1e10, 2.0, 10.2, UPS_H[0][1]), "collisional_excitation.R_ij: T is 0 K", id="ce.R_ij T"),
    pytest.param(ce.R_KK, (-1e4, 1e10, G_H, E_H, UPS_H), "collisional_excitation.R_KK: T is -10000 K", id="ce.R_KK T"),
    pytest.param(ce.R_ZKK, (1e4, -1.0, [G_H], [E_H], [UPS_H]), "collisional_excitation.R_ZKK: N_e is -1 cm-3",
                 id="ce.R_ZKK N_e"),
    pytest.param(ce.R_XZKK, ([1e4, 0.0], [1e10] * 2, [G_H], [E_H], [UPS_H]), r"R_XZKK: T_X\[1\] is 0 K",
                 id="ce.R_XZKK T"),
    pytest.param(ce.R_XZKK, ([1e4] * 2, [-1e10, 1e10], [G_H], [E_H], [UPS_H]),
                 r"R_XZKK: N_e_X\[0\] is -10000000000 cm-3", id="ce.R_XZKK N_e"),
    pytest.param(cd.R_x_z_ji, (0.0, 1.0, 2.0, 8.0, 10.2), "collisional_deexcitation.R_x_z_ji: T is 0 K",
                 id="cd.R_x_z_ji T"),  # 0/0 in the exponent
    pytest.param(cd.R_KK, (-1e4, np.zeros((3, 3)), G_H, E_H), "collisional_deexcitation.R_KK: T is -10000 K",
                 id="cd.R_KK T"),
    pytest.param(cd.R_ZKK, (-1e4, [np.zeros((3, 3))], [G_H], [E_H]), "collisional_deexcitation.R_ZKK: T is -10000 K",
                 id="cd.R_ZKK T"),
    pytest.param(cd.R_XZKK, ([1e4, -1e4], [[np.zeros((3, 3))]] * 2, [G_H], [E_H]), r"R_XZKK: T_X\[1\] is -10000 K",
                 id="cd.R_XZKK T"),
    pytest.param(ci.R_ik, (SIGMA_V, F_V, 600.0, -1.0), "collisional_ionization.R_ik: N_e is -1 cm-3", id="ci.R_ik N_e"),
    pytest.param(ci.R_K, ([SIGMA_V], F_V, [600.0], -1.0), "collisional_ionization.R_K: N_e is -1 cm-3", id="ci.R_K N_e"),
    pytest.param(ci.R_ZK, ([[SIGMA_V], []], F_V, [[600.0]], -1.0), "collisional_ionization.R_ZK: N_e is -1 cm-3",
                 id="ci.R_ZK N_e"),
    pytest.param(ci.R_XZK, ([[SIGMA_V], []], F_V, [[600.0]], [1.0, -1.0]), r"R_XZK: N_e_X\[1\] is -1 cm-3",
                 id="ci.R_XZK N_e"),
    pytest.param(tr.radiative_recombination.R_ZK, (R_IONIZE, 0.0, *TWO_IONS), "radiative_recombination.R_ZK: T is 0 K",
                 id="rr.R_ZK T"),
    pytest.param(tr.three_body_recombination.R_XZK, ([R_IONIZE] * 2, [1e4, -5.0], *TWO_IONS),
                 r"three_body_recombination.R_XZK: T_X\[1\] is -5 K", id="tb.R_XZK T"),
]


@pytest.mark.parametrize("fn, args, match", BAD_ARGUMENTS)
def test_bad_arguments_raise(fn, args, match):
    with pytest.raises(ValueError, match=match):
        fn(*args)


def test_no_electrons_no_collisions():
    # N_e = 0 is a valid density: no collisional excitation or ionization at all.
    R = ce.R_XZKK([1e4, 2e4], [0.0, 1e10], [G_H], [E_H], [UPS_H])
    assert not R[0][0].any() and R[1][0][0, 1] > 0.0
    assert ci.R_ZK([[SIGMA_V], []], F_V, [[600.0]], 0.0)[0].tolist() == [0.0]


# ---------------------------------------------------------------------------------------------
SUBMODULES = {
    "collisional_deexcitation": ["R_x_z_ji", "R_KK", "R_ZKK", "R_XZKK"],
    "collisional_excitation": ["R_ij", "R_KK", "R_ZKK", "R_XZKK"],
    "collisional_ionization": ["R_ik", "R_K", "R_ZK", "R_XZK"],
    "photoexcitation_lorentz": ["R_ij", "R_KK", "R_ZKK", "R_XZKK"],
    "photoionization": ["R_ik", "R_K", "R_ZK", "R_XZK"],
    "radiative_recombination": ["R_ZK", "R_XZK"],
    "spontaneous_emission": ["R_ji", "R_KK", "R_ZKK", "R_XZKK"],
    "three_body_recombination": ["R_ZK", "R_XZK"],
}


@pytest.mark.parametrize("name, functions", SUBMODULES.items())
def test_registration(name, functions):
    module = getattr(tr, name)
    assert module.__doc__ and module.__doc__.endswith("\n")
    registered = [k for k, v in vars(module).items() if callable(v) and not k.startswith("_")]
    assert registered == functions
    for f in functions:
        doc = getattr(module, f).__doc__
        assert doc.startswith(f + "(") and ":return:" in doc


def test_results_are_writeable(flat_spectrum):
    R = tr.photoexcitation_lorentz.R_KK(G_H, E_H, tr.spontaneous_emission.R_KK(F_H, G_H, E_H), flat_spectrum, 0.0)
    assert R.flags.writeable and R.shape == (3, 3)
    R_ZK = tr.photoionization.R_ZK([[hydrogenic(3.288e15, 6.3e-18, 9)], []], flat_spectrum, 0.0)
    assert R_ZK[0].ndim == 1 and R_ZK[0].flags.writeable
