"""Module entry and the submodule tree: import behaviour, creation order, docstrings."""

import os
import re
import shutil
import subprocess
import sys
import sysconfig
import textwrap
import types

import numpy as np
import pytest

import vemora
from signatures import registered, split_top_level

AREAS = ["element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"]
IONS = ["c_i", "c_ii", "c_iii", "fe_i", "fe_ii", "fe_iii", "h_i", "h_ii",
        "mg_i", "mg_ii", "mg_iii", "n_i", "n_ii", "o_i", "o_ii"]
TREE = {
    "element": IONS,
    "math": ["cauchy_lorentz_distribution", "interp1d_linear", "interp1d_log10x", "interp1d_log10xy",
             "interp1d_log10y", "interp1d_nearest", "maxwell_boltzmann_distribution", "normal_distribution",
             "trapezoid", "voigt_function_tasitsiomi", "voigt_function", "voigt_profile"],
    "optics": ["absorption_coefficient", "doppler_line_width", "natural_line_width", "optical_depth"],
    "population": ["balance_equation", "boltzmann_distribution", "saha_ionization_equation"],
    "spectrum": ["gj_436_pelvano_2", "gj_436_pelvano", "gj_3470_quorvet", "hat_p_11_ardomin", "hd_73583_teskar",
                 "hd_85512_muscles", "hd_189733_pelvano", "hd_209458_pelvano", "hd_209458_vormel",
                 "kelt_9_pelvano", "sun_daspen", "sun_korvith", "wasp_80_vormel_pelvano"],
    "thermodynamics": ["cooling_function", "cooling_rate_approximation", "cooling_rate", "heating_rate"],
    "transition": ["collisional_deexcitation", "collisional_excitation", "collisional_ionization",
                   "photoexcitation_lorentz", "photoionization", "radiative_recombination",
                   "spontaneous_emission", "three_body_recombination"],
}
MODULE_TYPE = type(vemora)


def submodules(module):
    """Submodules of a module, in the order they were set on it."""
    return [name for name, value in vars(module).items() if isinstance(value, MODULE_TYPE)]


class TestTree:
    def test_areas_in_creation_order(self):
        assert submodules(vemora) == AREAS

    @pytest.mark.parametrize("area", AREAS)
    def test_area_submodules_in_creation_order(self, area):
        assert submodules(getattr(vemora, area)) == TREE[area]

    def test_sixty_six_submodules_below_the_top(self):
        # 7 areas and 59 quantity, ion and spectrum submodules (h_i nests two more of its own).
        assert len(AREAS) + sum(len(v) for v in TREE.values()) == 66

    @pytest.mark.parametrize("area", AREAS)
    def test_dotted_names_file_and_module_table(self, area):
        a = getattr(vemora, area)
        assert a.__name__ == f"vemora.{area}"
        assert sys.modules[a.__name__] is a
        assert a.__file__ == vemora.__file__
        for name in TREE[area]:
            sub = getattr(a, name)
            assert sub.__name__ == f"vemora.{area}.{name}"
            assert sys.modules[sub.__name__] is sub
            assert sub.__file__ == vemora.__file__

    def test_import_by_dotted_name(self):
        import vemora.element.c_i
        import vemora.spectrum.sun_daspen

        assert vemora.element.c_i is sys.modules["vemora.element.c_i"]

    def test_docstrings(self):
        assert vemora.__doc__ == "Statistical equilibrium (LTE and NLTE) calculation header-only library."
        for area in AREAS:
            assert getattr(vemora, area).__doc__ is None
        assert vemora.math.interp1d_linear.__doc__ is None
        assert vemora.optics.doppler_line_width.__doc__ == "Doppler line width.\n"
        assert vemora.optics.natural_line_width.__doc__ == "Natural line width.\n"
        assert vemora.thermodynamics.cooling_rate_approximation.__doc__ == "Cooling rate approximation.\n"
        assert vemora.thermodynamics.cooling_rate.__doc__ == "Cooling rate.\n"
        assert vemora.thermodynamics.heating_rate.__doc__ == "Heating rate.\n"

    def test_nothing_else_on_the_top_level(self):
        public = {k for k in vars(vemora) if not k.startswith("__")}
        assert public == set(AREAS)
        assert not hasattr(vemora, "__version__") and not hasattr(vemora, "__all__")


def callables(module):
    """Functions registered below a module, nested submodules included (enumerations aside)."""
    found = 0
    for value in vars(module).values():
        if isinstance(value, MODULE_TYPE):
            found += callables(value)
        elif callable(value) and not isinstance(value, type):
            found += 1
    return found


