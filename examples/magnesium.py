"""Magnesium (Mg I, Mg II, Mg III) completed for an NLTE calculation: vemora's built-in tables with the values
they lack added, each with its source, and the rates the library leaves to the caller. Nothing the built-in
tables hold is changed.

- Radiative decays (`f_ZKK`). Every excited Mg I and Mg II term gets its allowed (E1) decays: Mg I from the
  Opacity Project values in the CMFGEN Mg I data (3s2 1S - 3s3p 1P at 285.2 nm, the Mg b triplet 3s3p 3P -
  3s4s 3S, 3s3p 1P - 3s4s 1S at 1183 nm, ...) and, for the Rydberg term 3s np 1P (n = 16-59), along its
  series; Mg II from CHIANTI (the h and k lines 3s - 3p, 3p - 4s, 3p - 3d, 3d - 4f, 4f - 5g, ...) and, for
  the g, h and i terms beyond CHIANTI's levels, hydrogenic oscillator strengths. Level values are summed
  into the terms as decay rates, A(U -> L) = sum_u (g_u / G_U) sum_l A(u -> l), and stored as the f that
  gives that A with the built-in energies and weights.
- Collisions of the term pairs without a collision-strength table, which the library reads as Upsilon = 1
  (`f_vs_T_ZKK`): CMFGEN's Mg I values where that data set has the pair, else van Regemorter's formula with
  the pair's f (dipole-allowed pairs), else none (a table of zeros).
- Photoionization cross sections of the Mg II terms without a table, l >= 4 (`sigma_vs_nu_ZK`): Kramers'
  hydrogenic cross section, so that radiative recombination (by the Milne relation) reaches them.
- Recombination that the Milne relation on these terms cannot give: dielectronic recombination
  (`alpha_DR_XZK`), and radiative recombination into the Mg II states above the model's terms
  (`alpha_top_XZK`).
- Electron-impact ionization, for which the library has no cross sections (`collisional_ionization_XZK`):
  Thomson's classical cross section of every term in a Maxwellian.

Sources: Mg I oscillator strengths of the Opacity Project (Butler, Mendoza & Zeippen 1993) and Mg I effective
collision strengths, both as given in the CMFGEN Mg I data of 19 Apr 2023 (Hillier 2011, Ap&SS 336, 87);
Mg II A-values of CHIANTI 10.1 (Dere et al. 1997, A&AS 125, 149; mg_2.wgfa: NIST Atomic Spectra Database
where observed, Liang, Whiteford & Badnell 2009, A&A 500, 1263 otherwise); hydrogenic oscillator strengths
from the exact dipole radial integrals of hydrogen (Gordon 1929, Ann. Phys. 394, 1031); dielectronic
recombination fits of Altun et al. 2006 and Zatsarinny et al. 2004 as given in CHIANTI 10.1; the formulae
of van Regemorter (1962), Kramers (1923) and Thomson (1912), cited where they are used. The values were
generated from those sources by a converter kept outside this repository.

Usage (with this file and recombination.py beside your script, or examples/ on sys.path):

    import magnesium
    f_ZKK, sigma_vs_nu_ZK = magnesium.f_ZKK(), magnesium.sigma_vs_nu_ZK()
    f_vs_T_ZKK = magnesium.f_vs_T_ZKK(f_ZKK)
    R_ci = magnesium.collisional_ionization_XZK(T_X, N_e_X)   # s-1
    alpha_DR = magnesium.alpha_DR_XZK(T_X)    # cm3 s-1 into each ion's ground term; multiply by N_e
    alpha_top = magnesium.alpha_top_XZK(T_X)  # cm3 s-1 into the highest Mg II term; multiply by N_e
"""

import numpy as np

import vemora

el = vemora.element
ions = [el.mg_i, el.mg_ii, el.mg_iii]

K_B = 8.617333262e-5  # Boltzmann constant, eV/K (CODATA 2018)
H_EV = 4.135667696e-15  # Planck constant, eV s (CODATA 2018)
I_H = 13.605693122994  # Rydberg unit of energy, eV (CODATA 2018)
M_E = 510998.95 / 299792.458**2  # electron mass in eV / (km s-1)^2, so that m v^2 is in eV (CODATA 2018)
PI_E4 = 6.5141e-14  # pi e^4 in cm2 eV2
T_VAN_REGEMORTER = np.geomspace(1e3, 1e5, 41)  # K: temperatures of the van Regemorter tables

