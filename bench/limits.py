"""Limits of the built-in data and of the documented road, in numbers: each figure that README.md gives
under "Limits of the built-in data and methods" and in its notes on recombination, measured here.

Run with `tools/run bench bench/limits.py`. Every line states what is compared with what.
"""

import os
import sys

import numpy as np

import vemora

sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "examples"))
import demo  # noqa: E402
import recombination  # noqa: E402

el, tr = vemora.element, vemora.transition
H, C, K = recombination.H, recombination.C, recombination.K
NEXT = {"c_i": "c_ii", "mg_i": "mg_ii", "mg_ii": "mg_iii"}


def planck_irradiance(T, lambda_nm):
    """4 pi B_lambda(T) in W m-2 nm-1 over wavelengths in nm: the full Planck field, stimulated part included."""
    lam = lambda_nm * 1e-9
    with np.errstate(over="ignore"):
        B = 2 * H * C**2 / lam**5 / np.expm1(H * C / (lam * K * T))
    return np.array([lambda_nm, 4 * np.pi * B * 1e-9])


def ion_data(name):
    a, b = getattr(el, name), getattr(el, NEXT[name])
    return a.sigma_vs_nu_K(), np.array([a.I(), b.I()]), [a.g_K(), b.g_K()], [a.E_K(), b.E_K()]


def alpha_total(name, T, R):
    """Total radiative recombination coefficient of an ion from the photoionization rates R of its terms."""
    sigma, I_Z, g_ZK, E_ZK = ion_data(name)
    return tr.radiative_recombination.R_ZK([R, []], T, I_Z, g_ZK, E_ZK)[0].sum()


print("Recombination: the former recipe (full Planck field from 1 nm to 1e5 nm, 4000 points) against the")
print("spontaneous Milne recipe of examples/recombination.py (total alpha, ratio former / recipe):")
for name, T in (("c_i", 3000.0), ("mg_ii", 3000.0), ("c_i", 1e4)):
    sigma = ion_data(name)[0]
    former = tr.photoionization.R_K(sigma, planck_irradiance(T, np.geomspace(1.0, 1e5, 4000)), 0.0)
    recipe = recombination.R_thermal_ZK([sigma, []], T)[0]
    print(f"  {name:6} {T:7.0f} K  x{alpha_total(name, T, former) / alpha_total(name, T, recipe):.2f}")

print("Stimulated recombination: the recipe's integrals in the Planck field against the Wien field")
print("(ratio Planck / Wien of the total alpha):")
for name, T in (("mg_i", 1e4), ("c_i", 1e4)):
    sigma = ion_data(name)[0]
    # Cells fine enough for the Planck field's occupation number, near 1/x at the lowest thresholds.
    nu_S, W = recombination.thermal_weights([sigma, []], T / 20, T)
    x = H * nu_S / (K * T)
    R = [W[0] @ n for n in (1 / np.expm1(x), np.exp(-x))]
    print(f"  {name:6} {T:7.0f} K  x{alpha_total(name, T, R[0]) / alpha_total(name, T, R[1]):.3f}")

print("Photoionization sampling: ground-term rate under a spectrum at the table's own columns, against the")
print("same cross section resampled onto 200,000 frequencies (ratio):")
for star in ("gj_436_pelvano_2", "sun_daspen"):
    F = getattr(vemora.spectrum, star).F_lambda_vs_lambda()
    for name in ("fe_i", "mg_i", "mg_ii"):
        s = getattr(el, name).sigma_vs_nu_K()[0]
        nu = np.linspace(s[0].min(), s[0].max(), 200000)
        fine = np.array([nu, recombination.loglog(s[0], s[1], nu)])
        ratio = tr.photoionization.R_ik(s, F, 0.0) / tr.photoionization.R_ik(fine, F, 0.0)
        print(f"  {star:17} {name:6} ({s.shape[1]:4} columns)  x{ratio:.2f}")

print("The same for every Mg I term with a table under gj_436_pelvano_2 (smallest and largest ratio):")
F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
ratios = []
for s in el.mg_i.sigma_vs_nu_K():
    if s.shape[1] > 1:
        nu = np.linspace(s[0].min(), s[0].max(), 200000)
        ratios.append(tr.photoionization.R_ik(s, F, 0.0)
                      / tr.photoionization.R_ik(np.array([nu, recombination.loglog(s[0], s[1], nu)]), F, 0.0))
print(f"  x{min(ratios):.3g} to x{max(ratios):.3g}")