@pytest.mark.parametrize(
    "area, count",
    [("math", 18), ("optics", 6), ("population", 17), ("spectrum", 26), ("thermodynamics", 10), ("transition", 28)],
)
def test_function_count_by_area(area, count):
    assert callables(getattr(vemora, area)) == count


@pytest.mark.parametrize(
    "ion, count",
    [("c_i", 11), ("c_ii", 11), ("c_iii", 11), ("fe_i", 12), ("fe_ii", 12), ("fe_iii", 12), ("h_i", 12), ("h_ii", 11),
     ("mg_i", 11), ("mg_ii", 11), ("mg_iii", 11), ("n_i", 12), ("n_ii", 12), ("o_i", 12), ("o_ii", 12)],
)
def test_function_count_of_ions(ion, count):
    assert callables(getattr(vemora.element, ion)) == count


def test_function_count_of_the_module():
    # Every area and all fifteen ions: 105 functions in the areas, 173 in the ions.
    assert callables(vemora) == 278


class TestRegistration:
    # A function's __doc__: its typed signature, a blank line, the registered text, a final line break.
    def test_signature_and_docstring_of_interpolation(self):
        assert vemora.math.interp1d_linear.f.__doc__ == (
            'f(x_Y: typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"], '
            'y_Y: typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"], '
            "x: typing.SupportsFloat | typing.SupportsIndex) -> float\n\n"
            "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
            ":param x: x point to interpolate.\n:return: Interpolated y.\n\n"
        )

    @pytest.mark.parametrize("kind", ["interp1d_linear", "interp1d_log10x", "interp1d_log10xy", "interp1d_log10y"])
    def test_interpolation_pair_order_and_shared_docstrings(self, kind):
        sub = getattr(vemora.math, kind)
        assert [k for k in vars(sub) if not k.startswith("__")] == ["f", "f_X"]
        assert sub.f_X.__doc__.endswith(
            "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n"
            ":param x_X: x points to interpolate.\n:return: Interpolated y.\n\n"
        )

    def test_keywords_lists_and_integers_are_accepted(self):
        assert vemora.math.interp1d_linear.f(x_Y=[0, 1], y_Y=[0, 2], x=0.5) == 1.0
        assert vemora.math.interp1d_linear.f([0, 1], [0, 2], 1) == 2.0

    def test_wrong_argument_types_raise_type_error(self):
        with pytest.raises(TypeError, match=r"^vemora\.math\.interp1d_linear\.f: argument x_Y must be a 1-D array "
                                            r"of real numbers; got an object of type str$"):
            vemora.math.interp1d_linear.f("abc", [0, 2], 0.5)
        with pytest.raises(TypeError, match=r"^vemora\.math\.interp1d_linear\.f\(x_Y, y_Y, x\): missing argument x$"):
            vemora.math.interp1d_linear.f([0, 1], [0, 2])

    def test_vector_result_is_one_dimensional_and_writeable(self):
        r = vemora.math.interp1d_linear.f_X([0, 1], [0, 2], [0.25, 0.5])
        assert r.shape == (2,) and r.dtype.name == "float64" and r.flags.writeable


# Arguments that arrive in awkward forms: lists changed while they convert, NumPy arrays
# that are misaligned or big-endian, and mistaken arguments whose errors must stay short.
ph = vemora.transition.photoionization
ce = vemora.transition.collisional_excitation
ci = vemora.transition.collisional_ionization
SPECTRUM = np.array([[10.0, 50.0, 90.0, 130.0], [1.0, 2.0, 1.5, 0.5]])  # nm; W m-2 nm-1
SIGMA = np.array([[3e15, 6e15, 1.2e16], [1e-18, 4e-19, 1e-19]])  # s-1; cm2
MAXWELL = np.array([[1e5, 1e6, 1e7], [1e-7, 1e-6, 1e-9]])  # cm s-1; s cm-1
SIGMA_V = np.array([[1e6, 5e6, 1e7], [1e-17, 2e-17, 1e-17]])  # cm s-1; cm2
UPSILON = np.array([[1e3, 1e4, 1e5], [0.5, 1.0, 2.0]])  # K; 1


def assert_same(got, expected):
    """Results equal bit for bit, through nested lists."""
    if isinstance(expected, list):
        assert isinstance(got, list) and len(got) == len(expected)
        for a, b in zip(got, expected):
            assert_same(a, b)
    else:
        np.testing.assert_array_equal(got, expected, strict=True)


def mutating(items, action):
    """A table-like element whose conversion (its __array__) changes the list `items`."""

    class Element:
        def __array__(self, dtype=None, copy=None):
            action(items)
            return np.array(SIGMA)

    return Element()


