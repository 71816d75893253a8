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

print("Stimulated recombination: the same resolved tables in the Planck field against the Wien field")
print("(ratio Planck / Wien of the total alpha):")
for name, T in (("mg_i", 1e4), ("c_i", 1e4)):
    sigma = ion_data(name)[0]
    tables, terms, wien = recombination.thermal_tables([sigma, []], T)
    planck = planck_irradiance(T, wien[0])
    R = [np.bincount(terms[0], weights=tr.photoionization.R_K(tables[0], field, 0.0), minlength=len(sigma))
         for field in (planck, wien)]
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
