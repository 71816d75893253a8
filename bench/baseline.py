"""The reference every benchmark measures against: NumPy/SciPy on an optimised BLAS, one thread.

Importing this module pins every BLAS and OpenMP pool to one thread (threadpoolctl) and prints which
library NumPy uses, so each benchmark's output states its baseline.
"""

import numpy  # noqa: F401  (loads the BLAS before the pools are pinned)
import scipy.linalg  # noqa: F401
import threadpoolctl

_limits = threadpoolctl.threadpool_limits(limits=1)


def describe():
    """One line naming the BLAS behind NumPy/SciPy, its kernel and its thread count."""
    pools = [p for p in threadpoolctl.threadpool_info() if p["user_api"] == "blas"]
    if not pools:
        return "baseline: NumPy/SciPy, no BLAS pool found"
    return "baseline: NumPy/SciPy on " + "; ".join(
        f"{p['internal_api']} {p.get('version') or ''} ({p.get('architecture') or 'generic'}), "
        f"{p['num_threads']} thread" for p in pools)


def optimised():
    """Whether NumPy's BLAS is an optimised one (OpenBLAS, MKL, BLIS), not the reference BLAS."""
    return any(p["user_api"] == "blas" and p["internal_api"] in ("openblas", "mkl", "blis")
               for p in threadpoolctl.threadpool_info())


print(describe() + ("" if optimised() else "  [not an optimised BLAS: ratios flatter vemora]"))