# Each case converts a list holding the changing element first, then 300 ordinary tables;
# (name, call on that list, the list's place in the argument).
MUTATING_LISTS = [
    pytest.param(lambda K: ph.R_K(K, SPECTRUM, 0.0), id="photoionization.R_K"),
    pytest.param(lambda K: ph.R_ZK([K, [SIGMA]], SPECTRUM, 0.0), id="photoionization.R_ZK"),
    pytest.param(lambda K: ph.R_XZK(np.zeros(2), [K], SPECTRUM, np.array([0.0, 1.0])), id="photoionization.R_XZK"),
    pytest.param(lambda K: ci.R_K(K, MAXWELL, np.full(len(K), 2e6), 1e10), id="collisional_ionization.R_K"),
    pytest.param(lambda K: ce.R_KK(5e3, 1e10, np.ones(2), np.array([0.0, 1.0]), [[SIGMA] * 2, K[:2]]),
                 id="collisional_excitation.R_KK"),
]


class TestListsChangedDuringConversion:
    # The list's items are held for the whole conversion: the result is that of the list as it was
    # when the call began, whatever the element's conversion does to it.
    @pytest.mark.parametrize("action", [list.clear, lambda L: L.append(np.ones((2, 2))),
                                        lambda L: L.__setitem__(slice(None), [None] * 3)],
                             ids=["clear", "append", "replace"])
    @pytest.mark.parametrize("call", MUTATING_LISTS)
    def test_result_is_that_of_the_list_when_the_call_began(self, call, action):
        K = []
        K += [mutating(K, action)] + [SIGMA * (1 + k / 300) for k in range(300)]
        snapshot = [SIGMA] + K[1:]
        assert_same(call(K), call(snapshot))

    def test_outer_list_changed_by_an_inner_element(self):
        # Photoionization tables of two ions; the first ion's element empties the list of ions.
        ZK = []
        ZK += [[mutating(ZK, list.clear), SIGMA], [SIGMA * 2]]
        assert_same(ph.R_ZK(ZK, SPECTRUM, 0.0), ph.R_ZK([[SIGMA, SIGMA], [SIGMA * 2]], SPECTRUM, 0.0))


def misaligned(a):
    """A copy of a whose elements start one byte past an 8-byte boundary."""
    a = np.asarray(a, dtype=float)
    m = np.frombuffer(bytearray(a.nbytes + 1), np.uint8, a.nbytes, 1).view(float).reshape(a.shape)
    m[...] = a
    assert not m.flags.aligned
    return m


def big_endian(a):
    return np.asarray(a, dtype=">f8")


G = np.array([1.0, 3.0, 5.0])  # 1
E = np.array([0.0, 1.0, 2.5])  # eV
R = np.array([[0.0, 2.0, 1.0], [3.0, 0.0, 4.0], [0.5, 6.0, 0.0]])  # s-1
X_Y, Y_Y, X_X = np.array([1.0, 2.0, 4.0]), np.array([3.0, 1.0, 7.0]), np.array([1.5, 3.0, 0.5])

# (call, arguments): every kind of array argument, read in place or through a copy.
LAYOUT_CASES = [
    pytest.param(vemora.math.interp1d_linear.f_X, (X_Y, Y_Y, X_X), id="vector views"),
    pytest.param(vemora.math.interp1d_linear.f, (X_Y, Y_Y, 2.5), id="vectors"),
    pytest.param(ph.R_K, ([SIGMA, SIGMA * 2], SPECTRUM, 0.5), id="list of tables and a table"),
    pytest.param(ce.R_ZKK, (5e3, 1e10, [G], [E], [[[UPSILON] * 3] * 3]), id="nested lists of tables"),
    pytest.param(vemora.thermodynamics.cooling_rate.L, (G, R, E), id="matrix"),
    pytest.param(vemora.thermodynamics.cooling_rate.L_X, (X_Y, [G] * 3, [R] * 3, E), id="lists of vectors, matrices"),
]


def relaid(value, layout):
    if isinstance(value, np.ndarray):
        return layout(value)
    if isinstance(value, list):
        return [relaid(v, layout) for v in value]
    return value


