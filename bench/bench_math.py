"""Speed of the interpolation and of the Voigt quadrature against NumPy, measured in one run.

Prints ratios (NumPy time / vemora time; above 1 means vemora is faster), never absolute limits.
"""

import timeit

import baseline  # noqa: F401  (pins BLAS to one thread and prints it)
import numpy as np

import vemora


def best(f, repeat=7):
    """Best wall time of one call of f, in s."""
    number = 1
    while timeit.timeit(f, number=number) < 0.2:
        number *= 2
    return min(timeit.repeat(f, number=number, repeat=repeat)) / number


def report(name, t_ref, t):
    print(f"{name:58s} numpy {t_ref * 1e3:9.3f} ms  vemora {t * 1e3:9.3f} ms  ratio {t_ref / t:6.2f}")


rng = np.random.default_rng(1)

# Interpolation: 1e6 points on a 3000-node table (a log-spaced grid, like a cross-section table).
x_Y = np.geomspace(1.0, 1.0e4, 3000)
y_Y = np.exp(-np.linspace(0.0, 5.0, 3000)) * (2.0 + np.sin(np.linspace(0.0, 40.0, 3000)))
for order, x_X in (("random", rng.uniform(0.5, 1.1e4, 10**6)), ("sorted", np.sort(rng.uniform(0.5, 1.1e4, 10**6)))):
    lin = vemora.math.interp1d_linear.f_X
    report(f"interp1d_linear.f_X, {order} points", best(lambda: np.interp(x_X, x_Y, y_Y, left=0.0, right=0.0)),
           best(lambda: lin(x_Y, y_Y, x_X)))
    lxy = vemora.math.interp1d_log10xy.f_X
    lx_Y, ly_Y = np.log10(x_Y), np.log10(y_Y)
    report(f"interp1d_log10xy.f_X, {order} points",
           best(lambda: 10.0 ** np.interp(np.log10(x_X), lx_Y, ly_Y, left=0.0, right=0.0)),
           best(lambda: lxy(x_Y, y_Y, x_X)))


# What any call with 1e6 points costs beyond its arithmetic: copying the points in and handing a
# new result array out (the profile is one division per entry, like numpy's).
V_E, H_E = vemora.math.voigt_profile.V_E, rng.uniform(0.0, 1.0, 10**6)
report("voigt_profile.V_E, 1e6 entries (array in and out)", best(lambda: H_E / (2.5066282746310002 * 0.3)),
       best(lambda: V_E(H_E, 0.3)))


# Voigt quadrature: 1e3 points, Y = 1000 nodes over their span.
def voigt_numpy(u_X, a, Y):
    """The same quadrature, vectorised: integrand table M x Y, trapezoidal rule along the nodes."""
    y = np.linspace(u_X.min(), u_X.max(), Y)
    g = np.exp(-y * y) / ((u_X[:, None] - y) ** 2 + a * a)
    return np.trapezoid(g, y, axis=1) * (a / np.pi)


u_X = np.linspace(-8.0, 8.0, 1000)
H = vemora.math.voigt_function.H_X
assert np.allclose(voigt_numpy(u_X, 0.01, 1000), H(u_X, 0.01, 1000), rtol=1e-12, atol=0.0)
report("voigt_function.H_X, 1000 points, Y = 1000", best(lambda: voigt_numpy(u_X, 0.01, 1000)),
       best(lambda: H(u_X, 0.01, 1000)))
