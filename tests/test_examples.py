"""The example code's physics (examples/): the recombination recipe against the Milne relation integrated
independently, and the demo's collisional ionization against detailed balance and a published fit."""

import os
import subprocess
import sys

import numpy as np
import pytest
import scipy.constants as sc

import vemora

sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "examples"))
import demo  # noqa: E402
import magnesium  # noqa: E402
import recombination  # noqa: E402
import thermal_road  # noqa: E402

K_B = sc.k / sc.e  # eV/K
SUBDIVISIONS = 64  # uniform steps of the Milne integral between two nodes of a cross-section table


def milne_alpha_K(sigma_vs_nu_K, T, I, g_K, E_K, g_plus, subdivisions=SUBDIVISIONS):
    """Spontaneous radiative recombination coefficients in cm3 s-1 from the ground term of the next ion
    (weight g_plus) into each term, by the Milne relation written as detailed balance in the Wien field:
      alpha_k = (g_k / 2 g_+) lambda_e^3 e^(chi_k / kT) int sigma_k(nu) (8 pi nu^2 / c^2) e^(-h nu / kT) dnu,
    chi_k = I - E_k, lambda_e = h / (2 pi m_e k T)^(1/2). The integral is converged on a dense grid (40,000
    uniform steps up to 60 kT above the threshold, and `subdivisions` between any two nodes of the table),
    the trapezoid rule on each interval of the table apart, so that a step where two nodes share a
    frequency is integrated exactly. The table is read as vemora reads it: ascending as stored, descending
    reversed (ties too), abscissae that turn back sorted by a stable sort; log-log between consecutive
    nodes, zero on an interval with a node of value 0."""
    kT = K_B * T
    lam_e = sc.h / np.sqrt(2 * np.pi * sc.m_e * sc.k * T)  # m
    alpha = np.zeros(len(sigma_vs_nu_K))
    for k, s in enumerate(sigma_vs_nu_K):
        if s.shape[1] < 2 or g_K[k] == 0:
            continue
        x = s[0]
        o = (np.arange(len(x)) if np.all(x[:-1] <= x[1:]) else
             np.arange(len(x))[::-1] if np.all(x[:-1] >= x[1:]) else np.argsort(x, kind="stable"))
        nu_Y, sigma_Y = x[o], s[1][o]
        a, b = nu_Y[0], min(nu_Y[-1], nu_Y[0] + 60 * kT / (sc.h / sc.e))
        # The intervals of the table within [a, b] that have a width and no node of value 0.
        lo, hi = np.maximum(nu_Y[:-1], a), np.minimum(nu_Y[1:], b)
        j = np.flatnonzero((hi > lo) & (sigma_Y[:-1] > 0) & (sigma_Y[1:] > 0))
        lo, hi = lo[j], hi[j]
        # Points of each interval: its subdivisions and the uniform points inside it.
        u = np.linspace(a, b, 40001)
        iu = np.searchsorted(nu_Y, u, side="right") - 1
        inside = np.isin(iu, j) & (u > nu_Y[np.minimum(iu, len(nu_Y) - 1)])
        which = np.concatenate([np.repeat(j, subdivisions + 1), iu[inside]])
        nu = np.concatenate([(lo[:, None] + (hi - lo)[:, None] * np.linspace(0, 1, subdivisions + 1)).ravel(),
                             u[inside]])
        order = np.lexsort((nu, which))
        which, nu = which[order], nu[order]
        t = np.log(nu / nu_Y[which]) / np.log(nu_Y[which + 1] / nu_Y[which])
        sigma = np.exp((1 - t) * np.log(sigma_Y[which]) + t * np.log(sigma_Y[which + 1]))
        # e^(chi_k / kT) e^(-h nu / kT) together, so that neither overflows.
        y = sigma * 1e-4 * 8 * np.pi * nu**2 / sc.c**2 * np.exp((I - E_K[k] - sc.h / sc.e * nu) / kT)  # s-1 per Hz
        same = which[1:] == which[:-1]  # no trapezoid across a node
        integral = np.sum(((y[1:] + y[:-1]) * 0.5 * np.diff(nu))[same])
        alpha[k] = g_K[k] / (2 * g_plus) * lam_e**3 * integral * 1e6  # m3 s-1 -> cm3 s-1
    return alpha