class TestArrayLayouts:
    # A misaligned or byte-swapped float64 array is read through a copy: the same bits as a plain array.
    @pytest.mark.parametrize("layout", [misaligned, big_endian], ids=["misaligned", "big-endian"])
    @pytest.mark.parametrize("f, args", LAYOUT_CASES)
    def test_same_result_as_native_arrays(self, f, args, layout):
        assert_same(f(*relaid(list(args), layout)), f(*args))

    def test_misaligned_one_point_vector_and_column(self):
        x = misaligned([2.0])
        assert vemora.math.interp1d_linear.f_X(X_Y, Y_Y, x)[0] == vemora.math.interp1d_linear.f(X_Y, Y_Y, 2.0)
        col = misaligned(X_X[:, None])
        np.testing.assert_array_equal(vemora.math.interp1d_linear.f_X(X_Y, Y_Y, col),
                                      vemora.math.interp1d_linear.f_X(X_Y, Y_Y, X_X))


class NoRepr:
    """An object whose repr must never be taken."""

    def __repr__(self):
        raise AssertionError("repr taken")


# (call, exception type, the whole message): mistaken arguments named with the entry at fault.
MISTAKES = [
    pytest.param(lambda: ph.R_K([SIGMA, SIGMA], SPECTRUM.T, 0.0), TypeError,
                 "vemora.transition.photoionization.R_K: argument F_lambda_vs_lambda must be an array of 2 rows "
                 "(abscissa, ordinate) of real numbers; got a float64 array of shape (4, 2)", id="transposed spectrum"),
    pytest.param(lambda: ph.R_K([SIGMA, SIGMA, None], SPECTRUM, 0.0), TypeError,
                 "vemora.transition.photoionization.R_K: argument sigma_vs_nu_K[2] must be an array of 2 rows "
                 "(abscissa, ordinate) of real numbers; got None", id="None in a list"),
    pytest.param(lambda: ph.R_ZK([[SIGMA], (SIGMA, np.array(["a", "b"]))], SPECTRUM, 0.0), TypeError,
                 "vemora.transition.photoionization.R_ZK: argument sigma_vs_nu_ZK[1][1] must be an array of 2 rows "
                 "(abscissa, ordinate) of real numbers; got a <U1 array of shape (2,)", id="strings in a tuple"),
    pytest.param(lambda: ph.R_XZK([0.0], SIGMA, SPECTRUM, [0.0]), TypeError,
                 "vemora.transition.photoionization.R_XZK: argument sigma_vs_nu_ZK[0][0] must be an array of 2 rows "
                 "(abscissa, ordinate) of real numbers; got an object of type numpy.float64", id="array for a list"),
    pytest.param(lambda: ph.R_XZK([0.0], None, SPECTRUM, [0.0]), TypeError,
                 "vemora.transition.photoionization.R_XZK: argument sigma_vs_nu_ZK must be a sequence of sequences of "
                 "arrays of 2 rows (abscissa, ordinate) of real numbers; got None", id="None for a list"),
    pytest.param(lambda: ce.R_ZKK(5e3, 1e10, [G, [1.0, [2.0]]], [E, E], [[[UPSILON] * 3] * 3] * 2), TypeError,
                 "vemora.transition.collisional_excitation.R_ZKK: argument g_ZK[1] must be a 1-D array of real "
                 "numbers; got a list of length 2", id="ragged vector"),
    pytest.param(lambda: ce.R_ZKK("hot", 1e10, [G], [E], [[[UPSILON] * 3] * 3]), TypeError,
                 "vemora.transition.collisional_excitation.R_ZKK: argument T must be a real number; "
                 "got an object of type str", id="string for a number"),
    pytest.param(lambda: vemora.thermodynamics.cooling_rate.L(G, NoRepr(), E), TypeError,
                 "vemora.thermodynamics.cooling_rate.L: argument R_KK must be a 2-D array of real numbers; "
                 "got an object of type NoRepr", id="object without repr"),
    pytest.param(lambda: vemora.math.voigt_function.H_X(X_X, 0.1, Y=2.5), TypeError,
                 "vemora.math.voigt_function.H_X: argument Y must be an integer; got an object of type float",
                 id="keyword argument"),
]


class TestConversionErrors:
    @pytest.mark.parametrize("call, kind, message", MISTAKES)
    def test_message_names_function_argument_and_entry(self, call, kind, message):
        with pytest.raises(kind) as e:
            call()
        assert str(e.value) == message

    def test_short_for_large_built_in_tables(self):
        # Iron's 239 x 239 collision-strength tables with one entry missing: the message names it
        # instead of printing every table.
        fe = vemora.element.fe_i
        f = fe.f_vs_T_KK()
        f[100][7] = None
        with pytest.raises(TypeError) as e:
            ce.R_KK(5e3, 1e10, fe.g_K(), fe.E_K(), f)
        assert "argument f_vs_T_KK[100][7] must be an array of 2 rows" in str(e.value)
        assert len(str(e.value)) < 300

    def test_sizes_that_disagree_stay_value_errors(self):
        with pytest.raises(ValueError):
            vemora.math.interp1d_linear.f_X(X_Y, Y_Y[:2], X_X)


