"""The NLTE road of one element on built-in ion data under the conditions of thermodynamic equilibrium:
collisional excitation and de-excitation, photoionization in the Planck field of the gas temperature with
the radiative recombination derived from it, and collisional ionization by a synthetic electron-impact cross
section in a Maxwellian with the three-body recombination derived from it. Every process is paired with
its reverse, so the steady state is Saha-Boltzmann for every term; `saha_boltzmann` computes that state
independently, from scipy.constants."""

import numpy as np
import scipy.constants as sc

import vemora

tr = vemora.transition
K_B = sc.k / sc.e  # eV/K
M_E_EV = sc.m_e * (1e3) ** 2 / sc.e  # electron mass in eV / (km s-1)^2


def planck_irradiance(T, lambda_nm):
    """Irradiance of an isotropic Planck field, 4 pi B_lambda(T), in W m-2 nm-1 over wavelengths in nm
    (row 0), as a spectrum table."""
    lam = lambda_nm * 1e-9  # m
    with np.errstate(over="ignore"):
        B = 2 * sc.h * sc.c**2 / lam**5 / np.expm1(sc.h * sc.c / (lam * sc.k * T))  # W m-2 m-1 sr-1
    return np.array([lambda_nm, 4 * np.pi * B * 1e-9])


def hydrogenic_sigma_vs_nu(I, E_k, n):
    """Kramers' photoionization cross section of a term with principal quantum number n, binding energy
    I - E_k in eV: 7.91e-18 n (nu_n / nu)^3 cm2 (Gaunt factor 1), from the edge to 30 edges, in s-1 and cm2."""
    nu_n = (I - E_k) / (sc.h / sc.e)
    x = np.geomspace(1.0, 30.0, 200)
    return np.array([nu_n * x, 7.91e-18 * n * x**-3])


def maxwellian_speeds(T):
    """Maxwell speed distribution 4 pi v^2 (m / 2 pi k T)^(3/2) exp(-m v^2 / 2 k T) in km-1 s over speeds in
    km s-1, down to 1e-250 of its peak."""
    kT = K_B * T
    v = np.geomspace(1.0, 1e5, 3000)
    f = 4 * np.pi * v**2 * (M_E_EV / (2 * np.pi * kT)) ** 1.5 * np.exp(-M_E_EV * v**2 / (2 * kT))
    keep = f > 1e-250 * f.max()
    return np.array([v[keep], f[keep]])


def element_rates(ions, T, N_e, sigma_vs_nu_ZK=None):
    """Rates in s-1 of one element's ions (vemora.element submodules in ascending stage) at T and N_e:
    (R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK). Photoionization uses the ions' own cross sections unless
    sigma_vs_nu_ZK is given; the synthetic electron-impact cross section (1e-16 cm2) reaches every term."""
    g_ZK, E_ZK = [m.g_K() for m in ions], [m.E_K() for m in ions]
    I_Z = np.array([m.I() for m in ions])
    C_up = tr.collisional_excitation.R_ZKK(T, N_e, g_ZK, E_ZK, [m.f_vs_T_KK() for m in ions])
    C_down = tr.collisional_deexcitation.R_ZKK(T, C_up, g_ZK, E_ZK)
    if sigma_vs_nu_ZK is None:
        sigma_vs_nu_ZK = [m.sigma_vs_nu_K() for m in ions]
    planck = planck_irradiance(T, np.geomspace(1.0, 1e6, 6000))
    R_ph = tr.photoionization.R_ZK(sigma_vs_nu_ZK, planck, 0.0)
    R_ph = [np.pad(R, (0, len(g) - len(R))) if z + 1 < len(ions) else R for z, (R, g) in enumerate(zip(R_ph, g_ZK))]
    R_rr = tr.radiative_recombination.R_ZK(R_ph, T, I_Z, g_ZK, E_ZK)
    sigma_vs_v = np.array([[1.0, 1e5], [1e-16, 1e-16]])  # cm2 over km s-1
    v_ZK = [np.sqrt(2 * (I - E) / M_E_EV) for I, E in zip(I_Z, E_ZK)]  # threshold speeds, km s-1
    R_ci = tr.collisional_ionization.R_ZK([[sigma_vs_v] * len(g) for g in g_ZK], maxwellian_speeds(T), v_ZK, N_e)
    R_3b = tr.three_body_recombination.R_ZK(R_ci, T, I_Z, g_ZK, E_ZK)
    R_ik = [a + b for a, b in zip(R_ph[:-1], R_ci[:-1])] + [np.zeros(0)]
    R_ki = [N_e * (a + b) for a, b in zip(R_rr[:-1], R_3b[:-1])] + [np.zeros(0)]
    return C_up, C_down, R_ik, R_ki


def saha_boltzmann(ions, T, N_e):
    """LTE populations of every term of every ion, as fractions of the element, in log space (no overflow)."""
    kT = K_B * T
    lam = sc.h / np.sqrt(2 * np.pi * sc.m_e * sc.k * T) * 100  # thermal electron wavelength, cm
    with np.errstate(divide="ignore"):  # a term of weight 0 has no population: log 0 = -inf
        log_b = [np.log(m.g_K()) - m.E_K() / kT for m in ions]  # Boltzmann weights of the terms
    log_Sigma = [np.logaddexp.reduce(b) for b in log_b]
    # log N_z: N_z / N_(z+1) = N_e lambda^3 Sigma_z / (2 Sigma_(z+1)) e^(I_z / kT), from the top ion down.
    log_N = [0.0] * len(ions)
    for z in range(len(ions) - 2, -1, -1):
        log_N[z] = log_N[z + 1] + np.log(N_e * lam**3 / 2) + log_Sigma[z] - log_Sigma[z + 1] + ions[z].I() / kT
    log_total = np.logaddexp.reduce(log_N)
    return [np.exp(N - log_total + b - S) for N, b, S in zip(log_N, log_b, log_Sigma)]
