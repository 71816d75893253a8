"""Radiative recombination coefficients from photoionization cross sections, by detailed balance.

The Milne relation: recombination into term k balances photoionization of k in thermodynamic
equilibrium, so the coefficient is the photoionization rate of k in the thermal field of the electrons
times the LTE ratio n_k / (N_e n_+) that vemora.transition.radiative_recombination applies. An optically
thin gas has no thermal radiation field, so only spontaneous recombination counts: the field is the Wien
form 4 pi (2 h nu^3 / c^2) e^(-h nu / kT), the Planck field without its stimulated-emission part.

The photoionization integral of vemora samples as many uniform frequencies as a cross-section table has
columns over the range the table and the field share. The thermal field is therefore tabulated only where
it weighs (from each term's threshold to WIDTH kT above it), and each cross-section table is resampled,
log-log as the library reads it, onto pieces of uniform grid over that range, fine where the table has
narrow resonances and steep slopes: the terms' rates are the sums of their pieces', and every integral
resolves e^(-h nu / kT) and the cross section whatever the table's own spacing.

Usage (with this file beside your script, or examples/ on sys.path):

    from recombination import alpha_ZK
    alpha = alpha_ZK(sigma_vs_nu_ZK, T, I_Z, g_ZK, E_ZK)   # cm3 s-1 per ion and term; multiply by N_e
"""

import numpy as np

import vemora

H, C, K = 6.62607015e-34, 299792458.0, 1.380649e-23  # Planck constant J s, speed of light m s-1, J K-1 (SI)
WIDTH = 30.0  # kT above the threshold: e^-30 = 1e-13 of the integrand is left out
STEPS_PER_KT = 20  # frequency steps per kT/h at least; between two table nodes at least two steps, and
STEPS_PER_E = 5  # steps for every factor e by which the cross section changes there
SEGMENT = 2000  # uniform frequencies per piece at most


def wien_irradiance(T, lambda_nm):
    """Irradiance of the Wien field of temperature T, 4 pi (2 h c^2 / lambda^5) e^(-h c / lambda k T), in
    W m-2 nm-1 over wavelengths in nm (row 0), as a spectrum table."""
    lam = lambda_nm * 1e-9  # m
    B = 2 * H * C**2 / lam**5 * np.exp(-H * C / (lam * K * T))  # W m-2 m-1 sr-1
    return np.array([lambda_nm, 4 * np.pi * B * 1e-9])


def loglog(x_Y, y_Y, x):
    """Values of a table at x, linear in log x and log y between its nodes (read in ascending abscissa,
    ties in stored order); a node of value 0 makes its intervals 0."""
    order = np.argsort(x_Y, kind="stable")
    X_Y, y_Y = np.log10(x_Y[order]), y_Y[order]
    X = np.log10(x)
    i = np.clip(np.searchsorted(X_Y, X, side="right") - 1, 0, len(X_Y) - 2)
    X0, X1, y0, y1 = X_Y[i], X_Y[i + 1], y_Y[i], y_Y[i + 1]
    t = np.where(X1 > X0, (X - X0) / np.where(X1 > X0, X1 - X0, 1.0), 1.0)
    with np.errstate(divide="ignore", invalid="ignore"):
        y = 10.0 ** (np.log10(y0) + t * (np.log10(y1) - np.log10(y0)))
    y = np.where((y0 > 0) & (y1 > 0), y, 0.0)
    return np.where(t == 0.0, y0, np.where(t == 1.0, y1, y))


