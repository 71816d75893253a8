"""Arguments one entry short, at every registered function.

Each function is called once with arguments built from its typed signature whose shapes agree (three
points, three ions, four terms per ion, five table nodes, three profile points), and then once for
every list or array argument cut by one entry: at its outermost level, and at each deeper level along
its first entries (one ion short at the first point, one term short in the first ion, one row or one
column short of a matrix, a bivariate table with one row). A cut argument either describes fewer items
than the others, and the call must raise ValueError or TypeError, or it is the one argument that sets a
count (the points of an interpolation, the terms of an ion whose other arrays are read only as far as
its weights), and the call is a valid smaller one: its result equals the call with every argument that
shares that count cut alike. A few entries are never read (the list of collision strengths of the
highest term, the ionization rates of the highest ion): cutting them leaves the result as it was.
Nothing may be read past the end of a cut argument; under the sanitizer build such a read ends the run.
"""

import copy
import math
import zlib

import numpy as np
import pytest

import vemora
from signatures import axis_letters, parameters, registered

SIZES = {"X": 3, "Z": 3, "K": 4, "Y": 5, "E": 3}  # points, ions, terms, table nodes, profile points

# Abscissae of the bivariate tables (row 0), by the symbol of the table; five nodes, ascending.
ABSCISSAE = {
    "sigma_vs_nu": [1.0e15, 1.3e15, 1.7e15, 2.2e15, 3.0e15],  # s-1
    "F_lambda_vs_lambda": [50.0, 100.0, 200.0, 400.0, 800.0],  # nm
    "f_vs_T": [1.0e3, 3.0e3, 1.0e4, 3.0e4, 1.0e5],  # K
    "Lambda_vs_T": [1.0e3, 3.0e3, 1.0e4, 3.0e4, 1.0e5],  # K
    "sigma_vs_v": [10.0, 100.0, 300.0, 1000.0, 3000.0],  # km s-1
    "f_vs_v": [5.0, 100.0, 500.0, 2000.0, 5000.0],  # km s-1
}
# Scalars by name; any other is 1.5.
SCALARS = {"T": 8000.0, "N_e": 1.0e9, "tau": 0.2, "Delta_t": 1.0, "a": 0.05, "sigma": 0.5, "gamma": 0.3,
           "m": 1.0, "m_i": 24.0, "x": 3.0, "x_0": 0.0, "dx": 0.1, "v_ij": 50.0, "nu_ij": 1.0e15, "Y": 20}


def symbol(name, letters):
    """The argument's name without its shape suffix (R_ij_ZKK -> R_ij)."""
    return name[: -len(letters) - 1] if letters else name


def vector(base, letter, n, rng):
    """n numbers that fit the quantity: ascending where the quantity is a coordinate or a level scheme."""
    if base == "x" and letter == "Y":
        return 2.0 ** np.arange(n)  # interpolation nodes 1, 2, 4, ...
    ranges = {"T": (6.0e3, 1.2e4), "x": (1.5, 7.5), "u": (-2.0, 3.0), "v": (50.0, 80.0), "tau": (0.1, 0.3),
              "g": (1.0, 2.0 * n - 1.0), "E": (0.0, 1.7 * (n - 1)), "I": (6.0, 6.0 + 10.0 * (n - 1))}
    if base in ranges:
        return np.linspace(*ranges[base], n)
    return rng.uniform(0.5, 2.0, n)


def table(base, n, rng):
    """A bivariate table of n pairs: ascending abscissae of the quantity, positive values."""
    x = np.array(ABSCISSAE.get(base, [1.0, 2.0, 4.0, 8.0, 16.0])[:n])
    return np.array([x, rng.uniform(0.5, 2.0, n) * {"sigma_vs_nu": 1e-18, "sigma_vs_v": 1e-17}.get(base, 1.0)])


def value(name, depth, kind, letters, rng):
    """The argument of a call whose shapes agree."""
    base = symbol(name, letters)
    if kind == "real":
        return SCALARS.get(name, 1.5)
    if kind == "integer":
        return SCALARS.get(name, 2)
    return build(base, kind, letters, depth, rng)


def build(base, kind, letters, depth, rng):
    if depth:
        return [build(base, kind, letters[1:], depth - 1, rng) for _ in range(SIZES[letters[0]])]
    if kind == "vector":
        return vector(base, letters[-1], SIZES[letters[-1]], rng)
    if kind == "table" or base in ABSCISSAE:
        return table(base, SIZES["Y"], rng)
    return rng.uniform(0.5, 2.0, (SIZES[letters[0]], SIZES[letters[1]]))


