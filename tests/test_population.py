"""vemora.population: NLTE balance step, Boltzmann distribution, Saha ionization equation."""

import math
import re

import mpmath
import numpy as np
import pytest
import scipy.constants as sc

import vemora

import thermal_road

be = vemora.population.balance_equation
bd = vemora.population.boltzmann_distribution
se = vemora.population.saha_ionization_equation

k_B = 8.617333262e-5  # eV/K: scipy.constants k / e to ten digits, the value the library uses
assert k_B == pytest.approx(sc.k / sc.e, rel=1e-10)

# Ground-term data from NIST ASD: C I 2s2 2p2 3P (g = 9), C II 2s2 2p 2P (g = 6), C III 2s2 1S (g = 1);
# ionization energies of C I and C II in eV.
CARBON = dict(I_Z=[11.2603, 24.3833, 47.8878], g_ZK=[[9.0], [6.0], [1.0]], E_ZK=[[0.0], [0.0], [0.0]])
HYDROGEN = dict(I_Z=[13.6, 0.0], g_ZK=[[2.0], [1.0]], E_ZK=[[0.0], [0.0]])


def random_element(rng, terms, scale=1.0):
    """Non-negative rates in s-1 of one element whose ions have the given term counts."""
    R_ij = [np.triu(scale * rng.random((K, K)), 1) for K in terms]
    R_ji = [np.tril(scale * rng.random((K, K)), -1) for K in terms]
    R_ik = [scale * rng.random(K) for K in terms[:-1]] + [np.empty(0)]
    R_ki = [scale * rng.random(K) for K in terms[:-1]] + [np.empty(0)]
    n = [rng.random(K) for K in terms]
    return n, R_ij, R_ji, R_ik, R_ki


def S_oracle(R_ij, R_ji, R_ik, R_ki):
    """Stacked rate matrix built independently: every term of ion z couples with the ground of ion z + 1."""
    o = np.concatenate(([0], np.cumsum([R.shape[0] for R in R_ij])))
    S = np.zeros((o[-1], o[-1]))
    for z in range(len(R_ij)):
        S[o[z] : o[z + 1], o[z] : o[z + 1]] = R_ij[z] + R_ji[z]
    for z in range(len(R_ik) - 1):
        S[o[z] : o[z] + len(R_ik[z]), o[z + 1]] = R_ik[z]
        S[o[z + 1], o[z] : o[z] + len(R_ki[z])] = R_ki[z]
    return S


def generator(S):
    Q = S.T.copy()
    np.fill_diagonal(Q, 0.0)
    np.fill_diagonal(Q, -Q.sum(axis=0))
    return Q


def step_arguments(form):
    """The arguments before Delta_t of one balance-step form, for a random element of two ions (two
    terms and one)."""
    n, *rates = random_element(np.random.default_rng(3), (2, 1))
    return {
        "P_KK": (be.Q_KK(be.S_KK(*rates)),),
        "n_t_plus_Delta_t_ZK": (n, *rates),
        "n_t_plus_Delta_t_XZK": (np.zeros(1), [n], *[[R] for R in rates]),
    }[form]


class TestBalanceEquationErrors:
    def test_ionization_vector_longer_than_its_ion(self):
        # Ion 0 has 2 terms but its ionization vector has 3 rates.
        with pytest.raises(ValueError, match=r"R_ik_ZK\[0\] has 3 rates but R_ij_ZKK\[0\] has 2 terms"):
            be.S_KK(
                [np.zeros((2, 2)), np.zeros((1, 1))],
                [np.zeros((2, 2)), np.zeros((1, 1))],
                [np.ones(3), []],
                [np.ones(2), []],
            )

    def test_recombination_vector_longer_than_its_ion(self):
        with pytest.raises(ValueError, match=r"R_ki_ZK\[0\] has 3 rates"):
            be.S_KK(
                [np.zeros((2, 2)), np.zeros((1, 1))],
                [np.zeros((2, 2)), np.zeros((1, 1))],
                [np.ones(2), []],
                [np.ones(3), []],
            )

    @pytest.mark.parametrize(
        "R_ij, R_ji, match",
        [
            pytest.param(
                [np.zeros((2, 3))], [np.zeros((2, 3))], r"R_ij_ZKK\[0\] is 2 x 3 but must be square", id="not square"
            ),
            pytest.param(
                [np.zeros((2, 2))],
                [np.zeros((3, 3))],
                r"R_ji_ZKK\[0\] is 3 x 3 but R_ij_ZKK\[0\] is 2 x 2",
                id="shapes differ",
            ),
            pytest.param(
                [np.zeros((2, 2)), np.zeros((1, 1))],
                [np.zeros((2, 2))],
                "R_ji_ZKK has 1 ions but R_ij_ZKK has 2",
                id="ji short",
            ),
        ],
    )
    def test_bound_bound_shapes(self, R_ij, R_ji, match):
        with pytest.raises(ValueError, match=match):
            be.S_KK(R_ij, R_ji, [[]], [[]])

    def test_more_ionization_vectors_than_ions(self):
        # Two ionization vectors would couple the only ion to an ion that does not exist.
        with pytest.raises(ValueError, match="R_ik_ZK has 2 ions but R_ij_ZKK has 1"):
            be.S_KK([np.zeros((2, 2))], [np.zeros((2, 2))], [np.ones(2), []], [np.ones(2), []])

    def test_missing_recombination_vector(self):
        with pytest.raises(ValueError, match="R_ki_ZK has 0 ions but R_ik_ZK has 2"):
            be.S_KK([np.zeros((2, 2)), np.zeros((1, 1))], [np.zeros((2, 2)), np.zeros((1, 1))], [np.ones(2), []], [])

    def test_coupling_to_an_ion_without_terms(self):
        with pytest.raises(ValueError, match=r"R_ij_ZKK\[1\] has no terms"):
            be.S_KK(
                [np.zeros((2, 2)), np.zeros((0, 0))],
                [np.zeros((2, 2)), np.zeros((0, 0))],
                [np.ones(2), []],
                [np.ones(2), []],
            )

    @pytest.mark.parametrize(
        "call, match",
        [
            pytest.param(lambda: be.Q_KK(np.zeros((2, 3))), "S_KK is 2 x 3 but must be square", id="Q_KK"),
            pytest.param(lambda: be.P_KK(np.zeros((3, 2)), 1.0), "Q_KK is 3 x 2 but must be square", id="P_KK"),
            pytest.param(
                lambda: be.p_t_plus_Delta_t_K(np.ones(2), np.eye(3)), "P_KK is 3 x 3 but p_K has 2 terms", id="p_t_plus"
            ),
        ],
    )
    def test_stage_shapes(self, call, match):
        with pytest.raises(ValueError, match=match):
            call()

    @pytest.mark.parametrize(
        "n_ZK, match",
        [
            pytest.param([np.ones(3)], "n_ZK has 1 ions but R_ij_ZKK has 2", id="ion missing"),
            # Same total (5 terms) but the ions' sizes swapped: terms of one ion would mix with the other's.
            pytest.param([np.ones(2), np.ones(3)], r"n_ZK\[0\] has 2 terms but R_ij_ZKK\[0\] has 3", id="sizes swapped"),
        ],
    )
    def test_populations_do_not_match_rates(self, n_ZK, match):
        n, R_ij, R_ji, R_ik, R_ki = random_element(np.random.default_rng(0), (3, 2))
        with pytest.raises(ValueError, match=match):
            be.n_t_plus_Delta_t_ZK(n_ZK, R_ij, R_ji, R_ik, R_ki, 1.0)

    # A list longer than x_X would leave its last points out of the result.
    @pytest.mark.parametrize("points", [2, 4])
    @pytest.mark.parametrize("other", ["n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK"])
    def test_grid_lists_differ_from_x_X(self, other, points):
        point = random_element(np.random.default_rng(1), (2, 1))
        args = {
            name: [value] * 3
            for name, value in zip(["n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK"], point)
        }
        args[other] = [args[other][0]] * points
        with pytest.raises(ValueError, match=f"{other} has {points} points but x_X has 3"):
            be.n_t_plus_Delta_t_XZK(np.zeros(3), *args.values(), 1.0)

    @pytest.mark.parametrize("Delta_t", [-1.0, -1e-300, -np.inf])
    @pytest.mark.parametrize("form", ["P_KK", "n_t_plus_Delta_t_ZK", "n_t_plus_Delta_t_XZK"])
    def test_negative_time_step(self, form, Delta_t):
        # A backward step runs the rates in reverse: totals of 2 and -1 from a total of 1 before.
        args = step_arguments(form)
        with pytest.raises(ValueError, match=f"balance_equation.{form}: Delta_t is -.* s but must be non-negative"):
            getattr(be, form)(*args, Delta_t)

    def test_grid_names_the_point(self):
        n, R_ij, R_ji, R_ik, R_ki = random_element(np.random.default_rng(2), (2, 1))
        bad = [np.ones(3), []]  # longer than ion 0
        with pytest.raises(ValueError, match=r"point 1: .*R_ik_ZK\[0\] has 3 rates"):
            be.n_t_plus_Delta_t_XZK(np.zeros(2), [n, n], [R_ij, R_ij], [R_ji, R_ji], [R_ik, bad], [R_ki, R_ki], 1.0)

    # One ionization and one recombination vector per ion, the highest ion's empty: a list one entry short
    # dropped the coupling of the two highest ions without a word (a two-ion element stayed neutral).
    @pytest.mark.parametrize(
        "terms, R_ik, R_ki, match",
        [
            pytest.param((2, 1), [[1.0, 2.0]], [[3.0, 4.0], []], "R_ik_ZK has 1 ions but R_ij_ZKK has 2", id="ik Z-1"),
            pytest.param((2, 1), [[1.0, 2.0], []], [[3.0, 4.0]], "R_ki_ZK has 1 ions but R_ik_ZK has 2", id="ki Z-1"),
            pytest.param((2, 1), [], [[3.0, 4.0], []], "R_ik_ZK has 0 ions but R_ij_ZKK has 2", id="ik empty"),
            pytest.param((2, 1), [[1.0, 2.0], []], [], "R_ki_ZK has 0 ions but R_ik_ZK has 2", id="ki empty"),
            pytest.param((3, 2, 1), [[1.0], [2.0]], [[3.0], [4.0], []], "R_ik_ZK has 2 ions but R_ij_ZKK has 3",
                         id="three ions, ik Z-1"),
            pytest.param((2, 1), [[1.0, 2.0], [], []], [[3.0, 4.0], [], []], "R_ik_ZK has 3 ions but R_ij_ZKK has 2",
                         id="ik Z+1"),
            pytest.param((2, 1), [[1.0, 2.0], []], [[3.0, 4.0], [], []], "R_ki_ZK has 3 ions but R_ik_ZK has 2",
                         id="ki Z+1"),
            pytest.param((3,), [], [], "R_ik_ZK has 0 ions but R_ij_ZKK has 1", id="one ion, no lists"),
        ],
    )
    @pytest.mark.parametrize("form", ["S_KK", "n_t_plus_Delta_t_ZK", "n_t_plus_Delta_t_XZK"])
    def test_one_coupling_vector_per_ion(self, form, terms, R_ik, R_ki, match):
        R_ij = [np.zeros((K, K)) for K in terms]
        n = [np.ones(K) for K in terms]
        match = re.escape(match + " (one vector per ion; the highest ion's may be empty)")
        good_ik = [np.ones(K) for K in terms[:-1]] + [[]]  # a well-formed first point of the grid
        args = {
            "S_KK": (R_ij, R_ij, R_ik, R_ki),
            "n_t_plus_Delta_t_ZK": (n, R_ij, R_ij, R_ik, R_ki, 1.0),
            "n_t_plus_Delta_t_XZK": (np.zeros(2), [n, n], [R_ij, R_ij], [R_ij, R_ij], [good_ik, R_ik], [good_ik, R_ki],
                                     1.0),
        }[form]
        if form == "n_t_plus_Delta_t_XZK":
            match = "point 1: .*" + match
        with pytest.raises(ValueError, match=match):
            getattr(be, form)(*args)

    @pytest.mark.parametrize("form", ["P_KK", "n_t_plus_Delta_t_ZK", "n_t_plus_Delta_t_XZK"])
    def test_infinite_time_step(self, form):
        # (I - Delta_t Q)^-1 has no value at Delta_t = inf (NaN before); a long finite step gives the steady state.
        args = step_arguments(form)
        match = f"balance_equation.{form}: Delta_t is inf s but must be finite: pass a long finite step, such as 1e300"
        with pytest.raises(ValueError, match=match):
            getattr(be, form)(*args, np.inf)