# BEGIN GENERATED
# Mg I absorption oscillator strengths (lower term, upper term): f in 1, for the pairs the built-in f_KK
# leaves at 0. Opacity Project A-values as given in the CMFGEN Mg I data (Butler, Mendoza & Zeippen
# 1993), J levels summed into the terms, A(U -> L) = sum_u (g_u / G_U) sum_l A(u -> l), written as the f
# that gives that A in vemora.transition.spontaneous_emission with the built-in energies and weights.
F_MG_I_OP = {
    (0, 4): 1.75, (0, 8): 9.801e-07, (0, 15): 3.501e-07, (1, 5): 0.1356, (2, 5): 0.1356, (3, 5): 0.1356,
    (4, 6): 0.158, (4, 38): 0.0002471, (4, 48): 0.000132, (4, 59): 7.835e-05, (34, 61): 0.001894,
    (35, 63): 0.0002304, (41, 58): 0.01031, (43, 61): 0.01003, (51, 60): 0.1675,
}
# Mg I term 69 (3s np 1P, n = 16-59): the decays of the series' last tabulated member, 3s 11p 1P (CMFGEN),
# to the terms below 68, scaled as n*^-3 at fixed lower term (n* = n - 1.0468, the quantum defect of
# 11p; member energies I - R_Mg / n*^2), summed as A-values over the members, each of weight 3.
F_MG_I_SERIES = {
    (0, 69): 0.002466, (6, 69): 9.389e-05, (7, 69): 0.0008742, (12, 69): 0.000714, (13, 69): 0.00179,
    (19, 69): 0.004285, (20, 69): 0.004391, (28, 69): 0.01098, (29, 69): 0.009517, (37, 69): 0.02162,
    (38, 69): 0.02767, (47, 69): 0.05598, (48, 69): 0.08197, (58, 69): 0.2076, (59, 69): 0.3841,
}
# Mg I effective collision strengths of the CMFGEN Mg I data (col_data) for the pairs the built-in tables
# leave empty, in 1 at T_MG_I_COL: the values of the component terms summed (Upsilon adds over initial and
# final states), the 3s3p 3Po values shared among its J levels in proportion to 2J + 1.
T_MG_I_COL = [500.0, 1000.0, 2000.0, 4000.0, 6000.0, 8000.0, 10000.0, 15000.0, 20000.0]  # K
UPSILON_MG_I_CMFGEN = {
    (0, 1): [0.00349, 0.0109, 0.0343, 0.1, 0.176, 0.253, 0.33, 0.51, 0.671],
    (0, 2): [0.0105, 0.0326, 0.103, 0.3, 0.527, 0.76, 0.99, 1.53, 2.01],
    (0, 3): [0.0174, 0.0543, 0.172, 0.5, 0.878, 1.27, 1.65, 2.55, 3.36],
    (0, 16): [0.00253, 0.00588, 0.0122, 0.0241, 0.0364, 0.0496, 0.0636, 0.101, 0.14],
    (0, 23): [0.00177, 0.00392, 0.00804, 0.0168, 0.0275, 0.0398, 0.0533, 0.0897, 0.127],
    (0, 32): [0.000913, 0.0024, 0.0066, 0.02, 0.0385, 0.0601, 0.0834, 0.144, 0.205],
    (1, 16): [0.000183, 0.000426, 0.000999, 0.00237, 0.00401, 0.00592, 0.00807, 0.014, 0.0202],
    (1, 23): [0.000148, 0.000383, 0.000883, 0.00204, 0.0035, 0.00518, 0.00699, 0.0119, 0.0168],
    (1, 32): [0.000137, 0.000323, 0.000846, 0.00263, 0.00516, 0.00812, 0.0113, 0.0201, 0.0289],
    (2, 16): [0.00055, 0.00128, 0.003, 0.0071, 0.012, 0.0178, 0.0242, 0.042, 0.0607],
    (2, 23): [0.000443, 0.00115, 0.00265, 0.00613, 0.0105, 0.0155, 0.021, 0.0357, 0.0503],
    (2, 32): [0.00041, 0.00097, 0.00254, 0.0079, 0.0155, 0.0244, 0.034, 0.0603, 0.0867],
    (3, 16): [0.000917, 0.00213, 0.00499, 0.0118, 0.0201, 0.0296, 0.0403, 0.07, 0.101],
    (3, 23): [0.000739, 0.00192, 0.00442, 0.0102, 0.0175, 0.0259, 0.0349, 0.0594, 0.0839],
    (3, 32): [0.000683, 0.00162, 0.00423, 0.0132, 0.0258, 0.0406, 0.0567, 0.101, 0.144],
    (4, 16): [0.0204, 0.0515, 0.128, 0.319, 0.567, 0.874, 1.24, 2.39, 3.8],
    (4, 23): [0.0123, 0.0334, 0.0796, 0.195, 0.354, 0.56, 0.807, 1.57, 2.48],
    (4, 32): [0.00601, 0.018, 0.0591, 0.199, 0.402, 0.655, 0.95, 1.82, 2.81],
    (5, 16): [0.011, 0.0248, 0.0571, 0.136, 0.224, 0.315, 0.406, 0.63, 0.836],
    (5, 23): [0.00585, 0.0135, 0.0307, 0.0742, 0.128, 0.188, 0.25, 0.399, 0.534],
    (5, 32): [0.00286, 0.00827, 0.0265, 0.0832, 0.15, 0.219, 0.285, 0.435, 0.561],
    (6, 16): [0.0244, 0.0682, 0.194, 0.609, 1.26, 2.14, 3.2, 6.51, 10.4],
    (6, 23): [0.0115, 0.0311, 0.0816, 0.236, 0.456, 0.726, 1.03, 1.91, 2.87],
    (6, 32): [0.0072, 0.0207, 0.0618, 0.187, 0.344, 0.517, 0.699, 1.17, 1.66],
    (7, 23): [0.0376, 0.104, 0.269, 0.748, 1.47, 2.45, 3.67, 7.79, 13.2],
    (8, 32): [0.0091, 0.024, 0.0624, 0.166, 0.288, 0.417, 0.544, 0.847, 1.12],
    (9, 32): [0.0134, 0.0436, 0.137, 0.387, 0.655, 0.918, 1.17, 1.74, 2.23],
    (11, 32): [0.0129, 0.0367, 0.0907, 0.201, 0.304, 0.396, 0.478, 0.648, 0.777],
    (14, 16): [0.171, 0.497, 1.35, 3.22, 5.04, 6.75, 8.32, 11.7, 14.4],
    (14, 32): [0.0496, 0.144, 0.384, 0.92, 1.44, 1.91, 2.33, 3.23, 3.94],
    (15, 32): [0.0302, 0.0852, 0.217, 0.496, 0.765, 1.01, 1.24, 1.71, 2.08],
    (16, 17): [0.623, 1.86, 5.02, 12.8, 22.2, 33.5, 46.8, 90.4, 154.0],
    (16, 18): [0.0391, 0.113, 0.254, 0.474, 0.643, 0.784, 0.905, 1.15, 1.34],
    (16, 19): [0.197, 0.506, 1.17, 2.62, 4.29, 6.15, 8.18, 13.8, 19.8],
    (16, 20): [0.58, 1.62, 4.15, 11.4, 22.1, 36.5, 54.3, 112.0, 188.0],
    (16, 21): [0.15, 0.363, 0.771, 1.47, 2.07, 2.61, 3.11, 4.23, 5.21],
    (16, 22): [0.11, 0.278, 0.585, 1.06, 1.44, 1.79, 2.11, 2.83, 3.43],
    (16, 23): [0.495, 1.31, 3.29, 8.5, 15.5, 24.6, 35.5, 71.4, 118.0],
    (16, 24): [0.251, 0.725, 1.84, 4.38, 7.28, 10.5, 14.0, 23.7, 34.2],
    (16, 26): [3.23e-06, 2.35e-05, 0.000138, 0.000775, 0.00224, 0.0046, 0.00773, 0.0177, 0.0291],
    (16, 27): [0.0334, 0.0843, 0.18, 0.328, 0.438, 0.527, 0.603, 0.752, 0.867],
    (16, 28): [0.0976, 0.269, 0.656, 1.45, 2.27, 3.13, 3.99, 6.16, 8.24],
    (16, 29): [0.248, 0.752, 2.14, 5.94, 10.8, 16.3, 22.1, 37.9, 54.3],
    (16, 30): [0.0489, 0.143, 0.402, 1.0, 1.6, 2.17, 2.71, 3.89, 4.88],
    (16, 31): [0.0348, 0.0997, 0.267, 0.651, 1.05, 1.45, 1.84, 2.71, 3.43],
    (16, 32): [0.25, 0.763, 2.17, 5.93, 10.7, 16.5, 23.2, 43.5, 67.9],
    (16, 33): [0.0991, 0.354, 1.16, 3.45, 6.23, 9.25, 12.4, 20.7, 29.4],
    (16, 36): [0.00974, 0.0271, 0.0763, 0.221, 0.385, 0.546, 0.698, 1.03, 1.32],
    (16, 38): [0.0277, 0.0996, 0.395, 1.47, 2.91, 4.59, 6.45, 11.7, 17.4],
}
# Mg II absorption oscillator strengths for the pairs the built-in f_KK leaves at 0: CHIANTI 10.1 A-values
# (mg_2.wgfa; NIST where observed, Liang, Whiteford & Badnell 2009 otherwise), E1 lines only, levels
# summed into terms as for Mg I.
F_MG_II_CHIANTI = {
    (0, 1): 0.8868, (1, 2): 0.1425, (1, 3): 0.9184, (3, 8): 0.9533, (8, 13): 1.338, (8, 18): 0.1818,
    (12, 18): 1.179, (13, 17): 0.00744, (13, 19): 1.672,
}
# Mg II pairs with a g, h or i term beyond CHIANTI's levels: hydrogenic f (exact radial integrals,
# n l -> n' l +- 1, n' != n), members of merged terms summed as A-values, weighted 2(2l + 1).
F_MG_II_HYDROGENIC = {
    (8, 24): 0.05838, (8, 30): 0.02655, (8, 36): 0.01457, (8, 40): 0.008979, (8, 42): 0.005981, (12, 24): 0.2287,
    (12, 30): 0.0845, (12, 36): 0.04148, (12, 40): 0.02386, (12, 42): 0.01519, (13, 23): 0.001174,
    (13, 25): 0.09248, (13, 29): 0.0003895, (13, 31): 0.05992, (13, 35): 0.0001787, (13, 36): 0.02592,
    (13, 39): 9.821e-05, (13, 41): 0.01375, (17, 24): 1.11, (17, 30): 0.2453, (17, 36): 0.09733, (17, 40): 0.0499,
    (17, 42): 0.02956, (18, 23): 0.0198, (18, 25): 0.6839, (18, 29): 0.003435, (18, 31): 0.2657,
    (18, 35): 0.001189, (18, 36): 0.09304, (18, 39): 0.0005588, (18, 41): 0.044, (19, 24): 0.006294,
    (19, 25): 0.9203, (19, 30): 0.000901, (19, 31): 0.2169, (19, 36): 0.06007, (19, 40): 0.0001212,
    (19, 41): 0.02455, (19, 42): 6.421e-05, (23, 30): 1.075, (23, 36): 0.2538, (23, 40): 0.1048, (23, 42): 0.05518,
    (24, 29): 0.03586, (24, 31): 1.392, (24, 35): 0.006577, (24, 36): 0.2909, (24, 39): 0.002344, (24, 41): 0.111,
    (25, 30): 0.01718, (25, 31): 1.812, (25, 36): 0.3013, (25, 40): 0.0008889, (25, 41): 0.0989,
    (25, 42): 0.0003999, (29, 36): 1.063, (29, 40): 0.2601, (29, 42): 0.1099, (30, 35): 0.05461, (30, 36): 1.337,
    (30, 39): 0.01042, (30, 41): 0.3031, (31, 36): 0.795, (31, 40): 0.002459, (31, 41): 0.1537,
    (31, 42): 0.0008317, (35, 40): 1.065, (35, 42): 0.2658, (36, 39): 0.02056, (36, 40): 0.01619, (36, 41): 0.9049,
    (36, 42): 0.002893, (39, 42): 1.076, (41, 42): 0.03105,
}
# Principal quantum number of each Mg II term (of its members for the merged terms), for Kramers' cross
# sections.
N_MG_II = [
    3, 3, 4, 3, 4, 4, 5, 4, 4, 5, 6, 5, 5, 5, 6, 7, 6, 6, 6, 6, 7, 8, 7, 7, 7, 7, 8, 9, 8, 8, 8, 8, 9, 10, 9, 9, 9,
    10, 10, 10, 10, 10, 11,
]
# END GENERATED