# The ions with photoionization cross sections, and the next ion they recombine from.
IONS = [("c_i", "c_ii"), ("c_ii", "c_iii"), ("n_i", "n_ii"), ("o_i", "o_ii"), ("mg_i", "mg_ii"), ("mg_ii", "mg_iii"),
        ("fe_i", "fe_ii")]


@pytest.mark.parametrize("T", [3000.0, 5000.0, 1e4, 2e4])
@pytest.mark.parametrize("ion, next_ion", IONS)
def test_recombination_recipe_converges_to_milne(ion, next_ion, T):
    a, b = getattr(vemora.element, ion), getattr(vemora.element, next_ion)
    sigma_K, g_K, E_K = a.sigma_vs_nu_K(), a.g_K(), a.E_K()
    alpha = recombination.alpha_ZK([sigma_K, []], T, np.array([a.I(), b.I()]), [g_K, b.g_K()], [E_K, b.E_K()])
    assert alpha[1].size == 0
    milne = milne_alpha_K(sigma_K, T, a.I() + b.E_K()[0], g_K, E_K, b.g_K()[0])
    assert alpha[0].sum() == pytest.approx(milne.sum(), rel=0.03)
    main = milne > 0.01 * milne.sum()
    np.testing.assert_allclose(alpha[0][main], milne[main], rtol=0.05)


def test_recombination_recipe_hydrogen_ground_state():
    # Hydrogenic 1s cross section, 6.3e-18 (nu_0 / nu)^3 cm2, on a table of 200 columns to 30 edges: the
    # radiative recombination coefficient to the ground state is alpha_1 = alpha_A - alpha_B = 1.58e-13 cm3
    # s-1 at 1e4 K (Osterbrock & Ferland 2006, table 2.1).
    I_H = 13.598434599702  # eV
    nu = I_H / (sc.h / sc.e) * np.geomspace(1.0, 30.0, 200)
    sigma = np.array([nu, 6.3e-18 * (nu[0] / nu) ** 3])
    alpha = recombination.alpha_ZK([[sigma], []], 1e4, np.array([I_H, 0.0]), [np.array([2.0]), np.array([1.0])],
                                   [np.zeros(1), np.zeros(1)])
    assert alpha[0][0] == pytest.approx(1.58e-13, rel=0.02)


def test_recombination_recipe_is_spontaneous():
    # The Wien field leaves out stimulated recombination, which the Planck field adds: alpha is below the
    # Planck-field value, by about the mean of e^(-h nu / kT) over the integrand (a few per cent here).
    # The hydrogenic cross section of the test above, 6.3e-18 (nu_0 / nu)^3 cm2, here to 4 edges.
    I_H, T = 13.598434599702, 1e4
    sigma = np.array([[I_H / (sc.h / sc.e), 4 * I_H / (sc.h / sc.e)], [6.3e-18, 6.3e-18 / 64]])
    nu = np.linspace(*sigma[0], 100001)
    x = sc.h * nu / (sc.k * T)
    cs = 6.3e-18 * (sigma[0, 0] / nu) ** 3
    ratio = np.trapezoid(cs * nu**2 * np.exp(-x), nu) / np.trapezoid(cs * nu**2 / np.expm1(x), nu)
    R_wien = recombination.R_thermal_ZK([[sigma], []], T)[0][0]
    # The rate is the Wien-field integral (8 pi / c^2) int sigma nu^2 e^(-h nu / kT) dnu ...
    assert R_wien == pytest.approx(8 * np.pi / sc.c**2 * 1e-4 * np.trapezoid(cs * nu**2 * np.exp(-x), nu), rel=1e-6)
    # ... and vemora's photoionization of the same cross section in the Planck field exceeds it.
    field = np.geomspace(0.999 * sc.c / sigma[0, 1] * 1e9, 1.001 * sc.c / sigma[0, 0] * 1e9, 20000)
    with np.errstate(over="ignore"):
        planck = np.array([field, 4 * np.pi * 2 * sc.h * sc.c**2 / (field * 1e-9) ** 5
                           / np.expm1(sc.h * sc.c / (field * 1e-9 * sc.k * T)) * 1e-9])
    R_planck = vemora.transition.photoionization.R_ik(np.array([nu, cs]), planck, 0.0)
    assert R_wien / R_planck == pytest.approx(ratio, rel=1e-3) and ratio < 1