class TestBalanceEquation:
    def test_two_ions_layout(self):
        # Two ions with two and one terms; the last ion's vectors are ignored.
        R_ij = [np.array([[0.0, 1.0], [0.0, 0.0]]), np.zeros((1, 1))]
        R_ji = [np.array([[0.0, 0.0], [2.0, 0.0]]), np.zeros((1, 1))]
        S = be.S_KK(R_ij, R_ji, [np.array([3.0, 4.0]), np.array([])], [np.array([5.0, 6.0]), np.array([])])
        assert np.array_equal(S, [[0.0, 1.0, 3.0], [2.0, 0.0, 4.0], [5.0, 6.0, 0.0]])

    def test_single_ion(self):
        rng = np.random.default_rng(3)
        R_ij, R_ji = rng.random((4, 4)), rng.random((4, 4))
        for R_ik, R_ki in [([[]], [[]]), ([rng.random(4)], [rng.random(4)])]:
            assert np.array_equal(be.S_KK([R_ij], [R_ji], R_ik, R_ki), R_ij + R_ji)

    def test_short_coupling_vector_stays_in_its_ion(self):
        # Ion 0 has 3 terms but only its ground term has an ionization (and recombination) rate,
        # as Fe II's single photoionization table for 89 terms: ion 1's block and the coupling of
        # ion 1 to ion 2 keep their places.
        rng = np.random.default_rng(4)
        _, R_ij, R_ji, R_ik, R_ki = random_element(rng, (3, 2, 1))
        R_ik[0], R_ki[0] = R_ik[0][:1], R_ki[0][:1]
        S = be.S_KK(R_ij, R_ji, R_ik, R_ki)
        assert np.array_equal(S, S_oracle(R_ij, R_ji, R_ik, R_ki))
        assert S[0, 3] == R_ik[0][0] and S[1, 3] == 0.0 and S[2, 3] == 0.0
        assert np.array_equal(S[3:5, 3:5], R_ij[1] + R_ji[1])
        assert np.array_equal(S[3:5, 5], R_ik[1])

    @pytest.mark.parametrize("terms", [(1,), (4,), (3, 1), (5, 3, 1), (2, 2, 2, 1)])
    def test_stacked_matrix_against_oracle(self, terms):
        _, R_ij, R_ji, R_ik, R_ki = random_element(np.random.default_rng(5), terms)
        assert np.array_equal(be.S_KK(R_ij, R_ji, R_ik, R_ki), S_oracle(R_ij, R_ji, R_ik, R_ki))

    def test_generator(self):
        S = np.random.default_rng(6).random((6, 6))
        Q = be.Q_KK(S)
        off = ~np.eye(6, dtype=bool)
        assert np.array_equal(Q[off], S.T[off])
        np.testing.assert_allclose(Q.sum(axis=0), 0.0, atol=1e-14)
        np.testing.assert_allclose(np.diag(Q), -(S.sum(axis=1) - np.diag(S)), rtol=1e-15)
        # The diagonal of S has no influence (beyond the rounding of the row sum it enters and leaves).
        S2 = S.copy()
        np.fill_diagonal(S2, 1e3)
        np.testing.assert_allclose(be.Q_KK(S2), Q, rtol=0, atol=1e-12)

    @pytest.mark.parametrize("K", [1, 7, 40, 100])
    def test_transition_operator_against_numpy_inverse(self, K):
        # A general matrix (signed entries) needs row exchanges in the factorisation.
        Q = np.random.default_rng(K).normal(size=(K, K))
        P = be.P_KK(Q, 0.8)
        expected = np.linalg.inv(np.eye(K) - 0.8 * Q)
        np.testing.assert_allclose(P, expected, rtol=0, atol=1e-11 * np.abs(expected).max())

    def test_zero_step_is_identity(self):
        n, *rates = random_element(np.random.default_rng(7), (4, 2, 1))
        assert np.array_equal(be.P_KK(be.Q_KK(be.S_KK(*rates)), 0.0), np.eye(7))
        for a, b in zip(be.n_t_plus_Delta_t_ZK(n, *rates, 0.0), n):
            assert np.array_equal(a, b)

    @pytest.mark.parametrize("Delta_t", [1e-3, 1.0, 1e4])
    def test_two_level_backward_euler(self, Delta_t):
        # dp/dt = Q p with rates a (0 -> 1), b (1 -> 0); one implicit step solved by hand:
        # p0' = ((1 + b dt) p0 + b dt p1) / (1 + (a + b) dt), p1' = p0 + p1 - p0'.
        a, b, p0, p1 = 2.0, 0.5, 0.7, 0.3
        (n,) = be.n_t_plus_Delta_t_ZK(
            [np.array([p0, p1])],
            [np.array([[0.0, a], [0.0, 0.0]])],
            [np.array([[0.0, 0.0], [b, 0.0]])],
            [[]],
            [[]],
            Delta_t,
        )
        q0 = ((1 + b * Delta_t) * p0 + b * Delta_t * p1) / (1 + (a + b) * Delta_t)
        np.testing.assert_allclose(n, [q0, p0 + p1 - q0], rtol=1e-12)

    @pytest.mark.parametrize("last", [[], [5.0]])
    def test_two_ions_reach_their_steady_state(self, last):
        # One term per ion, ionization a and recombination b: the step solved by hand as in the two-level
        # test, and after 1e20 s the steady state b / (a + b), a / (a + b) = [1e-6, 1] / (1 + 1e-6), where
        # the element stayed at [1, 0] when the top coupling was left out. The highest ion's vectors, empty
        # or not, are not read.
        a, b, Delta_t = 1.0, 1e-6, 1e20
        n = be.n_t_plus_Delta_t_ZK(
            [np.array([1.0]), np.array([0.0])],
            [np.zeros((1, 1))] * 2,
            [np.zeros((1, 1))] * 2,
            [np.array([a]), np.array(last)],
            [np.array([b]), np.array(last)],
            Delta_t,
        )
        q0 = (1 + b * Delta_t) / (1 + (a + b) * Delta_t)
        np.testing.assert_allclose(np.concatenate(n), [q0, 1 - q0], rtol=1e-14)
        np.testing.assert_allclose(np.concatenate(n), [b / (a + b), a / (a + b)], rtol=1e-12)

    @pytest.mark.parametrize("terms", [(3,), (4, 2, 1), (6, 3)])
    def test_one_step_against_linear_solve(self, terms):
        n, *rates = random_element(np.random.default_rng(8), terms)
        Delta_t = 0.37
        A = np.eye(sum(terms)) - Delta_t * generator(S_oracle(*rates))
        expected = np.linalg.solve(A, np.concatenate(n))
        np.testing.assert_allclose(np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t)), expected, rtol=1e-12)

    def test_step_agrees_with_the_stages(self):
        # The step solves (I - Delta_t Q) p' = p without forming P; on a well-conditioned system it agrees
        # with P p from the registered stages to rounding.
        n, *rates = random_element(np.random.default_rng(9), (5, 3, 1))
        p = be.p_t_plus_Delta_t_K(be.p_K(n), be.P_KK(be.Q_KK(be.S_KK(*rates)), 2.5))
        step = be.n_t_plus_Delta_t_ZK(n, *rates, 2.5)
        assert [len(a) for a in step] == [5, 3, 1]
        np.testing.assert_allclose(np.concatenate(step), p, rtol=1e-13)

    def test_conservation_and_non_negativity_over_many_steps(self):
        # 200 steps of a stiff element (rates spread over 8 decades): the total stays put to
        # rounding and no population turns negative.
        rng = np.random.default_rng(10)
        n, R_ij, R_ji, R_ik, R_ki = random_element(rng, (8, 4, 1))
        R_ij = [R * 10.0 ** rng.uniform(-4, 4, R.shape) for R in R_ij]
        total = sum(a.sum() for a in n)
        for _ in range(200):
            n = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 0.1)
            assert min(a.min() for a in n) >= 0.0
        assert sum(a.sum() for a in n) == pytest.approx(total, rel=1e-12)

    def test_large_step_reaches_the_steady_state(self):
        # The stationary solution of Q p = 0 (null vector by SVD) with the input's total.
        n, *rates = random_element(np.random.default_rng(11), (4, 2, 1))
        Q = generator(S_oracle(*rates))
        null = np.linalg.svd(Q)[2][-1]
        steady = null / null.sum() * sum(a.sum() for a in n)
        # Rates are ~0.5 s-1: after 1e8 s the transient is ~1e-8, the rounding of the inverse ~1e-8.
        np.testing.assert_allclose(np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, 1e8)), steady, rtol=1e-6)

    def test_lte_is_a_fixed_point(self):
        # Collisional rates in detailed balance (C_ji = C_ij g_i/g_j exp(dE/kT)) and recombination
        # balancing ionization term by term: one step leaves the Saha-Boltzmann populations unchanged.
        rng = np.random.default_rng(12)
        T, N_e = 8000.0, 1e12
        g_ZK = [np.array([2.0, 2.0, 6.0, 4.0]), np.array([1.0, 3.0]), np.array([2.0])]
        E_ZK = [np.array([0.0, 1.2, 2.5, 4.0]), np.array([0.0, 3.0]), np.array([0.0])]
        I_Z = np.array([6.0, 12.0, 0.0])
        n = se.n_ZK(bd.n_ZK(T, g_ZK, E_ZK), T, N_e, I_Z, g_ZK, E_ZK)
        R_ij, R_ji, R_ik, R_ki = [], [], [], []
        for z, (g, E) in enumerate(zip(g_ZK, E_ZK)):
            C = np.triu(rng.random((len(g), len(g))), 1)
            down = C.T * (g[:, None] / g[None, :]).T * np.exp((E[None, :] - E[:, None]) / (k_B * T)).T
            R_ij.append(C)
            R_ji.append(np.tril(down, -1))
            if z + 1 < len(g_ZK):
                # LTE ratio n_zk / n_(z+1),0 = N_e Phi_z (Boltzmann fraction of k) / (that of the upper ground).
                Phi = se.Phi_Z(T, I_Z, g_ZK, E_ZK)[z]
                ratio = N_e * Phi * boltzmann_oracle(T, g, E) / boltzmann_oracle(T, g_ZK[z + 1], E_ZK[z + 1])[0]
                ion = rng.random(len(g))
                R_ik.append(ion)
                R_ki.append(ion * ratio)
            else:
                R_ik.append(np.empty(0))
                R_ki.append(np.empty(0))
        step = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 1e3)
        for a, b in zip(step, n):
            np.testing.assert_allclose(a, b, rtol=1e-10)

    def test_diagonal_rates_have_no_influence(self):
        n, R_ij, R_ji, R_ik, R_ki = random_element(np.random.default_rng(13), (4, 1))
        noisy = [R + np.diag(np.full(len(R), 7.0)) for R in R_ij]
        a = be.n_t_plus_Delta_t_ZK(n, R_ij, R_ji, R_ik, R_ki, 1.0)
        b = be.n_t_plus_Delta_t_ZK(n, noisy, R_ji, R_ik, R_ki, 1.0)
        for x, y in zip(a, b):
            np.testing.assert_allclose(x, y, rtol=1e-13)

    def test_grid_equals_the_point_form(self):
        rng = np.random.default_rng(14)
        points = [random_element(rng, (3, 2, 1)) for _ in range(4)]
        columns = list(zip(*points))
        grid = be.n_t_plus_Delta_t_XZK(np.array([5.0, -1.0, 0.0, 3.0]), *columns, 0.5)
        assert len(grid) == 4
        for result, point in zip(grid, points):
            assert all(np.array_equal(a, b) for a, b in zip(result, be.n_t_plus_Delta_t_ZK(*point, 0.5)))

    def test_empty_grid(self):
        assert be.n_t_plus_Delta_t_XZK(np.empty(0), [], [], [], [], [], 1.0) == []

    def test_p_K_stacks(self):
        assert np.array_equal(be.p_K([np.array([1.0, 2.0]), np.array([]), np.array([3.0])]), [1.0, 2.0, 3.0])
        assert be.p_K([]).shape == (0,)

    def test_results_are_writeable(self):
        n, *rates = random_element(np.random.default_rng(15), (2, 1))
        assert be.S_KK(*rates).flags.writeable
        assert all(a.flags.writeable for a in be.n_t_plus_Delta_t_ZK(n, *rates, 1.0))


