"""Peak memory of the NLTE road per element, against the number of grid points.

The road as README.md's example and examples/demo.py build it, each stage over the whole grid in one
call: collisional excitation and de-excitation, spontaneous emission, photoexcitation and
photoionization by GJ 436 at 0.0291 au, spontaneous radiative recombination (examples/recombination.py
at 16 temperatures across the grid, interpolated to each point: one vector per ion and point, as the
exact coefficients) and one balance step. Each road runs in a child process of its own, which reports
its peak resident set size (resource.getrusage); the growth of that peak between two grid sizes is the
memory per point. Then the same for the two ways of staying within memory: the grid in chunks of
points, and the matrices that are the same at every point computed once and added in place.

Run with `tools/run bench bench/memory.py [points ...]` (default 100 and 1000 points; the road of iron
on 1000 points needs some 4 GB).
"""

import os
import resource
import subprocess
import sys

import numpy as np

ELEMENTS = {"H": ("h_i", "h_ii"), "C": ("c_i", "c_ii", "c_iii"), "N": ("n_i", "n_ii"), "O": ("o_i", "o_ii"),
            "Mg": ("mg_i", "mg_ii", "mg_iii"), "Fe": ("fe_i", "fe_ii", "fe_iii")}
CHUNK = 100  # points per call in the chunked road
LOG_T = np.log(np.geomspace(3e3, 2e4, 16))  # temperatures of the recombination coefficients, ln K


def road(names, X, how):
    """One NLTE step of an element's ions on X points (3000-20,000 K, N_e 1e12-1e7 cm-3); `how` is
    "lists" (one matrix per point at every stage), "chunks" (the same, CHUNK points at a time) or
    "shared" (one array for each matrix that is the same at every point, added in place into the
    collisional matrices). Returns the populations, fractions of the element at each point."""
    import vemora
    from recombination import alpha_XZK

    tr, pop, el = vemora.transition, vemora.population, vemora.element
    ions = [getattr(el, n) for n in names]
    g_ZK, E_ZK = [i.g_K() for i in ions], [i.E_K() for i in ions]
    I_Z = np.array([i.I() for i in ions])
    # H I keeps its oscillator strengths in two tables; the Stark one holds H-alpha and Ly-beta.
    f_ZKK = [i.f_KK() if hasattr(i, "f_KK") else i.oscillator_strengths_stark.f_KK() for i in ions]
    sigma_ZK = [i.sigma_vs_nu_K() if hasattr(i, "sigma_vs_nu_K") else [] for i in ions]
    ups_ZKK = [i.f_vs_T_KK() for i in ions]
    F = vemora.spectrum.gj_436_pelvano_2.F_lambda_vs_lambda()
    F[1] /= 0.0291**2  # W m-2 nm-1 at GJ 436 b
    T_all, N_e_all = np.geomspace(3e3, 2e4, X), np.geomspace(1e12, 1e7, X)
    alpha_YZK = alpha_XZK(sigma_ZK, np.exp(LOG_T), I_Z, g_ZK, E_ZK)  # cm3 s-1
    alpha = [np.array([a[z] for a in alpha_YZK]) for z in range(len(ions))]  # per ion: temperature x term
    n = []
    step = CHUNK if how == "chunks" else max(X, 1)
    for a in range(0, X, step):
        T_X, N_e_X = T_all[a:a + step], N_e_all[a:a + step]
        x_X = tau_X = np.zeros(len(T_X))
        C_up = tr.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, ups_ZKK)
        C_down = tr.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
        if how == "shared":
            # Spontaneous emission and optically thin photoexcitation are the same at every point: one
            # array per ion, and each point's sums formed in place.
            A = tr.spontaneous_emission.R_ZKK(f_ZKK, g_ZK, E_ZK)
            B = tr.photoexcitation_lorentz.R_ZKK(g_ZK, E_ZK, A, F, 0.0)
            for cx, dx in zip(C_up, C_down):
                for c, d, b, a_ in zip(cx, dx, B, A):
                    c += b
                    d += a_
            up, down = C_up, C_down
        else:
            A = tr.spontaneous_emission.R_XZKK(x_X, f_ZKK, g_ZK, E_ZK)
            B = tr.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F, tau_X)
            up = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B)]
            down = [[c + a_ for c, a_ in zip(cx, ax)] for cx, ax in zip(C_down, A)]
        R_ik = tr.photoionization.R_XZK(x_X, sigma_ZK, F, tau_X)
        # Recombination coefficients (cm3 s-1) interpolated linearly in ln T, times N_e: s-1.
        i = np.clip(np.searchsorted(LOG_T, np.log(T_X)) - 1, 0, len(LOG_T) - 2)
        w = (np.log(T_X) - LOG_T[i]) / (LOG_T[i + 1] - LOG_T[i])
        R_ki = [[N_e * ((1 - w_) * a[i_] + w_ * a[i_ + 1]) for a in alpha] for i_, w_, N_e in zip(i, w, N_e_X)]
        n_0 = [[np.eye(len(g))[0] if z == 0 else np.zeros(len(g)) for z, g in enumerate(g_ZK)]] * len(T_X)
        n += pop.balance_equation.n_t_plus_Delta_t_XZK(x_X, n_0, up, down, R_ik, R_ki, 1e6)
        del C_up, C_down, A, B, up, down
    return n


def peak_MiB(element, X, how):
    """Peak resident set size in MiB of a child process that runs the road once."""
    out = subprocess.run([sys.executable, __file__, "--child", element, str(X), how],
                         check=True, capture_output=True, text=True).stdout
    return float(out)


def main():
    import vemora

    points = sorted(int(a) for a in sys.argv[1:]) or [100, 1000]
    lo, hi = points[0], points[-1]
    print(f"Peak resident set size of the road (MiB) at {', '.join(map(str, points))} points, and its growth per point")
    print(f"from {lo} to {hi} points (MiB per point): the road as written (a list of matrices per stage), in chunks")
    print(f"of {CHUNK} points, and with one shared array for the matrices that are the same at every point")
    print("(spontaneous emission, optically thin photoexcitation; the sums formed in place). One list of the")
    print("element's K x K rate matrices over 1000 points takes the MiB in the second column.")
    for element, names in ELEMENTS.items():
        K = [len(getattr(vemora.element, n).g_K()) for n in names]
        one_list = 1000 * 8 * sum(k * k for k in K) / 2**20
        cells = []
        for how in ("lists", "chunks", "shared"):
            peaks = [peak_MiB(element, X, how) for X in points]
            per_point = round((peaks[-1] - peaks[0]) / (hi - lo), 2) + 0.0  # no "-0.00"
            cells.append(f"{how} " + " ".join(f"{p:5.0f}" for p in peaks) + f" ({per_point:4.2f})")
        print(f"  {element:3} {'+'.join(map(str, K)):>10} terms {one_list:4.0f} | " + " | ".join(cells))


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "examples"))
        element, X, how = sys.argv[2], int(sys.argv[3]), sys.argv[4]
        n = road(ELEMENTS[element], X, how)
        # The step keeps the element's total: a road that ran through gives fractions summing to 1.
        assert all(abs(sum(n_z.sum() for n_z in n_x) - 1.0) < 1e-9 for n_x in n), element
        print(resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024)  # KiB on Linux
    else:
        main()