def wien_integral_of_steps(nu_Y, sigma_Y, T):
    """(8 pi / c^2) int sigma nu^2 e^(-h nu / kT) dnu in s-1 for a cross section in cm2 constant at
    sigma_Y[i] from nu_Y[i] to nu_Y[i + 1], in closed form: int nu^2 e^(-a nu) dnu = -e^(-a nu) (nu^2 / a
    + 2 nu / a^2 + 2 / a^3)."""
    a = sc.h / (sc.k * T)
    F = -np.exp(-a * nu_Y) * (nu_Y**2 / a + 2 * nu_Y / a**2 + 2 / a**3)
    return 8 * np.pi / sc.c**2 * 1e-4 * np.sum(sigma_Y * np.diff(F))


# A cross section with two steps (cm2 over frequencies in s-1; made up): 3e-18 up to 3e15 s-1, 1e-17 up
# to 4e15 s-1, 2e-18 up to 6e15 s-1; in log-log a step is two nodes at one frequency. Read as vemora reads
# it, every storage below is this function; a stable sort of the descending one would turn each step into
# two slopes.
STEPS = np.array([[2.5e15, 3e15, 3e15, 4e15, 4e15, 6e15], [3e-18, 3e-18, 1e-17, 1e-17, 2e-18, 2e-18]])


@pytest.mark.parametrize("table", [
    pytest.param(STEPS, id="ascending"),
    pytest.param(STEPS[:, ::-1], id="descending, ties reversed"),
    pytest.param(STEPS[:, [0, 1, 2, 5, 3, 4]], id="turning back, ties in stored order"),
])
@pytest.mark.parametrize("T", [3000.0, 2e4])
def test_recombination_recipe_reads_tables_as_vemora(table, T):
    R = recombination.R_thermal_ZK([[table], []], T)[0][0]
    exact = wien_integral_of_steps(np.array([2.5e15, 3e15, 4e15, 6e15]), np.array([3e-18, 1e-17, 2e-18]), T)
    assert R == pytest.approx(exact, rel=1e-6)


def test_recombination_recipe_on_a_grid_is_the_recipe_at_each_point():
    # The grid form integrates once per band of temperatures (here 3000 and 7000 K together, 30,000 K
    # apart), on the cells of the band's lowest; each point alone has its own cells. The grid need not
    # be sorted.
    ions = [vemora.element.mg_i, vemora.element.mg_ii, vemora.element.mg_iii]
    data = ([i.sigma_vs_nu_K() for i in ions], np.array([i.I() for i in ions]), [i.g_K() for i in ions],
            [i.E_K() for i in ions])
    T_X = np.array([7000.0, 30000.0, 3000.0])
    alpha_X = recombination.alpha_XZK(data[0], T_X, *data[1:])
    for T, alpha in zip(T_X, alpha_X):
        point = recombination.alpha_ZK(data[0], T, *data[1:])
        assert [len(a) for a in alpha] == [len(a) for a in point] == [70, 43, 0]
        np.testing.assert_allclose(np.concatenate(alpha), np.concatenate(point), rtol=1e-5)