def extended_precision_step(n, R_ij, R_ji, R_ik, R_ki, Delta_t, digits=80):
    """The step solved densely in 80-digit arithmetic (mpmath) from the same double rates: the stacked
    matrix of S_oracle, A = I - Delta_t Q, Gaussian elimination with partial pivoting."""
    mp = mpmath.mp
    with mpmath.workdps(digits):
        S = S_oracle(R_ij, R_ji, R_ik, R_ki)
        K = S.shape[0]
        A = mp.matrix(K, K)
        dt = mp.mpf(Delta_t)
        for a in range(K):
            out = mp.mpf(0)
            for b in range(K):
                if a != b and S[a, b] != 0.0:
                    A[b, a] = -dt * mp.mpf(S[a, b])
                    out += mp.mpf(S[a, b])
            A[a, a] = 1 + dt * out
        x = mp.lu_solve(A, mp.matrix([mp.mpf(v) for v in np.concatenate(n)]))
    return np.array([float(v) for v in x])


def assert_accurate_step(step, expected, total):
    """Every population above 1e-30 of the total to relative 1e-9, the total to 1e-12, nothing negative."""
    p = np.concatenate(step)
    assert np.all(p >= 0.0)
    assert p.sum() == pytest.approx(total, rel=1e-12)
    big = expected > 1e-30 * total
    np.testing.assert_allclose(p[big], expected[big], rtol=1e-9)
    np.testing.assert_allclose(p[~big], expected[~big], rtol=0, atol=1e-29 * total)