# ---------------------------------------------------------------------------------------------
# Cuts: (path, axis). The path leads through list levels by their first entries; axis 0 cuts the
# list or array reached there at its outermost level (a list entry, a vector entry, a matrix row,
# a table row), axis 1 a matrix column or a table pair.


def cuts(depth, kind):
    found = [((0,) * level, 0) for level in range(depth + 1)]
    if kind in ("matrix", "table"):
        found.append(((0,) * depth, 1))
    return found


def cut_name(name, path, axis, depth, kind):
    text = name + "".join("[0]" for _ in path)
    if len(path) == depth and kind in ("matrix", "table"):
        text += " rows" if axis == 0 else " columns"
    return text


def cut(v, path, axis):
    """A fresh copy of v with the item at path one entry short along axis."""
    v = copy.deepcopy(v)
    if not path:
        return shorten(v, axis)
    holder = v
    for i in path[:-1]:
        holder = holder[i]
    holder[path[-1]] = shorten(holder[path[-1]], axis)
    return v


def zero_last(v, path):
    """A fresh copy of v with the last entry of the vector at path set to zero."""
    v = copy.deepcopy(v)
    holder = v
    for i in path[:-1]:
        holder = holder[i]
    holder[path[-1]] = np.append(np.asarray(holder[path[-1]])[:-1], 0.0)
    return v


def shorten(v, axis):
    if isinstance(v, list):
        return v[:-1]
    return np.array(v[:-1] if axis == 0 else v[:, :-1])


def cut_letter(letters, depth, kind, path, axis):
    """The index letter of the count that a cut shortens ('' where the count has none)."""
    level = len(path) + (axis if len(path) == depth else 0)
    if len(path) == depth and kind == "table":
        return ""
    return letters[level] if level < len(letters) else ""


def cut_alike(v, letters, depth, kind, constraint, target):
    """v with every level of the letter target cut by one, within the entries that constraint
    selects ({letter: 0}: only the first entry at the levels of that letter)."""
    if depth:
        letter = letters[0]
        items = [cut_alike(item, letters[1:], depth - 1, kind, constraint, target)
                 if letter not in constraint or i == constraint[letter] else copy.deepcopy(item)
                 for i, item in enumerate(v)]
        return items[:-1] if letter == target else items
    if kind == "vector":
        return np.array(v[:-1]) if letters[:1] == target else np.array(v)
    if kind == "matrix":
        a = np.array(v)
        if letters[:1] == target:
            a = a[:-1]
        if letters[1:2] == target:
            a = a[:, :-1]
        return a
    return np.array(v)


def same(a, b):
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    a, b = np.asarray(a), np.asarray(b)
    return a.shape == b.shape and a.tobytes() == b.tobytes()


FUNCTIONS = registered()
CASES = []
for dotted, fn in FUNCTIONS:
    params = parameters(fn)
    arrays = [(name, depth, kind) for name, depth, kind in params if depth or kind in ("vector", "matrix", "table")]
    short = dotted.removeprefix("vemora.")
    if not arrays:
        CASES.append(pytest.param(dotted, None, (), 0, id=f"{short}: no list or array"))
    for name, depth, kind in arrays:
        for path, axis in cuts(depth, kind):
            CASES.append(pytest.param(dotted, name, path, axis, id=f"{short}: {cut_name(name, path, axis, depth, kind)}"))


def function(dotted):
    f = vemora
    for part in dotted.split(".")[1:]:
        f = getattr(f, part)
    return f


def baseline(dotted):
    fn = function(dotted)
    rng = np.random.default_rng(zlib.crc32(dotted.encode()))
    params = [(name, depth, kind, axis_letters(name, depth, kind)) for name, depth, kind in parameters(fn)]
    args = {name: value(name, depth, kind, letters, rng) for name, depth, kind, letters in params}
    return fn, params, args


# ---------------------------------------------------------------------------------------------
# What each cut must do. Every cut not listed here must raise ValueError or TypeError.

