"""Magnesium data getters: the cost of one call against copying the same arrays in NumPy.

Every call builds its tables afresh from constants (nothing is cached). The reference copies
arrays of the same sizes that NumPy already holds (np.array per table), the least any getter
that returns new read-only arrays could do. Prints the time per call and the ratio
(NumPy time / vemora time; above 1 means vemora is faster).
"""

import time

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np

import vemora

REPEAT = 20


def best(f):
    """Shortest of REPEAT timings of f(), in s."""
    times = []
    for _ in range(REPEAT):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times)


def main():
    for module in ("mg_i", "mg_ii"):
        ion = getattr(vemora.element, module)
        for name in ("sigma_vs_nu_K", "f_vs_T_KK", "f_KK"):
            getter = getattr(ion, name)
            held = getter()  # the same tables, already in NumPy

            def reference():
                if isinstance(held, list) and held and isinstance(held[0], list):
                    return [[np.array(t) for t in row] for row in held]
                if isinstance(held, list):
                    return [np.array(t) for t in held]
                return np.array(held)

            t_v, t_np = best(getter), best(reference)
            print(f"{module}.{name}: vemora {t_v * 1e6:9.1f} us, NumPy copy {t_np * 1e6:9.1f} us, ratio {t_np / t_v:5.2f}")


if __name__ == "__main__":
    main()
