"""NLTE balance step on a grid against the best dense solver in SciPy.

One element with three ions of 239, 89 and 1 terms (the size of iron) on 200 points, rates spread over
17 decades. The reference stacks S, forms A = I - Delta_t Q and solves A p' = p with
scipy.linalg.lu_factor + lu_solve (LAPACK on the BLAS named in the first line, one thread). The
library's explicit-inverse path (the registered stages S_KK, Q_KK, P_KK, p_t_plus_Delta_t_K) is timed
too. Prints the time per point and the ratios (reference time / vemora time; above 1 means vemora is
faster), the population total's drift and the smallest population, never absolute limits.
"""

import time

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np
import scipy.linalg

import vemora

be = vemora.population.balance_equation

TERMS = (239, 89, 1)
POINTS = 200
DELTA_T = 1.0e3  # s
REPEAT = 3


def grid(rng):
    """Non-negative rates in s-1 (1e-8 to 1e9) and populations in 1 at every point."""
    def r(shape):
        return rng.random(shape) * 10.0 ** rng.uniform(-8, 9, shape)

    n, R_ij, R_ji, R_ik, R_ki = [], [], [], [], []
    for _ in range(POINTS):
        n.append([rng.random(K) for K in TERMS])
        R_ij.append([np.triu(r((K, K)), 1) for K in TERMS])
        R_ji.append([np.tril(r((K, K)), -1) for K in TERMS])
        R_ik.append([r(K) for K in TERMS[:-1]] + [np.empty(0)])
        R_ki.append([r(K) for K in TERMS[:-1]] + [np.empty(0)])
    return n, R_ij, R_ji, R_ik, R_ki


def scipy_step(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t):
    o = np.concatenate(([0], np.cumsum([R.shape[0] for R in R_ij_ZKK])))
    K = o[-1]
    S = np.zeros((K, K))
    for z, (R_ij, R_ji) in enumerate(zip(R_ij_ZKK, R_ji_ZKK)):
        S[o[z] : o[z + 1], o[z] : o[z + 1]] = R_ij + R_ji
    for z in range(len(R_ik_ZK) - 1):
        S[o[z] : o[z] + len(R_ik_ZK[z]), o[z + 1]] = R_ik_ZK[z]
        S[o[z + 1], o[z] : o[z] + len(R_ki_ZK[z])] = R_ki_ZK[z]
    A = -Delta_t * S.T
    np.fill_diagonal(A, 1.0 + Delta_t * (S.sum(axis=1) - np.diag(S)))
    p = scipy.linalg.lu_solve(scipy.linalg.lu_factor(A, overwrite_a=True, check_finite=False),
                              np.concatenate(n_ZK), check_finite=False)
    return np.split(p, o[1:-1])


def inverse_step(n_ZK, *rates):
    return [be.p_t_plus_Delta_t_K(be.p_K(n_ZK), be.P_KK(be.Q_KK(be.S_KK(*rates)), DELTA_T))]


def best(f):
    times = []
    for _ in range(REPEAT):
        t0 = time.perf_counter()
        result = f()
        times.append(time.perf_counter() - t0)
    return min(times), result


def main():
    n, R_ij, R_ji, R_ik, R_ki = grid(np.random.default_rng(1))
    x = np.zeros(POINTS)
    t_vemora, mine = best(lambda: be.n_t_plus_Delta_t_XZK(x, n, R_ij, R_ji, R_ik, R_ki, DELTA_T))
    t_scipy, ref = best(lambda: [scipy_step(n[i], R_ij[i], R_ji[i], R_ik[i], R_ki[i], DELTA_T) for i in range(POINTS)])
    t_inverse, old = best(lambda: [inverse_step(n[i], R_ij[i], R_ji[i], R_ik[i], R_ki[i]) for i in range(POINTS)])
    totals = np.array([sum(a.sum() for a in n_x) for n_x in n])

    def drift(result):
        return max(abs(np.concatenate(r).sum() / t - 1) for r, t in zip(result, totals))

    def lowest(result):
        return min(np.concatenate(r).min() for r in result)

    print(f"n_t_plus_Delta_t_XZK, ions of {TERMS} terms, {POINTS} points, Delta_t = {DELTA_T:g} s")
    print(f"  vemora step            : {1e3 * t_vemora / POINTS:7.3f} ms per point, total drift {drift(mine):.1e}, "
          f"lowest population {lowest(mine):.2e}")
    print(f"  scipy lu_factor+solve  : {1e3 * t_scipy / POINTS:7.3f} ms per point, total drift {drift(ref):.1e}, "
          f"lowest population {lowest(ref):.2e}")
    print(f"  vemora explicit P p    : {1e3 * t_inverse / POINTS:7.3f} ms per point, total drift {drift(old):.1e}, "
          f"lowest population {lowest(old):.2e}")
    print(f"  ratio scipy / vemora step        : {t_scipy / t_vemora:6.2f}")
    print(f"  ratio explicit P p / vemora step : {t_inverse / t_vemora:6.2f}")


if __name__ == "__main__":
    main()