# A valid smaller call: the result equals the call with every argument that shares the cut count
# cut alike (the arguments of the same index letter, within the same entries), or, where a name
# list is given, with those arguments alone cut alike (the others are shared and read only as far
# as they are needed).
SMALLER = {
    "math.cauchy_lorentz_distribution.P_X": ["x_X"],
    **{f"math.interp1d_{k}.f": ["x_Y"] for k in ("linear", "log10x", "log10y", "log10xy", "nearest")},
    **{f"math.interp1d_{k}.f_X": ["x_Y", "x_X"] for k in ("linear", "log10x", "log10y", "log10xy", "nearest")},
    "math.normal_distribution.P_X": ["x_X"],
    "math.trapezoid.F": ["y_X"],
    "math.trapezoid.F_dx": ["y_X"],
    "math.voigt_function.H_X": ["u_X"],
    "math.voigt_function_tasitsiomi.H_X": ["u_X"],
    "math.voigt_profile.V_E": ["H_E"],
    "optics.absorption_coefficient.alpha_nu_E": ["H_E"],
    "optics.absorption_coefficient.alpha_nu_XE": ["n_X", "H_E"],
    "optics.doppler_line_width.Delta_nu_D_X": ["T_X"],
    "optics.optical_depth.tau": ["alpha_nu_X"],
    "optics.optical_depth.tau_E": ["alpha_nu_XE rows", "alpha_nu_XE columns"],
    "population.balance_equation.p_K": ["n_ZK", "n_ZK[0]"],
    "population.boltzmann_distribution.n_K": ["g_K"],
    "population.boltzmann_distribution.n_ZK": ["g_ZK[0]"],
    "population.boltzmann_distribution.n_XZK": ["T_X", "g_ZK[0]"],
    **{f"population.saha_ionization_equation.{f}": ["g_ZK[0]"] for f in ("Sigma_Z", "Phi_Z", "Pi_Z", "Sigma_Pi", "N_Z")},
    # the populations scaled are not the terms of the partition function
    "population.saha_ionization_equation.n_ZK": [("g_ZK[0]", ["E_ZK"])],
    "population.saha_ionization_equation.n_XZK": [("g_ZK[0]", ["E_ZK"])],
    **{f"thermodynamics.{f}": ["n_K"] for f in ("cooling_function.Lambda", "cooling_rate.L", "heating_rate.H")},
    # one point with fewer terms than the shared energies
    **{f"thermodynamics.{f}": [("n_XK[0]", ["R_XKK"])]
       for f in ("cooling_function.Lambda_X", "cooling_rate.L_X", "heating_rate.H_X")},
    **{f"thermodynamics.{f}": [("n_XZK[0][0]", ["R_XZKK"])]
       for f in ("cooling_function.Lambda_ZX", "cooling_rate.L_ZX", "heating_rate.H_ZX")},
    "thermodynamics.cooling_rate_approximation.L_X": ["Lambda_vs_T columns"],
    "transition.collisional_deexcitation.R_KK": ["g_K"],
    "transition.collisional_deexcitation.R_ZKK": ["g_ZK[0]"],
    "transition.collisional_deexcitation.R_XZKK": ["g_ZK[0]"],
    "transition.collisional_excitation.R_ij": ["f_vs_T columns"],
    "transition.collisional_excitation.R_KK": ["g_K", "f_vs_T_KK[0][0] columns"],
    "transition.collisional_excitation.R_ZKK": ["g_ZK", "g_ZK[0]", "f_vs_T_ZKK[0][0][0] columns"],
    "transition.collisional_excitation.R_XZKK": ["g_ZK", "g_ZK[0]", "f_vs_T_ZKK[0][0][0] columns"],
    "transition.collisional_ionization.R_ik": ["sigma_vs_v columns", "f_vs_v columns"],
    "transition.collisional_ionization.R_K": ["sigma_vs_v_K", "sigma_vs_v_K[0] columns", "f_vs_v columns"],
    "transition.collisional_ionization.R_ZK": ["sigma_vs_v_ZK[0]", "sigma_vs_v_ZK[0][0] columns", "f_vs_v columns"],
    "transition.collisional_ionization.R_XZK": ["sigma_vs_v_ZK[0]", "sigma_vs_v_ZK[0][0] columns", "f_vs_v columns",
                                                 "N_e_X"],
    "transition.photoexcitation_lorentz.R_ij": ["F_lambda_vs_lambda columns"],
    "transition.photoexcitation_lorentz.R_KK": ["g_K", "F_lambda_vs_lambda columns"],
    "transition.photoexcitation_lorentz.R_ZKK": ["g_ZK[0]", "F_lambda_vs_lambda columns"],
    "transition.photoexcitation_lorentz.R_XZKK": ["g_ZK[0]", "F_lambda_vs_lambda columns"],
    "transition.photoionization.R_ik": ["sigma_vs_nu columns", "F_lambda_vs_lambda columns"],
    "transition.photoionization.R_K": ["sigma_vs_nu_K", "sigma_vs_nu_K[0] columns", "F_lambda_vs_lambda columns"],
    "transition.photoionization.R_ZK": ["sigma_vs_nu_ZK", "sigma_vs_nu_ZK[0]", "sigma_vs_nu_ZK[0][0] columns",
                                        "F_lambda_vs_lambda columns"],
    "transition.photoionization.R_XZK": ["sigma_vs_nu_ZK", "sigma_vs_nu_ZK[0]", "sigma_vs_nu_ZK[0][0] columns",
                                         "F_lambda_vs_lambda columns"],
    "transition.spontaneous_emission.R_KK": ["g_K"],
    "transition.spontaneous_emission.R_ZKK": ["g_ZK[0]"],
    "transition.spontaneous_emission.R_XZKK": ["x_X", "g_ZK[0]"],
}
# A valid smaller call whose result is the full call's result cut the same way: the cut argument
# alone sets the length of that part of the result (rows of an operator, the entries of one ion).
PREFIX = {
    "population.balance_equation.p_t_plus_Delta_t_K": ["P_KK rows"],
    "population.saha_ionization_equation.n_ZK": ["n_ZK[0]"],
    "population.saha_ionization_equation.n_XZK": ["n_XZK[0][0]"],
    **{f"transition.{k}.R_ZK": ["R_ZK[0]"] for k in ("radiative_recombination", "three_body_recombination")},
    **{f"transition.{k}.R_XZK": ["R_XZK[0][0]"] for k in ("radiative_recombination", "three_body_recombination")},
}
# Entries that are never read: the collision strengths out of the highest term, the ionization
# thresholds and rates of the highest ion. Cutting them leaves the result as it was.
UNREAD = {
    "transition.collisional_excitation.R_KK": ["f_vs_T_KK"],
    "transition.collisional_excitation.R_ZKK": ["f_vs_T_ZKK[0]"],
    "transition.collisional_excitation.R_XZKK": ["f_vs_T_ZKK[0]"],
    "transition.collisional_ionization.R_ZK": ["v_ZK"],
    "transition.collisional_ionization.R_XZK": ["v_ZK"],
    **{f"transition.{k}.R_ZK": ["R_ZK"] for k in ("radiative_recombination", "three_body_recombination")},
    **{f"transition.{k}.R_XZK": ["R_XZK[0]"] for k in ("radiative_recombination", "three_body_recombination")},
}
# A rate vector of the balance equation one term short couples only the terms it covers: the
# missing rates are zero (the built-in Fe II carries a single cross-section table, so its
# ionization and recombination vectors hold one entry).
ZERO = {
    **{f"population.balance_equation.{f}": ["R_ik_ZK[0]", "R_ki_ZK[0]"] for f in ("S_KK", "n_t_plus_Delta_t_ZK")},
    "population.balance_equation.n_t_plus_Delta_t_XZK": ["R_ik_XZK[0][0]", "R_ki_XZK[0][0]"],
}


