"""Limits of the built-in data and of the documented road, in numbers: each figure that README.md gives
under "Limits of the built-in data and methods" and in its notes on recombination, measured here.

Run with `tools/run bench bench/limits.py`. Every line states what is compared with what.
"""

import os
import sys

import numpy as np
import scipy.special

import vemora

sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "examples"))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "tests"))
import demo  # noqa: E402
import recombination  # noqa: E402
import test_examples as published  # noqa: E402  (published magnesium rates and the ground-term balance)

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

print("Collision strengths: share of the Mg I ground-term excitation cooling at 12,000 K and N_e = 1e10 cm-3")
print("carried by the pairs without a built-in table (Upsilon = 1):")
C_up = tr.collisional_excitation.R_KK(12000.0, 1e10, el.mg_i.g_K(), el.mg_i.E_K(), el.mg_i.f_vs_T_KK())[0]
untabulated = np.array([t.shape[1] == 0 for t in el.mg_i.f_vs_T_KK()[0]])
heat = C_up * el.mg_i.E_K()
print(f"  {heat[untabulated].sum() / heat.sum():.0%}")

print("Electron-impact ionization of the Mg I ground term in the demo (Thomson) against the fit of")
print("Voronov 1997 (tests/test_examples.py keeps it within a factor of 2):")
T_X = np.array([8000.0, 12000.0, 20000.0])
k = np.array([R[0][0] for R in demo.magnesium.collisional_ionization_XZK(T_X, np.ones(3))])
print("  " + ", ".join(f"{T:.0f} K x{r:.2f}" for T, r in zip(T_X, k / published.voronov(T_X, "Mg"))))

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

print("Mg I 3s3p 3P: spontaneous decay of each level to the ground term by the shared oscillator strength")
print("(s-1); 3P0 -> 1S0 is forbidden and 3P2 -> 1S0 (Delta J = 2) no electric-dipole line:")
mg_i = el.mg_i
S = mg_i.STRUCTURE
P0, P1, P2 = int(S.LS_Ne_3s_2S_3p_3Po0), int(S.LS_Ne_3s_2S_3p_3Po1), int(S.LS_Ne_3s_2S_3p_3Po2)
f_mg = mg_i.f_KK()
A_mg = tr.spontaneous_emission.R_KK(f_mg, mg_i.g_K(), mg_i.E_K())
print(f"  f = {f_mg[0, P0]:.3g}, {f_mg[0, P1]:.3g}, {f_mg[0, P2]:.3g};  A = " +
      ", ".join(f"3P{J} {A_mg[k, 0]:.3g}" for J, k in enumerate((P0, P1, P2))))
# Opacity Project (Butler, Mendoza & Zeippen 1993), in the Mg I set of CMFGEN (19 Apr 2023, osc_data):
# 3s2 1S0 - 3s3p 3P1 f = 5.5000E-06, A = 5.8492E+02 s-1 at 4571.096 A; no line from 3P0 or 3P2 to 1S0.
f_op = f_mg.copy()
f_op[0, P0] = f_op[0, P2] = 0.0
f_op[0, P1] = 5.5e-6
print(f"  with the Opacity Project's f to 3P1 alone: A(3P1) = "
      f"{tr.spontaneous_emission.R_KK(f_op, mg_i.g_K(), mg_i.E_K())[P1, 0]:.3g}")
print("Their populations in the steady state of collisions and spontaneous emission at 1e4 K, built-in f_KK")
print("against f_KK without the 3P0 and 3P2 decays (ratio):")
no_forbidden = f_mg.copy()
no_forbidden[0, P0] = no_forbidden[0, P2] = 0.0
for N_e in (1e2, 1e4, 1e8, 1e10):
    n, n_fixed = (steady_single_ion(mg_i, 1e4, N_e, f) for f in (f_mg, no_forbidden))
    print(f"  N_e {N_e:7.0e}  3P0 x{n[P0] / n_fixed[P0]:.2g}  3P2 x{n[P2] / n_fixed[P2]:.2g}")