def thermal_element(ions, T, N_e):
    """The built-in ions (names in ascending stage), a gas of neutral ground-term atoms, and the rates of the
    thermal road at T and N_e; H I, which has no cross-section tables, photoionizes by Kramers' law."""
    modules = [getattr(vemora.element, name) for name in ions]
    sigma = None
    if ions[0] == "h_i":
        h = modules[0]
        sigma = [[thermal_road.hydrogenic_sigma_vs_nu(h.I(), E, n) for E, n in zip(h.E_K(), h.n_K())], []]
    n = [np.eye(len(m.g_K()))[0] if z == 0 else np.zeros(len(m.g_K())) for z, m in enumerate(modules)]
    return modules, n, thermal_road.element_rates(modules, T, N_e, sigma)


class TestBalanceStepAccuracy:
    """The step against an extended-precision solve of the same system, where the rates are stiff and the
    step long: the regime where an explicit inverse loses or creates particles."""

    @pytest.mark.parametrize("Delta_t", [1e-3, 1.0, 1e6, 1e12, 1e20])
    @pytest.mark.parametrize("terms", [(6, 4, 1), (9,), (3, 5, 2, 1)])
    def test_stiff_random_element(self, terms, Delta_t):
        # Rates spread over 17 decades, 1e-8 to 1e9 s-1, in every process.
        rng = np.random.default_rng(len(terms) * 100 + int(np.log10(Delta_t) + 10))
        n, *rates = random_element(rng, terms)
        rates = [[R * 10.0 ** rng.uniform(-8, 9, R.shape) for R in Rz] for Rz in rates]
        step = be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t)
        assert_accurate_step(step, extended_precision_step(n, *rates, Delta_t), sum(a.sum() for a in n))

    @pytest.mark.parametrize("Delta_t", [1.0, 1e12])
    def test_stiff_element_of_several_panels(self, Delta_t):
        # An ion of 70 terms is eliminated in several panels of pivots with a trailing product update after
        # each, whose blocks do not divide into whole tiles of the vector kernel (8 rows by 4 columns).
        rng = np.random.default_rng(int(np.log10(Delta_t)) + 500)
        n, *rates = random_element(rng, (70, 13, 1))
        rates = [[R * 10.0 ** rng.uniform(-8, 9, R.shape) for R in Rz] for Rz in rates]
        step = be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t)
        assert_accurate_step(step, extended_precision_step(n, *rates, Delta_t), sum(a.sum() for a in n))

    @pytest.mark.parametrize(
        "ions, T, N_e, Delta_t",
        [
            pytest.param(("h_i", "h_ii"), 8e3, 1e12, 1e16, id="H 8000 K"),
            pytest.param(("mg_i", "mg_ii", "mg_iii"), 8e3, 1e12, 1e14, id="Mg 8000 K 1e14 s"),
            pytest.param(("mg_i", "mg_ii", "mg_iii"), 8e3, 1e12, 1e16, id="Mg 8000 K 1e16 s"),
            pytest.param(("mg_ii", "mg_iii"), 1e4, 1e17, 1e8, id="Mg II dense"),
        ],
    )
    def test_built_in_data(self, ions, T, N_e, Delta_t):
        modules, n, rates = thermal_element(ions, T, N_e)
        step = be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t)
        assert_accurate_step(step, extended_precision_step(n, *rates, Delta_t), 1.0)


def extended_precision_operator(Q, Delta_t, digits=80):
    """(I - Delta_t Q)^-1 in 80-digit arithmetic (mpmath) for the generator with the off-diagonal rates of Q
    and columns summing to zero exactly."""
    K = Q.shape[0]
    with mpmath.workdps(digits):
        A = mpmath.mp.matrix(K, K)
        dt = mpmath.mpf(Delta_t)
        for a in range(K):
            out = mpmath.mpf(0)
            for b in range(K):
                if a != b:
                    A[b, a] = -dt * mpmath.mpf(Q[b, a])
                    out += mpmath.mpf(Q[b, a])
            A[a, a] = 1 + dt * out
        P = A**-1
        return np.array([[float(P[i, j]) for j in range(K)] for i in range(K)])


class TestTransitionOperator:
    """P_KK of a generator by the elimination of the step: finite, non-negative, columns summing to 1 and
    every entry accurate at any step length, where an explicit LU inverse turned to inf or lost the total."""

    def test_two_terms_at_a_long_step(self):
        # Rates of 1 s-1 both ways: after 1e16 s each term holds half of either start (inf before).
        P = be.P_KK(np.array([[-1.0, 1.0], [1.0, -1.0]]), 1e16)
        np.testing.assert_allclose(P, 0.5, rtol=1e-15)
        np.testing.assert_allclose(be.p_t_plus_Delta_t_K(np.array([1.0, 0.0]), P), [0.5, 0.5], rtol=1e-15)

    @pytest.mark.parametrize("Delta_t", [0.0, 1e-3, 1.0, 1e6, 1e12, 1e20])
    @pytest.mark.parametrize("terms", [(6, 4, 1), (9,), (3, 5, 2, 1)])
    def test_stiff_random_element(self, terms, Delta_t):
        # Rates spread over 17 decades, 1e-8 to 1e9 s-1, in every process, as the step's own test.
        rng = np.random.default_rng(len(terms) * 100 + int(np.log10(Delta_t or 1e-30) + 40))
        n, *rates = random_element(rng, terms)
        rates = [[R * 10.0 ** rng.uniform(-8, 9, R.shape) for R in Rz] for Rz in rates]
        Q = be.Q_KK(be.S_KK(*rates))
        P = be.P_KK(Q, Delta_t)
        expected = extended_precision_operator(Q, Delta_t)
        assert np.all(P >= 0.0) and np.all(np.isfinite(P))
        np.testing.assert_allclose(P.sum(axis=0), 1.0, rtol=1e-12)
        big = expected > 1e-30
        np.testing.assert_allclose(P[big], expected[big], rtol=1e-9)
        np.testing.assert_allclose(P[~big], expected[~big], rtol=0, atol=1e-29)
        # The registered stages agree with the step at any length.
        p = be.p_t_plus_Delta_t_K(be.p_K(n), P)
        assert_accurate_step([p], extended_precision_step(n, *rates, Delta_t), sum(a.sum() for a in n))


    @pytest.mark.parametrize("Delta_t", [1.0, 1e12])
    def test_stiff_element_of_several_panels(self, Delta_t):
        # 46 terms: several panels of pivots, each followed by a trailing product update of the rest.
        rng = np.random.default_rng(int(np.log10(Delta_t)) + 600)
        _, *rates = random_element(rng, (46,))
        rates = [[R * 10.0 ** rng.uniform(-8, 9, R.shape) for R in Rz] for Rz in rates]
        Q = be.Q_KK(be.S_KK(*rates))
        P = be.P_KK(Q, Delta_t)
        expected = extended_precision_operator(Q, Delta_t)
        assert np.all(P >= 0.0)
        np.testing.assert_allclose(P.sum(axis=0), 1.0, rtol=1e-12)
        big = expected > 1e-30
        np.testing.assert_allclose(P[big], expected[big], rtol=1e-9)
        np.testing.assert_allclose(P[~big], expected[~big], rtol=0, atol=1e-29)


TINY = np.finfo(float).tiny  # the smallest normal double
LARGEST = np.finfo(float).max  # the largest double


def working_digits(Delta_t, S):
    """Digits for a dense solve of I - Delta_t Q in mpmath: 80 beyond the decimal exponent of Delta_t times the
    largest total rate out of a term (S(a, b) the rate from a to b), which the last pivots of an LU cancel."""
    with mpmath.workdps(30):
        out = max(mpmath.fsum(mpmath.mpf(float(v)) for b, v in enumerate(row) if b != a) for a, row in enumerate(S))
        return 80 + max(0, int(mpmath.ceil(mpmath.log10(mpmath.mpf(Delta_t) * out + 1))))