def typed_parameters(function):
    """(name, type text, default text or None) of each parameter, from the typed signature in __doc__."""
    inner = re.fullmatch(r"\w+\((.*)\) -> .+", function.__doc__.split("\n", 1)[0]).group(1)
    result = []
    for part in split_top_level(inner):
        name, kind = part.split(": ", 1)
        kind, _, default = kind.partition(" = ")
        result.append((name, kind, default or None))
    return result


class Untouchable:
    """An argument that records every attempt to read it: its repr or str, its array, its length,
    items or number. A call of the wrong shape must answer without any of them."""

    touched = []

    def _touch(what):
        def touch(self, *args, **kwargs):
            Untouchable.touched.append(what)
            raise AssertionError(f"{what} of an argument taken")

        return touch

    __repr__ = _touch("repr")
    __str__ = _touch("str")
    __array__ = _touch("__array__")
    __len__ = _touch("__len__")
    __iter__ = _touch("__iter__")
    __getitem__ = _touch("__getitem__")
    __float__ = _touch("__float__")
    __index__ = _touch("__index__")
    __int__ = _touch("__int__")


@pytest.fixture
def untouchable():
    Untouchable.touched.clear()
    yield Untouchable()
    assert Untouchable.touched == []


def required(params):
    return [name for name, _, default in params if default is None]


# Calls of the wrong shape, one per kind: given the parameters (name, type, default) and an argument,
# the positional arguments, the keywords and what the message must say was wrong; None where the kind
# cannot arise (nothing to leave out of a function without arguments).
def too_many(params, a):
    # Every parameter and one more by position; for a function without parameters, one argument.
    n = len(params) + 1
    takes = "none" if not params else f"at most {len(params)}" if required(params) != [p[0] for p in params] \
        else str(len(params))
    return [a] * n, {}, f"{n} argument{'s' * (n > 1)} given where it takes {takes}"


def missing_last(params, a):
    names = required(params)
    return ([a] * (len(names) - 1), {}, f"missing argument {names[-1]}") if names else None


def missing_by_keyword(params, a):
    # All required arguments but the first, by keyword.
    names = required(params)
    return ([], {n: a for n in names[1:]}, f"missing argument {names[0]}") if names else None


def unknown_keyword(params, a):
    return [a] * len(required(params)), {"not_a_parameter": a}, "unexpected keyword argument 'not_a_parameter'"


def given_twice(params, a):
    if not params:
        return None
    name = params[0][0]
    return [a] * len(required(params)), {name: a}, f"argument {name} given twice"


WRONG_SHAPES = [pytest.param(too_many, id="one argument too many"),
                pytest.param(missing_last, id="last argument missing"),
                pytest.param(missing_by_keyword, id="first argument missing, the rest by keyword"),
                pytest.param(unknown_keyword, id="unknown keyword"),
                pytest.param(given_twice, id="given by position and by keyword")]