# NIST Atomic Spectra Database (Kramida, Ralchenko, Reader & NIST ASD Team), levels of the one-term top
# ions below 100,000 cm-1: (E in cm-1 above the lowest level, g = 2J + 1), as exported from the ASD levels
# form and distributed with PyNeb 1.1.32 (atomic_data/levels/<ion>_levels.dat). Fe III: 3d6 5D, a3P,
# 3H, a3F, 3G, 3d5 4s 7S, ..., 96 levels; the 499 levels above 100,000 cm-1 add 0.3 % to its partition
# function at 2e4 K.
TOP_ION_LEVELS = {
    "fe_iii": [
        (0.00, 9), (436.19, 7), (738.87, 5), (932.52, 3), (1027.26, 1), (19404.42, 5), (20688.12, 3), (21208.12, 1),
        (20051.36, 13), (20300.59, 11), (20481.72, 9), (21461.92, 9), (21699.79, 7), (21857.08, 5), (24558.44, 11),
        (24941.12, 9), (25142.12, 7), (30089.69, 7), (30355.88, 13), (30715.98, 5), (30725.46, 3), (30857.69, 7),
        (30886.19, 9), (34811.9, 1), (35803.01, 5), (41000.31, 5), (42896.27, 7), (49149.58, 1), (49577.27, 3),
        (50411.95, 5), (50184.97, 5), (50276.19, 9), (50295.10, 7), (57221.20, 9), (63425.74, 13), (63466.85, 11),
        (63487.32, 9), (63494.73, 7), (63495.00, 5), (66465.04, 7), (66523.30, 5), (66592.08, 3), (69696.16, 9),
        (69747.95, 1), (69788.52, 3), (69837.15, 7), (69838.15, 5), (70694.40, 11), (70725.46, 7), (70729.12, 9),
        (73728.05, 5), (73849.35, 3), (73936.34, 1), (76957.02, 7), (77075.66, 3), (77102.66, 5), (77044.67, 5),
        (79840.34, 15), (79845.04, 13), (79860.75, 11), (82002.12, 5), (82334.43, 7), (82846.99, 9), (82383.08, 7),
        (82411.15, 5), (82495.15, 3), (83138.66, 11), (83161.80, 9), (83238.19, 7), (83359.20, 5), (83647.26, 3),
        (83429.86, 13), (84159.77, 9), (84370.15, 5), (84672.08, 7), (86847.15, 5), (87902.06, 7), (88664.08, 9),
        (88694.86, 11), (88923.29, 13), (89085.20, 7), (89334.88, 5), (89491.77, 3), (89697.74, 7), (89783.78, 9),
        (89908.09, 11), (90423.78, 5), (90472.61, 9), (90484.18, 7), (92523.93, 11), (93388.77, 9), (93392.55, 7),
        (93413.07, 5), (93512.71, 9), (97041.49, 7), (98662.78, 3)],
    "n_ii": [(0.0, 1), (48.7, 3), (130.8, 5), (15316.2, 5), (32688.8, 1), (46784.6, 5), (92237.2, 7), (92250.3, 5),
             (92251.8, 3)],
    "o_ii": [(0.00, 4), (26810.55, 6), (26830.57, 4), (40468.01, 4), (40470.00, 2)],
    "c_iii": [(0.00, 1), (52367.06, 1), (52390.75, 3), (52447.11, 5)],
}
HC_EV_CM = 1.239841984e-4  # h c in eV cm (CODATA 2018)
print("One-term top ions: partition function as built in (the ground term's weight) against the NIST levels,")
print("which is the factor by which Saha puts too little of the element in the top ion relative to the ion below:")
for name, levels in TOP_ION_LEVELS.items():
    E_lv, g_lv = np.array(levels).T
    U = [np.sum(g_lv * np.exp(-E_lv * HC_EV_CM / (8.617333262e-5 * T))) for T in (1e4, 2e4)]
    g0 = getattr(el, name).g_K()[0]
    print(f"  {name:6}  built in {g0:4.0f};  NIST {U[0]:6.2f} at 1e4 K (x{U[0] / g0:.3f}), {U[1]:6.2f} at 2e4 K "
          f"(x{U[1] / g0:.3f})")
