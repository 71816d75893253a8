"""Transition rates on a spatial grid against vectorised NumPy versions of the same formulas.

An element of three ions (239, 89 and 1 terms) with 50-column photoionization cross sections and
6-column effective collision strengths for every pair, a 3000-column spectrum, 1000 spatial points.
The NumPy references are vectorised over terms and pairs; like the library, they compute what does
not depend on the point (the photoionization integrals, the unattenuated photoexcitation rates) once
and scale it by exp(-tau) at every point, and evaluate the collision strengths at every point (set
X_REF below X to run them on a subset and scale their time linearly). Native times are the best of
three runs, reference times the best of two; both produce the full result (the rate
matrices of 1000 points fill about 520 MB, so fresh memory pages are part of either time). Prints
ratios only from times measured in this run.
"""

import time

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np

import vemora

tr = vemora.transition

X = 1000  # spatial points
X_REF = 1000  # points on which the NumPy references run; their time is scaled by X / X_REF
K_Z = (239, 89, 1)  # terms per ion
N_SIGMA = 50  # columns of a cross-section table
N_UPSILON = 6  # columns of a collision-strength table
N_SPECTRUM = 3000  # columns of the spectrum

C = 2.99792458e17  # nm s-1
C_PHOT = 1.5091901796421518e29
HC = 1239.84197596064  # eV nm
C_B = 6.681326651529935e-22
K_B = 8.617333262e-5  # eV/K
C_R = 8.62913210858377e-6
H_EV = 4.135667696e-15  # eV s


def element(rng):
    """Term data of three ions of an iron-like element."""
    I_Z = np.array([7.9, 16.2, 30.6])
    E_ZK, g_ZK, f_ZKK, sigma_ZK, ups_ZKK = [], [], [], [], []
    for z, K in enumerate(K_Z):
        E = np.sort(rng.uniform(0.0, 0.9 * I_Z[z], K))
        E[0] = 0.0
        g = rng.integers(1, 16, K).astype(float)
        f = np.triu(rng.uniform(1e-4, 1.0, (K, K)) * (rng.random((K, K)) < 0.05), 1)
        nu0 = (I_Z[z] - E) / H_EV  # threshold frequencies, s-1
        sigma = []
        for k in range(K):
            nu = nu0[k] * np.geomspace(1.0, 20.0, N_SIGMA)
            sigma.append(np.array([nu, 1e-18 * (nu0[k] / nu) ** 3]))
        T = np.geomspace(1e3, 1e5, N_UPSILON)
        ups = [[np.array([T, rng.uniform(0.1, 10.0, N_UPSILON)]) for _ in range(K)] for _ in range(K)]
        E_ZK.append(E), g_ZK.append(g), f_ZKK.append(f), sigma_ZK.append(sigma), ups_ZKK.append(ups)
    return I_Z, E_ZK, g_ZK, f_ZKK, sigma_ZK, ups_ZKK


def spectrum(rng):
    lam = np.geomspace(0.5, 3000.0, N_SPECTRUM)  # nm
    F = 1e-3 * (lam / 500.0) ** -2 * np.exp(-500.0 / lam) * rng.uniform(0.5, 1.5, N_SPECTRUM) + 1e-12
    return np.array([lam, F])  # W m-2 nm-1


def loglog_batch(x_tab, y_tab, x, outside):
    """Log-log interpolation of many ascending tables (rows of x_tab, y_tab) at the points x (same rows)."""
    rows, n = x_tab.shape
    X_tab, Y_tab, Xp = np.log10(x_tab), np.log10(y_tab), np.log10(x)
    shift = 1e3 * np.arange(rows)[:, None]  # puts every row in its own band of one sorted array
    c = np.searchsorted((X_tab + shift).ravel(), (Xp + shift).ravel(), side="right") - 1
    c = np.clip(c - (np.arange(rows)[:, None] * n).ravel().repeat(Xp.shape[1]), 0, n - 2).reshape(Xp.shape)
    r = np.arange(rows)[:, None]
    X0, X1, Y0, Y1 = X_tab[r, c], X_tab[r, c + 1], Y_tab[r, c], Y_tab[r, c + 1]
    y = 10.0 ** (((X1 - Xp) * Y0 + (Xp - X0) * Y1) / (X1 - X0))
    inside = (x >= x_tab[:, :1]) & (x <= x_tab[:, -1:])
    return np.where(inside, np.where(x == x_tab[:, -1:], y_tab[:, -1:], y), outside)


def numpy_photoionization(sigma_ZK, F_lambda_vs_lambda, tau_X):
    """The integrals once (they do not depend on the point), then exp(-tau) at every point."""
    lam_s, F_s = F_lambda_vs_lambda
    nu_s = C / lam_s
    I_ZK = []
    for s in (np.stack(sigma_K) for sigma_K in sigma_ZK[:-1]):
        lo = np.maximum(nu_s.min(), s[:, 0].min(axis=1))
        hi = np.minimum(nu_s.max(), s[:, 0].max(axis=1))
        nu = lo[:, None] + (hi - lo)[:, None] * np.linspace(0.0, 1.0, N_SIGMA)[None, :]
        lam = np.clip(C / nu, lam_s[0], lam_s[-1])
        F = 10.0 ** np.interp(np.log10(lam), np.log10(lam_s), np.log10(F_s))
        sigma = loglog_batch(s[:, 0], s[:, 1], nu, 0.0)
        y = sigma * C_PHOT * F * (C / nu**2) / nu
        h = (hi - lo) / (N_SIGMA - 1)
        I_ZK.append(((y[:, 1:] + y[:, :-1]) * 0.5).sum(axis=1) * h)
    return [[np.exp(-tau) * I for I in I_ZK] + [np.empty(0)] for tau in tau_X]


