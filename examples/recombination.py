"""Radiative recombination coefficients from photoionization cross sections, by detailed balance.

The Milne relation: recombination into term k balances photoionization of k in thermodynamic
equilibrium, so the coefficient is the photoionization rate of k in the thermal field of the electrons
times the LTE ratio n_k / (N_e n_+) that vemora.transition.radiative_recombination applies. An optically
thin gas has no thermal radiation field, so only spontaneous recombination counts: the field is the Wien
form 4 pi (2 h nu^3 / c^2) e^(-h nu / kT), the Planck field without its stimulated-emission part.

In a thermal field the photoionization rate of term k is

    R_k = (8 pi / c^2) int sigma_k(nu) nu^2 n(nu) dnu,

n the occupation number of the photon states (e^(-h nu / kT) for the Wien field). The cross section is
read as vemora reads a table: ascending as stored, descending reversed (ties too), abscissae that turn
back sorted by a stable sort; log-log between consecutive nodes, a step where nodes share a frequency,
zero on an interval that has a node of value 0, nothing outside the table. Its resonances are narrow,
while n changes only on the scale kT/h. So the frequency axis is cut into uniform cells, n is replaced in
each cell by the cubic through four equally spaced samples (neighbouring cells share the edge samples),
and sigma nu^2 times each of the four Lagrange polynomials is integrated over the cell (Gauss-Legendre on
every stretch between nodes and cell edges, split where the interpolated cross section changes by more
than a factor e, which leaves 1e-10 at most). That gives, once per call, weights W (terms x
samples), and at each temperature the rates are W n(nu_S): one exponential per sample and one matrix
product. Cells of kT/(6h) at the lowest temperature asked for leave an error of the cubic of about 1e-7
of a rate; each integral stops WIDTH kT above the term's threshold at the highest temperature.

Usage (with this file beside your script, or examples/ on sys.path):

    from recombination import alpha_ZK, alpha_XZK
    alpha = alpha_ZK(sigma_vs_nu_ZK, T, I_Z, g_ZK, E_ZK)      # cm3 s-1 per ion and term; multiply by N_e
    alpha_X = alpha_XZK(sigma_vs_nu_ZK, T_X, I_Z, g_ZK, E_ZK)  # the same on a temperature grid, one list per point
"""

import numpy as np

import vemora

H, C, K = 6.62607015e-34, 299792458.0, 1.380649e-23  # Planck constant J s, speed of light m s-1, J K-1 (SI)
WIDTH = 30.0  # kT above the threshold: e^-30 = 1e-13 of the integrand is left out
CELLS_PER_KT = 6  # cells per kT/h at the lowest temperature
BAND = 8.0  # widest ratio of the temperatures integrated on one set of cells
CHUNK = 256  # temperatures whose occupation numbers are formed at once
# Gauss-Legendre nodes and weights on [0, 1]: sigma nu^2 times a cubic to 1e-10 or better where the cross
# section changes by less than a factor e.
_t, _w = np.polynomial.legendre.leggauss(6)
GAUSS_T, GAUSS_W = 0.5 * (1.0 + _t), 0.5 * _w
# Lagrange polynomials of the samples at 0, 1/3, 2/3 and 1 of a cell, coefficients of s^0 .. s^3 per row.
LAGRANGE = np.array([np.polynomial.polynomial.polyfromroots([r for r in (0, 1 / 3, 2 / 3, 1) if r != q])
                     / np.prod([q - r for r in (0, 1 / 3, 2 / 3, 1) if r != q]) for q in (0, 1 / 3, 2 / 3, 1)])


def read_order(x_Y):
    """The order in which vemora reads the columns of a table with abscissae x_Y: ascending as stored,
    descending reversed (ties reversed too), abscissae that turn back sorted by a stable sort."""
    if np.all(x_Y[:-1] <= x_Y[1:]):
        return np.arange(len(x_Y))
    if np.all(x_Y[:-1] >= x_Y[1:]):
        return np.arange(len(x_Y))[::-1]
    return np.argsort(x_Y, kind="stable")