print("Iron in LTE (Saha-Boltzmann) with the built-in Fe III and with Fe III's NIST levels (fractions of all iron,")
print("Fe I, Fe II, Fe III):")
iron = [el.fe_i, el.fe_ii, el.fe_iii]
E_lv, g_lv = np.array(TOP_ION_LEVELS["fe_iii"]).T
order = np.argsort(E_lv, kind="stable")  # terms in ascending energy, as the library expects them
g_fe, E_fe = [i.g_K() for i in iron], [i.E_K() for i in iron]
g_nist, E_nist = g_fe[:2] + [g_lv[order]], E_fe[:2] + [E_lv[order] * HC_EV_CM]
I_fe = np.array([i.I() for i in iron])
for T in (1e4, 2e4):
    for N_e in (1e8, 1e12):
        built_in = vemora.population.saha_ionization_equation.N_Z(T, N_e, I_fe, g_fe, E_fe)
        nist = vemora.population.saha_ionization_equation.N_Z(T, N_e, I_fe, g_nist, E_nist)
        factor = (nist[2] / nist[1]) / (built_in[2] / built_in[1])
        print(f"  {T:7.0f} K  N_e {N_e:7.0e}  built in {built_in[0]:.3g} {built_in[1]:.3g} {built_in[2]:.6g};  NIST "
              f"{nist[0]:.3g} {nist[1]:.3g} {nist[2]:.6g};  Fe III/Fe II x{factor:.3f}")

# NIST ASD ionization energy of Mg III (2p6 1S0 -> Mg IV 2p5 2P3/2), 80.1436(6) eV, as distributed with
# mendeleev 1.3.0 (table ionizationenergies; NIST references L4995, L1434).
I_MG_III_NIST = 80.1436
print(f"Mg III ionization energy: built in {el.mg_iii.I():.2f} eV, NIST {I_MG_III_NIST} eV. The top ion's ionization")
print("energy enters no rate: Saha, electron-impact ionization, three-body and radiative recombination of the")
print("demo's road at 3000-20,000 K with either value give the same bits:")
T_X, N_e_X = demo.T_X, np.full(len(demo.T_X), 1e10)
I_nist = demo.I_Z.copy()
I_nist[-1] = I_MG_III_NIST


def road_with(I_Z):
    # Electron impact reads each ion's binding energies from its own I (the top ion's entry stays empty).
    R_ci = demo.collisional_ionization_XZK(T_X, N_e_X)
    return ([vemora.population.saha_ionization_equation.N_Z(T, 1e10, I_Z, demo.g_ZK, demo.E_ZK) for T in T_X]
            + [r for rx in R_ci for r in rx]
            + [r for rx in tr.three_body_recombination.R_XZK(R_ci, T_X, I_Z, demo.g_ZK, demo.E_ZK) for r in rx]
            + [r for rx in recombination.alpha_XZK(demo.sigma_ZK, T_X, I_Z, demo.g_ZK, demo.E_ZK) for r in rx])


same = all(a.tobytes() == b.tobytes() for a, b in zip(road_with(demo.I_Z), road_with(I_nist), strict=True))
print(f"  {'the same' if same else 'DIFFERENT'}")

# The energy irradiance below 912 A that each spectrum's docstring states at 1 au, in erg cm-2 s-1.
DOCSTRING_XUV = {"gj_436_pelvano_2": 0.86, "hat_p_11_ardomin": 15, "sun_daspen": 2.164, "hd_85512_muscles": 107}
print("Spectra at 1 au: the table's energy irradiance below 91.2 nm (trapezoid over the wavelengths in ascending")
print("order, erg cm-2 s-1) against its docstring; hd_85512_muscles holds 35 times the irradiance at 1 au, as its")
print("docstring says (Fxuv = 3.05 erg cm-2 s-1 once divided by 35):")
for star, stated in DOCSTRING_XUV.items():
    F = getattr(vemora.spectrum, star).F_lambda_vs_lambda()
    lam, F_lam = F[:, np.argsort(F[0], kind="stable")]
    below = lam <= 91.2
    xuv = np.trapezoid(F_lam[below], lam[below]) * 1e3  # W m-2 to erg cm-2 s-1
    divided = f", divided by 35: {xuv / 35:.3g}" if star == "hd_85512_muscles" else ""
    print(f"  {star:17} {xuv:8.4g} (docstring {stated}){divided}")

