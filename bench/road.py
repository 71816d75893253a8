"""The whole NLTE road per element, stage by stage, against the same road in vectorised NumPy/SciPy.

For every element whose ions carry built-in data: collisional excitation and de-excitation,
spontaneous emission and photoexcitation (GJ 436 at 0.0291 au), photoionization by the star,
spontaneous radiative recombination by the Milne relation as the README teaches it
(examples/recombination.py: alpha_XZK times N_e), and one balance step, on grids of 10, 100 and 1000
points. The reference computes the same quantities with NumPy (vectorised over points, pairs and
terms; the recombination from its own integral of the Milne relation in the Wien field, see
`wien_rates_XK`) and solves the step with scipy.linalg.lu_factor + lu_solve on the stacked matrix, on
the BLAS named in the first line, one thread. Prints microseconds per point per stage and the ratios
(NumPy time / vemora time; above 1 means vemora is faster), and how the cost of a point grows with the
number of terms. The reference reads every table in the order the library does (a spectrum whose
wavelengths turn back sorted, a descending cross section reversed); the benchmark fails when the two
roads differ by more than 1e-4 in a population above 1e-6.
"""

import os
import sys
import time

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np
import scipy.constants as sc
import scipy.linalg

import vemora

sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "examples"))
from recombination import alpha_XZK  # noqa: E402

el, tr, pop = vemora.element, vemora.transition, vemora.population
ELEMENTS = {"H": ("h_i", "h_ii"), "C": ("c_i", "c_ii", "c_iii"), "N": ("n_i", "n_ii"), "O": ("o_i", "o_ii"),
            "Mg": ("mg_i", "mg_ii", "mg_iii"), "Fe": ("fe_i", "fe_ii", "fe_iii")}
K_B, C_R, C_A = 8.617333262e-5, 8.62913210858377e-6, 43391988.531763464
HC, C_NM, C_PHOT, C_B = 1239.84197596064, 2.99792458e17, 1.5091901796421518e29, 6.681326651529935e-22


class Ion:
    def __init__(self, m):
        self.g, self.E, self.I = m.g_K(), m.E_K(), m.I()
        self.ups = m.f_vs_T_KK()
        self.f = m.f_KK() if hasattr(m, "f_KK") else np.maximum(m.oscillator_strengths_doppler.f_KK(),
                                                                 m.oscillator_strengths_stark.f_KK())
        self.sigma = list(m.sigma_vs_nu_K()) if hasattr(m, "sigma_vs_nu_K") else []


def vemora_road(ions, T_X, N_e_X, F, stages):
    X = len(T_X)
    x_X = tau_X = np.zeros(X)
    g, E, I_Z = [i.g for i in ions], [i.E for i in ions], np.array([i.I for i in ions])
    sigma = [i.sigma for i in ions]
    t = time.perf_counter
    t0 = t()
    C_up = tr.collisional_excitation.R_XZKK(T_X, N_e_X, g, E, [i.ups for i in ions])
    C_down = tr.collisional_deexcitation.R_XZKK(T_X, C_up, g, E)
    t1 = t()
    A = tr.spontaneous_emission.R_XZKK(x_X, [i.f if len(i.g) > 1 else np.zeros((0, 0)) for i in ions], g, E)
    B = tr.photoexcitation_lorentz.R_XZKK(x_X, g, E, A[0], F, tau_X)
    t2 = t()
    R_ik = tr.photoionization.R_XZK(x_X, sigma, F, tau_X)
    t3 = t()
    alpha = alpha_XZK(sigma, T_X, I_Z, g, E)  # cm3 s-1
    R_ki = [[N_e * a for a in ax] for N_e, ax in zip(N_e_X, alpha)]
    t4 = t()
    up = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B)]
    down = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    n0 = [[np.eye(len(gz))[0] if z == 0 else np.zeros(len(gz)) for z, gz in enumerate(g)]] * X
    n = pop.balance_equation.n_t_plus_Delta_t_XZK(x_X, n0, up, down, R_ik, R_ki, 1e6)
    t5 = t()
    for s, d in zip(stages, (t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4)):
        stages[s] = min(stages[s], d)
    return n