def assert_to_rounding(p, expected, total):
    """Finite and non-negative, the total to rounding, every population above the smallest normal double (as a
    fraction of the total) to 1e-12 of itself, the subnormal ones to that fraction absolutely."""
    assert np.all(np.isfinite(p)) and np.all(p >= 0.0)
    assert p.sum() == pytest.approx(total, rel=4 * len(p) * np.finfo(float).eps)
    normal = expected > TINY * total
    np.testing.assert_allclose(p[normal], expected[normal], rtol=1e-12)
    np.testing.assert_allclose(p[~normal], expected[~normal], rtol=0, atol=TINY * total)


def reducible_element():
    """Two ions, rates in s-1: term 0 of ion 0 feeds term 1 and, by ionization, the ground term of ion 1; terms
    1 and 2 exchange only among themselves, and so do the two terms of ion 1 (nothing recombines): two closed
    sets of terms and a transient term feeding both, itself fed by a second transient term 3."""
    S_0 = np.array([[0.0, 0.3, 0.0, 0.0], [0.0, 0.0, 0.7, 0.0], [0.0, 1.1, 0.0, 0.0], [0.5, 0.2, 0.0, 0.0]])
    S_1 = np.array([[0.0, 2.0], [0.4, 0.0]])
    R_ij = [np.triu(S_0, 1), np.triu(S_1, 1)]
    R_ji = [np.tril(S_0, -1), np.tril(S_1, -1)]
    R_ik = [np.array([0.9, 0.0, 0.0, 0.0]), np.empty(0)]
    R_ki = [np.zeros(4), np.empty(0)]
    n = [np.array([0.1, 0.2, 0.3, 0.4]), np.array([0.5, 0.6])]
    return n, R_ij, R_ji, R_ik, R_ki


# Steps and rates at the ends of the range of doubles, NaN before wherever their products overflowed: (name,
# rate scale, decades of spread, Delta_t in s, seed). "largest / K" scales the rates (uniform in [0, 1)) to the
# largest double over the term count, so that every total rate out of a term stays finite.
RANDOM_EXTREMES = [
    ("O(1) rates, 1e300 s", 1.0, 0, 1e300, 1),
    ("1e-8..1e8 s-1, 1e300 s", 1.0, 8, 1e300, 2),
    ("O(1) rates, largest step", 1.0, 0, LARGEST, 3),
    ("rates of 1e300, 1e9 s", 1e300, 0, 1e9, 4),
    ("rates of 1e300, 1e300 s", 1e300, 0, 1e300, 5),
    ("largest rates, 1 s", "largest / K", 0, 1.0, 6),
    ("largest rates, 1e9 s", "largest / K", 0, 1e9, 7),
    ("largest rates, largest step", "largest / K", 0, LARGEST, 8),
    ("1e-300..1e300 s-1, 1 s", 1.0, 300, 1.0, 9),
    ("1e-300..1e300 s-1, 1e300 s", 1.0, 300, 1e300, 10),
    ("1e-300..1e300 s-1, largest step", 1.0, 300, LARGEST, 11),
]
REDUCIBLE_EXTREMES = [
    ("reducible, 1e300 s", 1.0, 0, 1e300, 0),
    ("reducible, largest step", 1.0, 0, LARGEST, 0),
    ("reducible, rates of 1e300, 1e9 s", 1e300, 0, 1e9, 0),
    ("reducible, largest rates, largest step", "largest / K", 0, LARGEST, 0),
]
EXTREMES = [
    pytest.param(terms, *case[1:], id=f"{case[0]}, {'+'.join(map(str, terms))} terms")
    for case in RANDOM_EXTREMES
    for terms in [(6, 4, 1), (9,), (3, 5, 2, 1)]
] + [pytest.param(None, *case[1:], id=case[0]) for case in REDUCIBLE_EXTREMES]


def extreme_element(terms, scale, decades, seed):
    """Populations and rates in s-1 of one row of EXTREMES: random_element's, or reducible_element's for terms
    None, the rates times scale and 10^u, u uniform in [-decades, decades]."""
    rng = np.random.default_rng(seed)
    n, *rates = reducible_element() if terms is None else random_element(rng, terms)
    if scale == "largest / K":
        scale = LARGEST / sum(len(a) for a in n)
    return n, [[R * scale * 10.0 ** rng.uniform(-decades, decades, np.shape(R)) for R in Rz] for Rz in rates]


class TestStepsBeyondTheRangeOfDoubles:
    """Steps and rates up to the largest double: the step, P_KK and the stages against an extended-precision solve
    of the same system, populations to rounding and no NaN (NaN before wherever Delta_t times a rate overflowed)."""

    @pytest.mark.parametrize("terms, scale, decades, Delta_t, seed", EXTREMES)
    def test_step(self, terms, scale, decades, Delta_t, seed):
        n, rates = extreme_element(terms, scale, decades, seed)
        step = np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t))
        digits = working_digits(Delta_t, S_oracle(*rates))
        assert_to_rounding(step, extended_precision_step(n, *rates, Delta_t, digits), sum(a.sum() for a in n))

    @pytest.mark.parametrize("terms, scale, decades, Delta_t, seed", EXTREMES)
    def test_operator_and_stages(self, terms, scale, decades, Delta_t, seed):
        n, rates = extreme_element(terms, scale, decades, seed)
        Q = be.Q_KK(be.S_KK(*rates))
        P = be.P_KK(Q, Delta_t)
        digits = working_digits(Delta_t, Q.T)
        expected = extended_precision_operator(Q, Delta_t, digits)
        # Every column of P is the step from one term holding the whole population.
        for j in range(P.shape[1]):
            assert_to_rounding(P[:, j], expected[:, j], 1.0)
        p = be.p_t_plus_Delta_t_K(be.p_K(n), P)
        assert_to_rounding(p, extended_precision_step(n, *rates, Delta_t, digits), sum(a.sum() for a in n))

    @pytest.mark.parametrize("Delta_t", [1.0, 1e300, LARGEST])
    @pytest.mark.parametrize("terms", [(6, 4, 1), (9,)])
    def test_rates_whose_total_overflows(self, terms, Delta_t):
        # Rates uniform up to the largest double: the total rate out of a term exceeds it, and Q_KK's diagonal
        # is -inf; the step, which reads only the rates, still solves the system to rounding.
        n, *rates = random_element(np.random.default_rng(12), terms)
        rates = [[R * LARGEST for R in Rz] for Rz in rates]
        assert np.isneginf(np.diag(be.Q_KK(be.S_KK(*rates)))).any()
        step = np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, Delta_t))
        digits = working_digits(Delta_t, S_oracle(*rates))
        assert_to_rounding(step, extended_precision_step(n, *rates, Delta_t, digits), sum(a.sum() for a in n))

    @pytest.mark.parametrize("Delta_t", [1e308, LARGEST])
    def test_two_terms(self, Delta_t):
        # Rates 1 s-1 (0 -> 1) and 2 s-1 (1 -> 0) from [1, 0]: [nan, 0] before; the step solved by hand,
        # p0' = (1 + 2 dt) / (1 + 3 dt), is 2/3 + 1/(3 (1 + 3 dt)), the steady state to rounding.
        rates = [[np.array([[0.0, 1.0], [0.0, 0.0]])], [np.array([[0.0, 0.0], [2.0, 0.0]])], [[]], [[]]]
        (n,) = be.n_t_plus_Delta_t_ZK([np.array([1.0, 0.0])], *rates, Delta_t)
        with mpmath.workdps(400):
            dt = mpmath.mpf(Delta_t)
            q0 = (1 + 2 * dt) / (1 + 3 * dt)
            expected = np.array([float(q0), float(1 - q0)])
        assert_to_rounding(n, expected, 1.0)
        P = be.P_KK(be.Q_KK(be.S_KK(*rates)), Delta_t)
        assert_to_rounding(P[:, 0], expected, 1.0)
        assert_to_rounding(be.p_t_plus_Delta_t_K(np.array([1.0, 0.0]), P), expected, 1.0)


# Elements of the built-in data on the thermal road, at temperatures and electron densities that span an
# exoplanet's thermosphere from its base to its hot, tenuous top.
ELEMENTS = [
    pytest.param(("h_i", "h_ii"), id="H"),
    pytest.param(("c_i", "c_ii", "c_iii"), id="C"),
    pytest.param(("n_i", "n_ii"), id="N"),
    pytest.param(("o_i", "o_ii"), id="O"),
    pytest.param(("mg_i", "mg_ii", "mg_iii"), id="Mg"),
    pytest.param(("fe_i", "fe_ii", "fe_iii"), id="Fe"),
]