def expectation(short, cut_id):
    """('error',), ('smaller', names or None), ('prefix',), ('unread',) or ('zero',) for one cut."""
    for entry in SMALLER.get(short, []):
        name, only = entry if isinstance(entry, tuple) else (entry, None)
        if name == cut_id:
            return "smaller", only
    if cut_id in PREFIX.get(short, []):
        return ("prefix",)
    if cut_id in UNREAD.get(short, []):
        return ("unread",)
    if cut_id in ZERO.get(short, []):
        return ("zero",)
    return ("error",)


def sweep_cases():
    for case in CASES:
        dotted, name, path, axis = case.values
        short = dotted.removeprefix("vemora.")
        cut_id = case.id.split(": ", 1)[1]
        yield pytest.param(dotted, name, path, axis, expectation(short, cut_id), id=case.id)


def cut_result(result, path, axis):
    """The full call's result with the same cut as the argument (the part the argument sets)."""
    if not path:
        return shorten(np.asarray(result), axis)
    result = copy.deepcopy(result)
    holder = result
    for i in path[:-1]:
        holder = holder[i]
    holder[path[-1]] = shorten(np.asarray(holder[path[-1]]), axis)
    return result


@pytest.mark.parametrize("dotted, name, path, axis, expected", list(sweep_cases()))
def test_one_entry_short(dotted, name, path, axis, expected):
    fn, params, args = baseline(dotted)
    full = fn(**copy.deepcopy(args))
    if name is None:
        return  # nothing to cut: the call itself is the case
    shape = {n: (d, k, l) for n, d, k, l in params}  # nesting depth, kind and index letters by name
    depth, kind, letters = shape[name]
    shortened = copy.deepcopy(args)
    shortened[name] = cut(args[name], path, axis)
    if expected[0] == "error":
        with pytest.raises((ValueError, TypeError)):
            fn(**shortened)
        return
    result = fn(**shortened)
    if expected[0] == "unread":
        assert same(result, full)
    elif expected[0] == "zero":
        assert same(result, fn(**dict(args, **{name: zero_last(args[name], path)})))
    elif expected[0] == "prefix":
        assert same(result, cut_result(full, path, axis))
    else:
        target = cut_letter(letters, depth, kind, path, axis)
        constraint = {letters[i]: 0 for i in range(len(path))}
        assert target not in constraint or not target, "a cut within entries of its own letter has no alike"
        others = expected[1] if expected[1] is not None else [n for n in args if n != name]
        alike = {n: cut_alike(args[n], shape[n][2], shape[n][0], shape[n][1], constraint, target)
                 if target and n in others else copy.deepcopy(args[n]) for n in args}
        alike[name] = shortened[name]
        assert same(result, fn(**alike))