def read_order(x):
    """The order in which the library reads a table's columns: ascending as stored, descending reversed,
    abscissae that turn back sorted, ties in stored order."""
    if np.all(x[:-1] <= x[1:]):
        return np.arange(len(x))
    if np.all(x[:-1] >= x[1:]):
        return np.arange(len(x))[::-1]
    return np.argsort(x, kind="stable")


def loglog(x_tab, y_tab, x, outside):
    """Log-log interpolation of one table at the points x; `outside` beyond it, end value at the last node."""
    with np.errstate(divide="ignore"):
        y = 10.0 ** np.interp(np.log10(x), np.log10(x_tab), np.log10(y_tab))
    return np.where((x >= x_tab[0]) & (x <= x_tab[-1]), y, outside)


def trapezoid_uniform(y, h):
    return ((y[..., 1:] + y[..., :-1]) * 0.5).sum(axis=-1) * h


def wien_rates_XK(sigma_K, T_X, cells_per_kT=32, width=30.0):
    """Photoionization rates in s-1 of the terms of one ion in the Wien field of every temperature
    (points x terms): (8 pi / c^2) int sigma nu^2 e^(-h nu / kT) dnu from each threshold to `width` kT
    above it at the highest temperature. Each term has its own cells, laid from its threshold, of kT/h /
    `cells_per_kT` at the lowest temperature; sigma nu^2 is integrated over each cell in closed form for
    the log-log line (a power law between two nodes), e^(-h nu / kT) enters by its mean over the cell."""
    delta = sc.k * T_X.min() / sc.h / cells_per_kT  # s-1
    reach = width * sc.k * T_X.max() / sc.h  # s-1
    a_K, cells = np.zeros(len(sigma_K)), []
    for k, s in enumerate(sigma_K):
        if s.shape[1] < 2:
            cells.append(np.zeros(0))
            continue
        o = read_order(s[0])
        x, y = s[0][o], s[1][o]
        a = a_K[k] = x[0]
        b = min(x[-1], a + reach)
        edges = a + delta * np.arange(1, np.ceil((b - a) / delta))
        cuts = np.union1d(np.concatenate([[a, b], x[(x > a) & (x < b)]]), edges)
        u, w = cuts[:-1], cuts[1:]
        i = np.clip(np.searchsorted(x, 0.5 * (u + w), side="right") - 1, 0, len(x) - 2)
        with np.errstate(divide="ignore", invalid="ignore"):
            beta = np.log(y[i + 1] / y[i]) / np.log(x[i + 1] / x[i])
            g, L = beta + 3, np.log(w / u)
            # int_u^w sigma_u (nu / u)^beta nu^2 dnu = sigma_u u^3 (e^(g L) - 1) / g, g = beta + 3
            grow = np.where(g * L == 0, L, np.expm1(g * L) / np.where(g == 0, 1.0, g))
            piece = y[i] * np.exp(beta * np.log(u / x[i])) * u**3 * grow
        piece = np.where((y[i] > 0) & (y[i + 1] > 0), piece, 0.0)
        cells.append(np.bincount(np.floor((0.5 * (u + w) - a) / delta).astype(int), piece))
    C = np.zeros((len(sigma_K), max((len(c) for c in cells), default=0)))
    for k, c in enumerate(cells):
        C[k, :len(c)] = c
    z = sc.h * delta / (2 * sc.k * T_X)  # half a cell in kT
    E = np.exp(-np.multiply.outer((np.arange(C.shape[1]) + 0.5) * 2, z))  # cell centres, cells x points
    R = (C @ E).T * np.exp(-np.multiply.outer(sc.h / sc.k / T_X, a_K)) * (np.sinh(z) / z)[:, None]
    return R * 8 * np.pi / sc.c**2 * 1e-4