class TestSteadyStateOfBuiltInData:
    """Delta_t = 1e300 s on six elements at 36 conditions each (NaN before in the 77 where Delta_t times a rate
    overflowed): the steady state, equal to that of the elimination at a step still inside the range of doubles,
    and Saha-Boltzmann in every term, since every process of the thermal road is paired with its reverse."""

    @pytest.mark.parametrize("T", [3e3, 5e3, 8e3, 1.2e4, 2e4, 3e4])
    @pytest.mark.parametrize("ions", ELEMENTS)
    def test_steady_state(self, ions, T):
        for N_e in [1e6, 1e8, 1e10, 1e12, 1e14, 1e16]:
            modules, n, rates = thermal_element(ions, T, N_e)
            steady = np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, 1e300))
            # 1e250 s times the largest total rate out of a term (below 1e12 s-1 here) stays below 2^1000.
            unscaled = np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, 1e250))
            assert_to_rounding(steady, unscaled, 1.0)
            lte = np.concatenate(thermal_road.saha_boltzmann(modules, T, N_e))
            present = lte > 1e-250
            np.testing.assert_allclose(steady[present], lte[present], rtol=1e-6)


class TestThermodynamicEquilibrium:
    """Every process paired with its reverse by detailed balance (collisions, photoionization in the Planck
    field of T with radiative recombination, collisional ionization with three-body recombination): the
    steady state that a long step reaches from a gas of neutral ground-term atoms is Saha-Boltzmann in
    every term."""

    @pytest.mark.parametrize(
        "ions, T, N_e",
        [
            pytest.param(("h_i", "h_ii"), 5e3, 1e10, id="H 5000 K"),
            pytest.param(("h_i", "h_ii"), 1e4, 1e13, id="H 10000 K"),
            pytest.param(("h_i", "h_ii"), 2e4, 1e15, id="H 20000 K"),
            pytest.param(("mg_i", "mg_ii", "mg_iii"), 5e3, 1e10, id="Mg 5000 K"),
            pytest.param(("mg_i", "mg_ii", "mg_iii"), 8e3, 1e12, id="Mg 8000 K"),
            pytest.param(("mg_i", "mg_ii", "mg_iii"), 1.2e4, 1e14, id="Mg 12000 K"),
            pytest.param(("c_i", "c_ii", "c_iii"), 8e3, 1e12, id="C 8000 K"),
            pytest.param(("n_i", "n_ii"), 1e4, 1e13, id="N 10000 K"),
            pytest.param(("o_i", "o_ii"), 1e4, 1e13, id="O 10000 K"),
            pytest.param(("fe_i", "fe_ii", "fe_iii"), 6e3, 1e11, id="Fe 6000 K"),
        ],
    )
    def test_steady_state_is_saha_boltzmann(self, ions, T, N_e):
        modules, n, rates = thermal_element(ions, T, N_e)
        steady = np.concatenate(be.n_t_plus_Delta_t_ZK(n, *rates, 1e30))
        lte = np.concatenate(thermal_road.saha_boltzmann(modules, T, N_e))
        assert steady.sum() == pytest.approx(1.0, rel=1e-12) and np.all(steady >= 0.0)
        present = lte > 1e-250
        np.testing.assert_allclose(steady[present], lte[present], rtol=1e-6)


def boltzmann_oracle(T, g, E):
    w = np.asarray(g) * np.exp(-np.asarray(E) / (k_B * T))
    return w / w.sum()


class TestBoltzmannDistribution:
    @pytest.mark.parametrize(
        "form, T, match",
        [
            pytest.param("n_K", 0.0, "n_K: T is 0 K", id="n_K at 0 K"),  # 0/0 before
            pytest.param("n_K", -300.0, "n_K: T is -300 K", id="n_K below 0 K"),  # inverted populations before
            pytest.param("n_ZK", -0.5, "n_ZK: T is -0.5 K", id="n_ZK"),
            pytest.param("n_XZK", np.array([300.0, 0.0]), r"n_XZK: T_X\[1\] is 0 K", id="n_XZK"),
        ],
    )
    def test_temperature_not_positive(self, form, T, match):
        g, E = [2.0, 6.0], [0.0, 1.0]
        args = (g, E) if form == "n_K" else ([g], [E])
        with pytest.raises(ValueError, match="boltzmann_distribution." + match + " but must be positive"):
            getattr(bd, form)(T, *args)

    def test_short_energies(self):
        with pytest.raises(ValueError, match="E_K has 1 energies but g_K has 2 weights"):
            bd.n_K(1e4, [1.0, 3.0], [0.0])

    @pytest.mark.parametrize(
        "g_ZK, E_ZK, match",
        [
            pytest.param([[1.0], [2.0]], [[0.0]], "E_ZK has 1 ions but g_ZK has 2", id="ions"),
            pytest.param([[1.0]], [[0.0], [0.0]], "E_ZK has 2 ions but g_ZK has 1", id="extra ion"),
            pytest.param(
                [[1.0], [2.0, 3.0]], [[0.0], [0.0]], r"E_ZK\[1\] has 1 energies but g_ZK\[1\] has 2 weights", id="terms"
            ),
        ],
    )
    @pytest.mark.parametrize("form", ["n_ZK", "n_XZK"])
    def test_short_energy_lists(self, form, g_ZK, E_ZK, match):
        T = 1e4 if form == "n_ZK" else np.array([1e4])
        with pytest.raises(ValueError, match=match):
            getattr(bd, form)(T, g_ZK, E_ZK)

    @pytest.mark.parametrize("T", [300.0, 5000.0, 1e5])
    def test_closed_form(self, T):
        # Fe II-like lowest terms: a6D, a4F, a4D (g, E in eV).
        g, E = [10.0, 28.0, 14.0], [0.0, 0.30, 0.99]
        n = bd.n_K(T, g, E)
        np.testing.assert_allclose(n, boltzmann_oracle(T, g, E), rtol=1e-13)
        assert n.sum() == pytest.approx(1.0, rel=1e-15)

    def test_single_term_and_equal_energies(self):
        assert np.array_equal(bd.n_K(123.0, [4.0], [0.7]), [1.0])
        np.testing.assert_allclose(bd.n_K(50.0, [1.0, 3.0], [2.0, 2.0]), [0.25, 0.75], rtol=1e-15)

    def test_energy_shift_and_limits(self):
        g, E = np.array([2.0, 6.0, 10.0]), np.array([0.0, 0.5, 1.5])
        np.testing.assert_allclose(bd.n_K(3000.0, g, E + 0.8), bd.n_K(3000.0, g, E), rtol=1e-13)
        np.testing.assert_allclose(bd.n_K(1e12, g, E), g / g.sum(), rtol=1e-7)
        np.testing.assert_allclose(bd.n_K(100.0, g, E), [1.0, 0.0, 0.0], atol=1e-20)

    @pytest.mark.parametrize(
        "T, g, E",
        [
            pytest.param(100.0, [1.0, 3.0], [10.0, 12.0], id="far above the zero"),  # exp(-E / kT) underflows
            pytest.param(100.0, [2.0, 6.0, 10.0], [-9.0, -8.99, -8.0], id="far below the zero"),  # overflows
            pytest.param(30.0, [5.0, 3.0, 1.0], [7.0, 7.001, 6.999], id="lowest term not first"),
        ],
    )
    def test_any_energy_zero(self, T, g, E):
        # Every Boltzmann factor exp(-E_k / kT) leaves the range of doubles; the distribution does not
        # depend on the energy zero: NumPy with the energies taken relative to the lowest term.
        n = bd.n_K(T, g, E)
        np.testing.assert_allclose(n, boltzmann_oracle(T, g, np.array(E) - min(E)), rtol=1e-12)
        assert np.array_equal(bd.n_ZK(T, [g], [E])[0], n)

    def test_forms_agree_bit_for_bit(self):
        g_ZK, E_ZK = [[2.0, 4.0], [], [1.0]], [[0.0, 1.0], [], [0.0]]
        T_X = np.array([2000.0, 9000.0])
        grid = bd.n_XZK(T_X, g_ZK, E_ZK)
        for T, point in zip(T_X, grid):
            ions = bd.n_ZK(T, g_ZK, E_ZK)
            assert all(np.array_equal(a, b) for a, b in zip(point, ions))
            assert np.array_equal(ions[0], bd.n_K(T, g_ZK[0], E_ZK[0]))
            assert ions[1].shape == (0,)
        assert bd.n_XZK(np.empty(0), g_ZK, E_ZK) == []