@pytest.mark.parametrize("T_X", [[5000.0, 0.0], [-1.0], [np.nan], [np.inf]])
def test_recombination_recipe_refuses_temperatures_that_are_not_positive(T_X):
    data = ([[np.array([[3e15, 6e15], [1e-17, 1e-18]])], []],  # any table (made up)
            np.array([10.0, 20.0]), [np.ones(1), np.ones(1)], [np.zeros(1), np.zeros(1)])
    with pytest.raises(ValueError, match=r"T_X\[%d\]" % (len(T_X) - 1)):
        recombination.alpha_XZK(data[0], T_X, *data[1:])
    with pytest.raises(ValueError, match="T is"):
        recombination.alpha_ZK(data[0], T_X[-1], *data[1:])


@pytest.mark.parametrize("N_e", [1e8, 1e12, 1e16])
def test_demo_collisions_alone_relax_to_saha_boltzmann(N_e):
    # Excitation, de-excitation, electron-impact ionization and three-body recombination, each paired with
    # its reverse by detailed balance: the steady state is Saha-Boltzmann for every term of magnesium.
    T_X = np.array([5000.0, 10000.0, 20000.0])
    N_e_X = np.full(len(T_X), N_e)
    C_up, C_down, R_ci, R_3b = demo.collisional_rates(T_X, N_e_X)
    n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(demo.g_ZK)] for _ in T_X]
    n = vemora.population.balance_equation.n_t_plus_Delta_t_XZK(T_X, n_0, C_up, C_down, R_ci, R_3b, 1e30)
    for x, T in enumerate(T_X):
        steady = np.concatenate(n[x])
        lte = np.concatenate(thermal_road.saha_boltzmann(demo.ions, T, N_e))
        present = lte > 1e-250
        assert steady.sum() == pytest.approx(1.0, rel=1e-12)
        np.testing.assert_allclose(steady[present], lte[present], rtol=1e-6)


# Voronov 1997 (ADNDT 65, 1), fit to the electron-impact ionization rate coefficients of ground-state ions,
# k = A (1 + P U^0.5) / (X + U) U^K e^-U cm3 s-1 with U = dE / kT; the Mg and Mg 1+ rows of its table
# (dE in eV, P, A in cm3 s-1, X, K).
VORONOV = {"Mg": (7.6, 0, 0.621e-6, 0.592, 0.39), "Mg 1+": (15.2, 0, 0.192e-7, 0.0027, 0.85)}


def voronov(T, row):
    """Electron-impact ionization rate coefficient of a ground-state ion in cm3 s-1 (Voronov's fit)."""
    dE, P, A, X, K = VORONOV[row]
    U = dE / (K_B * T)
    return A * (1 + P * U**0.5) / (X + U) * U**K * np.exp(-U)


def test_demo_mg_i_collisional_ionization_against_voronov():
    T_X = np.array([8000.0, 10000.0, 12000.0, 15000.0, 20000.0])
    R = magnesium.collisional_ionization_XZK(T_X, np.ones(len(T_X)))
    k = np.array([R_x[0][0] for R_x in R])  # ground term, per unit electron density: cm3 s-1
    ratio = k / voronov(T_X, "Mg")
    assert np.all((ratio > 0.5) & (ratio < 2.0)), ratio


