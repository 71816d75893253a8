"""Magnesium in the upper atmosphere of the warm Neptune GJ 436 b.

Built-in atomic data of Mg I, Mg II and Mg III and the built-in GJ 436 spectrum give every
transition rate on a small grid of temperatures and electron densities; one long implicit time
step of the rate equations brings the term populations to their steady state (NLTE), which is
compared with LTE (Saha-Boltzmann) and gives the net collisional cooling of the gas. The star
photoionizes; recombination follows from photoionization in the thermal field of the electrons by
detailed balance, so the NLTE ionization responds to the starlight (second table: 100 times weaker).
"""

import numpy as np

import vemora

element, transition, population = vemora.element, vemora.transition, vemora.population
thermodynamics = vemora.thermodynamics


H, C, K = 6.62607015e-34, 299792458.0, 1.380649e-23  # Planck constant J s, speed of light m s-1, J K-1 (SI)


def planck_irradiance(T, lambda_nm):
    """Irradiance of the isotropic Planck field of temperature T, 4 pi B_lambda(T), in W m-2 nm-1."""
    lam = lambda_nm * 1e-9  # m
    with np.errstate(over="ignore"):
        B = 2 * H * C**2 / lam**5 / np.expm1(H * C / (lam * K * T))  # W m-2 m-1 sr-1
    return np.array([lambda_nm, 4 * np.pi * B * 1e-9])


ions = [element.mg_i, element.mg_ii, element.mg_iii]
g_ZK = [ion.g_K() for ion in ions]
E_ZK = [ion.E_K() for ion in ions]
I_Z = np.array([ion.I() for ion in ions])
sigma_ZK = [ion.sigma_vs_nu_K() for ion in ions]

# GJ 436 irradiance at 1 au (wavelength in nm, W m-2 nm-1), diluted to the planet's orbit at 0.0291 au.
F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
F[1] /= 0.0291**2

T_X = np.array([3000.0, 5000.0, 8000.0, 12000.0])  # K
N_e_X = np.array([1e7, 1e8, 1e9, 1e10])  # cm-3
x_X = np.zeros(len(T_X))  # only the number of grid points matters
tau_X = np.zeros(len(T_X))  # optically thin

# Collisional bound-bound rates, s-1.
C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [ion.f_vs_T_KK() for ion in ions])
C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
A = transition.spontaneous_emission.R_XZKK(x_X, [ion.f_KK() for ion in ions], g_ZK, E_ZK)

# Radiative recombination coefficients (per free electron, cm3 s-1): detailed balance with
# photoionization in the Planck field of the electron temperature, point by point.
thermal = [transition.photoionization.R_ZK(sigma_ZK, planck_irradiance(T, np.geomspace(1.0, 1e5, 4000)), 0.0)
           for T in T_X]
alpha = transition.radiative_recombination.R_XZK(thermal, T_X, I_Z, g_ZK, E_ZK)
R_ki = [[N_e * a for a in ax] for N_e, ax in zip(N_e_X, alpha)]  # s-1


def steady_state(F):
    """NLTE populations (fractions of all magnesium) after a step far beyond every relaxation time."""
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F, tau_X)
    R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
    R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    R_ik = transition.photoionization.R_XZK(x_X, sigma_ZK, F, tau_X)  # by the star, s-1
    # Start with all magnesium neutral and in the ground term.
    n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(g_ZK)] for _ in T_X]
    return population.balance_equation.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e12)


print(__doc__)
for title, F_star in (("GJ 436 b at 0.0291 au", F), ("starlight 100 times weaker", F * [[1.0], [0.01]])):
    n = steady_state(F_star)
    # Net collisional cooling (excitation minus de-excitation energy) per magnesium atom: the
    # populations are fractions of all magnesium, so Lambda is in erg s-1 per Mg atom.
    C = [[u + d for u, d in zip(ux, dx)] for ux, dx in zip(C_up, C_down)]
    cooling = thermodynamics.cooling_function.Lambda_ZX(x_X, n, C, E_ZK)
    print(title)
    print(f"{'T / K':>8} {'N_e / cm-3':>11} | {'NLTE: Mg I':>10} {'Mg II':>8} {'Mg III':>8} | "
          f"{'LTE: Mg I':>9} {'Mg II':>8} {'Mg III':>8} | {'Lambda / erg s-1 per Mg atom':>28}")
    for x, (T, N_e) in enumerate(zip(T_X, N_e_X)):
        nlte = [n_z.sum() for n_z in n[x]]
        lte = population.saha_ionization_equation.N_Z(T, N_e, I_Z, g_ZK, E_ZK)
        L = sum(L_z[x] for L_z in cooling)
        print(f"{T:8.0f} {N_e:11.1e} | {nlte[0]:10.3e} {nlte[1]:8.3e} {nlte[2]:8.3e} | "
              f"{lte[0]:9.3e} {lte[1]:8.3e} {lte[2]:8.3e} | {L:28.3e}")
    print()
print("Ionization fractions are fractions of all magnesium; recombination coefficients are per unit")
print("electron density (cm3 s-1) and were multiplied by N_e; Lambda is per Mg atom (erg s-1).")
