"""Magnesium in the upper atmosphere of the warm Neptune GJ 436 b.

The built-in atomic data of Mg I, Mg II and Mg III, completed where they lack values (magnesium.py: every
allowed radiative decay, collision strengths for the term pairs without a table, cross sections for the Mg II
terms without one), and the built-in GJ 436 spectrum give the transition rates on a grid of temperatures at
two electron densities: collisional excitation and de-excitation, spontaneous emission, photoexcitation and
photoionization by the star, collisional ionization by the thermal electrons (Thomson's classical cross
section in the library's Maxwell-Boltzmann distribution) and three-body recombination (its reverse by
detailed balance), radiative recombination (spontaneous, by the Milne relation: recombination.py, and
hydrogenic into the Mg II states above the model) and dielectronic recombination (published fits). One long
implicit time step of the rate equations brings the term populations to their steady state (NLTE), which is
compared with LTE (Saha-Boltzmann) and gives the net collisional cooling of the gas. The column "net e- /
light" divides the net electron-impact ionization of Mg I (collisional ionization minus three-body
recombination, summed over its terms) by its photoionization by the star; where it exceeds 1, electrons
ionize Mg I more than starlight does. The last table has starlight 100 times weaker: recombination and
collisions do not depend on the star.
"""

import numpy as np

import magnesium
import vemora
from magnesium import collisional_ionization_XZK, ions
from recombination import alpha_XZK

transition, population, thermodynamics = vemora.transition, vemora.population, vemora.thermodynamics

g_ZK = [ion.g_K() for ion in ions]
E_ZK = [ion.E_K() for ion in ions]
I_Z = np.array([ion.I() for ion in ions])
f_ZKK = magnesium.f_ZKK()
f_vs_T_ZKK = magnesium.f_vs_T_ZKK(f_ZKK)
sigma_ZK = magnesium.sigma_vs_nu_ZK()

T_X = np.array([3000.0, 5000.0, 8000.0, 10000.0, 12000.0, 15000.0, 20000.0])  # K


def collisional_rates(T_X, N_e_X, f_vs_T_ZKK=f_vs_T_ZKK):
    """Every collisional rate of magnesium's ions in s-1 at each point: (C_up, C_down, R_ci, R_3b),
    excitation and de-excitation matrices (from the collision strengths f_vs_T_ZKK), electron-impact
    ionization and three-body recombination (by detailed balance with it, already multiplied by N_e)."""
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, f_vs_T_ZKK)
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    R_ci = collisional_ionization_XZK(T_X, N_e_X)
    R_3b = transition.three_body_recombination.R_XZK(R_ci, T_X, I_Z, g_ZK, E_ZK)  # cm3 s-1
    R_3b = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_3b)]
    return C_up, C_down, R_ci, R_3b


def alpha_total_XZK(T_X, sigma_ZK=sigma_ZK):
    """Recombination coefficients per free electron in cm3 s-1 at each temperature, per ion and term: radiative
    by the Milne relation on the terms' cross sections sigma_ZK, radiative into the Mg II states above the
    model, and dielectronic."""
    return plus(plus(alpha_XZK(sigma_ZK, T_X, I_Z, g_ZK, E_ZK), magnesium.alpha_top_XZK(T_X)),
                magnesium.alpha_DR_XZK(T_X))


def plus(a, b):
    """Sum of two rate lists of the same layout, point by point and ion by ion."""
    return [[u + v for u, v in zip(ax, bx)] for ax, bx in zip(a, b)]