print("Collision strengths: share of the Mg I ground-term excitation cooling in the demo (12,000 K,")
print("N_e = 1e10 cm-3) carried by pairs without a table (Upsilon = 1):")
C_up = demo.collisional_rates(np.array([12000.0]), np.array([1e10]))[0][0][0]
untabulated = np.array([t.shape[1] == 0 for t in el.mg_i.f_vs_T_KK()[0]])
heat = C_up[0] * el.mg_i.E_K()
print(f"  {heat[untabulated].sum() / heat.sum():.0%}")

print("Electron-impact ionization of the Mg I ground term in the demo (Thomson) against the fit of")
print("Voronov 1997 (tests/test_examples.py keeps it within a factor of 2):")
T_X = np.array([8000.0, 12000.0, 20000.0])
k = np.array([R[0][0] for R in demo.collisional_ionization_XZK(T_X, np.ones(3), demo.I_Z, demo.E_ZK, demo.q_ZK)])
U = 7.6 / (8.617333262e-5 * T_X)
voronov = 0.621e-6 / (0.592 + U) * U**0.39 * np.exp(-U)
print("  " + ", ".join(f"{T:.0f} K x{r:.2f}" for T, r in zip(T_X, k / voronov)))

print("Hydrogen: H-alpha (n = 3 -> 2) and Ly-beta (n = 3 -> 1) oscillator strengths (0 = absent):")
for table in ("oscillator_strengths_doppler", "oscillator_strengths_stark"):
    f = getattr(el.h_i, table).f_KK()
    print(f"  {table:29} H-alpha {max(f[1, 2], f[2, 1]):.4f}  Ly-beta {max(f[0, 2], f[2, 0]):.4f}")

