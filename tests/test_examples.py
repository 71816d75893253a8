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


def voronov_mg_i(T):
    """Electron-impact ionization rate coefficient of ground-state Mg I in cm3 s-1, the fit of Voronov 1997
    (ADNDT 65, 1), k = A (1 + P U^0.5) / (X + U) U^K e^-U with U = dE / kT; the Mg row of its table:
    dE = 7.6 eV, P = 0, A = 0.621e-6 cm3 s-1, X = 0.592, K = 0.39."""
    dE, P, A, X, K = 7.6, 0, 0.621e-6, 0.592, 0.39
    U = dE / (K_B * T)
    return A * (1 + P * U**0.5) / (X + U) * U**K * np.exp(-U)


def test_demo_mg_i_collisional_ionization_against_voronov():
    T_X = np.array([8000.0, 10000.0, 12000.0, 15000.0, 20000.0])
    R = demo.collisional_ionization_XZK(T_X, np.ones(len(T_X)), demo.I_Z, demo.E_ZK, demo.q_ZK)
    k = np.array([R_x[0][0] for R_x in R])  # ground term, per unit electron density: cm3 s-1
    ratio = k / voronov_mg_i(T_X)
    assert np.all((ratio > 0.5) & (ratio < 2.0)), ratio


def test_demo_runs():
    # The README's demo: magnesium at GJ 436 b on a temperature grid at two electron densities, every rate
    # from built-in data and textbook formulae, one NLTE step per point, and with starlight 100 times weaker.
    path = os.path.join(os.path.dirname(__file__), os.pardir, "examples", "demo.py")
    result = subprocess.run([sys.executable, path], capture_output=True, text=True, env=dict(os.environ), timeout=300)
    assert result.returncode == 0, result.stderr
    rows = [line.split("|") for line in result.stdout.splitlines() if line.count("|") == 4 and "T / K" not in line]
    assert len(rows) == 3 * len(demo.T_X)
    nlte = np.array([[float(v) for v in row[1].split()] for row in rows])
    lte = np.array([[float(v) for v in row[2].split()] for row in rows])
    ratio = np.array([float(row[3]) for row in rows])
    np.testing.assert_allclose(nlte.sum(axis=1), 1.0, atol=2e-3)  # conserved, to the 4 printed digits
    assert nlte.min() >= 0
    full, thin, weak = np.split(np.arange(len(rows)), 3)
    # Weaker light leaves at least as much magnesium neutral, and LTE knows nothing of the star.
    assert np.all(nlte[weak, 0] >= nlte[full, 0] * (1 - 1e-3)) and np.array_equal(lte[weak], lte[full])
    # Electron impact against starlight: 100 times the electrons, 100 times the ratio (to the populations'
    # change); the star dominates the coldest point, electrons the hottest.
    assert ratio[full][0] < 1 < ratio[full][-1] and np.all(ratio[full] > ratio[thin])
    assert "Mg I is ionized mainly by starlight at T / K = 3000" in result.stdout