def saha_log_oracle(T, N_e, I_Z, g_ZK, E_ZK):
    """Ion fractions from logarithms (Python floats), independent of the library's arithmetic."""
    lam = sc.h / math.sqrt(2 * math.pi * sc.m_e * sc.k * T) * 100.0  # cm
    Sigma = [sum(g * math.exp(-e / (k_B * T)) for g, e in zip(gs, es)) for gs, es in zip(g_ZK, E_ZK)]
    Z = len(I_Z)
    ln_Phi = [3 * math.log(lam) + math.log(Sigma[z] / Sigma[z + 1] * 0.5) + I_Z[z] / (k_B * T) for z in range(Z - 1)]
    ln_Pi = [sum(ln_Phi[j] + math.log(N_e) for j in range(z, Z - 1)) for z in range(Z)]
    top = max(ln_Pi)
    w = [math.exp(x - top) for x in ln_Pi]
    return np.array(w) / sum(w)


class TestSahaIonizationEquation:
    @pytest.mark.parametrize("fn", ["Phi_Z", "Pi_Z", "Sigma_Pi", "N_Z"])
    def test_fewer_weights_than_ions(self, fn):
        args = (1e4,) if fn == "Phi_Z" else (1e4, 1e10)
        with pytest.raises(ValueError, match="g_ZK has 1 ions but I_Z has 2"):
            getattr(se, fn)(*args, [13.6, 0.0], [[2.0]], [[0.0]])

    @pytest.mark.parametrize("fn", ["Phi_Z", "Pi_Z", "Sigma_Pi", "N_Z", "n_ZK", "n_XZK"])
    @pytest.mark.parametrize(
        "I_Z, g_ZK, E_ZK, match",
        [
            # I_Z shorter than the weights: the fractions of the first ions only, no longer summing to 1.
            pytest.param([13.6], [[2.0], [1.0]], [[0.0], [0.0]], "g_ZK has 2 ions but I_Z has 1", id="I_Z"),
            pytest.param([13.6, 0.0], [[2.0], [1.0]], [[0.0], [0.0], [0.0]], "E_ZK has 3 ions but g_ZK has 2",
                         id="E_ZK"),
        ],
    )
    def test_lists_of_one_element_agree(self, fn, I_Z, g_ZK, E_ZK, match):
        n = [[1.0], [1.0]]
        args = {"Phi_Z": (1e4,), "n_ZK": (n, 1e4, 1e10), "n_XZK": ([n], [1e4], [1e10])}.get(fn, (1e4, 1e10))
        with pytest.raises(ValueError, match=match):
            getattr(se, fn)(*args, I_Z, g_ZK, E_ZK)

    def test_extra_populations_and_energies(self):
        with pytest.raises(ValueError, match="n_ZK has 3 ions but I_Z has 2"):
            se.n_ZK([[1.0]] * 3, 1e4, 1e10, **HYDROGEN)
        with pytest.raises(ValueError, match=r"n_XZK\[0\] has 3 ions but I_Z has 2"):
            se.n_XZK([[[1.0]] * 3], [1e4], [1e10], **HYDROGEN)
        with pytest.raises(ValueError, match="E_ZK has 2 ions but g_ZK has 1"):
            se.Sigma_Z(1e4, [[2.0]], [[0.0], [0.0]])

    def test_short_energies(self):
        with pytest.raises(ValueError, match=r"E_ZK\[0\] has 0 energies but g_ZK\[0\] has 1 weights"):
            se.Sigma_Z(1e4, [[2.0]], [[]])

    def test_short_populations(self):
        with pytest.raises(ValueError, match="n_ZK has 1 ions but I_Z has 2"):
            se.n_ZK([[1.0]], 1e4, 1e10, **HYDROGEN)

    @pytest.mark.parametrize(
        "n_XZK, N_e_X, match",
        [
            pytest.param([[[1.0], [1.0]]] * 2, [1e10], "N_e_X has 1 points but T_X has 2", id="N_e_X"),
            pytest.param([[[1.0], [1.0]]], [1e10, 1e10], "n_XZK has 1 points but T_X has 2", id="n_XZK"),
            # A density or a population without its temperature would be left out of the result.
            pytest.param([[[1.0], [1.0]]] * 2, [1e10] * 3, "N_e_X has 3 points but T_X has 2", id="long N_e_X"),
            pytest.param([[[1.0], [1.0]]] * 3, [1e10] * 2, "n_XZK has 3 points but T_X has 2", id="long n_XZK"),
            pytest.param([[[1.0], [1.0]], [[1.0]]], [1e10, 1e10], r"n_XZK\[1\] has 1 ions but I_Z has 2", id="ions"),
        ],
    )
    def test_short_grid(self, n_XZK, N_e_X, match):
        with pytest.raises(ValueError, match=match):
            se.n_XZK(n_XZK, [1e4, 2e4], N_e_X, **HYDROGEN)

    @pytest.mark.parametrize(
        "fn, T, N_e, match",
        [
            pytest.param(fn, T, N_e, match, id=f"{fn} {case}")
            for fn in ["Sigma_Z", "Phi_Z", "Pi_Z", "Sigma_Pi", "N_Z", "n_ZK", "n_XZK"]
            for case, T, N_e, match in [
                ("T = 0", 0.0, 1e10, "T is 0 K but must be positive"),  # NaN before
                ("T < 0", -1e4, 1e10, "T is -10000 K but must be positive"),
                # Fractions of -1.6e-4 and 1.00016 before.
                ("N_e < 0", 1e4, -1e10, "N_e is -10000000000 cm-3 but must be non-negative"),
            ]
            if N_e >= 0.0 or fn not in ("Sigma_Z", "Phi_Z")  # these two take no electron density
        ],
    )
    def test_temperature_and_density_out_of_range(self, fn, T, N_e, match):
        n = [[1.0], [1.0]]
        args = {
            "Sigma_Z": (T,),
            "Phi_Z": (T, HYDROGEN["I_Z"]),
            "n_ZK": (n, T, N_e, HYDROGEN["I_Z"]),
            "n_XZK": ([n, n], [1e4, T], [1e10, N_e], HYDROGEN["I_Z"]),
        }.get(fn, (T, N_e, HYDROGEN["I_Z"]))
        if fn == "n_XZK":
            match = match.replace("T is", r"T_X\[1\] is").replace("N_e is", r"N_e_X\[1\] is")
        with pytest.raises(ValueError, match=f"saha_ionization_equation.{fn}: {match}"):
            getattr(se, fn)(*args, HYDROGEN["g_ZK"], HYDROGEN["E_ZK"])

    @pytest.mark.parametrize("fn", ["Pi_Z", "Sigma_Pi", "N_Z", "n_ZK", "n_XZK"])
    @pytest.mark.parametrize(
        "g_ZK, name",
        [
            pytest.param([[2.0], [], [1.0]], r"g_ZK\[1\]", id="middle ion"),  # NaN fractions before
            pytest.param([[2.0], [1.0], []], r"g_ZK\[2\]", id="highest ion"),
        ],
    )
    def test_ion_without_terms_above_one_with_terms(self, fn, g_ZK, name):
        # Its partition function, 0, would divide the Saha ratio of the ion below it.
        E_ZK = [[0.0] * len(g) for g in g_ZK]
        n = [np.ones(len(g)) for g in g_ZK]
        args = {"n_ZK": (n, 1e4, 1e10), "n_XZK": ([n], [1e4], [1e10])}.get(fn, (1e4, 1e10))
        with pytest.raises(ValueError, match=f"saha_ionization_equation.{fn}: {name} has no terms"):
            getattr(se, fn)(*args, [13.6, 35.1, 0.0], g_ZK, E_ZK)

    def test_ion_without_terms_below_every_ion_with_terms(self):
        # The lowest ion holds no particles and takes no part in the ratios of the others.
        with_empty = se.N_Z(1e4, 1e10, [5.0, 13.6, 0.0], [[], [2.0], [1.0]], [[], [0.0], [0.0]])
        assert with_empty[0] == 0.0
        assert np.array_equal(with_empty[1:], se.N_Z(1e4, 1e10, **HYDROGEN))

    def test_no_electrons(self):
        # N_e = 0: nothing recombines, every particle sits in the highest ion.
        assert np.array_equal(se.N_Z(1e4, 0.0, **CARBON), [0.0, 0.0, 1.0])
        grid = se.n_XZK([[[0.3], [0.7]]] * 2, [1e4, 2e4], [0.0, 1e10], **HYDROGEN)
        assert [a.tolist() for a in grid[0]] == [[0.0], [0.7]]

    def test_hydrogen_at_ten_thousand_kelvin(self):
        # Partition functions 2 and 1, I = 13.6 eV, T = 1e4 K: lambda^3 = 4.141330e-22 cm3 and
        # Phi_0 = 2.959635e-15 cm3; lambda = h / sqrt(2 pi m_e k T) from scipy.constants.
        Phi = se.Phi_Z(1e4, **HYDROGEN)
        assert Phi[1] == 0.0
        assert Phi[0] == pytest.approx(2.959635e-15, rel=5e-7)
        lam = sc.h / math.sqrt(2 * math.pi * sc.m_e * sc.k * 1e4) * 100.0
        assert Phi[0] == pytest.approx(lam**3 * 2.0 * 0.5 * math.exp(13.6 / (k_B * 1e4)), rel=1e-9)
        np.testing.assert_allclose(se.Sigma_Z(1e4, HYDROGEN["g_ZK"], HYDROGEN["E_ZK"]), [2.0, 1.0])

    def test_one_ion(self):
        one = dict(I_Z=[5.0], g_ZK=[[2.0, 4.0]], E_ZK=[[0.0, 1.0]])
        assert np.array_equal(se.Phi_Z(5000.0, **one), [0.0])
        assert np.array_equal(se.Pi_Z(5000.0, 1e9, **one), [1.0])
        assert se.Sigma_Pi(5000.0, 1e9, **one) == 1.0
        assert np.array_equal(se.N_Z(5000.0, 1e9, **one), [1.0])
        assert np.array_equal(se.n_ZK([np.array([0.3, 0.7])], 5000.0, 1e9, **one)[0], [0.3, 0.7])

    def test_two_ions(self):
        T, N_e = 1e4, 1e13
        x = N_e * se.Phi_Z(T, **HYDROGEN)[0]
        np.testing.assert_allclose(se.Pi_Z(T, N_e, **HYDROGEN), [x, 1.0], rtol=1e-15)
        np.testing.assert_allclose(se.N_Z(T, N_e, **HYDROGEN), [x / (x + 1), 1 / (x + 1)], rtol=1e-15)

    @pytest.mark.parametrize("T", [3000.0, 1e4, 3e4])
    def test_carbon_against_log_oracle(self, T):
        N = se.N_Z(T, 1e11, **CARBON)
        np.testing.assert_allclose(N, saha_log_oracle(T, 1e11, **CARBON), rtol=1e-8, atol=1e-300)
        assert N.sum() == pytest.approx(1.0, rel=1e-15)

    def test_last_ionization_energy_has_no_influence(self):
        other = dict(CARBON, I_Z=[11.2603, 24.3833, 1e6])
        assert np.array_equal(se.N_Z(1e4, 1e11, **CARBON), se.N_Z(1e4, 1e11, **other))

    def test_doubling_electron_density(self):
        # Pi_z scales with N_e^(Z-1-z).
        a, b = se.Pi_Z(2e4, 1e10, **CARBON), se.Pi_Z(2e4, 2e10, **CARBON)
        np.testing.assert_allclose(b / a, [4.0, 2.0, 1.0], rtol=1e-14)

    def test_boltzmann_populations_total_one(self):
        g_ZK = [[5.0, 3.0, 1.0, 5.0], [2.0, 4.0], [1.0]]
        E_ZK = [[0.0, 0.002, 0.005, 1.26], [0.0, 0.008], [0.0]]
        I_Z = [11.2603, 24.3833, 0.0]
        n = se.n_ZK(bd.n_ZK(12000.0, g_ZK, E_ZK), 12000.0, 1e10, I_Z, g_ZK, E_ZK)
        assert sum(a.sum() for a in n) == pytest.approx(1.0, rel=1e-14)

    @pytest.mark.parametrize(
        "element, T",
        [
            pytest.param(CARBON, 550.0, id="C 550 K"),
            pytest.param(CARBON, 300.0, id="C 300 K"),
            pytest.param(CARBON, 100.0, id="C 100 K"),
            pytest.param(HYDROGEN, 230.0, id="H 230 K"),
            pytest.param(HYDROGEN, 150.0, id="H 150 K"),
        ],
    )
    def test_cool_gas_stays_finite(self, element, T):
        # At the cool base of a thermosphere Phi N_e overflows (or exp(I / kT) itself does);
        # the ion fractions are then all neutral, and still finite.
        N = se.N_Z(T, 1e9, **element)
        assert np.all(np.isfinite(N))
        np.testing.assert_allclose(N, saha_log_oracle(T, 1e9, **element), rtol=1e-8, atol=1e-300)
        n = se.n_ZK([[1.0]] * len(element["I_Z"]), T, 1e9, **element)
        assert np.isfinite(np.concatenate(n)).all()
        grid = se.n_XZK([[[1.0]] * len(element["I_Z"])], [T], [1e9], **element)
        assert all(np.array_equal(a, b) for a, b in zip(grid[0], n))

    def test_cool_gas_intermediates_keep_their_definitions(self):
        # At 300 K exp(I_1 / kT) of C II overflows, and so do Pi and its sum; only the fractions
        # are rescaled.
        assert np.isinf(se.Phi_Z(300.0, **CARBON)[1])
        assert np.isinf(se.Pi_Z(300.0, 1e9, **CARBON)[0])
        assert np.isinf(se.Sigma_Pi(300.0, 1e9, **CARBON))

    def test_grid_equals_the_point_form(self):
        n = [np.array([0.2, 0.8]), np.array([1.0]), np.array([1.0])]
        T_X, N_e_X = np.array([4000.0, 2e4, 80.0]), np.array([1e8, 1e12, 1e5])
        element = dict(I_Z=[11.2603, 24.3833, 0.0], g_ZK=[[9.0, 5.0], [6.0], [1.0]], E_ZK=[[0.0, 1.26], [0.0], [0.0]])
        grid = se.n_XZK([n] * 3, T_X, N_e_X, **element)
        for point, T, N_e in zip(grid, T_X, N_e_X):
            assert all(np.array_equal(a, b) for a, b in zip(point, se.n_ZK(n, T, N_e, **element)))
        assert se.n_XZK([], np.empty(0), np.empty(0), **element) == []

    def test_ion_without_terms(self):
        # An ion without terms has a zero partition function and a zero Saha ratio.
        Sigma = se.Sigma_Z(1e4, [[2.0], [], [1.0]], [[0.0], [], [0.0]])
        assert np.array_equal(Sigma, [2.0, 0.0, 1.0])
        assert se.Phi_Z(1e4, [5.0, 6.0, 0.0], [[2.0], [], [1.0]], [[0.0], [], [0.0]])[1] == 0.0