def numpy_alpha_XZK(ions, T_X, cells_per_kT=32):
    """Spontaneous radiative recombination coefficients in cm3 s-1 into the terms of every ion but the
    highest (one array of points x terms per ion): the Wien-field rates of wien_rates_XK times the LTE
    ratio n_k / (N_e n_+) = lambda_e^3 (g_k / 2 g_+) e^((I - E_k + E_+) / kT)."""
    kT = K_B * T_X
    lam3 = (sc.h / np.sqrt(2 * np.pi * sc.m_e * sc.k * T_X) * 100) ** 3  # cm3
    alpha = []
    for ion, nxt in zip(ions[:-1], ions[1:]):
        R = wien_rates_XK(ion.sigma, T_X, cells_per_kT)
        n = R.shape[1]
        with np.errstate(over="ignore", invalid="ignore"):
            phi = lam3[:, None] / 2 * ion.g[:n] / nxt.g[0] * np.exp((ion.I - ion.E[:n] + nxt.E[0])[None] / kT[:, None])
            alpha.append(np.where(R > 0, R * phi, 0.0))
    return alpha


def numpy_road(ions, T_X, N_e_X, F, stages):
    X = len(T_X)
    kT = K_B * T_X
    t = time.perf_counter
    t0 = t()
    up, down = [], []
    for ion in ions:
        K, g, E = len(ion.g), ion.g, ion.E
        l, u = np.triu_indices(K, 1)
        U = np.ones((X, len(l)))  # an empty table counts as 1
        for p, (i, j) in enumerate(zip(l, u)):
            tab = ion.ups[i][j]
            if tab.shape[1]:
                o = read_order(tab[0])
                with np.errstate(divide="ignore"):
                    U[:, p] = 10.0 ** np.interp(np.log10(T_X), np.log10(tab[0][o]), np.log10(tab[1][o]))
        R = np.zeros((X, K, K))
        # A term of weight 0 takes no part; a pair stored against the energy order collides downward.
        U[:, (g[l] == 0) | (g[u] == 0)] = 0.0
        g_l = np.where(g[l] > 0, g[l], 1.0)
        with np.errstate(over="ignore", invalid="ignore"):
            R[:, l, u] = np.exp(np.minimum(-(E[u] - E[l]), 0.0)[None] / kT[:, None]) * (T_X**-0.5 * C_R * N_e_X)[:, None] / g_l * U
            D = np.zeros((X, K, K))
            D[:, u, l] = np.nan_to_num(R[:, l, u] * (g[l] / np.where(g[u] > 0, g[u], np.inf))
                                       * np.exp((E[u] - E[l])[None] / kT[:, None]), posinf=0.0)
        up.append(R)
        down.append(D)
    t1 = t()
    # The spectrum as the library reads it: its wavelengths turn back once (GJ 436), so in ascending order.
    lam_s, F_s = F[:, read_order(F[0])]
    for z, ion in enumerate(ions):
        K, g, E = len(ion.g), ion.g, ion.E
        if K < 2:
            continue
        l, u = np.nonzero(np.triu(ion.f, 1))
        dE = E[u] - E[l]
        ok = (dE > 0) & (g[l] > 0) & (g[u] > 0)
        l, u, dE = l[ok], u[ok], dE[ok]
        A = C_A * ion.f[l, u] * g[l] / g[u] * dE**2
        lam = HC / dE
        Fl = loglog(lam_s, F_s, lam, 0.0)
        down[z][:, u, l] += A
        up[z][:, l, u] += Fl * (C_B * A * g[u] / g[l] * lam**5)
    t2 = t()
    nu_s = C_NM / lam_s
    R_ik = []
    for z, ion in enumerate(ions[:-1]):
        r = np.zeros(len(ion.sigma))
        for k, s in enumerate(ion.sigma):
            N = s.shape[1]
            if N == 0:
                continue
            o = read_order(s[0])
            lo, hi = max(nu_s.min(), s[0].min()), min(nu_s.max(), s[0].max())
            nu = np.linspace(lo, hi, N)
            sig = loglog(s[0][o], s[1][o], nu, 0.0)
            Fn = loglog(lam_s, F_s, np.clip(C_NM / nu, lam_s.min(), lam_s.max()), 0.0) * (C_NM / nu**2)
            r[k] = trapezoid_uniform(sig * C_PHOT * Fn / nu, (hi - lo) / (N - 1))
        R_ik.append(r)
    t3 = t()
    R_ki = [N_e_X[:, None] * a for a in numpy_alpha_XZK(ions, T_X)]
    t4 = t()
    o = np.concatenate(([0], np.cumsum([len(i.g) for i in ions])))
    result = []
    for x in range(X):
        S = np.zeros((o[-1], o[-1]))
        for z in range(len(ions)):
            S[o[z]:o[z + 1], o[z]:o[z + 1]] = up[z][x] + down[z][x]
        for z in range(len(ions) - 1):
            n = len(R_ik[z])
            S[o[z]:o[z] + n, o[z + 1]] = R_ik[z]
            S[o[z + 1], o[z]:o[z] + n] = R_ki[z][x]
        A = -1e6 * S.T
        np.fill_diagonal(A, 1.0 + 1e6 * (S.sum(axis=1) - np.diag(S)))
        p0 = np.zeros(o[-1])
        p0[0] = 1.0
        result.append(scipy.linalg.lu_solve(scipy.linalg.lu_factor(A, overwrite_a=True, check_finite=False), p0,
                                            check_finite=False))
    t5 = t()
    for s, d in zip(stages, (t1 - t0, t2 - t1, t3 - t2, t4 - t3, t5 - t4)):
        stages[s] = min(stages[s], d)
    return result