# Dielectronic recombination, alpha_DR(T) = T^(-3/2) sum_i c_i exp(-E_i / T) in cm3 s-1 (T and E_i in K, c_i in
# cm3 s-1 K^(3/2)), as given in CHIANTI 10.1 (mg_2.drparams, mg_3.drparams); entry z recombines ion z + 1 into
# ion z.
# Mg II -> Mg I: Altun, Yumak, Badnell, Loch & Pindzola 2006, A&A 447, 1165 (Na-like sequence). The Milne
# relation already gives the resonances that the Mg I cross-section tables resolve, the low-lying ones that
# the fit's 8.415e3 K and 1.682e4 K terms describe; its 5.0e4 K and 2.759e5 K terms are capture into high
# Rydberg states on the excited Mg II 3p (and 2p) core, which no bound-term table holds, so only they are
# taken.
# Mg III -> Mg II: Zatsarinny, Gorczyca, Korista, Badnell & Savin 2004, A&A 426, 699 (Ne-like sequence), all
# its terms (2p core excitations, 4e5 K and above, far beyond the Mg II tables).
DR_E_ZI = [[5.0e4, 2.759e5], [4.104e5, 5.766e5, 7.31e5]]  # K
DR_C_ZI = [[1.599e-3, 2.628e-5], [6.269e-6, 9.181e-4, 3.082e-4]]  # cm3 s-1 K^(3/2)