# Forbidden and intercombination transition probabilities among the lowest levels, A_ul in s-1 (lower,
# upper level), with each level's statistical weight and vemora term: NIST Atomic Spectra Database as
# distributed in the Stout database of Cloudy (C I, N I, C II: NIST 2013), Fe II from Verner et al. 1999,
# ApJS 120, 101 (levels mapped to terms by their NIST energies).
FORBIDDEN = {
    'c_i': ({1: (1, 0), 2: (3, 1), 3: (5, 2), 4: (5, 3), 5: (1, 4), 6: (5, 5)},
        {(1, 2): 7.93e-08, (2, 3): 2.65e-07, (2, 4): 7.28e-05, (2, 5): 0.00232, (2, 6): 8.6, (3, 4): 0.000218, (3, 6): 21, (4, 5): 0.599}),
    'n_i': ({1: (4, 0), 2: (6, 1), 3: (4, 1), 4: (2, 2), 5: (4, 2)},
        {(1, 2): 7.56e-06, (1, 3): 2.03e-05, (1, 4): 0.0026, (1, 5): 0.0065, (2, 3): 1.07e-08, (2, 4): 0.0345, (2, 5): 0.061, (3, 4): 0.0531, (3, 5): 0.0274, (4, 5): 9.5e-17}),
    'c_ii': ({1: (2, 0), 2: (4, 0), 3: (2, 1), 4: (4, 2), 5: (6, 3)},
        {(1, 2): 2.29e-06, (1, 3): 59.9, (1, 4): 1.4, (2, 3): 67.8, (2, 4): 8.49, (2, 5): 44.3}),
    'fe_ii': ({1: (10, 0), 2: (8, 0), 3: (6, 0), 4: (4, 0), 5: (2, 0), 6: (10, 1), 7: (8, 1), 8: (6, 1), 9: (4, 1), 10: (8, 2), 11: (6, 2), 12: (4, 2), 13: (2, 2), 14: (6, 3), 15: (4, 3), 16: (2, 3), 17: (10, 4), 18: (8, 4), 19: (4, 5), 20: (2, 5), 21: (12, 6), 22: (6, 7), 23: (10, 6), 24: (6, 8), 25: (14, 9), 26: (4, 7), 27: (12, 9), 28: (10, 9), 29: (8, 9), 30: (4, 8), 31: (2, 8), 32: (10, 10), 33: (8, 10), 34: (6, 10), 35: (4, 10), 36: (6, 11)},
        {(1, 2): 0.00205, (1, 6): 5.35e-05, (1, 7): 1.66e-05, (1, 10): 0.00518, (1, 28): 0.00201, (1, 32): 0.419, (1, 33): 0.0514, (1, 36): 1.37, (2, 3): 0.00156, (2, 7): 6.93e-06, (2, 8): 1.36e-05, (2, 10): 0.00144, (2, 11): 0.000462, (2, 14): 0.0073, (2, 22): 0.0116, (2, 24): 0.341, (2, 32): 0.0561, (2, 33): 0.255, (2, 34): 0.0488, (2, 36): 1.02, (3, 4): 0.000728, (3, 7): 3.4e-05, (3, 8): 2.37e-05, (3, 9): 2.8e-05, (3, 10): 0.000893, (3, 11): 0.00223, (3, 15): 0.00753, (3, 24): 0.005, (3, 30): 0.453, (3, 33): 0.06, (3, 34): 0.135, (3, 35): 0.0251, (3, 36): 0.725, (4, 5): 0.000194, (4, 8): 5.67e-06, (4, 9): 4e-05, (4, 11): 0.0013, (4, 12): 0.0028, (4, 13): 0.00073, (4, 16): 0.00695, (4, 24): 0.027, (4, 30): 0.023, (4, 31): 0.467, (4, 34): 0.0398, (4, 35): 0.0519, (4, 36): 0.465, (5, 9): 2.46e-06, (5, 12): 0.00123, (5, 13): 0.00382, (5, 15): 0.00107, (5, 16): 0.00214, (5, 30): 0.0675, (5, 31): 0.147, (5, 35): 0.0145, (5, 36): 0.227, (6, 7): 0.00601, (6, 10): 0.00573, (6, 11): 0.003, (6, 14): 0.0312, (6, 17): 0.146, (6, 18): 0.00531, (6, 22): 0.00906, (6, 23): 0.00119, (6, 24): 0.48, (6, 25): 0.556, (6, 27): 0.12, (6, 28): 0.0253, (6, 29): 0.00186, (6, 32): 0.457, (6, 33): 0.145, (6, 34): 0.0145, (7, 8): 0.00417, (7, 10): 0.00125, (7, 11): 0.00238, (7, 12): 0.00403, (7, 14): 0.0072, (7, 15): 0.0198, (7, 17): 0.0477, (7, 18): 0.0551, (7, 19): 0.00316, (7, 22): 0.278, (7, 24): 0.151, (7, 27): 0.401, (7, 28): 0.134, (7, 29): 0.0239, (7, 30): 0.384, (7, 32): 0.0662, (7, 33): 0.251, (7, 34): 0.199, (7, 35): 0.0255, (8, 9): 0.00153, (8, 11): 0.00172, (8, 12): 0.00113, (8, 13): 0.00456, (8, 14): 0.00125, (8, 15): 0.0114, (8, 16): 0.0146, (8, 18): 0.0421, (8, 19): 0.0233, (8, 20): 0.00174, (8, 22): 0.0314, (8, 24): 0.0301, (8, 26): 0.274, (8, 28): 0.332, (8, 29): 0.111, (8, 30): 0.25, (8, 31): 0.313, (8, 33): 0.0934, (8, 34): 0.161, (8, 35): 0.201, (9, 12): 0.002, (9, 13): 0.00235, (9, 15): 0.00318, (9, 16): 0.0191, (9, 19): 0.0161, (9, 22): 0.014, (9, 24): 0.00342, (9, 26): 0.147, (9, 29): 0.331, (9, 30): 0.0757, (9, 31): 0.437, (9, 34): 0.0848, (9, 35): 0.21, (10, 11): 0.00267, (10, 14): 0.0023, (10, 15): 0.00223, (10, 24): 0.0308, (10, 30): 0.00295, (10, 32): 0.0229, (10, 33): 0.0143, (10, 34): 0.00446, (11, 12): 0.00146, (11, 14): 0.000106, (11, 16): 0.00279, (11, 19): 0.00684, (11, 24): 0.0102, (11, 31): 0.00405, (11, 33): 0.00175, (11, 34): 0.0212, (11, 35): 0.00552, (12, 13): 0.000407, (12, 14): 7.7e-06, (12, 15): 0.000674, (12, 16): 0.00092, (12, 20): 0.00667, (12, 24): 0.00847, (12, 30): 0.0127, (12, 31): 0.00627, (12, 34): 0.00188, (12, 35): 0.0226, (13, 15): 0.000593, (13, 20): 0.00198, (13, 30): 0.00622, (13, 31): 0.0171, (13, 35): 0.0141, (14, 15): 0.000305, (14, 19): 0.0656, (14, 22): 0.0199, (14, 30): 0.00313, (14, 32): 0.00499, (14, 33): 0.00193, (14, 36): 0.00293, (15, 16): 0.000765, (15, 19): 0.0338, (15, 22): 0.00709, (15, 24): 0.00253, (15, 26): 0.00969, (15, 31): 0.00118, (15, 33): 0.00321, (15, 34): 0.00307, (15, 35): 0.00154, (15, 36): 0.00114, (16, 19): 0.0154, (16, 20): 0.083, (16, 26): 0.00483, (16, 34): 0.00168, (16, 35): 0.00384, (17, 18): 0.00214, (17, 21): 0.0148, (17, 23): 0.0437, (18, 23): 0.0139, (19, 20): 0.00246, (19, 22): 0.00717, (19, 26): 0.051, (20, 26): 0.00929, (21, 23): 0.00146, (22, 26): 0.00736, (22, 30): 0.00102, (24, 30): 0.0222, (30, 31): 0.00949}),
}