def loglog(x_Y, y_Y, x):
    """Values of a table at x from its first to its last abscissa, linear in log x and log y between its
    nodes in the order vemora reads them (see read_order); where nodes share an abscissa, the value of the
    last read; a node of value 0 makes its intervals 0."""
    order = read_order(x_Y)
    X_Y, y_Y = np.log10(x_Y[order]), y_Y[order]
    X = np.log10(x)
    i = np.clip(np.searchsorted(X_Y, X, side="right") - 1, 0, len(X_Y) - 2)
    X0, X1, y0, y1 = X_Y[i], X_Y[i + 1], y_Y[i], y_Y[i + 1]
    t = np.where(X1 > X0, (X - X0) / np.where(X1 > X0, X1 - X0, 1.0), 1.0)
    with np.errstate(divide="ignore", invalid="ignore"):
        y = 10.0 ** (np.log10(y0) + t * (np.log10(y1) - np.log10(y0)))
    y = np.where((y0 > 0) & (y1 > 0), y, 0.0)
    return np.where(t == 0.0, y0, np.where(t == 1.0, y1, y))


def cell_weights(sigma_vs_nu, b, nu_0, delta):
    """Integrals of sigma nu^2 times the Lagrange polynomial of each sample over each cell, for one table
    from its first frequency to b (cells of width delta from nu_0, samples delta/3 apart): the index of
    the first sample reached and the weights of the samples from there on, in cm2 s-3."""
    order = read_order(sigma_vs_nu[0])
    x, y = sigma_vs_nu[0][order], sigma_vs_nu[1][order]
    a = x[0]
    # The stretches between two cuts lie within one interval of the table and one cell.
    first, last = np.floor((a - nu_0) / delta), np.floor((b - nu_0) / delta)
    edges = nu_0 + delta * np.arange(first, last + 2)
    cuts = np.union1d(np.concatenate([[a, b], x[(x > a) & (x < b)]]), edges[(edges > a) & (edges < b)])
    lo, hi = cuts[:-1], cuts[1:]
    mid = 0.5 * (lo + hi)
    i = np.clip(np.searchsorted(x, mid, side="right") - 1, 0, len(x) - 2)  # after a step, its last node
    x0, y0, y1 = x[i], y[i], y[i + 1]
    on = (y0 > 0) & (y1 > 0)  # a node of value 0 leaves its intervals empty
    lo, hi, mid, x0, y0, y1, i = lo[on], hi[on], mid[on], x0[on], y0[on], y1[on], i[on]
    beta = np.log(y1 / y0) / np.log(x[i + 1] / x0)  # sigma = y0 (nu / x0)^beta on the interval
    # Parts short enough for the cross section to change by at most a factor e across each.
    parts = np.maximum(1, np.ceil(np.abs(beta) * np.log(hi / lo))).astype(int)
    stretch = np.repeat(np.arange(len(lo)), parts)
    j = np.arange(len(stretch)) - np.repeat(np.cumsum(parts) - parts, parts)  # part within its stretch
    width = (hi - lo)[stretch] / parts[stretch]
    nu = (lo[stretch] + width * j)[:, None] + width[:, None] * GAUSS_T  # Gauss nodes, s-1
    sigma = y0[stretch, None] * np.exp(beta[stretch, None] * np.log(nu / x0[stretch, None]))  # cm2
    f = GAUSS_W * width[:, None] * sigma * nu * nu  # cm2 s-3 per node
    cell = np.floor((mid - nu_0) / delta)[stretch]
    s = (nu - nu_0) / delta - cell[:, None]  # position within the cell, 0 to 1
    # Moments sum f s^p (p = 0 .. 3) of each part, then sum f L_q(s) for the samples q of its cell.
    moments = np.empty((len(f), 4))
    for p in range(4):
        moments[:, p] = f.sum(axis=1)
        f = f * s
    weight = moments @ LAGRANGE.T
    start = int(3 * first)
    sample = (3 * cell.astype(int) - start)[:, None] + np.arange(4)
    return start, np.bincount(sample.ravel(), weight.ravel(), minlength=int(3 * (last - first)) + 4)