class TestCallsOfTheWrongShape:
    @pytest.mark.parametrize("shape", WRONG_SHAPES)
    def test_every_function_answers_with_a_short_type_error(self, shape, untouchable):
        # The message names the function's path, its parameters and what was wrong, and reads no argument.
        wrong = []
        for path, f in registered():
            params = typed_parameters(f)
            call = shape(params, untouchable)
            if call is None:
                continue
            args, kwargs, what = call
            head = path + "(" + ", ".join(n if d is None else f"{n}={d}" for n, _, d in params) + "): "
            try:
                f(*args, **kwargs)
                message = "(no error)"
            except TypeError as e:
                message = str(e)
            if not (message.startswith(head) and what in message and len(message.encode()) < 1024):
                wrong.append((path, message[:300]))
        assert wrong == []

    def test_zero_argument_functions_given_one(self):
        with pytest.raises(TypeError) as e:
            vemora.element.fe_i.E_K(1)
        assert str(e.value) == "vemora.element.fe_i.E_K(): 1 argument given where it takes none"

    def test_the_one_default_is_honoured(self):
        H_X = vemora.math.voigt_function.H_X
        u = np.array([-1.0, 0.5, 2.0])  # offsets, in 1
        np.testing.assert_array_equal(H_X(u, 0.1), H_X(u, 0.1, 1000))
        np.testing.assert_array_equal(H_X(a=0.1, u_X=u), H_X(u, 0.1, Y=1000))
        with pytest.raises(TypeError) as e:
            H_X(u, 0.1, 1000, 4)
        assert str(e.value) == ("vemora.math.voigt_function.H_X(u_X, a, Y=1000): 4 arguments given where it "
                                "takes at most 3")

    def test_long_keyword_names_are_clipped(self):
        with pytest.raises(TypeError) as e:
            vemora.math.trapezoid.F(**{"y" * 10**6: 1.0})
        assert len(str(e.value)) < 200 and "unexpected keyword argument 'yyy" in str(e.value)

    # Large arguments (their values are never read): a list of a million numbers, and one ion's
    # 250 x 250 collision-strength tables of 12 nodes each at three points. An untouchable argument
    # at their end would be read by a conversion or a repr of the list.
    @pytest.mark.parametrize("call", [
        pytest.param(lambda a: vemora.math.interp1d_linear.f_X([0.0] * 10**6 + [a], [0.0] * 10**6), id="f_X"),
        pytest.param(lambda a: ce.R_XZKK(np.zeros(3), [np.zeros(250)], [np.zeros(250)],
                                         [[[np.zeros((2, 12))] * 250] * 249 + [[a]]]), id="R_XZKK"),
    ])
    def test_large_arguments_are_not_read(self, call, untouchable):
        with pytest.raises(TypeError) as e:
            call(untouchable)
        assert "missing argument" in str(e.value) and len(str(e.value)) < 1024

    def test_signatures_and_types_stay(self):
        # Every registered function keeps its type, name, module and typed signature in __doc__,
        # and the parameters its wrong-shape message lists are those of that signature.
        for path, f in registered():
            module, _, name = path.rpartition(".")
            assert type(f) is types.BuiltinFunctionType and f.__name__ == name and f.__module__ == module
            assert f.__doc__.startswith(name + "(") and f.__doc__.endswith("\n")
            with pytest.raises(TypeError) as e:
                f(*[None] * (len(typed_parameters(f)) + 1))
            listed = re.match(re.escape(path) + r"\((.*?)\): ", str(e.value)).group(1)
            assert [p.split("=")[0] for p in listed.split(", ") if p] == [p[0] for p in typed_parameters(f)]


class TestIntegerRange:
    # The node count of the Voigt quadrature is a 32-bit integer.
    @pytest.mark.parametrize("Y, got", [
        (2**31, "2147483648"),
        (-2**31 - 1, "-2147483649"),
        (np.int64(2**40), "1099511627776"),
        (10**60, "100000000000000000000000... (61 digits)"),
    ])
    def test_integers_beyond_32_bits(self, Y, got):
        with pytest.raises(TypeError) as e:
            vemora.math.voigt_function.H_X(np.array([0.0, 1.0]), 0.1, Y=Y)
        assert str(e.value) == ("vemora.math.voigt_function.H_X: argument Y must be an integer in the 32-bit "
                                "range; got " + got)

    def test_the_lower_end_of_the_range_converts(self):
        # -2**31 fits: the library itself refuses a negative node count.
        with pytest.raises(ValueError, match="Y is -2147483648 nodes"):
            vemora.math.voigt_function.H_X(np.array([0.0, 1.0]), 0.1, Y=-2**31)


# Library errors of functions in several areas, each led by the Python path of the function called
# (arguments whose lengths disagree, or a value out of its range); the text after it names the
# arguments at fault.
po = vemora.population
VALUE_ERRORS = [
    pytest.param(lambda: vemora.math.interp1d_linear.f_X([0.0, 1.0, 2.0], [0.0, 1.0], [0.5]),
                 "vemora.math.interp1d_linear.f_X", "y_Y", id="math"),
    pytest.param(lambda: vemora.math.voigt_function.H_X([0.0, 1.0], 0.1, Y=-1),
                 "vemora.math.voigt_function.H_X", "Y is -1", id="math, a default's argument"),
    pytest.param(lambda: vemora.optics.optical_depth.tau([0.0, 1.0], [1.0, 2.0, 3.0]),
                 "vemora.optics.optical_depth.tau", "x_X", id="optics"),
    pytest.param(lambda: po.saha_ionization_equation.N_Z(1e4, 1e10, [1.0, 2.0], [G], [E]),
                 "vemora.population.saha_ionization_equation.N_Z", "I_Z", id="population"),
    pytest.param(lambda: po.balance_equation.Q_KK(np.zeros((2, 3))),
                 "vemora.population.balance_equation.Q_KK", "S_KK", id="population, a matrix"),
    # A step of an element checks its rates as the rate matrix S does.
    pytest.param(lambda: po.balance_equation.n_t_plus_Delta_t_ZK([G], [R], [], [np.zeros(0)], [np.zeros(0)], 1.0),
                 "vemora.population.balance_equation.n_t_plus_Delta_t_ZK", "R_ji_ZKK", id="population, a step"),
    pytest.param(lambda: vemora.thermodynamics.cooling_rate_approximation.L_X(
        vemora.element.mg_i.Lambda_vs_T(), [5e3, 1e4], [1e10], [1.0, 1.0]),
                 "vemora.thermodynamics.cooling_rate_approximation.L_X", "N_e_X", id="thermodynamics"),
    pytest.param(lambda: ce.R_KK(-5.0, 1e10, G, E, [[UPSILON] * 3] * 3),
                 "vemora.transition.collisional_excitation.R_KK", "T is -5 K", id="transition"),
]


