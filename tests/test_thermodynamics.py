"""vemora.thermodynamics: cooling rate, heating rate, cooling function, tabulated cooling approximation."""


import numpy as np
import pytest
import scipy.constants as sc

import vemora

th = vemora.thermodynamics
cr, hr, cf = th.cooling_rate, th.heating_rate, th.cooling_function
approx = th.cooling_rate_approximation

ERG_PER_EV = sc.e * 1e7  # 1.602176634e-12 erg per eV (exact)


def system(rng, K):
    """Populations, rates in s-1 (zero diagonal) and ascending energies in eV of one ion."""
    R = rng.random((K, K))
    np.fill_diagonal(R, 0.0)
    return rng.random(K), R, np.sort(rng.uniform(0.0, 10.0, K))


def numpy_rates(n, R, E):
    """L and H by array sums: dE[j, i] = E_i - E_j over the pairs j < i."""
    K = len(n)
    E = E[:K]
    dE = E[None, :] - E[:, None]
    upper = np.triu(np.ones((K, K), dtype=bool), 1)
    L = np.sum((dE * R[:K, :K] * n[:, None])[upper]) * ERG_PER_EV
    H = np.sum((dE * R[:K, :K].T * n[None, :])[upper]) * ERG_PER_EV
    return L, H


def grid(rng, P, terms):
    """n_XZK, R_XZKK, E_ZK for P points and ions of the given term counts (energies shared)."""
    E_ZK = [np.sort(rng.uniform(0.0, 10.0, K)) for K in terms]
    n_XZK = [[rng.random(K) for K in terms] for _ in range(P)]
    R_XZKK = [[rng.random((K, K)) for K in terms] for _ in range(P)]
    return n_XZK, R_XZKK, E_ZK


class TestThermalRateErrors:
    @pytest.mark.parametrize("fn", [cr.L, hr.H, cf.Lambda])
    def test_short_energies(self, fn):
        with pytest.raises(ValueError, match="E_K has 2 energies but n_K has 3 terms"):
            fn(np.ones(3), np.ones((3, 3)), np.ones(2))

    @pytest.mark.parametrize("fn", [cr.L, hr.H, cf.Lambda])
    def test_small_rate_matrix(self, fn):
        with pytest.raises(ValueError, match="R_KK is 3 x 2 but n_K has 3 terms"):
            fn(np.ones(3), np.ones((3, 2)), np.ones(3))

    @pytest.mark.parametrize("fn", [cr.L_X, hr.H_X, cf.Lambda_X])
    def test_grid_shorter_than_x_X(self, fn):
        with pytest.raises(ValueError, match="R_XKK has 1 points but x_X has 2"):
            fn(np.zeros(2), [np.ones(2)] * 2, [np.ones((2, 2))], np.ones(2))
        with pytest.raises(ValueError, match=r"R_XKK\[1\] is 1 x 1 but n_XK\[1\] has 2 terms"):
            fn(np.zeros(2), [np.ones(2)] * 2, [np.ones((2, 2)), np.ones((1, 1))], np.ones(2))

    # A point's populations or rates beyond x_X would be left out of the result.
    @pytest.mark.parametrize(
        "fn, args, match",
        [
            pytest.param(fn, (np.zeros(2), n, R, E), match, id=f"{fn.__name__} {name}")
            for fn, E, point, rates in [
                (f, np.ones(2), np.ones(2), np.ones((2, 2))) for f in (cr.L_X, hr.H_X, cf.Lambda_X)
            ] + [
                (f, [np.ones(2)], [np.ones(2)], [np.ones((2, 2))]) for f in (cr.L_ZX, hr.H_ZX, cf.Lambda_ZX)
            ]
            for name, n, R, match in [
                ("populations", [point] * 3, [rates] * 2, "n_X(Z)?K has 3 points but x_X has 2"),
                ("rates", [point] * 2, [rates] * 3, "R_X(Z)?KK has 3 points but x_X has 2"),
            ]
        ],
    )
    def test_grid_longer_than_x_X(self, fn, args, match):
        with pytest.raises(ValueError, match=match):
            fn(*args)

    @pytest.mark.parametrize("fn", [cr.L_ZX, hr.H_ZX, cf.Lambda_ZX])
    def test_ions_shorter_than_E_ZK(self, fn):
        E_ZK = [np.ones(2), np.ones(1)]
        with pytest.raises(ValueError, match="n_XZK has 0 points but x_X has 1"):
            fn(np.zeros(1), [], [[np.ones((2, 2)), np.ones((1, 1))]], E_ZK)
        with pytest.raises(ValueError, match=r"n_XZK\[0\] has 1 ions but E_ZK has 2"):
            fn(np.zeros(1), [[np.ones(2)]], [[np.ones((2, 2)), np.ones((1, 1))]], E_ZK)
        with pytest.raises(ValueError, match=r"E_ZK\[1\] has 1 energies but n_XZK\[0\]\[1\] has 2 terms"):
            fn(np.zeros(1), [[np.ones(2), np.ones(2)]], [[np.ones((2, 2)), np.ones((2, 2))]], E_ZK)


    @pytest.mark.parametrize("fn", [cr.L_ZX, hr.H_ZX, cf.Lambda_ZX])
    @pytest.mark.parametrize(
        "n_XZK, R_XZKK, match",
        [
            pytest.param([[np.ones(2), np.ones(1), np.ones(1)]], [[np.ones((2, 2)), np.ones((1, 1))]],
                         r"n_XZK\[0\] has 3 ions but E_ZK has 2", id="n_XZK"),
            pytest.param([[np.ones(2), np.ones(1)]], [[np.ones((2, 2)), np.ones((1, 1)), np.ones((1, 1))]],
                         r"R_XZKK\[0\] has 3 ions but E_ZK has 2", id="R_XZKK"),
        ],
    )
    def test_ions_longer_than_E_ZK(self, fn, n_XZK, R_XZKK, match):
        # An extra ion in the populations or rates would be left out of the result.
        with pytest.raises(ValueError, match=match):
            fn(np.zeros(1), n_XZK, R_XZKK, [np.ones(2), np.ones(1)])


