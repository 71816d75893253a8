"""Magnesium in the upper atmosphere of the warm Neptune GJ 436 b.

Built-in atomic data of Mg I, Mg II and Mg III, the built-in GJ 436 spectrum and two textbook formulae
give the transition rates on a grid of temperatures at two electron densities: collisional excitation
and de-excitation, spontaneous emission, photoexcitation and photoionization by the star, collisional
ionization by the thermal electrons (Thomson's classical cross section, averaged over the library's
Maxwell-Boltzmann distribution), radiative recombination (spontaneous, by the Milne relation: see
recombination.py) and three-body recombination (detailed balance with collisional ionization). One long
implicit time step of the rate equations brings the term populations to their steady state (NLTE), which
is compared with LTE (Saha-Boltzmann) and gives the net collisional cooling of the gas. The last table
has starlight 100 times weaker: recombination and collisions do not depend on the star. Where electron
impact ionizes Mg I more than the star does, the gas is collision-dominated.
"""

import numpy as np

import vemora
from recombination import alpha_XZK

element, transition, population = vemora.element, vemora.transition, vemora.population
thermodynamics = vemora.thermodynamics

M_E = 510998.95 / 299792.458**2  # electron mass in eV / (km s-1)^2, so that m v^2 is in eV
K_B = 8.617333262e-5  # Boltzmann constant, eV/K
PI_E4 = 6.5141e-14  # pi e^4 in cm2 eV2

ions = [element.mg_i, element.mg_ii, element.mg_iii]
g_ZK = [ion.g_K() for ion in ions]
E_ZK = [ion.E_K() for ion in ions]
I_Z = np.array([ion.I() for ion in ions])
sigma_ZK = [ion.sigma_vs_nu_K() for ion in ions]
# Electrons in the outer shell of each term, which electron impact can remove: the two 3s electrons of the
# Mg I ground term 3s2, otherwise the one outer (valence or excited) electron.
q_ZK = [np.where(np.arange(len(g)) == 0, 2.0, 1.0) if z == 0 else np.ones(len(g)) for z, g in enumerate(g_ZK)]

T_X = np.array([3000.0, 5000.0, 8000.0, 10000.0, 12000.0, 15000.0, 20000.0])  # K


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


def collisional_ionization_XZK(T_X, N_e_X, I_Z, E_ZK, q_ZK):
    """Electron-impact ionization rates in s-1 of every term of every ion but the highest (whose entry is
    empty) at each point of a grid: Thomson cross sections of the terms' binding energies I - E_k in the
    Maxwellian of the point's temperature, each integral from the term's threshold speed."""
    chi_ZK = [I - E for I, E in zip(I_Z, E_ZK)]  # binding energies, eV
    sigma_vs_v_ZK = [[thomson_sigma_vs_v(c, q) for c, q in zip(chi, q_K)] for chi, q_K in zip(chi_ZK, q_ZK)]
    v_ZK = [np.sqrt(2 * chi / M_E) for chi in chi_ZK]  # threshold speeds, km s-1
    chi_max = max(chi.max() for chi in chi_ZK[:-1])
    R = []
    for T, N_e in zip(T_X, N_e_X):
        f_vs_v = electron_speeds(T, np.sqrt(2 * (chi_max + 60 * K_B * T) / M_E))
        R.append(transition.collisional_ionization.R_ZK(sigma_vs_v_ZK, f_vs_v, v_ZK, N_e))
    return R


def collisional_rates(T_X, N_e_X, ions=ions, q_ZK=q_ZK):
    """Every collisional rate of an element's ions in s-1 at each point: (C_up, C_down, R_ci, R_3b),
    excitation and de-excitation matrices, electron-impact ionization and three-body recombination
    (by detailed balance with it, already multiplied by N_e)."""
    g_ZK, E_ZK = [ion.g_K() for ion in ions], [ion.E_K() for ion in ions]
    I_Z = np.array([ion.I() for ion in ions])
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [ion.f_vs_T_KK() for ion in ions])
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    R_ci = collisional_ionization_XZK(T_X, N_e_X, I_Z, E_ZK, q_ZK)
    R_3b = transition.three_body_recombination.R_XZK(R_ci, T_X, I_Z, g_ZK, E_ZK)  # cm3 s-1
    R_3b = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_3b)]
    return C_up, C_down, R_ci, R_3b


