"""NLTE balance step on a grid: vemora against the same algorithm in NumPy.

One element with three ions of 239, 89 and 1 terms (the size of iron) on 200 points.
The reference builds S, Q and P = inv(I - Delta_t Q) with numpy.linalg.inv per point
and applies P, exactly as the library does. Prints the time per point and the ratio
(NumPy time / vemora time; above 1 means vemora is faster). Run with a single BLAS
thread (tools/run bench sets OPENBLAS_NUM_THREADS=1).
"""

import os
import time

os.environ.setdefault("OPENBLAS_NUM_THREADS", "1")

import numpy as np

import vemora

be = vemora.population.balance_equation

TERMS = (239, 89, 1)
POINTS = 200
DELTA_T = 1.0e3  # s
REPEAT = 3


def grid(rng):
    """Random non-negative rates in s-1 and populations in 1 at every point."""
    n, R_ij, R_ji, R_ik, R_ki = [], [], [], [], []
    for _ in range(POINTS):
        n.append([rng.random(K) for K in TERMS])
        R_ij.append([np.triu(rng.random((K, K)), 1) for K in TERMS])
        R_ji.append([np.tril(rng.random((K, K)), -1) for K in TERMS])
        R_ik.append([rng.random(K) for K in TERMS[:-1]] + [np.empty(0)])
        R_ki.append([rng.random(K) for K in TERMS[:-1]] + [np.empty(0)])
    return n, R_ij, R_ji, R_ik, R_ki


def numpy_step(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t):
    o = np.concatenate(([0], np.cumsum([R.shape[0] for R in R_ij_ZKK])))
    K = o[-1]
    S = np.zeros((K, K))
    for z, (R_ij, R_ji) in enumerate(zip(R_ij_ZKK, R_ji_ZKK)):
        S[o[z] : o[z + 1], o[z] : o[z + 1]] = R_ij + R_ji
    for z in range(len(R_ik_ZK) - 1):
        S[o[z] : o[z] + len(R_ik_ZK[z]), o[z + 1]] = R_ik_ZK[z]
        S[o[z + 1], o[z] : o[z] + len(R_ki_ZK[z])] = R_ki_ZK[z]
    Q = S.T.copy()
    np.fill_diagonal(Q, -(S.sum(axis=1) - np.diag(S)))
    P = np.linalg.inv(np.eye(K) - Delta_t * Q)
    p = P @ np.concatenate(n_ZK)
    return np.split(p, o[1:-1])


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
    t_numpy, ref = best(lambda: [numpy_step(n[i], R_ij[i], R_ji[i], R_ik[i], R_ki[i], DELTA_T) for i in range(POINTS)])
    worst = max(np.max(np.abs(a - b) / np.abs(b)) for A, B in zip(mine, ref) for a, b in zip(A, B))
    print(f"n_t_plus_Delta_t_XZK, ions of {TERMS} terms, {POINTS} points (largest relative difference {worst:.1e})")
    print(f"  vemora: {1e3 * t_vemora / POINTS:.3f} ms per point")
    print(f"  NumPy : {1e3 * t_numpy / POINTS:.3f} ms per point (numpy.linalg.inv)")
    print(f"  ratio NumPy / vemora: {t_numpy / t_vemora:.2f}")


if __name__ == "__main__":
    main()