def test_demo_runs():
    # The README's demo: magnesium at GJ 436 b on a temperature grid at two electron densities, every rate
    # from the completed data and named formulae, one NLTE step per point, and with starlight 100 times weaker.
    path = os.path.join(os.path.dirname(__file__), os.pardir, "examples", "demo.py")
    result = subprocess.run([sys.executable, path], capture_output=True, text=True, env=dict(os.environ), timeout=300)
    assert result.returncode == 0, result.stderr
    rows = [line.split("|") for line in result.stdout.splitlines() if line.count("|") == 4 and "T / K" not in line]
    assert len(rows) == 3 * len(demo.T_X)
    nlte = np.array([[float(v) for v in row[1].split()] for row in rows])
    lte = np.array([[float(v) for v in row[2].split()] for row in rows])
    ratio = np.array([float(row[3]) for row in rows])
    cooling = np.array([float(row[4]) for row in rows])
    np.testing.assert_allclose(nlte.sum(axis=1), 1.0, atol=2e-3)  # conserved, to the 4 printed digits
    assert nlte.min() >= 0 and np.all(np.isfinite(ratio)) and np.all(cooling > 0)
    full, thin, weak = np.split(np.arange(len(rows)), 3)
    # Weaker light leaves at least as much magnesium neutral, and LTE knows nothing of the star.
    assert np.all(nlte[weak, 0] >= nlte[full, 0] * (1 - 1e-3)) and np.array_equal(lte[weak], lte[full])
    # Net electron-impact ionization against starlight: the star dominates the coldest point, electrons the
    # hottest, and 100 times the electrons ionize more wherever they ionize on balance at both densities. At
    # 3000 K and 1e10 cm-3 they recombine on balance (a negative ratio): three-body recombination into the
    # excited Mg I terms, which radiate below their Saha populations, outweighs electron-impact ionization.
    assert ratio[full][0] < 1 < ratio[full][-1]
    net = (ratio[full] > 0) & (ratio[thin] > 0)
    assert net.sum() >= len(demo.T_X) - 1 and np.all(ratio[full][net] > ratio[thin][net])
    assert "Mg I is ionized mainly by starlight at T / K = 3000" in result.stdout


# The completed magnesium data of examples/magnesium.py.
def decay_rates(z, f_KK):
    """Total spontaneous decay rate of every term of magnesium ion z with the oscillator strengths f_KK, s-1."""
    ion = magnesium.ions[z]
    return vemora.transition.spontaneous_emission.R_KK(f_KK, ion.g_K(), ion.E_K()).sum(axis=1)


@pytest.mark.parametrize("z, without_decay", [
    pytest.param(0, [4, 5, 6, 69], id="Mg I"),  # 3s3p 1P, 3s4s 3S and 1S, the 3s np 1P lump (n = 16-59)
    pytest.param(1, [1, 2, 3, 13, 18, 19, 24, 25, 30, 31, 36, 40, 41, 42], id="Mg II"),  # 3p, 4s, 3d, l >= 4
])
def test_magnesium_every_excited_term_decays(z, without_decay):
    built_in = decay_rates(z, magnesium.ions[z].f_KK())
    assert list(np.flatnonzero(built_in[1:] == 0) + 1) == without_decay
    assert np.all(decay_rates(z, magnesium.f_ZKK()[z])[1:] > 0)


def test_magnesium_completion_only_adds():
    f_ZKK = magnesium.f_ZKK()
    tables = magnesium.f_vs_T_ZKK(f_ZKK)
    for z, ion in enumerate(magnesium.ions):
        f, built_in, given_KK, K = f_ZKK[z], ion.f_KK(), ion.f_vs_T_KK(), len(ion.g_K())
        np.testing.assert_array_equal(f[built_in != 0], built_in[built_in != 0])
        assert np.all(f >= 0) and not np.any(np.tril(f))  # absorption strengths, lower term first
        for i in range(K - 1):
            for j in range(i + 1, K):
                given = given_KK[i][j]
                if given.shape[1]:
                    np.testing.assert_array_equal(tables[z][i][j], given)
                else:  # a table where the built-in data have none; zeros only where no value applies
                    assert tables[z][i][j].shape[1] >= 2 and np.all(tables[z][i][j][1] >= 0)
                    assert np.any(tables[z][i][j][1] > 0) == (f[i, j] > 0 or (z == 0 and (i, j) in
                                                                              magnesium.UPSILON_MG_I_CMFGEN))