def exp_E1(y):
    """e^y E1(y) for y > 0, E1 the exponential integral: Abramowitz & Stegun 1964, 5.1.53 (y <= 1, absolute
    error below 2e-7 in E1) and 5.1.56 (y >= 1, relative error about 5e-5)."""
    y = np.asarray(y, dtype=float)
    s = np.minimum(y, 1.0)
    E1 = -np.log(s) - 0.57721566 + s * (0.99999193 + s * (-0.24991055 + s * (0.05519968 + s * (
        -0.00976004 + s * 0.00107857))))
    x = np.maximum(y, 1.0)
    rational = (x * (x + 2.334733) + 0.250621) / (x * (x + 3.330657) + 1.681534) / x
    return np.where(y <= 1.0, np.exp(s) * E1, rational)


def upsilon_van_regemorter(f, g_i, E_ij, T, neutral):
    """Effective collision strength of a dipole-allowed transition by van Regemorter's formula (1962, ApJ 136,
    906): Upsilon = (8 pi / sqrt 3) (I_H / E_ij) g_i f P(y), y = E_ij / kT, with the Bethe-approximation
    Gaunt factor P(y) = (sqrt 3 / 2 pi) e^y E1(y), held at no less than 0.2 for positive ions as van
    Regemorter gives; f is the absorption oscillator strength from the lower term (weight g_i), E_ij in eV,
    T in K. In 1."""
    P = np.sqrt(3) / (2 * np.pi) * exp_E1(E_ij / (K_B * T))
    if not neutral:
        P = np.maximum(P, 0.2)
    return 8 * np.pi / np.sqrt(3) * I_H / E_ij * g_i * f * P