def steady_state(T_X, N_e_X, F_lambda_vs_lambda, alpha_XZK, f_ZKK=f_ZKK, f_vs_T_ZKK=f_vs_T_ZKK, sigma_ZK=sigma_ZK):
    """Term populations (fractions of all magnesium) in the steady state at each point under the spectrum
    F_lambda_vs_lambda, with the recombination coefficients alpha_XZK (cm3 s-1) and the ions' data (the
    completed data by default), and the rates that set them: (n, C_up, C_down, R_ci, R_3b, R_ph)."""
    x_X = np.zeros(len(T_X))  # only the number of grid points matters
    tau_X = np.zeros(len(T_X))  # optically thin
    C_up, C_down, R_ci, R_3b = collisional_rates(T_X, N_e_X, f_vs_T_ZKK)
    A = transition.spontaneous_emission.R_XZKK(x_X, f_ZKK, g_ZK, E_ZK)
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F_lambda_vs_lambda, tau_X)
    R_ph = transition.photoionization.R_XZK(x_X, sigma_ZK, F_lambda_vs_lambda, tau_X)  # by the star, s-1
    R_ki = plus([[N_e * a for a in ax] for N_e, ax in zip(N_e_X, alpha_XZK)], R_3b)  # s-1
    # Start with all magnesium neutral and in the ground term; a step far beyond every relaxation time.
    n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(g_ZK)] for _ in T_X]
    n = population.balance_equation.n_t_plus_Delta_t_XZK(
        x_X, n_0, plus(C_up, B_up), plus(C_down, A), plus(R_ph, R_ci), R_ki, 1e12)
    return n, C_up, C_down, R_ci, R_3b, R_ph


def main():
    # GJ 436 irradiance at 1 au (wavelength in nm, W m-2 nm-1), diluted to the planet's orbit at 0.0291 au.
    F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
    F[1] /= 0.0291**2
    alpha = alpha_total_XZK(T_X)

    print(__doc__)
    cases = (("GJ 436 b at 0.0291 au", F, 1e10), ("GJ 436 b at 0.0291 au", F, 1e8),
             ("starlight 100 times weaker", F * [[1.0], [0.01]], 1e10))
    for title, F_star, N_e in cases:
        N_e_X = np.full(len(T_X), N_e)
        n, C_up, C_down, R_ci, R_3b, R_ph = steady_state(T_X, N_e_X, F_star, alpha)
        # Net collisional cooling (excitation minus de-excitation energy) per magnesium atom: the
        # populations are fractions of all magnesium, so Lambda is in erg s-1 per Mg atom.
        cooling = thermodynamics.cooling_function.Lambda_ZX(np.zeros(len(T_X)), n, plus(C_up, C_down), E_ZK)
        print(f"{title}, N_e = {N_e:.0e} cm-3")
        print(f"{'T / K':>8} | {'NLTE: Mg I':>10} {'Mg II':>9} {'Mg III':>9} | {'LTE: Mg I':>9} {'Mg II':>9} "
              f"{'Mg III':>9} | {'Mg I: net e- / light':>20} | {'Lambda / erg s-1 per Mg atom':>28}")
        dominant = []
        for x, T in enumerate(T_X):
            nlte = [n_z.sum() for n_z in n[x]]
            lte = population.saha_ionization_equation.N_Z(T, N_e, I_Z, g_ZK, E_ZK)
            # Net electron-impact ionization of Mg I (from all its terms, less three-body recombination
            # from the Mg II ground term into them) against photoionization by the star, per Mg atom.
            net_e = n[x][0] @ R_ci[x][0] - n[x][1][0] * R_3b[x][0].sum()
            ratio = net_e / (n[x][0] @ R_ph[x][0])
            dominant.append("electron impact" if ratio > 1 else "starlight")
            L = sum(L_z[x] for L_z in cooling)
            print(f"{T:8.0f} | {nlte[0]:10.3e} {nlte[1]:9.3e} {nlte[2]:9.3e} | {lte[0]:9.3e} {lte[1]:9.3e} "
                  f"{lte[2]:9.3e} | {ratio:20.3e} | {L:28.3e}")
        for what in ("starlight", "electron impact"):
            where = [f"{T:.0f}" for T, d in zip(T_X, dominant) if d == what]
            print(f"Mg I is ionized mainly by {what} at T / K = {', '.join(where) or 'none'}.")
        print()
    print("Ionization fractions are fractions of all magnesium; recombination coefficients are per unit")
    print("electron density (cm3 s-1) and were multiplied by N_e; Lambda is per Mg atom (erg s-1).")


if __name__ == "__main__":
    main()
