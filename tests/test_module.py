"""Module entry and the submodule tree: import behaviour, creation order, docstrings."""

import os
import shutil
import subprocess
import sys
import sysconfig
import textwrap

import numpy as np
import pytest

import vemora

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
        with pytest.raises(TypeError, match="Invoked with: "):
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