# ---------------------------------------------------------------------------------------------
# Values outside their physical range are refused as temperatures and densities are, naming the
# argument (before: negative densities, NaN or amplified rates, without an error). A value that is
# not a number passes, as it does for the other checks. One table of cases per kind of quantity:
# (call of the value, "function: argument", whether zero is accepted).
M, O, TR = vemora.math, vemora.optics, vemora.transition


def located(message):
    """A library error as Python shows it: led by the full path of the function, "vemora.<area>."."""
    area = {"cauchy_lorentz_distribution": "math", "normal_distribution": "math", "voigt_profile": "math",
            "voigt_function": "math", "voigt_function_tasitsiomi": "math", "maxwell_boltzmann_distribution": "math",
            "doppler_line_width": "optics", "photoexcitation_lorentz": "transition", "photoionization": "transition"}
    return f"vemora.{area[message.split('.', 1)[0]]}.{message}"

WIDTHS = [
    # gamma = 0 is the sharp limit: no density away from the centre.
    pytest.param(lambda w: M.cauchy_lorentz_distribution.P_X([0.5, 2.0], 1.0, w), "cauchy_lorentz_distribution.P_X: gamma",
                 True, id="Cauchy-Lorentz half width"),
    # The normal density and the Voigt profile divide by sigma: 0 would give NaN and infinities.
    pytest.param(lambda w: M.normal_distribution.P_X([0.5, 2.0], 1.0, w), "normal_distribution.P_X: sigma", False,
                 id="normal standard deviation"),
    pytest.param(lambda w: M.voigt_profile.V_E([0.2, 1.0], w), "voigt_profile.V_E: sigma", False,
                 id="Voigt profile standard deviation"),
]


@pytest.mark.parametrize("call, where, zero", WIDTHS)
def test_negative_widths_raise(call, where, zero):
    with pytest.raises(ValueError) as e:
        call(-0.5)
    assert str(e.value) == located(f"{where} is -0.5 but must be {'non-negative' if zero else 'positive'}")
    if zero:
        assert call(0.0)[0] == 0.0  # the point off the centre
    else:
        with pytest.raises(ValueError, match=f"{where} is 0 but must be positive"):
            call(0.0)
    assert np.isnan(call(math.nan)).all()
    assert (call(0.5) > 0.0).all()


DAMPING = [
    pytest.param(lambda a, u: M.voigt_function_tasitsiomi.H_X(u, a), "voigt_function_tasitsiomi.H_X: a", 4e-16,
                 id="Tasitsiomi"),
    pytest.param(lambda a, u: M.voigt_function.H_X(u, a, 101), "voigt_function.H_X: a", 0.0, id="quadrature"),
]


@pytest.mark.parametrize("call, where, rtol", DAMPING)
def test_negative_damping_raises(call, where, rtol):
    u = np.array([-2.0, 0.0, 0.3, 1.5])
    for points in (u, np.empty(0)):  # refused with or without points
        with pytest.raises(ValueError) as e:
            call(-0.01, points)
        assert str(e.value) == located(f"{where} is -0.01 but must be non-negative")
    # a = 0: no Lorentz wings, the Gaussian core exp(-u^2) alone
    np.testing.assert_allclose(call(0.0, u), np.exp(-u * u), rtol=rtol, atol=0.0)
    assert np.isnan(call(math.nan, np.array([2.0]))).all()