def steady_single_ion(ion, T, N_e, f_KK):
    """Populations of one ion's terms (fractions) in the steady state of collisions and spontaneous emission."""
    g, E = ion.g_K(), ion.E_K()
    C_up = tr.collisional_excitation.R_ZKK(T, N_e, [g], [E], [ion.f_vs_T_KK()])
    C_down = tr.collisional_deexcitation.R_ZKK(T, C_up, [g], [E])
    A = tr.spontaneous_emission.R_ZKK([f_KK], [g], [E])
    n = vemora.population.balance_equation.n_t_plus_Delta_t_ZK(
        [np.eye(len(g))[0]], C_up, [C_down[0] + A[0]], [np.zeros(0)], [np.zeros(0)], 1e30)
    return n[0]


def with_forbidden(ion, levels, A_levels):
    """The ion's oscillator strengths with the term-averaged forbidden A-values added as the f that gives
    them: A(U -> L) = sum over levels u of U of (g_u / g_U) sum over levels l of L of A(u -> l)."""
    g, E, f = ion.g_K(), ion.E_K(), ion.f_KK().copy()
    A_terms = {}
    for (lo, up), A in A_levels.items():
        (g_u, U), (_, L) = levels[up], levels[lo]
        if U != L:
            A_terms[(L, U)] = A_terms.get((L, U), 0.0) + g_u / g[U] * A
    for (L, U), A in A_terms.items():
        unit = np.zeros_like(f)
        unit[L, U] = 1.0
        A_unit = tr.spontaneous_emission.R_KK(unit, g, E)[U, L]  # the decay an oscillator strength of 1 gives
        f[L, U] += A / A_unit
    return f


print("Metastable terms without forbidden decay: population (fraction of the ion) in the steady state of")
print("collisions and spontaneous emission at 1e4 K, built-in f_KK against f_KK with the NIST forbidden")
print("A-values added (ratio), and the built-in population against Boltzmann relative to the ground (b):")
METASTABLE = {"c_i": [3, 4], "n_i": [1, 2], "c_ii": [1, 2, 3], "fe_ii": [1, 2], "o_i": [1, 2]}
for name, terms in METASTABLE.items():
    ion = getattr(el, name)
    f_plus = with_forbidden(ion, *FORBIDDEN[name]) if name in FORBIDDEN else ion.f_KK()
    for N_e in (1e2, 1e4, 1e8):
        n = steady_single_ion(ion, 1e4, N_e, ion.f_KK())
        n_plus = steady_single_ion(ion, 1e4, N_e, f_plus)
        g, E = ion.g_K(), ion.E_K()
        boltzmann = g / g[0] * np.exp(-E / (8.617333262e-5 * 1e4))
        print(f"  {name:6} N_e {N_e:7.0e}  " + "  ".join(
            f"term {k}: x{n[k] / n_plus[k]:9.3g} b {n[k] / n[0] / boltzmann[k]:7.3g}" for k in terms))