def thermal_weights(sigma_vs_nu_ZK, T_min, T_max):
    """Weights of the thermal photoionization rates for temperatures from T_min to T_max: the sample
    frequencies nu_S in s-1 and, for every ion, a matrix W (terms x samples) in s-1, so that the
    photoionization rates in a field of occupation numbers n(nu) are W @ n(nu_S). A term without an
    interval of its table (fewer than two columns) has a row of zeros; the highest ion has no rows."""
    kT_h = K * T_max / H  # s-1
    tables = [[np.asarray(s, dtype=float).reshape(2, -1) for s in ion] for ion in sigma_vs_nu_ZK[:-1]]
    terms = [s for ion in tables for s in ion]
    nu_0 = min((s[0].min() for s in terms if s.shape[1] > 1), default=0.0)
    delta = K * T_min / H / CELLS_PER_KT  # cell width, s-1
    rows = []
    for s in terms:
        a = s[0].min() if s.shape[1] > 1 else 0.0
        rows.append(cell_weights(s, min(s[0].max(), a + WIDTH * kT_h), nu_0, delta) if s.shape[1] > 1
                    else (0, np.zeros(0)))
    W = np.zeros((len(rows), max((start + len(w) for start, w in rows), default=0)))
    for k, (start, w) in enumerate(rows):
        W[k, start:start + len(w)] = w
    # Only the samples some term reaches; rates in s-1 from cross sections in cm2.
    kept = np.flatnonzero(np.any(W != 0, axis=0))
    W = W[:, kept] * (1e-4 * 8 * np.pi / C**2)
    offsets = np.cumsum([0] + [len(ion) for ion in tables])
    W_Z = [W[offsets[z]:offsets[z + 1]] for z in range(len(tables))] + [np.zeros((0, len(kept)))]
    return nu_0 + kept * (delta / 3), W_Z[:len(sigma_vs_nu_ZK)]


def wien(nu_S, T_X):
    """Occupation numbers e^(-h nu / kT) of the Wien field, one column per temperature."""
    return np.exp(np.multiply.outer(-H / K * nu_S, 1.0 / T_X))


def R_thermal_XZK(sigma_vs_nu_ZK, T_X):
    """Photoionization rates in s-1 of every term in the Wien field of each temperature of T_X: one list
    per point, one Vector per ion (the highest empty). The temperatures are taken in bands no wider than
    a factor BAND, each integrated once on the cells of its lowest temperature."""
    T_X = np.asarray(T_X, dtype=float).reshape(-1)
    bad = np.flatnonzero(~(np.isfinite(T_X) & (T_X > 0)))
    if len(bad):
        raise ValueError(f"T_X[{bad[0]}] is {T_X[bad[0]]} K: temperatures must be positive and finite")
    if len(T_X) == 0 or len(sigma_vs_nu_ZK) == 0:
        return [[] for _ in T_X]
    order = np.argsort(T_X)
    R, split = None, None
    start = 0
    while start < len(order):
        stop = int(np.searchsorted(T_X[order], BAND * T_X[order[start]], side="right"))
        band = order[start:stop]
        nu_S, W_Z = thermal_weights(sigma_vs_nu_ZK, T_X[band[0]], T_X[band[-1]])
        W = np.concatenate(W_Z)
        if R is None:
            R, split = np.empty((len(T_X), len(W))), np.cumsum([len(w) for w in W_Z])[:-1]
        for x in range(0, len(band), CHUNK):
            points = band[x:x + CHUNK]
            R[points] = (W @ wien(nu_S, T_X[points])).T
        start = stop
    return [np.split(R_x, split) for R_x in R]


def R_thermal_ZK(sigma_vs_nu_ZK, T):
    """Photoionization rates in s-1 of every term in the Wien field of temperature T (the highest ion's
    entry empty)."""
    if not (np.isfinite(T) and T > 0):
        raise ValueError(f"T is {T} K: a temperature must be positive and finite")
    return R_thermal_XZK(sigma_vs_nu_ZK, [T])[0]


def alpha_ZK(sigma_vs_nu_ZK, T, I_Z, g_ZK, E_ZK):
    """Spontaneous radiative recombination coefficients at temperature T in cm3 s-1, one Vector per ion
    (the highest empty): entry k of ion z is the recombination from the ground term of ion z + 1 into
    term k of ion z per unit electron density."""
    R = R_thermal_ZK(sigma_vs_nu_ZK, T)
    return vemora.transition.radiative_recombination.R_ZK(R, T, I_Z, g_ZK, E_ZK)


def alpha_XZK(sigma_vs_nu_ZK, T_X, I_Z, g_ZK, E_ZK):
    """The same at every temperature of a grid: one list per point."""
    R = R_thermal_XZK(sigma_vs_nu_ZK, T_X)
    return vemora.transition.radiative_recombination.R_XZK(R, np.asarray(T_X, dtype=float), I_Z, g_ZK, E_ZK)
