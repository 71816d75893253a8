"""Module entry and the submodule tree: import behaviour, creation order, docstrings."""

import os
import shutil
import subprocess
import sys
import sysconfig
import textwrap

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
        with pytest.raises(TypeError, match=r" arguments. The following argument types are supported:\n"):
            vemora.math.interp1d_linear.f("abc", [0, 2], 0.5)
        with pytest.raises(TypeError, match="Invoked with: "):
            vemora.math.interp1d_linear.f([0, 1], [0, 2])

    def test_vector_result_is_one_dimensional_and_writeable(self):
        r = vemora.math.interp1d_linear.f_X([0, 1], [0, 2], [0.25, 0.5])
        assert r.shape == (2,) and r.dtype.name == "float64" and r.flags.writeable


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