# NIST levels below 24,000 cm-1 (E in cm-1, g, vemora term): Fe I from the Stout database of Cloudy (NIST
# 2013-10-18), Fe II the levels of Verner et al. 1999 mapped to NIST energies.
FE_I = [(0.000, 9, 0), (415.933, 7, 0), (704.007, 5, 0), (888.132, 3, 0), (978.074, 1, 0), (6928.268, 11, 1), (7376.764, 9, 1), (7728.060, 7, 1), (7985.785, 5, 1), (8154.714, 3, 1), (11976.239, 9, 2), (12560.934, 7, 2), (12968.554, 5, 2), (17550.181, 7, 3), (17726.988, 5, 3), (17927.382, 3, 3), (18378.186, 5, 4), (19350.891, 11, 6), (19390.168, 13, 5), (19552.478, 3, 4), (19562.439, 9, 6), (19621.006, 11, 5), (19757.032, 7, 6), (19788.251, 9, 5), (19912.495, 5, 6), (20019.635, 3, 6), (20037.816, 1, 4), (20641.110, 9, 7), (20874.482, 7, 7), (21038.987, 5, 7), (21715.732, 11, 8), (21999.130, 9, 8), (22249.429, 7, 8), (22650.416, 13, 10), (22838.323, 5, 9), (22845.869, 11, 10), (22946.816, 3, 9), (22996.674, 9, 10), (23051.750, 1, 9), (23110.939, 7, 10), (23192.500, 5, 10), (23244.838, 3, 10), (23270.384, 1, 10), (23711.456, 9, 12), (23783.619, 11, 11)]
FE_II = [(0.000, 10, 0), (384.790, 8, 0), (667.683, 6, 0), (862.613, 4, 0), (977.053, 2, 0), (1872.567, 10, 1), (2430.097, 8, 1), (2837.950, 6, 1), (3117.461, 4, 1), (7955.299, 8, 2), (8391.938, 6, 2), (8680.454, 4, 2), (8846.768, 2, 2), (13474.411, 6, 3), (13673.185, 4, 3), (13904.824, 2, 3), (15844.650, 10, 4), (16369.360, 8, 4), (18360.646, 4, 5), (18886.780, 2, 5), (20340.300, 12, 6), (20516.960, 6, 7), (20805.770, 10, 6), (20830.582, 6, 8), (21251.608, 14, 9), (21308.040, 4, 7), (21430.359, 12, 9), (21581.638, 10, 9), (21711.917, 8, 9), (21812.055, 4, 8), (22409.852, 2, 8), (22637.205, 10, 10), (22810.357, 8, 10), (22939.358, 6, 10), (23031.300, 4, 10), (23317.633, 6, 11)]


def partition(ion, levels, T):
    """Partition function of the ion at T as built in (term-averaged, from the ground term's centroid),
    and level-resolved from its lowest level (the terms the level list covers completely summed over their
    levels, the others at their centroids): (U_terms, U_levels, delta), delta being the ground term's
    centroid above the lowest level in eV."""
    g, E = ion.g_K(), ion.E_K()
    kT = 8.617333262e-5 * T
    levels = np.array(levels)
    levels[:, 0] *= 1.239841984e-4  # cm-1 to eV
    covered = [k for k in range(len(g)) if levels[levels[:, 2] == k, 1].sum() == g[k]]
    ground = levels[levels[:, 2] == 0]
    delta = (ground[:, 0] * ground[:, 1]).sum() / ground[:, 1].sum()
    rest = np.setdiff1d(np.arange(len(g)), covered)
    lv = levels[np.isin(levels[:, 2], covered)]
    U_levels = np.sum(lv[:, 1] * np.exp(-lv[:, 0] / kT)) + np.sum(g[rest] * np.exp(-(E[rest] + delta) / kT))
    return np.sum(g * np.exp(-E / kT)), U_levels, delta


print("Saha with term-averaged energies: Fe II / Fe I with level-resolved partition functions and the")
print("ionization energy from the lowest level, against the built-in term-averaged terms, whose ionization")
print("energy runs from the Fe I ground term's centroid to the lowest Fe II level (ratio level / term):")
for T in (3000.0, 5000.0, 1e4):
    kT = 8.617333262e-5 * T
    (U1, U1_lev, delta), (U2, U2_lev, _) = partition(el.fe_i, FE_I, T), partition(el.fe_ii, FE_II, T)
    ratio = (U2_lev / U1_lev * np.exp(-delta / kT)) / (U2 / U1)
    print(f"  {T:7.0f} K  x{ratio:.3f} (term-averaged against level-resolved x{1 / ratio:.2f})")