def f_ZKK():
    """Absorption oscillator strengths of Mg I, Mg II and Mg III in 1: the built-in f_KK with the allowed
    transitions it lacks."""
    f = [ion.f_KK().copy() for ion in ions]
    for z, added in ((0, F_MG_I_OP), (0, F_MG_I_SERIES), (1, F_MG_II_CHIANTI), (1, F_MG_II_HYDROGENIC)):
        for (i, j), value in added.items():
            assert f[z][i, j] == 0.0, (z, i, j)  # only where the built-in table holds nothing
            f[z][i, j] = value
    return f


def f_vs_T_ZKK(f_ZKK):
    """Effective collision strengths of the three ions, laid out as vemora.element's f_vs_T_KK: the built-in
    tables, and for every pair without one a table of CMFGEN's values (Mg I), of van Regemorter's Upsilon
    with the pair's absorption oscillator strength in f_ZKK (as `f_ZKK()` returns them), or of zeros where
    neither applies."""
    zero = np.array([T_VAN_REGEMORTER[[0, -1]], [0.0, 0.0]])
    tables = []
    for z, ion in enumerate(ions):
        t, E, g, f = ion.f_vs_T_KK(), ion.E_K(), ion.g_K(), f_ZKK[z]
        for i in range(len(g) - 1):
            for j in range(i + 1, len(g)):
                if t[i][j].shape[1] > 0:
                    continue
                if z == 0 and (i, j) in UPSILON_MG_I_CMFGEN:
                    t[i][j] = np.array([T_MG_I_COL, UPSILON_MG_I_CMFGEN[(i, j)]])
                elif f[i, j] > 0:
                    U = upsilon_van_regemorter(f[i, j], g[i], E[j] - E[i], T_VAN_REGEMORTER, neutral=z == 0)
                    t[i][j] = np.array([T_VAN_REGEMORTER, U])
                else:
                    t[i][j] = zero
        tables.append(t)
    return tables