class TestValueErrors:
    @pytest.mark.parametrize("call, path, names", VALUE_ERRORS)
    def test_led_by_the_path_of_the_function_called(self, call, path, names):
        with pytest.raises(ValueError) as e:
            call()
        message = str(e.value)
        quantity_and_function = ".".join(path.split(".")[-2:])
        assert message.startswith(path + ": ") and names in message
        assert not message[len(path) + 2:].startswith(quantity_and_function + ":")  # the short path not repeated
        assert message.count("vemora.") == 1


# Bivariate tables (abscissa in row 0, ordinate in row 1): every argument that holds one, found from
# the typed signatures ("[2, n]", at any depth of lists) and by its name (`_vs_`: the cooling table
# Lambda_vs_T is held in a general matrix). Arguments before it are given in a form that converts,
# so that the table is the argument at fault.
KINDS = {
    "typing.SupportsFloat | typing.SupportsIndex": 1.0,
    "typing.SupportsInt | typing.SupportsIndex": 1,
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"]': np.zeros(1),
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, n]"]': np.zeros((1, 1)),
    'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[2, n]"]': np.zeros((2, 1)),
}


def unwrapped(kind):
    """The type text inside its lists, and the number of lists."""
    depth = 0
    while kind.startswith("collections.abc.Sequence["):
        kind, depth = kind[len("collections.abc.Sequence["):-1], depth + 1
    return kind, depth


def nested(value, depth):
    for _ in range(depth):
        value = [value]
    return value


def convertible(kind):
    base, depth = unwrapped(kind)
    return nested(KINDS[base], depth)


def table_arguments():
    """(function path, function, index of the table argument, its name, its depth of lists)."""
    found = []
    for path, f in registered():
        for i, (name, kind, _) in enumerate(typed_parameters(f)):
            base, depth = unwrapped(kind)
            if base.endswith('"[2, n]"]') or "_vs_" in name:
                found.append((path, f, i, name, depth))
    return found


TABLE_ARGUMENTS = table_arguments()

# Arrays of the wrong orientation, with how the message describes them (only their shapes matter).
WRONG_ORIENTATIONS = [
    pytest.param(np.zeros((5, 2)), "a float64 array of shape (5, 2)", id="stored as columns"),
    pytest.param(np.zeros((1, 5)), "a float64 array of shape (1, 5)", id="one row"),
    pytest.param(np.zeros((3, 5)), "a float64 array of shape (3, 5)", id="three rows"),
    pytest.param(np.zeros(2), "a float64 array of shape (2,)", id="one pair as a 1-D array"),
    pytest.param([0.0, 0.0], "a list of length 2", id="one pair as a flat list"),
]


class TestBivariateTables:
    def test_every_table_argument_is_found(self):
        names = {name for _, _, _, name, _ in TABLE_ARGUMENTS}
        assert {"Lambda_vs_T", "f_vs_T_KK", "sigma_vs_nu", "F_lambda_vs_lambda"} <= names

    @pytest.mark.parametrize("array, got", WRONG_ORIENTATIONS)
    def test_wrong_orientation_is_refused(self, array, got):
        wrong = []
        for path, f, i, name, depth in TABLE_ARGUMENTS:
            args = [convertible(kind) for _, kind, _ in typed_parameters(f)[:i]] + [nested(array, depth)]
            expected = (f"{path}: argument {name}{'[0]' * depth} must be an array of 2 rows (abscissa, ordinate) "
                        f"of real numbers; got {got}")
            try:
                f(*args, *[None] * (len(typed_parameters(f)) - i - 1))
                message = "(no error)"
            except TypeError as e:
                message = str(e)
            if message != expected:
                wrong.append((path, name, message))
        assert wrong == []

    @pytest.mark.parametrize("array", [np.zeros((2, 2)), np.zeros((2, 0)), [[0.0, 1.0], [2.0, 3.0]]],
                             ids=["2 x 2", "2 x 0", "nested list of two rows"])
    def test_two_rows_are_accepted(self, array):
        # The table converts; the library may still refuse the values (a ValueError), never the form.
        for path, f, i, name, depth in TABLE_ARGUMENTS:
            args = [convertible(kind) for _, kind, _ in typed_parameters(f)]
            args[i] = nested(array, depth)
            try:
                f(*args)
            except ValueError:
                pass

    def test_cooling_table_as_read_by_loadtxt(self):
        # Mg I's cooling table transposed (189 x 2, one temperature and efficiency per row) is not read.
        table = vemora.element.mg_i.Lambda_vs_T()
        T_X, N_e_X, N_A_X = np.array([1e4]), np.array([1e10]), np.array([1.0])  # K; cm-3; cm-3
        with pytest.raises(TypeError) as e:
            vemora.thermodynamics.cooling_rate_approximation.L_X(table.T, T_X, N_e_X, N_A_X)
        assert str(e.value) == (
            "vemora.thermodynamics.cooling_rate_approximation.L_X: argument Lambda_vs_T must be an array of 2 rows "
            "(abscissa, ordinate) of real numbers; got a float64 array of shape (189, 2)")


