"""A first look at vemora: the module tree and a log-log interpolation."""

import numpy as np

import vemora

print(vemora.__doc__)
for area in ["element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"]:
    sub = getattr(vemora, area)
    names = [k for k, v in vars(sub).items() if isinstance(v, type(vemora))]
    print(f"vemora.{area}: {', '.join(names)}")

T = np.array([2.5e3, 1e4, 4e4])
f = vemora.math.interp1d_log10xy.f_X(T, np.array([1.0, 2.0, 3.0]), np.geomspace(2.5e3, 4e4, 5))
print("log-log interpolation:", f)