# Decay rates A(U -> L) in s-1 of the source lines, level values summed into terms as g-weighted means over the
# upper term's levels. Mg I: Opacity Project values in the CMFGEN Mg I data (cmfgen_MG_I_19apr23_osc_data,
# lines 1-5, 2-6, 3-6, 4-6, 5-7). Mg II: CHIANTI 10.1 mg_2.wgfa (NIST), 3p 2P1/2 and 2P3/2 -> 3s 2.510e8 and
# 2.520e8; 4s -> 3p1/2, 3p3/2 1.100e8, 2.210e8; 3d 2D3/2 -> 3p1/2, 3p3/2 3.930e8, 7.820e7; 3d 2D5/2 -> 3p3/2
# 4.690e8.
SOURCE_LINES = [
    pytest.param(0, 4, 0, 4.7804e8, id="Mg I 285.2 nm"),
    pytest.param(0, 5, 1, 1.1282e7, id="Mg I b4 516.7 nm"),
    pytest.param(0, 5, 2, 3.3775e7, id="Mg I b2 517.3 nm"),
    pytest.param(0, 5, 3, 5.6055e7, id="Mg I b1 518.4 nm"),
    pytest.param(0, 6, 4, 2.2586e7, id="Mg I 1183 nm"),
    pytest.param(1, 1, 0, (2 * 2.510e8 + 4 * 2.520e8) / 6, id="Mg II h and k"),
    pytest.param(1, 2, 1, 1.100e8 + 2.210e8, id="Mg II 3p-4s"),
    pytest.param(1, 3, 1, (4 * (3.930e8 + 7.820e7) + 6 * 4.690e8) / 10, id="Mg II 3p-3d"),
]


@pytest.mark.parametrize("z, U, L, A", SOURCE_LINES)
def test_magnesium_added_lines_give_their_sources_decay_rates(z, U, L, A):
    ion = magnesium.ions[z]
    R = vemora.transition.spontaneous_emission.R_KK(magnesium.f_ZKK()[z], ion.g_K(), ion.E_K())
    assert R[U, L] == pytest.approx(A, rel=1e-3)  # f stored to four digits


def hydrogenic_f(n, l, n2, l2):
    """Absorption oscillator strength of hydrogen from n l to n2 l2 (n < n2, |l - l2| = 1), from the dipole
    radial integral of the hydrogenic radial functions by quadrature:
    f = (2/3) dE max(l, l2) / (2 l + 1) |int R_nl R_n2l2 r^3 dr|^2, dE = (1/n^2 - 1/n2^2) / 2 hartree."""
    from scipy.integrate import quad
    from scipy.special import factorial, genlaguerre

    def R(n, l, r):
        norm = np.sqrt((2 / n) ** 3 * factorial(n - l - 1) / (2 * n * factorial(n + l)))
        return norm * np.exp(-r / n) * (2 * r / n) ** l * genlaguerre(n - l - 1, 2 * l + 1)(2 * r / n)

    radial = quad(lambda r: R(n, l, r) * R(n2, l2, r) * r**3, 0, np.inf, limit=400, epsabs=1e-13)[0]
    return 2 / 3 * (1 / n**2 - 1 / n2**2) / 2 * max(l, l2) / (2 * l + 1) * radial**2


def test_hydrogenic_f_oracle():
    assert hydrogenic_f(1, 0, 2, 1) == pytest.approx(0.4162, abs=1e-4)  # Lyman alpha (Bethe & Salpeter 1957)


# Mg II pairs with a g, h or i term beyond CHIANTI's levels: (lower term, upper term, [(n l -> n2 l2 of the
# members, weight)]). A merged upper term shares its decay among its members by weight: 7h + 7i (weights 22
# and 26; the term's own weight is 22), so f(6g -> 7h + 7i) = (22/48) f(6g -> 7h).
HYDROGENIC_PAIRS = [
    pytest.param(8, 24, [((4, 3, 7, 4), 1.0)], id="4f-7g"),
    pytest.param(12, 30, [((5, 3, 8, 4), 1.0)], id="5f-8g"),
    pytest.param(17, 24, [((6, 3, 7, 4), 1.0)], id="6f-7g"),
    pytest.param(23, 30, [((7, 3, 8, 4), 1.0)], id="7f-8g"),
    pytest.param(18, 25, [((6, 4, 7, 5), 22 / 48)], id="6g-7h7i"),
]