def kramers_sigma_vs_nu(chi, n, Z):
    """Kramers' hydrogenic photoionization cross section of a term bound by chi eV, principal quantum number
    n, in the field of charge Z: 7.91e-18 (n / Z^2) (nu_n / nu)^3 cm2 (Gaunt factor 1; Osterbrock & Ferland
    2006, Astrophysics of Gaseous Nebulae, sec. 2.1), from the edge nu_n to 30 nu_n: frequency in s-1
    (row 0), cross section in cm2 (row 1)."""
    x = np.geomspace(1.0, 30.0, 200)
    return np.array([chi / H_EV * x, 7.91e-18 * n / Z**2 * x**-3])


def sigma_vs_nu_ZK():
    """Photoionization cross sections of the three ions: the built-in tables, and Kramers' cross section for
    the Mg II terms without one (the g, h and i terms; charge Z = 2 outside the neon core)."""
    sigma = [ion.sigma_vs_nu_K() for ion in ions]
    I, E = el.mg_ii.I(), el.mg_ii.E_K()
    for k, s in enumerate(sigma[1]):
        if s.shape[1] == 0:
            sigma[1][k] = kramers_sigma_vs_nu(I - E[k], N_MG_II[k], 2)
    return sigma


def _per_ion(T_X, entries):
    """Recombination coefficients laid out per point and ion, as recombination.alpha_XZK returns them: one
    Vector per ion, the highest ion's empty, with entries(T) = [(ion z, term k, value in cm3 s-1), ...]."""
    sizes = [len(ion.g_K()) for ion in ions]
    alpha = []
    for T in np.asarray(T_X, dtype=float):
        a_Z = [np.zeros(K) for K in sizes[:-1]] + [np.zeros(0)]
        for z, k, value in entries(T):
            a_Z[z][k] += value
        alpha.append(a_Z)
    return alpha


def alpha_DR_XZK(T_X):
    """Dielectronic recombination coefficients in cm3 s-1 at each temperature of a grid (K), into the ground
    terms: entry 0 of ion z recombines the ground term of ion z + 1 into that of ion z, every other entry 0."""
    return _per_ion(T_X, lambda T: [(z, 0, T**-1.5 * sum(c * np.exp(-E / T) for E, c in zip(E_I, c_I)))
                                    for z, (E_I, c_I) in enumerate(zip(DR_E_ZI, DR_C_ZI))])


def alpha_kramers(T, n, Z, g_n, g_plus):
    """Radiative recombination coefficient in cm3 s-1 at temperature T (K) into a hydrogenic shell n of weight
    g_n around an ion of charge Z and ground weight g_plus: Kramers' cross section (`kramers_sigma_vs_nu`,
    continued to all frequencies) in the Milne relation, which integrates in closed form to
      alpha_n = (g_n / 2 g_+) lambda_e^3 (8 pi sigma_n nu_n^3 / c^2) e^x E1(x),  x = h nu_n / k T,
    sigma_n = 7.91e-18 n / Z^2 cm2, h nu_n = Z^2 I_H / n^2, lambda_e = h / (2 pi m_e k T)^(1/2)."""
    h, m_e, k, c = 6.62607015e-27, 9.1093837015e-28, 1.380649e-16, 2.99792458e10  # CGS (CODATA 2018)
    chi = Z**2 * I_H / np.asarray(n, dtype=float) ** 2  # eV
    nu = chi / H_EV  # s-1
    lambda_e = h / np.sqrt(2 * np.pi * m_e * k * T)  # cm
    sigma_n = 7.91e-18 * np.asarray(n) / Z**2  # cm2
    return g_n / (2 * g_plus) * lambda_e**3 * 8 * np.pi * sigma_n * nu**3 / c**2 * exp_E1(chi / (K_B * T))