def plus(a, b):
    """Sum of two rate lists of the same layout, point by point and ion by ion."""
    return [[u + v for u, v in zip(ax, bx)] for ax, bx in zip(a, b)]


def main():
    # GJ 436 irradiance at 1 au (wavelength in nm, W m-2 nm-1), diluted to the planet's orbit at 0.0291 au.
    F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
    F[1] /= 0.0291**2

    x_X = np.zeros(len(T_X))  # only the number of grid points matters
    tau_X = np.zeros(len(T_X))  # optically thin
    A = transition.spontaneous_emission.R_XZKK(x_X, [ion.f_KK() for ion in ions], g_ZK, E_ZK)
    alpha = alpha_XZK(sigma_ZK, T_X, I_Z, g_ZK, E_ZK)  # radiative recombination per free electron, cm3 s-1

    print(__doc__)
    cases = (("GJ 436 b at 0.0291 au", F, 1e10), ("GJ 436 b at 0.0291 au", F, 1e8),
             ("starlight 100 times weaker", F * [[1.0], [0.01]], 1e10))
    for title, F_star, N_e in cases:
        N_e_X = np.full(len(T_X), N_e)
        C_up, C_down, R_ci, R_3b = collisional_rates(T_X, N_e_X)
        R_ki = plus([[N_e * a for a in ax] for ax in alpha], R_3b)  # s-1
        B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F_star, tau_X)
        R_ph = transition.photoionization.R_XZK(x_X, sigma_ZK, F_star, tau_X)  # by the star, s-1
        # Start with all magnesium neutral and in the ground term; a step far beyond every relaxation time.
        n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(g_ZK)] for _ in T_X]
        n = population.balance_equation.n_t_plus_Delta_t_XZK(
            x_X, n_0, plus(C_up, B_up), plus(C_down, A), plus(R_ph, R_ci), R_ki, 1e12)
        # Net collisional cooling (excitation minus de-excitation energy) per magnesium atom: the
        # populations are fractions of all magnesium, so Lambda is in erg s-1 per Mg atom.
        cooling = thermodynamics.cooling_function.Lambda_ZX(x_X, n, plus(C_up, C_down), E_ZK)
        print(f"{title}, N_e = {N_e:.0e} cm-3")
        print(f"{'T / K':>8} | {'NLTE: Mg I':>10} {'Mg II':>8} {'Mg III':>8} | {'LTE: Mg I':>9} {'Mg II':>8} "
              f"{'Mg III':>8} | {'Mg I ionized by e- / by light':>29} | {'Lambda / erg s-1 per Mg atom':>28}")
        dominant = []
        for x, T in enumerate(T_X):
            nlte = [n_z.sum() for n_z in n[x]]
            lte = population.saha_ionization_equation.N_Z(T, N_e, I_Z, g_ZK, E_ZK)
            # Ionization of Mg I by electron impact against that by the star, over its NLTE terms.
            ratio = (n[x][0] @ R_ci[x][0]) / (n[x][0] @ R_ph[x][0])
            dominant.append("electron impact" if ratio > 1 else "starlight")
            L = sum(L_z[x] for L_z in cooling)
            print(f"{T:8.0f} | {nlte[0]:10.3e} {nlte[1]:8.3e} {nlte[2]:8.3e} | {lte[0]:9.3e} {lte[1]:8.3e} "
                  f"{lte[2]:8.3e} | {ratio:29.3e} | {L:28.3e}")
        for what in ("starlight", "electron impact"):
            where = [f"{T:.0f}" for T, d in zip(T_X, dominant) if d == what]
            print(f"Mg I is ionized mainly by {what} at T / K = {', '.join(where) or 'none'}.")
        print()
    print("Ionization fractions are fractions of all magnesium; recombination coefficients are per unit")
    print("electron density (cm3 s-1) and were multiplied by N_e; Lambda is per Mg atom (erg s-1).")


if __name__ == "__main__":
    main()