def main():
    points = [int(a) for a in sys.argv[1:]] or [10, 100, 1000]
    F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
    F[1] /= 0.0291**2
    names = ["collisions", "A and photoexc.", "photoion. (star)", "recombination", "balance step"]
    print(f"{'element':8s} {'terms':>12s} {'points':>6s} | " + " | ".join(f"{s:>16s}" for s in names) +
          " | total: us/point vemora, NumPy, ratio")
    growth, disagree = [], []
    for element, modules in ELEMENTS.items():
        mods = [getattr(el, m) for m in modules]
        if not all(hasattr(m, "g_K") for m in mods):
            continue
        ions = [Ion(m) for m in mods]
        terms = tuple(len(i.g) for i in ions)
        for X in points:
            T_X, N_e_X = np.geomspace(3e3, 2e4, X), np.geomspace(1e12, 1e7, X)
            sv, sn = dict.fromkeys(names, np.inf), dict.fromkeys(names, np.inf)
            for _ in range(2 if X >= 1000 else 3):
                mine = vemora_road(ions, T_X, N_e_X, F, sv)
                ref = numpy_road(ions, T_X, N_e_X, F, sn)
            cells = " | ".join(f"{1e6 * sv[s] / X:8.0f} x{sn[s] / sv[s]:6.2f}" for s in names)
            tv, tn = sum(sv.values()), sum(sn.values())
            print(f"{element:8s} {str(terms):>12s} {X:6d} | {cells} | {1e6 * tv / X:9.0f} {1e6 * tn / X:9.0f} "
                  f"x{tn / tv:5.2f}")
            if X == points[-1]:
                growth.append((sum(terms), 1e6 * tv / X))
            # The populations above 1e-6 of the element agree (the smaller ones carry the LU's rounding in
            # the reference, and both carry the thermal field's tabulation in vemora's road).
            worst = max(float(np.max(np.abs(np.concatenate(a) - b) / np.maximum(np.abs(b), 1e-300) * (np.abs(b) > 1e-6)))
                        for a, b in zip(mine, ref))
            if worst > 1e-4:
                print(f"  {element}: the roads disagree by {worst:.1e} in a population above 1e-6")
                disagree.append(element)
    print("cost per point against the number of terms of the element (largest grid):")
    for K, us in sorted(growth):
        print(f"  {K:4d} terms: {us:9.0f} us per point")
    if disagree:
        sys.exit(f"the roads disagree for {', '.join(disagree)}")


if __name__ == "__main__":
    main()