def alpha_top_XZK(T_X):
    """Radiative recombination of Mg III into the Mg II states above the model's terms (n = 11 but 11g, and
    n = 12 to 1000), in cm3 s-1 at each temperature of a grid (K), laid out as `alpha_DR_XZK` with the whole
    coefficient in the highest Mg II term, through which these captures cascade: each shell hydrogenic
    (`alpha_kramers`, Z = 2 outside the neon core, g_n = 2 n^2 less 11g's weight for n = 11, g_+ = 1 for
    Mg III 2p6 1S)."""
    n = np.arange(11, 1001)
    g_n = 2.0 * n**2
    g_n[0] -= el.mg_ii.g_K()[-1]  # 11g is the model's highest term
    top = len(el.mg_ii.g_K()) - 1
    return _per_ion(T_X, lambda T: [(1, top, alpha_kramers(T, n, 2, g_n, 1.0).sum())])


# Electrons in the outer shell of each term, which electron impact can remove: the two 3s electrons of the
# Mg I ground term 3s2, otherwise the one outer (valence or excited) electron.
q_ZK = [np.where(np.arange(len(ion.g_K())) == 0, 2.0, 1.0) if z == 0 else np.ones(len(ion.g_K()))
        for z, ion in enumerate(ions)]


def thomson_sigma_vs_v(chi, q):
    """Thomson's classical cross section (J. J. Thomson 1912, Phil. Mag. 23, 449) for the ionization of q
    equivalent electrons bound by chi eV by an electron of kinetic energy E = m v^2 / 2:
    sigma = pi e^4 q (1/chi - 1/E) / E in cm2, over speeds in km s-1 (row 0), from just above the
    threshold, where it rises linearly, to E = 1000 chi."""
    E = chi * (1.0 + np.geomspace(1e-5, 1e3, 400))  # eV
    return np.array([np.sqrt(2 * E / M_E), PI_E4 * q * (1 / chi - 1 / E) / E])


def electron_speeds(T, v_max):
    """Maxwell-Boltzmann speed distribution of the electrons at temperature T, 4 pi v^2 P_v(v), in km-1 s
    over speeds in km s-1 (row 0) up to v_max; the density P_v of the velocity vector is the library's."""
    v = np.linspace(1.0, v_max, 4000)  # the density is read from above v = 0
    P_v = vemora.math.maxwell_boltzmann_distribution.P_v_X(v, np.full(len(v), T), M_E)  # (km s-1)^-3
    return np.array([v, 4 * np.pi * v**2 * P_v])


def collisional_ionization_XZK(T_X, N_e_X):
    """Electron-impact ionization rates in s-1 of every term of Mg I and Mg II (Mg III's entry empty) at each
    point of a grid (T in K, N_e in cm-3): Thomson cross sections of the terms' binding energies I - E_k in
    the Maxwellian of the point's temperature, each integral from the term's threshold speed."""
    chi_ZK = [ion.I() - ion.E_K() for ion in ions]  # binding energies, eV
    sigma_vs_v_ZK = [[thomson_sigma_vs_v(c, q) for c, q in zip(chi, q_K)] for chi, q_K in zip(chi_ZK, q_ZK)]
    v_ZK = [np.sqrt(2 * chi / M_E) for chi in chi_ZK]  # threshold speeds, km s-1
    chi_max = max(chi.max() for chi in chi_ZK[:-1])
    R = []
    for T, N_e in zip(T_X, N_e_X):
        f_vs_v = electron_speeds(T, np.sqrt(2 * (chi_max + 60 * K_B * T) / M_E))
        R.append(vemora.transition.collisional_ionization.R_ZK(sigma_vs_v_ZK, f_vs_v, v_ZK, N_e))
    return R