def pieces(nu_Y, sigma, a, b, step):
    """The range [a, b] of a table with nodes nu_Y cut at its nodes into pieces, each with a uniform grid
    that has at least two steps between any two nodes it spans, STEPS_PER_E steps for every factor e by
    which the cross section `sigma` (a function of frequency) changes between them, and steps no longer
    than `step`: a list of grids. A narrow resonance gets a short piece with a fine grid, a smooth stretch
    a long coarse one."""
    nodes = np.unique(np.concatenate([[a, b], nu_Y[(nu_Y > a) & (nu_Y < b)]]))
    # Between two nodes the cross section is a power of nu: the more it changes, the more steps.
    with np.errstate(divide="ignore", invalid="ignore"):
        change = np.abs(np.diff(np.log(sigma(nodes))))
    steps = np.maximum(2, np.ceil(STEPS_PER_E * np.nan_to_num(change, nan=0.0, posinf=0.0)))
    h_i = np.minimum(np.diff(nodes) / steps, step)  # longest step allowed in each interval
    grids, start, h = [], 0, np.inf
    for i, h_next in enumerate(h_i):
        if i > start and (nodes[i + 1] - nodes[start]) / min(h, h_next) > SEGMENT:
            grids.append(np.linspace(nodes[start], nodes[i], int(np.ceil((nodes[i] - nodes[start]) / h)) + 1))
            start, h = i, h_next
        else:
            h = min(h, h_next)
    grids.append(np.linspace(nodes[start], nodes[-1], int(np.ceil((nodes[-1] - nodes[start]) / h)) + 1))
    return grids


def thermal_tables(sigma_vs_nu_ZK, T):
    """The cross sections resampled where the thermal field of temperature T weighs, and that field
    (Wien form) as one spectrum covering all of them: (sigma_vs_nu_ZK, term_ZK, F_lambda_vs_lambda).
    Each term's table becomes pieces of uniform grid (see `pieces`); term_ZK gives, per ion, the term of
    every piece, so that the pieces' rates add up to the term's."""
    kT_h = K * T / H  # s-1
    resampled, terms, lo, hi = [], [], np.inf, 0.0
    for sigma_K in sigma_vs_nu_ZK:
        ion, term = [], []
        for k, s in enumerate(sigma_K):
            s = np.asarray(s, dtype=float)
            if s.shape[1] < 2:
                ion.append(s)  # no channel (or no interval): left as the library reads it
                term.append(k)
                continue
            a = s[0].min()
            b = min(s[0].max(), a + WIDTH * kT_h)
            def sigma(nu, s=s):
                return loglog(s[0], s[1], nu)

            for nu in pieces(s[0], sigma, a, b, kT_h / STEPS_PER_KT):
                ion.append(np.array([nu, sigma(nu)]))
                term.append(k)
            lo, hi = min(lo, a), max(hi, b)
        resampled.append(ion)
        terms.append(np.array(term, dtype=int))
    if hi == 0.0:
        lo, hi = 1e14, 1e15  # no table: any field gives no rate
    # Spectrum a little wider than every table, so each integral runs over its table's own range.
    lambda_nm = np.geomspace(0.999 * C / hi * 1e9, 1.001 * C / lo * 1e9, 5000)
    return resampled, terms, wien_irradiance(T, lambda_nm)


def R_thermal_ZK(sigma_vs_nu_ZK, T):
    """Photoionization rates in s-1 of every term in the Wien field of temperature T (the highest ion's
    entry empty), each term's rate the sum of its pieces."""
    sigma, terms, field = thermal_tables(sigma_vs_nu_ZK, T)
    R = vemora.transition.photoionization.R_ZK(sigma, field, 0.0)
    return [np.bincount(t, weights=r, minlength=len(s)) if len(r) else r
            for s, t, r in zip(sigma_vs_nu_ZK, terms, R)]


def alpha_ZK(sigma_vs_nu_ZK, T, I_Z, g_ZK, E_ZK):
    """Spontaneous radiative recombination coefficients at temperature T in cm3 s-1, one Vector per ion
    (the highest empty): entry k of ion z is the recombination from the ground term of ion z + 1 into
    term k of ion z per unit electron density."""
    R = R_thermal_ZK(sigma_vs_nu_ZK, T)
    return vemora.transition.radiative_recombination.R_ZK(R, T, I_Z, g_ZK, E_ZK)


def alpha_XZK(sigma_vs_nu_ZK, T_X, I_Z, g_ZK, E_ZK):
    """The same at every temperature of a grid: one list per point."""
    return [alpha_ZK(sigma_vs_nu_ZK, T, I_Z, g_ZK, E_ZK) for T in T_X]