def numpy_photoexcitation(g_ZK, E_ZK, A_ZKK, F_lambda_vs_lambda, tau_X):
    """The unattenuated rates once, then exp(-tau) at every point."""
    lam_s, F_s = F_lambda_vs_lambda
    R0 = []
    for g, E, A in zip(g_ZK, E_ZK, A_ZKK):
        K = len(g)
        l, u = np.triu_indices(K, 1)
        lam = HC / (E[u] - E[l])
        F = 10.0 ** np.interp(np.log10(lam), np.log10(lam_s), np.log10(F_s))
        F[(lam < lam_s[0]) | (lam > lam_s[-1])] = 0.0
        M = np.zeros((K, K))
        M[l, u] = F * (C_B * A[u, l] * g[u] / g[l] * lam**5)
        R0.append(M)
    return [[np.exp(-tau) * M for M in R0] for tau in tau_X]


def numpy_collisional_excitation(T_X, N_e_X, g_ZK, E_ZK, ups_ZKK):
    pair_tables = []
    for g, ups in zip(g_ZK, ups_ZKK):
        K = len(g)
        l, u = np.triu_indices(K, 1)
        t = np.array([ups[i][j] for i, j in zip(l, u)]).reshape(len(l), 2, N_UPSILON)
        pair_tables.append((l, u, t))
    R = []
    for T, N_e in zip(T_X, N_e_X):
        R_ZK = []
        for (l, u, t), g, E in zip(pair_tables, g_ZK, E_ZK):
            K = len(g)
            Tp = np.full((len(l), 1), T)
            U = loglog_batch(t[:, 0], t[:, 1], Tp, 1.0)[:, 0]
            U = np.where(T < t[:, 0, 0], t[:, 1, 0], np.where(T > t[:, 0, -1], t[:, 1, -1], U))
            M = np.zeros((K, K))
            M[l, u] = np.exp(-(E[u] - E[l]) / (T * K_B)) * (T**-0.5 * (C_R * N_e) / g[l]) * U
            R_ZK.append(M)
        R.append(R_ZK)
    return R


def timed(f, *args, repeat=3):
    """Best of `repeat` runs (the first run also pays for fresh memory pages)."""
    best = float("inf")
    for _ in range(repeat):
        result = None
        t0 = time.perf_counter()
        result = f(*args)
        best = min(best, time.perf_counter() - t0)
    return best, result


def compare(name, t_native, t_ref, native, ref):
    worst = 0.0
    for a_Z, b_Z in zip(native, ref):
        for a, b in zip(a_Z, b_Z):
            if a.size:
                worst = max(worst, float(np.max(np.abs(a - b) / np.maximum(np.abs(b), 1e-300))))
    scaled = t_ref * X / X_REF
    how = "all points" if X_REF == X else f"measured {t_ref:.3f} s on {X_REF} points, scaled x{X / X_REF:g}"
    print(f"{name:32s} native {t_native:7.3f} s   NumPy {scaled:7.3f} s ({how})   ratio {scaled / t_native:6.1f}"
          f"   max rel diff {worst:.1e}")


def main():
    rng = np.random.default_rng(1)
    I_Z, E_ZK, g_ZK, f_ZKK, sigma_ZK, ups_ZKK = element(rng)
    F = spectrum(rng)
    x_X = np.linspace(0.0, 1.0, X)
    tau_X = np.linspace(0.0, 5.0, X)
    T_X = np.geomspace(1.5e3, 3e4, X)
    N_e_X = np.geomspace(1e12, 1e6, X)
    A_ZKK = tr.spontaneous_emission.R_ZKK(f_ZKK, g_ZK, E_ZK)
    sub = slice(0, X, X // X_REF)
    print(f"{X} points; ions of {K_Z} terms; {N_SIGMA}-column cross sections, {N_UPSILON}-column collision "
          f"strengths, {N_SPECTRUM}-column spectrum. NumPy references on {X_REF} of the points"
          f"{'' if X_REF == X else ', scaled linearly'}; native best of 3 runs, NumPy best of 2.")

    t_n, R_n = timed(tr.photoionization.R_XZK, x_X, sigma_ZK, F, tau_X)
    t_r, R_r = timed(numpy_photoionization, sigma_ZK, F, tau_X[sub], repeat=2)
    compare("photoionization.R_XZK", t_n, t_r, R_n[sub], R_r)
    del R_n, R_r

    t_n, R_n = timed(tr.photoexcitation_lorentz.R_XZKK, x_X, g_ZK, E_ZK, A_ZKK, F, tau_X)
    t_r, R_r = timed(numpy_photoexcitation, g_ZK, E_ZK, A_ZKK, F, tau_X[sub], repeat=2)
    compare("photoexcitation_lorentz.R_XZKK", t_n, t_r, R_n[sub], R_r)
    del R_n, R_r

    t_n, R_n = timed(tr.collisional_excitation.R_XZKK, T_X, N_e_X, g_ZK, E_ZK, ups_ZKK)
    t_r, R_r = timed(numpy_collisional_excitation, T_X[sub], N_e_X[sub], g_ZK, E_ZK, ups_ZKK, repeat=2)
    compare("collisional_excitation.R_XZKK", t_n, t_r, R_n[sub], R_r)


if __name__ == "__main__":
    main()