MASSES = [
    pytest.param(lambda m: M.maxwell_boltzmann_distribution.P_v_X([1.0, 2.0], [5.0e3, 8.0e3], m),
                 "maxwell_boltzmann_distribution.P_v_X: m", "", id="Maxwell-Boltzmann"),
    pytest.param(lambda m: O.doppler_line_width.Delta_nu_D_X([5.0e3, 8.0e3], m, 1.0e15),
                 "doppler_line_width.Delta_nu_D_X: m_i", " Da", id="Doppler width"),
]


@pytest.mark.parametrize("call, where, unit", MASSES)
def test_masses_must_be_positive(call, where, unit):
    # A massless particle has no thermal motion to describe (the Doppler width divides by m).
    for m, text in ((-2.0, "-2"), (0.0, "0")):
        with pytest.raises(ValueError) as e:
            call(m)
        assert str(e.value) == located(f"{where} is {text}{unit} but must be positive")
    assert np.isnan(call(math.nan)).all()
    assert (call(24.0) > 0.0).all()


# A spectrum over 50-400 nm, W m-2 nm-1, and a line and a cross section inside it.
SPECTRUM = np.array([[50.0, 100.0, 200.0, 400.0], [1.0, 2.0, 1.5, 0.5]])
SIGMA = np.array([[3.0e15, 4.0e15, 6.0e15], [6.0e-18, 4.0e-18, 2.0e-18]])  # s-1, cm2
g_K, E_K, A_KK = np.array([2.0, 8.0]), np.array([0.0, 10.2]), np.array([[0.0, 0.0], [6.0e8, 0.0]])  # 1, eV, s-1


def first(R):
    """The first rate of a result: a float, a Vector, a Matrix, or lists of them."""
    while isinstance(R, list):
        R = R[0]
    R = np.asarray(R, dtype=float)
    return float(R.flat[1] if R.ndim == 2 else R.flat[0])


OPTICAL_DEPTHS = [
    pytest.param(lambda t: TR.photoexcitation_lorentz.R_ij(2.0, 8.0, 10.2, 6.0e8, SPECTRUM, t),
                 "photoexcitation_lorentz.R_ij: tau", id="photoexcitation R_ij"),
    pytest.param(lambda t: TR.photoexcitation_lorentz.R_KK(g_K, E_K, A_KK, SPECTRUM, t),
                 "photoexcitation_lorentz.R_KK: tau", id="photoexcitation R_KK"),
    pytest.param(lambda t: TR.photoexcitation_lorentz.R_ZKK([g_K], [E_K], [A_KK], SPECTRUM, t),
                 "photoexcitation_lorentz.R_ZKK: tau", id="photoexcitation R_ZKK"),
    pytest.param(lambda t: TR.photoexcitation_lorentz.R_XZKK([0.0, 1.0], [g_K], [E_K], [A_KK], SPECTRUM, [0.0, t])[1],
                 "photoexcitation_lorentz.R_XZKK: tau_X[1]", id="photoexcitation R_XZKK"),
    pytest.param(lambda t: TR.photoionization.R_ik(SIGMA, SPECTRUM, t), "photoionization.R_ik: tau",
                 id="photoionization R_ik"),
    pytest.param(lambda t: TR.photoionization.R_K([SIGMA], SPECTRUM, t), "photoionization.R_K: tau",
                 id="photoionization R_K"),
    pytest.param(lambda t: TR.photoionization.R_ZK([[SIGMA], []], SPECTRUM, t), "photoionization.R_ZK: tau",
                 id="photoionization R_ZK"),
    pytest.param(lambda t: TR.photoionization.R_XZK([0.0, 1.0], [[SIGMA], []], SPECTRUM, [0.0, t])[1],
                 "photoionization.R_XZK: tau_X[1]", id="photoionization R_XZK"),
]


@pytest.mark.parametrize("call, where", OPTICAL_DEPTHS)
def test_negative_optical_depth_raises(call, where):
    # Starlight through a negative depth would grow by exp(-tau) > 1.
    with pytest.raises(ValueError) as e:
        call(-0.5)
    assert str(e.value) == located(f"{where} is -0.5 but must be non-negative")
    thin, thick = first(call(0.0)), first(call(2.0))  # optically thin gas, then attenuated by e^-2
    assert thin > 0.0 and thick == pytest.approx(thin * math.exp(-2.0), rel=1e-15)
    assert math.isnan(first(call(math.nan)))