# Effective collision strengths of Fe II between the levels of a6D (1-5) and a4D (10-13) at 1e4 K, Verner et
# al. 1999 (Zhang & Pradhan data), as distributed in the Stout database of Cloudy.
UPSILON_A6D_A4D = {(1, 10): 1.10e+01, (1, 11): 5.60e-01, (1, 12): 1.91e-01, (1, 13): 6.10e-02, (2, 10): 2.48e+00, (2, 11): 6.54e+00, (2, 12): 3.55e-01, (2, 13): 1.23e-01, (3, 10): 5.03e-01, (3, 11): 2.85e+00, (3, 12): 3.58e+00, (3, 13): 1.96e-01, (4, 10): 1.47e-01, (4, 11): 6.26e-01, (4, 12): 2.45e+00, (4, 13): 1.53e+00, (5, 10): 5.43e-02, (5, 11): 1.18e-01, (5, 12): 5.54e-01, (5, 13): 1.65e+00}
g_a6D = {1: 10, 2: 8, 3: 6, 4: 4, 5: 2}
term_sum = sum(UPSILON_A6D_A4D.values())
weighted = sum(g_a6D[a] / 30 * u for (a, b), u in UPSILON_A6D_A4D.items())
f_vs_T = el.fe_ii.f_vs_T_KK()[0][2]
built_in = 10 ** np.interp(4.0, np.log10(f_vs_T[0]), np.log10(f_vs_T[1]))
print("Fe II collision strengths a6D-a4D at 1e4 K: built in, level-weighted average sum_a (g_a/g_A) sum_b")
print(f"Upsilon_ab of Verner et al. 1999, and their term sum: {built_in:.3g}, {weighted:.3g}, {term_sum:.3g}")

