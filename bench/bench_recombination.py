"""Spontaneous radiative recombination of carbon on a temperature grid: the recipe of
examples/recombination.py against a vectorised NumPy reference of the same Milne integral.

C I, C II and C III built-in data, 10, 100 and 1000 temperatures from 3000 K to 20,000 K. The recipe
is `alpha_XZK` (weights once per call, then one exponential and one matrix product per temperature,
the detailed-balance factors by vemora.transition.radiative_recombination.R_XZK). The reference is
bench/road.py's `numpy_alpha_XZK`: its own reading of the tables, its own cells laid from each
threshold with sigma nu^2 integrated over each in closed form, e^(-h nu / kT) by its cell mean, the
LTE ratio in NumPy; on the BLAS named in the first line, one thread. Both times are the best of three
runs. Prints ms per temperature, the ratio (NumPy time / recipe time; above 1 means the recipe is
faster), and the largest relative difference between the two in a coefficient above 1e-6 of its ion's
total. Then, at single temperatures, the reference on ever finer cells against the recipe: the
difference shrinks with the reference's own error, the recipe's being far below it.
"""

import os
import sys
import time

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np

import vemora

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), os.pardir, "examples"))
import road  # noqa: E402
from recombination import alpha_XZK  # noqa: E402

IONS = [road.Ion(getattr(vemora.element, name)) for name in ("c_i", "c_ii", "c_iii")]
SIGMA_ZK = [ion.sigma for ion in IONS]
I_Z = np.array([ion.I for ion in IONS])
G_ZK, E_ZK = [ion.g for ion in IONS], [ion.E for ion in IONS]
TARGET_MS = 5.0  # ms per temperature at 1000 temperatures


def best(f, *args, repeat=3):
    """Best time of `repeat` runs, and the last result."""
    t_best = np.inf
    for _ in range(repeat):
        t0 = time.perf_counter()
        result = f(*args)
        t_best = min(t_best, time.perf_counter() - t0)
    return t_best, result


def largest_difference(alpha_X, reference_Z):
    """Largest relative difference of the recipe from the reference over the coefficients above 1e-6 of
    their ion's total at their point."""
    worst = 0.0
    for z, ref in enumerate(reference_Z):
        mine = np.array([a[z] for a in alpha_X])
        big = ref > 1e-6 * ref.sum(axis=1, keepdims=True)
        worst = max(worst, float(np.max(np.abs(mine[big] / ref[big] - 1), initial=0.0)))
    return worst


def main():
    print("carbon (C I, C II, C III), temperatures 3000-20,000 K: ms per temperature, recipe and NumPy")
    for X in (10, 100, 1000):
        T_X = np.geomspace(3e3, 2e4, X)
        t_recipe, alpha_X = best(alpha_XZK, SIGMA_ZK, T_X, I_Z, G_ZK, E_ZK)
        t_numpy, reference_Z = best(road.numpy_alpha_XZK, IONS, T_X)
        print(f"  {X:5d} temperatures: recipe {1e3 * t_recipe / X:7.3f} ms, NumPy {1e3 * t_numpy / X:7.3f} ms, "
              f"x{t_numpy / t_recipe:5.2f}; largest difference {largest_difference(alpha_X, reference_Z):.1e}")
    per_T = 1e3 * t_recipe / X
    print(f"  recipe at 1000 temperatures: {per_T:.3f} ms per temperature "
          f"({'within' if per_T <= TARGET_MS else 'above'} the target of {TARGET_MS:g} ms)")
    print("the reference on finer cells (cells per kT/h) against the recipe, largest difference as above:")
    for T in (3e3, 1e4, 2e4):
        T_X = np.array([T])
        alpha_X = alpha_XZK(SIGMA_ZK, T_X, I_Z, G_ZK, E_ZK)
        cells = {n: largest_difference(alpha_X, road.numpy_alpha_XZK(IONS, T_X, n)) for n in (32, 128, 512)}
        print(f"  {T:7.0f} K: " + ", ".join(f"{n:3d}: {d:.1e}" for n, d in cells.items()))


if __name__ == "__main__":
    main()