class TestThermalRates:
    def test_two_terms(self):
        # L = dE e R(0, 1) n_0 and H = dE e R(1, 0) n_1.
        n, R, E = np.array([0.6, 0.4]), np.array([[9.0, 2.0], [3.0, 9.0]]), np.array([0.0, 1.5])
        assert cr.L(n, R, E) == pytest.approx(1.5 * ERG_PER_EV * 2.0 * 0.6, rel=1e-15)
        assert hr.H(n, R, E) == pytest.approx(1.5 * ERG_PER_EV * 3.0 * 0.4, rel=1e-15)
        assert cf.Lambda(n, R, E) == cr.L(n, R, E) - hr.H(n, R, E)

    @pytest.mark.parametrize("K", [0, 1])
    def test_at_most_one_term(self, K):
        n, R, E = np.ones(K), np.ones((K, K)), np.zeros(K)
        assert cr.L(n, R, E) == hr.H(n, R, E) == cf.Lambda(n, R, E) == 0.0

    @pytest.mark.parametrize("K", [2, 5, 30])
    def test_against_numpy(self, K):
        n, R, E = system(np.random.default_rng(K), K)
        L, H = numpy_rates(n, R, E)
        assert cr.L(n, R, E) == pytest.approx(L, rel=1e-12)
        assert hr.H(n, R, E) == pytest.approx(H, rel=1e-12)
        assert cf.Lambda(n, R, E) == pytest.approx(L - H, rel=1e-10)

    def test_triangles(self):
        # Upward rates only: no heating; downward only: no cooling. The diagonal is never read.
        n, R, E = system(np.random.default_rng(1), 6)
        up, down = np.triu(R, 1) + np.diag(np.full(6, np.nan)), np.tril(R, -1) + np.diag(np.full(6, np.nan))
        assert hr.H(n, up, E) == 0.0 and cf.Lambda(n, up, E) == cr.L(n, up, E) > 0.0
        assert cr.L(n, down, E) == 0.0 and cf.Lambda(n, down, E) == -hr.H(n, down, E) < 0.0

    def test_detailed_balance_cancels(self):
        # Rates in detailed balance with Boltzmann populations: every pair exchanges no net energy.
        T, k_B = 5000.0, 8.617333262e-5
        g, E = np.array([2.0, 4.0, 6.0]), np.array([0.0, 0.5, 1.7])
        n = g * np.exp(-E / (k_B * T))
        C = np.triu(np.random.default_rng(2).random((3, 3)), 1)
        R = C + (C * n[:, None] / n[None, :]).T
        assert cf.Lambda(n, R, E) == pytest.approx(0.0, abs=1e-14 * cr.L(n, R, E))

    def test_populations_shorter_than_energies(self):
        # Only the first K energies (and K x K rates) are used.
        n, R, E = system(np.random.default_rng(3), 5)
        assert cr.L(n[:3], R, E) == cr.L(n[:3], R[:3, :3], E[:3])
        assert hr.H(n[:3], R, E) == hr.H(n[:3], R[:3, :3], E[:3])

    @pytest.mark.parametrize(
        "point, X, ZX", [(cr.L, cr.L_X, cr.L_ZX), (hr.H, hr.H_X, hr.H_ZX), (cf.Lambda, cf.Lambda_X, cf.Lambda_ZX)]
    )
    def test_forms_agree_bit_for_bit(self, point, X, ZX):
        rng = np.random.default_rng(4)
        n_XZK, R_XZKK, E_ZK = grid(rng, 4, (5, 3, 1))
        x_X = np.array([3.0, -1.0, 0.0, 7.0])  # values unused
        per_ion = ZX(x_X, n_XZK, R_XZKK, E_ZK)
        assert len(per_ion) == 3
        for z, E_K in enumerate(E_ZK):
            n_XK, R_XKK = [n[z] for n in n_XZK], [R[z] for R in R_XZKK]
            expected = np.array([point(n, R, E_K) for n, R in zip(n_XK, R_XKK)])
            assert np.array_equal(X(x_X, n_XK, R_XKK, E_K), expected)
            assert np.array_equal(X(np.zeros(4), n_XK, R_XKK, E_K), expected)
            assert np.array_equal(per_ion[z], expected)

    def test_cooling_function_is_the_difference(self):
        n_XZK, R_XZKK, E_ZK = grid(np.random.default_rng(5), 3, (4, 2))
        x_X = np.zeros(3)
        for a, L, H in zip(
            cf.Lambda_ZX(x_X, n_XZK, R_XZKK, E_ZK), cr.L_ZX(x_X, n_XZK, R_XZKK, E_ZK), hr.H_ZX(x_X, n_XZK, R_XZKK, E_ZK)
        ):
            assert np.array_equal(a, L - H)

    def test_empty_shapes(self):
        E_ZK = [np.zeros(2), np.zeros(1)]
        assert cr.L_X(np.empty(0), [], [], np.zeros(2)).shape == (0,)
        assert [a.shape for a in hr.H_ZX(np.empty(0), [], [], E_ZK)] == [(0,), (0,)]
        assert cf.Lambda_ZX(np.zeros(2), [[], []], [[], []], []) == []

    def test_results_are_writeable(self):
        n_XZK, R_XZKK, E_ZK = grid(np.random.default_rng(6), 2, (3,))
        assert cr.L_X(np.zeros(2), [n[0] for n in n_XZK], [R[0] for R in R_XZKK], E_ZK[0]).flags.writeable
        assert cf.Lambda_ZX(np.zeros(2), n_XZK, R_XZKK, E_ZK)[0].flags.writeable


