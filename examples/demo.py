"""Magnesium in the upper atmosphere of the warm Neptune GJ 436 b.

Built-in atomic data of Mg I, Mg II and Mg III and the built-in GJ 436 spectrum give every
transition rate on a small grid of temperatures and electron densities; one long implicit time
step of the rate equations brings the term populations to their steady state (NLTE), which is
compared with LTE (Saha-Boltzmann) and gives the net collisional cooling of the gas.
"""

import numpy as np

import vemora

element, transition, population = vemora.element, vemora.transition, vemora.population
thermodynamics = vemora.thermodynamics

ions = [element.mg_i, element.mg_ii, element.mg_iii]
g_ZK = [ion.g_K() for ion in ions]
E_ZK = [ion.E_K() for ion in ions]
I_Z = np.array([ion.I() for ion in ions])

# GJ 436 irradiance at 1 au (wavelength in nm, W m-2 nm-1), diluted to the planet's orbit at 0.0291 au.
F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
F[1] /= 0.0291**2

T_X = np.array([3000.0, 5000.0, 8000.0, 12000.0])  # K
N_e_X = np.array([1e7, 1e8, 1e9, 1e10])  # cm-3
x_X = np.zeros(len(T_X))  # only the number of grid points matters
tau_X = np.zeros(len(T_X))  # optically thin

# Upward and downward bound-bound rates, s-1.
C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [ion.f_vs_T_KK() for ion in ions])
C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
A = transition.spontaneous_emission.R_XZKK(x_X, [ion.f_KK() for ion in ions], g_ZK, E_ZK)
B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F, tau_X)
R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]

# Photoionization (s-1) and radiative recombination (per free electron, cm3 s-1, so times N_e).
R_ik = transition.photoionization.R_XZK(x_X, [ion.sigma_vs_nu_K() for ion in ions], F, tau_X)
alpha = transition.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
R_ki = [[N_e * a for a in ax] for N_e, ax in zip(N_e_X, alpha)]

# Start with all magnesium neutral and in the ground term; step far beyond every relaxation time.
n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(g_ZK)] for _ in T_X]
n = population.balance_equation.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e8)

print(__doc__)
print(f"{'T / K':>8} {'N_e / cm-3':>11} | {'NLTE: Mg I':>10} {'Mg II':>8} {'Mg III':>8} | "
      f"{'LTE: Mg I':>9} {'Mg II':>8} {'Mg III':>8} | {'Lambda / erg s-1':>16}")
# Net collisional cooling (excitation minus de-excitation energy) per magnesium atom: the populations
# are fractions of all magnesium, so the result is in erg s-1 per atom.
C = [[u + d for u, d in zip(ux, dx)] for ux, dx in zip(C_up, C_down)]
cooling = thermodynamics.cooling_function.Lambda_ZX(x_X, n, C, E_ZK)
for x, (T, N_e) in enumerate(zip(T_X, N_e_X)):
    nlte = [n_z.sum() for n_z in n[x]]
    lte = population.saha_ionization_equation.N_Z(T, N_e, I_Z, g_ZK, E_ZK)
    L = sum(L_z[x] for L_z in cooling)
    print(f"{T:8.0f} {N_e:11.1e} | {nlte[0]:10.3e} {nlte[1]:8.3e} {nlte[2]:8.3e} | "
          f"{lte[0]:9.3e} {lte[1]:8.3e} {lte[2]:8.3e} | {L:16.3e}")