class TestImportState:
    def test_numpy_not_imported_by_initialisation(self, fresh_python):
        out = fresh_python("import sys, vemora; print('numpy' in sys.modules)")
        assert out.strip() == "False"

    def test_reimport_after_removal_gives_the_same_module(self, fresh_python):
        out = fresh_python(textwrap.dedent("""
            import sys, vemora
            f = vemora.math.interp1d_linear.f
            first = vemora
            for name in [k for k in sys.modules if k == "vemora" or k.startswith("vemora.")]:
                del sys.modules[name]
            import vemora
            print(vemora is first, vemora.math.interp1d_linear.f is f)
        """))
        assert out.split() == ["True", "True"]

    def test_reload_runs_nothing_again(self, fresh_python):
        out = fresh_python(textwrap.dedent("""
            import importlib, vemora
            f = vemora.math.interp1d_linear.f
            vemora.math.marker = 1
            again = importlib.reload(vemora)
            print(again is vemora, vemora.math.interp1d_linear.f is f, vemora.math.marker)
        """))
        assert out.split() == ["True", "True", "1"]


# The interpreter version gate, exercised by embedding the interpreter in a small
# program whose own Py_GetVersion answers a chosen version string: the module's
# entry sees that string in place of the real one.
EMBED = r"""
#include <Python.h>
#include <stdlib.h>
const char *Py_GetVersion(void) { return getenv("VEMORA_FAKE_VERSION"); }
int main(int argc, char **argv) {
  Py_Initialize();
  int rc = PyRun_SimpleString(argv[1]);
  Py_Finalize();
  return rc ? 1 : 0;
}
"""


@pytest.fixture(scope="module")
def embedded_python(tmp_path_factory):
    config = shutil.which(f"python{sysconfig.get_python_version()}-config") or shutil.which("python3-config")
    cc = shutil.which("cc") or shutil.which("gcc") or shutil.which("g++")
    if not config or not cc:
        pytest.skip("needs a C compiler and python3-config to embed the interpreter")
    flags = subprocess.run([config, "--cflags", "--embed", "--ldflags"], capture_output=True, text=True,
                           check=True).stdout.split()
    d = tmp_path_factory.mktemp("embed")
    (d / "embed.c").write_text(EMBED)
    exe = d / "embed"
    subprocess.run([cc, "-x", "c", str(d / "embed.c"), "-o", str(exe), *flags], check=True, capture_output=True)
    return exe


def run_embedded(exe, version):
    code = textwrap.dedent(f"""
        import sys
        sys.path.insert(0, {os.path.dirname(vemora.__file__)!r})
        try:
            import vemora
            print("imported", vemora.__doc__ is not None)
        except ImportError as e:
            print("ImportError:", e)
    """)
    env = dict(os.environ, VEMORA_FAKE_VERSION=version)
    return subprocess.run([str(exe), code], capture_output=True, text=True, env=env, timeout=120).stdout.strip()


class TestVersionGate:
    @pytest.mark.parametrize("version", ["3.14.10 (main) [GCC]", "3.14", "3.14rc1", "3.14.0a7+"])
    def test_accepted(self, embedded_python, version):
        assert run_embedded(embedded_python, version) == "imported True"

    @pytest.mark.parametrize("version", ["3.140.1", "3.13.7 (main)", "3.15.0", "3.1"])
    def test_refused(self, embedded_python, version):
        assert run_embedded(embedded_python, version) == (
            "ImportError: Python version mismatch: module was compiled for Python 3.14, "
            f"but the interpreter version is incompatible: {version}."
        )