# A cooling-efficiency table in the layout of the ions' Lambda_vs_T: temperatures in K (row 0),
# efficiencies in erg s-1 cm3 (row 1), with a peak.
TABLE = np.array([[1e4, 2e4, 5e4, 1e5, 1e6], [1e-23, 3e-22, 5e-21, 2e-21, 1e-22]])


class TestCoolingRateApproximation:
    @pytest.mark.parametrize(
        "table, T_X, N_A_X, match",
        [
            # A table of one row is refused before the call, as a TypeError (tests/test_module.py).
            pytest.param(TABLE[:, :0], [1e4], [1.0], "Lambda_vs_T is 2 x 0", id="no column"),
            pytest.param(TABLE, [], [1.0], "T_X has 0 points but N_e_X has 1", id="T_X"),
            pytest.param(TABLE, [1e4], [], "N_A_X has 0 points but N_e_X has 1", id="N_A_X"),
            # Temperatures or element densities without an electron density would be left out.
            pytest.param(TABLE, [1e4, 2e4], [1.0], "T_X has 2 points but N_e_X has 1", id="long T_X"),
            pytest.param(TABLE, [1e4], [1.0, 1.0], "N_A_X has 2 points but N_e_X has 1", id="long N_A_X"),
        ],
    )
    def test_errors(self, table, T_X, N_A_X, match):
        with pytest.raises(ValueError, match=match):
            approx.L_X(table, T_X, [1.0], N_A_X)

    @pytest.mark.parametrize(
        "T_X, N_e_X, match",
        [
            # Held at the first efficiency before, as if the gas were at the table's lowest temperature.
            pytest.param([1e4, 0.0], [1.0, 1.0], r"T_X\[1\] is 0 K but must be positive", id="T = 0"),
            pytest.param([-5e3, 1e4], [1.0, 1.0], r"T_X\[0\] is -5000 K but must be positive", id="T < 0"),
            pytest.param([1e4, 1e4], [1.0, -1e9], r"N_e_X\[1\] is -1000000000 cm-3 but must be non-negative",
                         id="N_e < 0"),  # a negative cooling rate before
        ],
    )
    def test_temperature_and_density_out_of_range(self, T_X, N_e_X, match):
        with pytest.raises(ValueError, match="cooling_rate_approximation.L_X: " + match):
            approx.L_X(TABLE, T_X, N_e_X, [1.0, 1.0])

    def test_no_electrons(self):
        assert approx.L_X(TABLE, [3e4], [0.0], [5.0]).tolist() == [0.0]

    def test_at_the_nodes(self):
        T = TABLE[0]
        L = approx.L_X(TABLE, T, np.full(5, 2.0), np.full(5, 3.0))
        np.testing.assert_allclose(L, 6.0 * TABLE[1], rtol=1e-13)
        assert L[-1] == 3.0 * TABLE[1, -1] * 2.0  # exactly at the last node

    def test_between_the_nodes(self):
        # Log-log interpolation: numpy.interp of log10 values at log10 temperatures.
        T = np.geomspace(1e4, 1e6, 37)
        expected = 10 ** np.interp(np.log10(T), np.log10(TABLE[0]), np.log10(TABLE[1]))
        np.testing.assert_allclose(approx.L_X(TABLE, T, np.ones(37), np.ones(37)), expected, rtol=1e-12)

    def test_held_at_the_table_ends(self):
        # A thermosphere at 500-8000 K lies below the table: the first efficiency, not 1 erg s-1 cm3.
        T = np.array([500.0, 8000.0, 9999.999, 2e6, 1e9])
        L = approx.L_X(TABLE, T, np.full(5, 1e8), np.full(5, 1e5))
        first, last = 1e5 * TABLE[1, 0] * 1e8, 1e5 * TABLE[1, -1] * 1e8
        np.testing.assert_allclose(L, [first, first, first, last, last], rtol=1e-13)

    @pytest.mark.parametrize("name", ["TABLE", "mg_ii"])
    def test_descending_table_reads_ascending(self, name):
        # A table stored from its highest temperature down gives the rates of the same table ascending,
        # inside it, between its nodes and held at both ends.
        up = TABLE if name == "TABLE" else vemora.element.mg_ii.Lambda_vs_T()
        down = up[:, ::-1].copy()
        T = np.array([500.0, 1e4, 1.5e4, 3.3e4, 2.9e5, 7.7e5, 1e6, 4e7, 1e8, 1e9])
        N_e, N_A = np.full(T.size, 1e9), np.full(T.size, 1e4)
        assert np.array_equal(approx.L_X(down, T, N_e, N_A), approx.L_X(up, T, N_e, N_A))

    @pytest.mark.parametrize(
        "columns",
        [
            pytest.param([0, 2, 1, 3, 4], id="one pair swapped"),
            pytest.param([4, 0, 1, 2, 3], id="last pair first"),
            pytest.param([3, 1, 4, 0, 2], id="shuffled"),
            pytest.param([1, 0, 2, 3, 4, 4], id="a repeated pair"),
        ],
    )
    def test_table_whose_temperatures_turn_back_reads_sorted(self, columns):
        # Read as the rate tables are: sorted by temperature, ties in stored order (before, as stored or
        # reversed by its ends alone, so that the interpolation ran between pairs out of order).
        turned = TABLE[:, columns]
        T = np.array([500.0, 1e4, 1.5e4, 3.3e4, 7e4, 1e5, 4e5, 1e6, 1e9])
        N_e, N_A = np.full(T.size, 1e9), np.full(T.size, 1e4)
        order = np.argsort(turned[0], kind="stable")
        sorted_table = np.ascontiguousarray(turned[:, order])
        assert np.array_equal(approx.L_X(turned, T, N_e, N_A), approx.L_X(sorted_table, T, N_e, N_A))
        # and the sorted table is the table itself: log-log between its own pairs, held at its ends
        expected = 1e4 * 10 ** np.interp(np.log10(T), np.log10(TABLE[0]), np.log10(TABLE[1])) * 1e9
        np.testing.assert_allclose(approx.L_X(turned, T, N_e, N_A), expected, rtol=1e-12)

    def test_extra_rows_are_refused(self):
        # A third row makes no bivariate table: refused, not read in part.
        wide = np.vstack([TABLE, np.full(5, np.nan)])
        T = np.array([3e4, 7e4])
        a = approx.L_X(TABLE, T, [1e9, 2e9], [1.0, 1.0])
        with pytest.raises(TypeError, match=r"argument Lambda_vs_T must be an array of 2 rows .* shape \(3, 5\)"):
            approx.L_X(wide, T, [1e9, 2e9], [1.0, 1.0])
        assert a.shape == (2,)
        assert approx.L_X(TABLE, [], [], []).shape == (0,)

    def test_product_order(self):
        # L = N_A Lambda(T) N_e, element number density and electron density in cm-3.
        L = approx.L_X(TABLE, [1e5], [4e9], [3e3])
        assert L[0] == pytest.approx(3e3 * 2e-21 * 4e9, rel=1e-13)


POINT, GRID, IONS = ["n_K", "R_KK", "E_K"], ["x_X", "n_XK", "R_XKK", "E_K"], ["x_X", "n_XZK", "R_XZKK", "E_ZK"]


@pytest.mark.parametrize(
    "module, doc, functions",
    [
        pytest.param(
            cf, "Cooling function.\n", {"Lambda": POINT, "Lambda_X": GRID, "Lambda_ZX": IONS}, id="cooling_function"
        ),
        pytest.param(
            approx,
            "Cooling rate approximation.\n",
            {"L_X": ["Lambda_vs_T", "T_X", "N_e_X", "N_A_X"]},
            id="approximation",
        ),
        pytest.param(cr, "Cooling rate.\n", {"L": POINT, "L_X": GRID, "L_ZX": IONS}, id="cooling_rate"),
        pytest.param(hr, "Heating rate.\n", {"H": POINT, "H_X": GRID, "H_ZX": IONS}, id="heating_rate"),
    ],
)
def test_registration(module, doc, functions, check_registration):
    check_registration(module, doc, functions)
    assert list(vars(th))[-4:] == ["cooling_function", "cooling_rate_approximation", "cooling_rate", "heating_rate"]