@pytest.mark.parametrize("L, U, members", HYDROGENIC_PAIRS)
def test_magnesium_mg_ii_high_l_terms_hydrogenic(L, U, members):
    expected = sum(w * hydrogenic_f(*nl) for nl, w in members)
    assert magnesium.f_ZKK()[1][L, U] == pytest.approx(expected, rel=1e-3)


def test_exp_E1_against_scipy():
    from scipy.special import exp1
    y = np.geomspace(1e-3, 300, 400)
    np.testing.assert_allclose(magnesium.exp_E1(y), np.exp(y) * exp1(y), rtol=1e-4)  # 5e-5 by A&S 5.1.56


def test_van_regemorter_against_r_matrix_h_and_k():
    # Mg II 3s - 3p with the h and k oscillator strength against the built-in collision strengths (1000-30000
    # K): van Regemorter's formula for ions is good to some 30 % for this strong dipole line.
    ion = vemora.element.mg_ii
    table = ion.f_vs_T_KK()[0][1]
    U = magnesium.upsilon_van_regemorter(magnesium.f_ZKK()[1][0, 1], ion.g_K()[0], ion.E_K()[1], table[0], False)
    np.testing.assert_allclose(U, table[1], rtol=0.3)
    assert U[3] == pytest.approx(table[1][3], rel=0.1)  # 1e4 K


# Published total recombination coefficients of magnesium in cm3 s-1 (T in K), independent of the Milne relation.
def alpha_rr_to_mg_i(T):
    """Radiative recombination Mg II -> Mg I: Aldrovandi & Pequignot 1973, 1.40e-13 (T / 1e4 K)^-0.855."""
    return 1.40e-13 * (T / 1e4) ** -0.855


def alpha_rr_to_mg_ii(T):
    """Radiative recombination Mg III -> Mg II: Verner & Ferland 1996 (Na-like Mg), a = 1.920e-11 cm3 s-1,
    b = 0.3028, T0 = 484.9 K, T1 = 5.890e6 K."""
    a, b, T0, T1 = 1.920e-11, 0.3028, 484.9, 5.890e6
    return a / (np.sqrt(T / T0) * (1 + np.sqrt(T / T0)) ** (1 - b) * (1 + np.sqrt(T / T1)) ** (1 + b))


def alpha_dr(T, E, c):
    """Dielectronic recombination fit T^(-3/2) sum_i c_i exp(-E_i / T) (E_i in K, c_i in cm3 s-1 K^(3/2))."""
    return T**-1.5 * sum(c_i * np.exp(-E_i / T) for E_i, c_i in zip(E, c))


def alpha_dr_to_mg_i(T):
    """Dielectronic recombination Mg II -> Mg I, the whole fit of Altun et al. 2006 (CHIANTI 10.1 mg_2.drparams)."""
    return alpha_dr(T, [8.415e3, 1.682e4, 5.0e4, 2.759e5], [3.871e-8, 4.732e-7, 1.599e-3, 2.628e-5])


def alpha_dr_to_mg_ii(T):
    """Dielectronic recombination Mg III -> Mg II, Zatsarinny et al. 2004 (CHIANTI 10.1 mg_3.drparams)."""
    return alpha_dr(T, [4.104e5, 5.766e5, 7.31e5], [6.269e-6, 9.181e-4, 3.082e-4])