print("Voigt function by quadrature over u in [-5, 5] against scipy.special.wofz: H(0) and the largest")
print("relative error over 250 points, against the node spacing 10 / (Y - 1) in units of the damping a:")
rng = np.random.default_rng(1)
u = np.concatenate([[-5.0, 5.0, 0.0], rng.uniform(-5.0, 5.0, 200), rng.uniform(-0.01, 0.01, 47)])
for a in (1e-3, 1e-2):
    true = scipy.special.wofz(u + 1j * a).real
    for Y in sorted({1000, int(10 / a) + 1, int(20 / a) + 1, int(40 / a) + 1}):
        H_u = vemora.math.voigt_function.H_X(u, a, Y)
        print(f"  a = {a:g}  Y = {Y:6d} (spacing {10 / (Y - 1) / a:5.2f} a)  H(0) = {H_u[2]:.6g} (true {true[2]:.6g}),"
              f" largest error {np.max(np.abs(H_u / true - 1)):.1e}")
    T_u = vemora.math.voigt_function_tasitsiomi.H_X(u, a)
    print(f"  a = {a:g}  Tasitsiomi: H(0) = {T_u[2]:.6g}, largest error {np.max(np.abs(T_u / true - 1)):.1e}")

print("Photoionization of the Mg I ground term under gj_436_pelvano_2: the library's reading (the spectrum read")
print("log-log at the table's 743 frequencies), and the same at 200,000 frequencies, against a flux-conserving")
print("reading of the spectrum's own bins (each node's irradiance held over the half-way points to its")
print("neighbours, the cross section log-log), and the Ly-alpha node against its neighbours:")
F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
lam, F_lam = F[:, np.argsort(F[0], kind="stable")]
s = el.mg_i.sigma_vs_nu_K()[0]
C_NM = 2.99792458e17  # speed of light in nm s-1
edges = np.concatenate([[lam[0]], 0.5 * (lam[1:] + lam[:-1]), [lam[-1]]])
lo, hi = C_NM / s[0].max(), C_NM / s[0].min()  # the cross section's wavelength range, nm
binned = 0.0
for k in range(len(lam)):
    a, b = max(edges[k], lo), min(edges[k + 1], hi)
    if b > a:
        x = np.linspace(a, b, 200)
        # sigma F_lambda lambda / (h c): photons s-1 per nm, W m-2 to W cm-2 (1e-4), nm to m (1e-9)
        binned += np.trapezoid(recombination.loglog(s[0], s[1], C_NM / x) * F_lam[k] * x * 1e-13 / (H * C), x)
nu = np.linspace(s[0].min(), s[0].max(), 200000)
point = tr.photoionization.R_ik(s, F, 0.0)
fine = tr.photoionization.R_ik(np.array([nu, recombination.loglog(s[0], s[1], nu)]), F, 0.0)
k = int(np.argmax(np.where((lam > 121) & (lam < 123), F_lam, 0.0)))
print(f"  library x{point / binned:.2f}, 200,000 frequencies x{fine / binned:.2f}; Ly-alpha node at {lam[k]:.1f} nm: "
      f"x{F_lam[k] / F_lam[k - 1]:.0f} and x{F_lam[k] / F_lam[k + 1]:.0f} its neighbours at {lam[k - 1]:.1f} and "
      f"{lam[k + 1]:.1f} nm")

def ranges(indices):
    """1, 2, 3, 5 -> '1-3, 5'."""
    out, start = [], None
    for k, i in enumerate(indices):
        if start is None:
            start = i
        if k + 1 == len(indices) or indices[k + 1] != i + 1:
            out.append(f"{start}" if start == i else f"{start}-{i}")
            start = None
    return ", ".join(out)