@pytest.mark.parametrize(
    "module, doc, functions",
    [
        pytest.param(
            be,
            "NLTE electrons population calculation using balance equation.\n",
            {
                "Q_KK": ["S_KK"],
                "P_KK": ["Q_KK", "Delta_t"],
                "p_t_plus_Delta_t_K": ["p_K", "P_KK"],
                "p_K": ["n_ZK"],
                "S_KK": ["R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK"],
                "n_t_plus_Delta_t_ZK": ["n_ZK", "R_ij_ZKK", "R_ji_ZKK", "R_ik_ZK", "R_ki_ZK", "Delta_t"],
                "n_t_plus_Delta_t_XZK": ["x_X", "n_t_XZK", "R_ij_XZKK", "R_ji_XZKK", "R_ik_XZK", "R_ki_XZK", "Delta_t"],
            },
            id="balance_equation",
        ),
        pytest.param(
            bd,
            "LTE electrons population calculation.",
            {"n_K": ["T", "g_K", "E_K"], "n_ZK": ["T", "g_ZK", "E_ZK"], "n_XZK": ["T_X", "g_ZK", "E_ZK"]},
            id="boltzmann_distribution",
        ),
        pytest.param(
            se,
            "LTE elements population calculation.\n",
            {
                "Sigma_Z": ["T", "g_ZK", "E_ZK"],
                "Phi_Z": ["T", "I_Z", "g_ZK", "E_ZK"],
                "Pi_Z": ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
                "Sigma_Pi": ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
                "N_Z": ["T", "N_e", "I_Z", "g_ZK", "E_ZK"],
                "n_ZK": ["n_ZK", "T", "N_e", "I_Z", "g_ZK", "E_ZK"],
                "n_XZK": ["n_XZK", "T_X", "N_e_X", "I_Z", "g_ZK", "E_ZK"],
            },
            id="saha_ionization_equation",
        ),
    ],
)
def test_registration(module, doc, functions, check_registration):
    check_registration(module, doc, functions)