def test_dielectronic_recombination():
    T_X = np.array([3000.0, 8000.0, 12000.0, 20000.0])
    alpha = magnesium.alpha_DR_XZK(T_X)
    # Into the ground terms only; the highest ion's entry is empty.
    for a_Z in alpha:
        assert [a.size for a in a_Z] == [70, 43, 0] and not a_Z[0][1:].any() and not a_Z[1][1:].any()
    mg_i = np.array([a[0][0] for a in alpha])
    mg_ii = np.array([a[1][0] for a in alpha])
    # Altun et al. 2006 at 12,000 K: 1.9e-11 cm3 s-1 (the check computed with the CHIANTI files), nearly all of
    # it the high-temperature part taken here (the two low-temperature terms add 1.0e-13 there).
    assert alpha_dr_to_mg_i(12000.0) == pytest.approx(1.9e-11, rel=0.01)
    assert mg_i[2] == pytest.approx(alpha_dr_to_mg_i(12000.0), rel=0.01) and np.all(mg_i < alpha_dr_to_mg_i(T_X))
    # Zatsarinny et al. 2004 (Mg III -> Mg II), all of it: negligible against radiative recombination below 2e4 K.
    assert np.all(mg_ii < 1e-6 * alpha_rr_to_mg_ii(T_X))


@pytest.mark.parametrize("T", [8000.0, 12000.0, 20000.0])
def test_kramers_recombination_closed_form_against_recipe(T):
    # The closed-form Kramers-Milne coefficient of hydrogenic shells against the recombination recipe (Milne
    # relation integrated by the library) on the same cross sections, shells n = 11-16 of Mg II (Z = 2).
    n = np.arange(11, 17)
    chi = 4 * magnesium.I_H / n**2
    I = vemora.element.mg_ii.I()
    sigma = [magnesium.kramers_sigma_vs_nu(c, k, 2) for c, k in zip(chi, n)]
    recipe = recombination.alpha_ZK([sigma, []], T, np.array([I, 0.0]), [2.0 * n**2, np.ones(1)],
                                    [I - chi, np.zeros(1)])[0]
    np.testing.assert_allclose(magnesium.alpha_kramers(T, n, 2, 2.0 * n**2, 1.0), recipe, rtol=0.02)


def reference_fractions(T, N_e, R_ph_I, R_ph_II):
    """Mg I, Mg II and Mg III fractions of a balance between ground terms from published rate coefficients:
    ionization by electron impact (Voronov 1997) and by the star (R_ph, s-1), radiative and dielectronic
    recombination (the fits above)."""
    I_II = N_e * (alpha_rr_to_mg_i(T) + alpha_dr_to_mg_i(T)) / (R_ph_I + N_e * voronov(T, "Mg"))  # n(I) / n(II)
    III_II = (R_ph_II + N_e * voronov(T, "Mg 1+")) / (N_e * (alpha_rr_to_mg_ii(T) + alpha_dr_to_mg_ii(T)))
    return np.array([I_II, 1.0, III_II]) / (1 + I_II + III_II)


@pytest.mark.parametrize("N_e", [1e8, 1e10])
def test_demo_balance_against_published_rates(N_e):
    # The demo's NLTE steady state under GJ 436 at 0.0291 au against an independent balance of the ground
    # terms from published fits, with the library's photoionization of the two ground terms: Mg III / Mg II
    # within a factor of 5, the Mg I fraction within a factor of 3 (ionization out of the Mg I 3s3p 3P
    # metastable terms, which the ground-term balance leaves out, puts the demo below it at 1e10 cm-3).
    F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
    F[1] /= 0.0291**2
    T_X = np.array([8000.0, 10000.0, 12000.0, 15000.0, 20000.0])
    n = demo.steady_state(T_X, np.full(len(T_X), N_e), F, demo.alpha_total_XZK(T_X))[0]
    sigma = [ion.sigma_vs_nu_K()[0] for ion in magnesium.ions[:2]]
    R_ph = [vemora.transition.photoionization.R_ik(s, F, 0.0) for s in sigma]
    for x, T in enumerate(T_X):
        demo_Z = np.array([n_z.sum() for n_z in n[x]])
        ref_Z = reference_fractions(T, N_e, *R_ph)
        assert 1 / 5 < (demo_Z[2] / demo_Z[1]) / (ref_Z[2] / ref_Z[1]) < 5, (T, demo_Z, ref_Z)
        assert 1 / 3 < demo_Z[0] / ref_Z[0] < 3, (T, demo_Z, ref_Z)