print("Excited terms without any radiative decay in the built-in oscillator strengths (term indices):")
for name in ("h_i", "c_i", "c_ii", "n_i", "o_i", "mg_i", "mg_ii", "fe_i", "fe_ii"):
    ion = getattr(el, name)
    h_i_tables = ("oscillator_strengths_doppler", "oscillator_strengths_stark")
    tables = [(f" ({t})", getattr(ion, t).f_KK()) for t in h_i_tables] if name == "h_i" else [("", ion.f_KK())]
    for which, f in tables:
        A = tr.spontaneous_emission.R_KK(f, ion.g_K(), ion.E_K()).sum(axis=1)
        missing = [int(k) for k in np.flatnonzero(A[1:] == 0) + 1]
        print(f"  {name}{which}: {len(missing)} of {len(A) - 1}: {ranges(missing) or 'none'}")

# The demo's road (examples/demo.py) at 12,000 K and N_e = 1e10 cm-3 under GJ 436 b's irradiation, on the
# built-in data and with each completion of examples/magnesium.py added in turn, against the balance of the
# ground terms from published rates that tests/test_examples.py builds.
T, N_e = 12000.0, 1e10
F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
F[1] /= 0.0291**2
mg = demo.magnesium
built_in = dict(f_ZKK=[i.f_KK() for i in mg.ions], f_vs_T_ZKK=[i.f_vs_T_KK() for i in mg.ions],
                sigma_ZK=[i.sigma_vs_nu_K() for i in mg.ions])
T_X, N_e_X = np.array([T]), np.array([N_e])
milne_built_in = recombination.alpha_XZK(built_in["sigma_ZK"], T_X, demo.I_Z, demo.g_ZK, demo.E_ZK)
milne = recombination.alpha_XZK(demo.sigma_ZK, T_X, demo.I_Z, demo.g_ZK, demo.E_ZK)
DR, top = mg.alpha_DR_XZK(T_X), mg.alpha_top_XZK(T_X)
steps = [
    ("built-in data", built_in, milne_built_in),
    ("+ every allowed decay", dict(built_in, f_ZKK=demo.f_ZKK), milne_built_in),
    ("+ collisions of untabulated pairs", dict(built_in, f_ZKK=demo.f_ZKK, f_vs_T_ZKK=demo.f_vs_T_ZKK), milne_built_in),
    ("+ dielectronic recombination", dict(built_in, f_ZKK=demo.f_ZKK, f_vs_T_ZKK=demo.f_vs_T_ZKK),
     demo.plus(milne_built_in, DR)),
    ("+ Mg II states above the model", dict(built_in, f_ZKK=demo.f_ZKK, f_vs_T_ZKK=demo.f_vs_T_ZKK),
     demo.plus(demo.plus(milne_built_in, DR), top)),
    ("+ Mg II l >= 4 cross sections (demo)", {}, demo.plus(demo.plus(milne, DR), top)),
]
print(f"The demo's road at {T:.0f} K and N_e = {N_e:.0e} cm-3 under GJ 436 at 0.0291 au, completion by completion")
print("(fractions of all magnesium; Lambda, the net collisional cooling, in erg s-1 per Mg atom):")
for title, data, alpha in steps:
    n, C_up, C_down, R_ci, R_3b, R_ph = demo.steady_state(T_X, N_e_X, F, alpha, **data)
    x = [n_z.sum() for n_z in n[0]]
    ionization_II = n[0][1] @ R_ci[0][1] / x[1]  # electron impact, per Mg II ion
    L = sum(L_z[0] for L_z in vemora.thermodynamics.cooling_function.Lambda_ZX(np.zeros(1), n, demo.plus(C_up, C_down),
                                                                               demo.E_ZK))
    print(f"  {title:37} Mg I {x[0]:.2e}  Mg II {x[1]:.3f}  Mg III {x[2]:.3g}  Mg III/Mg II {x[2] / x[1]:.3g}"
          f"  Lambda {L:.2e}  Mg II ionized by e- {ionization_II:.2e} s-1")
R_ph_I, R_ph_II = (tr.photoionization.R_ik(ion.sigma_vs_nu_K()[0], F, 0.0) for ion in mg.ions[:2])


def reference(T, N_e):
    """Mg I, II, III fractions of the ground-term balance from published rates under GJ 436 b's irradiation."""
    return published.reference_fractions(T, N_e, R_ph_I, R_ph_II)