# TOPbase (Opacity Project) photoionization cross section of the N I ground term 2p3 4S above the built-in
# table's last frequency, to 239 eV: nu = E[Ry] * 3.2897974e15 s-1, sigma = sigma[Mb] * 1e-18 cm2.
N_I_GROUND_TAIL = [
    (6.53666e+15, 1.14e-17), (6.54176e+15, 1.1e-17), (6.63141e+15, 1.06e-17), (6.64983e+15, 1.07e-17),
    (6.65065e+15, 1.08e-17), (6.65144e+15, 1.12e-17), (6.65227e+15, 1.3e-17), (6.65306e+15, 1.33e-17),
    (6.65385e+15, 1.16e-17), (6.65464e+15, 1.11e-17), (6.65769e+15, 1.07e-17), (6.70977e+15, 1.06e-17),
    (6.71063e+15, 1.09e-17), (6.71109e+15, 1.19e-17), (6.71152e+15, 1.39e-17), (6.71194e+15, 1.18e-17),
    (6.71234e+15, 1.11e-17), (6.71319e+15, 1.07e-17), (6.72293e+15, 1.05e-17), (6.74359e+15, 1.05e-17),
    (6.74412e+15, 1.08e-17), (6.74438e+15, 1.15e-17), (6.74464e+15, 1.38e-17), (6.74491e+15, 1.2e-17),
    (6.74514e+15, 1.11e-17), (6.74566e+15, 1.07e-17), (6.75043e+15, 1.04e-17), (6.76455e+15, 1.04e-17),
    (6.76488e+15, 1.07e-17), (6.76504e+15, 1.13e-17), (6.76521e+15, 1.35e-17), (6.76537e+15, 1.22e-17),
    (6.76553e+15, 1.11e-17), (6.76586e+15, 1.06e-17), (6.7684e+15, 1.04e-17), (6.77853e+15, 1.05e-17),
    (6.77863e+15, 1.06e-17), (6.77876e+15, 1.12e-17), (6.77886e+15, 1.33e-17), (6.77909e+15, 1.11e-17),
    (6.77932e+15, 1.06e-17), (6.78113e+15, 1.04e-17), (6.78814e+15, 1.04e-17), (6.7882e+15, 1.06e-17),
    (6.7883e+15, 1.11e-17), (6.78837e+15, 1.31e-17), (6.78846e+15, 1.24e-17), (6.78853e+15, 1.11e-17),
    (6.7886e+15, 1.08e-17), (6.78899e+15, 1.04e-17), (7.51831e+15, 9.01e-18), (7.54893e+15, 8.63e-18),
    (7.55696e+15, 8.1e-18), (7.56084e+15, 7.58e-18), (7.56278e+15, 1.24e-17), (7.56469e+15, 1.38e-17),
    (7.56657e+15, 1.15e-17), (7.56844e+15, 1.06e-17), (7.57213e+15, 9.98e-18), (7.58107e+15, 9.5e-18),
    (7.62315e+15, 9.12e-18), (7.89025e+15, 8.46e-18), (7.89594e+15, 8.17e-18), (7.89778e+15, 8.47e-18),
    (7.89963e+15, 9.36e-18), (7.90147e+15, 8.91e-18), (7.91035e+15, 8.64e-18), (8.01984e+15, 8.27e-18),
    (8.0224e+15, 8.11e-18), (8.02322e+15, 7.86e-18), (8.02408e+15, 1.03e-17), (8.0249e+15, 8.9e-18),
    (8.02651e+15, 8.56e-18), (8.04724e+15, 8.36e-18), (8.0832e+15, 8.16e-18), (8.08455e+15, 7.89e-18),
    (8.08497e+15, 7.43e-18), (8.08543e+15, 9.02e-18), (8.08586e+15, 8.61e-18), (8.08803e+15, 8.36e-18),
    (8.1182e+15, 8.12e-18), (8.11902e+15, 7.89e-18), (8.11929e+15, 7.41e-18), (8.11955e+15, 9.19e-18),
    (8.11981e+15, 8.6e-18), (8.12083e+15, 8.33e-18), (8.13978e+15, 8.09e-18), (8.14031e+15, 7.89e-18),
    (8.14047e+15, 7.5e-18), (8.14064e+15, 9.37e-18), (8.1408e+15, 8.6e-18), (8.14129e+15, 8.33e-18),
    (8.15412e+15, 8.04e-18), (8.15436e+15, 7.89e-18), (8.15445e+15, 7.56e-18), (8.15459e+15, 9.5e-18),
    (8.15468e+15, 8.61e-18), (8.15491e+15, 8.35e-18), (8.15866e+15, 8.19e-18), (8.16396e+15, 8.03e-18),
    (8.16413e+15, 7.89e-18), (8.16419e+15, 7.61e-18), (8.16429e+15, 9.44e-18), (8.16436e+15, 8.63e-18),
    (8.16452e+15, 8.34e-18), (8.16692e+15, 8.18e-18), (8.70349e+15, 7.51e-18), (8.72701e+15, 7.69e-18),
    (8.75004e+15, 7.33e-18), (9.45537e+15, 6.64e-18), (9.50195e+15, 6.69e-18), (9.51084e+15, 6.58e-18),
    (9.52821e+15, 6.07e-18), (9.61499e+15, 6.24e-18), (9.97427e+15, 5.95e-18), (9.97976e+15, 5.55e-18),
    (9.99299e+15, 5.85e-18), (1.00056e+16, 5.99e-18), (1.0008e+16, 6.1e-18), (1.00104e+16, 6.47e-18),
    (1.00128e+16, 5.82e-18), (1.00152e+16, 5.71e-18), (1.00501e+16, 5.82e-18), (1.01523e+16, 5.78e-18),
    (1.01534e+16, 5.7e-18), (1.01546e+16, 5.48e-18), (1.01557e+16, 5.37e-18), (1.0159e+16, 5.68e-18),
    (1.01654e+16, 5.88e-18), (1.01664e+16, 5.98e-18), (1.01674e+16, 6.23e-18), (1.01685e+16, 5.96e-18),
    (1.01695e+16, 5.56e-18), (1.019e+16, 5.69e-18), (1.02336e+16, 5.69e-18), (1.02342e+16, 5.62e-18),
    (1.02348e+16, 5.39e-18), (1.02353e+16, 5.3e-18), (1.02364e+16, 5.57e-18), (1.02402e+16, 5.85e-18),
    (1.02413e+16, 6.23e-18), (1.02418e+16, 5.73e-18), (1.02423e+16, 5.5e-18), (1.0253e+16, 5.63e-18),
    (1.0277e+16, 5.65e-18), (1.02773e+16, 5.57e-18), (1.02777e+16, 5.36e-18), (1.0278e+16, 5.26e-18),
    (1.02786e+16, 5.54e-18), (1.02808e+16, 5.83e-18), (1.02814e+16, 6.2e-18), (1.02817e+16, 5.65e-18),
    (1.0282e+16, 5.46e-18), (1.02883e+16, 5.6e-18), (1.03029e+16, 5.62e-18), (1.03031e+16, 5.55e-18),
    (1.03035e+16, 5.23e-18), (1.03039e+16, 5.52e-18), (1.03053e+16, 5.82e-18), (1.03056e+16, 6.18e-18),
    (1.03058e+16, 5.62e-18), (1.0306e+16, 5.44e-18), (1.031e+16, 5.58e-18), (1.03195e+16, 5.61e-18),
    (1.03196e+16, 5.54e-18), (1.03199e+16, 5.22e-18), (1.03202e+16, 5.51e-18), (1.03211e+16, 5.82e-18),
    (1.03213e+16, 6.16e-18), (1.03215e+16, 5.6e-18), (1.03216e+16, 5.43e-18), (1.03243e+16, 5.57e-18),
    (1.03308e+16, 5.6e-18), (1.03309e+16, 5.53e-18), (1.03311e+16, 5.2e-18), (1.03313e+16, 5.5e-18),
    (1.03319e+16, 5.81e-18), (1.03321e+16, 6.15e-18), (1.03322e+16, 5.59e-18), (1.03323e+16, 5.42e-18),
    (1.03342e+16, 5.56e-18), (1.03389e+16, 5.59e-18), (1.0339e+16, 5.53e-18), (1.03391e+16, 5.19e-18),
    (1.03392e+16, 5.5e-18), (1.03397e+16, 5.81e-18), (1.03398e+16, 5.96e-18), (1.03398e+16, 5.57e-18),
    (1.16722e+16, 4.59e-18), (1.3036e+16, 3.82e-18), (1.34237e+16, 3.65e-18), (1.36948e+16, 3.44e-18),
    (1.39715e+16, 3.24e-18), (1.42537e+16, 3.05e-18), (1.45417e+16, 2.87e-18), (1.48354e+16, 2.7e-18),
    (1.51351e+16, 2.55e-18), (1.54409e+16, 2.4e-18), (1.57528e+16, 2.26e-18), (1.6071e+16, 2.13e-18),
    (1.63957e+16, 2e-18), (1.67269e+16, 1.89e-18), (1.70648e+16, 1.78e-18), (1.74095e+16, 1.67e-18),
    (1.77612e+16, 1.58e-18), (1.812e+16, 1.48e-18), (1.84861e+16, 1.4e-18), (1.88595e+16, 1.32e-18),
    (1.92405e+16, 1.24e-18), (1.96292e+16, 1.17e-18), (2.00257e+16, 1.1e-18), (2.04303e+16, 1.04e-18),
    (2.0843e+16, 9.75e-19), (2.12641e+16, 9.18e-19), (2.16936e+16, 8.65e-19), (2.21319e+16, 8.14e-19),
    (2.2579e+16, 7.67e-19), (2.30351e+16, 7.22e-19), (2.35004e+16, 6.8e-19), (2.39752e+16, 6.41e-19),
    (2.44595e+16, 6.03e-19), (2.49536e+16, 5.68e-19), (2.54577e+16, 5.35e-19), (2.5972e+16, 5.04e-19),
    (2.64967e+16, 4.75e-19), (2.70319e+16, 4.47e-19), (2.7578e+16, 4.21e-19), (2.81351e+16, 3.96e-19),
    (2.87035e+16, 3.73e-19), (2.92833e+16, 3.52e-19), (2.98749e+16, 3.31e-19), (3.04784e+16, 3.12e-19),
    (3.10941e+16, 2.94e-19), (3.17222e+16, 2.77e-19), (3.23631e+16, 2.61e-19), (3.30169e+16, 2.45e-19),
    (3.36838e+16, 2.31e-19), (3.43643e+16, 2.18e-19), (3.50585e+16, 2.05e-19), (3.57667e+16, 1.93e-19),
    (3.64893e+16, 1.82e-19), (3.72264e+16, 1.71e-19), (3.79784e+16, 1.61e-19), (3.87456e+16, 1.52e-19),
    (3.95284e+16, 1.43e-19), (4.03269e+16, 1.35e-19), (4.11415e+16, 1.27e-19), (4.19726e+16, 1.19e-19),
    (4.28206e+16, 1.12e-19), (4.36856e+16, 1.06e-19), (4.45681e+16, 9.97e-20), (4.54684e+16, 9.39e-20),
    (4.6387e+16, 8.85e-20), (4.7324e+16, 8.33e-20), (4.828e+16, 7.85e-20), (4.92553e+16, 7.39e-20),
    (5.02504e+16, 6.96e-20), (5.12655e+16, 6.55e-20), (5.23011e+16, 6.17e-20), (5.33577e+16, 5.81e-20),
    (5.44356e+16, 5.47e-20), (5.55352e+16, 5.16e-20), (5.66571e+16, 4.85e-20), (5.78017e+16, 4.57e-20),
]
s = el.n_i.sigma_vs_nu_K()[0]
full = np.concatenate([s, np.array(N_I_GROUND_TAIL).T], axis=1)
print("N I ground term: photoionization rate with the built-in table (to 27 eV) against the same table")
print("continued with TOPbase to 239 eV, both resampled onto 200,000 frequencies (ratio):")
for star in ("gj_436_pelvano_2", "sun_daspen"):
    F = getattr(vemora.spectrum, star).F_lambda_vs_lambda()
    R = []
    for t in (s, full):
        nu = np.linspace(t[0].min(), t[0].max(), 200000)
        R.append(tr.photoionization.R_ik(np.array([nu, recombination.loglog(t[0], t[1], nu)]), F, 0.0))
    print(f"  {star:17}  x{R[0] / R[1]:.2f}")