ref = reference(T, N_e)
print(f"  {'published ground-term rates':37} Mg I {ref[0]:.2e}  Mg II {ref[1]:.3f}  Mg III {ref[2]:.3g}"
      f"  Mg III/Mg II {ref[2] / ref[1]:.3g}  Mg II ionized by e- {N_e * published.voronov(T, 'Mg 1+'):.2e} s-1")

print("The demo against the published ground-term rates at 8000-20,000 K (ratios demo / published):")
T_X = np.array([8000.0, 10000.0, 12000.0, 15000.0, 20000.0])
alpha = demo.alpha_total_XZK(T_X)
for N_e in (1e8, 1e10):
    n = demo.steady_state(T_X, np.full(len(T_X), N_e), F, alpha)[0]
    I, III_II = [], []
    for x, Tr in enumerate(T_X):
        d, r = np.array([n_z.sum() for n_z in n[x]]), reference(Tr, N_e)
        I.append(d[0] / r[0])
        III_II.append(d[2] / d[1] / (r[2] / r[1]))
    print(f"  N_e {N_e:.0e} cm-3: Mg III/Mg II " + " ".join(f"x{v:.2f}" for v in III_II)
          + ";  Mg I fraction " + " ".join(f"x{v:.2f}" for v in I))

print("Radiative recombination by the Milne relation on the built-in cross sections (examples/recombination.py,")
print("total over the terms) against published totals (ratio):")
for Tr in (8000.0, 1e4, 12000.0, 20000.0):
    a = recombination.alpha_XZK(built_in["sigma_ZK"], np.array([Tr]), demo.I_Z, demo.g_ZK, demo.E_ZK)[0]
    ratio_I, ratio_II = a[0].sum() / published.alpha_rr_to_mg_i(Tr), a[1].sum() / published.alpha_rr_to_mg_ii(Tr)
    print(f"  {Tr:7.0f} K  Mg II -> Mg I against Aldrovandi & Pequignot 1973 x{ratio_I:.2f}; "
          f"Mg III -> Mg II against Verner & Ferland 1996 x{ratio_II:.2f}")
print("Recombination the Milne relation does not give, against the Milne total on the built-in tables (ratio):")
for Tr in (5000.0, 8000.0, 12000.0, 20000.0):
    Tx = np.array([Tr])
    a = recombination.alpha_XZK(built_in["sigma_ZK"], Tx, demo.I_Z, demo.g_ZK, demo.E_ZK)[0]
    d, t = mg.alpha_DR_XZK(Tx)[0], mg.alpha_top_XZK(Tx)[0]
    k = recombination.alpha_XZK(demo.sigma_ZK, Tx, demo.I_Z, demo.g_ZK, demo.E_ZK)[0][1].sum() - a[1].sum()
    milne_I, milne_II = a[0].sum(), a[1].sum()
    print(f"  {Tr:7.0f} K  dielectronic into Mg I x{d[0].sum() / milne_I:.3g} ({d[0].sum():.2e} cm3 s-1); "
          f"into Mg II: Mg II l >= 4 terms x{k / milne_II:.2f}, states above the model x{t[1].sum() / milne_II:.2f}")

print("Dielectronic recombination that the Milne relation may already hold: the Milne total on the built-in Mg I")
print("tables less the radiative power law and the fit's two low-temperature terms, against the terms added:")
for Tr in (8000.0, 12000.0, 20000.0):
    a = recombination.alpha_XZK(built_in["sigma_ZK"], np.array([Tr]), demo.I_Z, demo.g_ZK, demo.E_ZK)[0][0].sum()
    added = mg.alpha_DR_XZK(np.array([Tr]))[0][0][0]
    low = published.alpha_rr_to_mg_i(Tr) + published.alpha_dr_to_mg_i(Tr) - added  # the fit's other terms
    print(f"  {Tr:7.0f} K  {(a - low) / added:.1%}")
print("Electron-impact ionization of the Mg II ground term in the demo (Thomson) against Voronov 1997:")
T_X = np.array([8000.0, 12000.0, 20000.0])
k = np.array([R[1][0] for R in mg.collisional_ionization_XZK(T_X, np.ones(3))])
print("  " + ", ".join(f"{Tr:.0f} K x{r:.2f}" for Tr, r in zip(T_X, k / published.voronov(T_X, "Mg 1+"))))
