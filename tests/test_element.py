"""Built-in ion data: the layout shared by every ion submodule, then the hydrogen tables."""

import enum
import re
import sys
from typing import NamedTuple

import numpy as np
import pytest
from scipy import constants, integrate, special

import vemora

element = vemora.element

# Names registered in an ion submodule, in registration order (the enumeration comes last).
FULL = "Lambda_vs_T f_vs_T_KK E_K i Z M I A_H_sun f_KK sigma_vs_nu_K n_K g_K".split()
WITHOUT_N_K = [f for f in FULL if f != "n_K"]  # carbon and magnesium ions
H_I = [f for f in FULL if f not in ("f_KK", "sigma_vs_nu_K")]
H_I[H_I.index("n_K") : H_I.index("n_K")] = ["oscillator_strengths_doppler", "oscillator_strengths_stark"]
H_II = [f for f in FULL if f != "sigma_vs_nu_K"]


class Ion(NamedTuple):
    module: str  # submodule of vemora.element
    name: str  # ion name that begins every docstring
    K: int  # number of terms
    names: list  # registered names in order
    members: tuple  # first and last STRUCTURE member
    constants: tuple  # i, Z, M, I, A_H_sun
    Lambda: tuple  # cooling efficiency in erg s-1 cm3: first, largest, last value
    doc_lines: int = 1  # lines of the module docstring
    sigma_tables: int | None = None  # tables in sigma_vs_nu_K where not one per term
    off_order: tuple = ()  # terms outside the ascending energies (and weights of at least 1): Fe I 35 and 206,
    # C I 82 (at the energy of 81) and 134 (below 133)


# One row per ion; extend as ions land. Constants: i, Z, M, I (eV), A_H_sun;
# Lambda: first, largest and last cooling efficiency in erg s-1 cm3.
IONS = [
    pytest.param(
        Ion("h_i", "H I", 19, H_I, ("LS_1", "LS_19"),
            constants=(0.0, 1.0, 1.0, 13.598434599702, 1.0), Lambda=(4.59e-24, 1.1e-18, 3.1e-19)),
        id="H I",
    ),
    pytest.param(
        Ion("h_ii", "H II", 1, H_II, ("LS_1", "LS_1"),
            constants=(1.0, 1.0, 1.0, 0.0, 1.0), Lambda=(6.26e-25, 1.37e-23, 1.37e-23)),
        id="H II",
    ),
    pytest.param(
        Ion("mg_i", "Mg I", 70, WITHOUT_N_K, ("LS_Ne_3s2_1S", "LS_Ne_3s_2S_16p_Ne_3s_2S_59p"),
            constants=(0.0, 12.0, 24.304, 7.6451952529134, 3.46737e-05), Lambda=(9.12e-21, 5.05e-17, 5.05e-17)),
        id="Mg I",
    ),
    pytest.param(
        Ion("mg_ii", "Mg II", 43, WITHOUT_N_K, ("LS_Ne_3s_2S", "LS_Ne_11g_2G"),
            constants=(1.0, 12.0, 24.304, 15.03327604684507, 3.46737e-05), Lambda=(3.11e-20, 1.41e-18, 6.05e-19)),
        id="Mg II",
    ),
    pytest.param(
        Ion("mg_iii", "Mg III", 1, WITHOUT_N_K, ("LS_Ne_1S", "LS_Ne_1S"),
            constants=(2.0, 12.0, 24.304, 65.099544777729, 3.46737e-05), Lambda=(1.99e-24, 2.85e-18, 2.09e-18)),
        id="Mg III",
    ),
    pytest.param(
        Ion("c_i", "C I", 158, WITHOUT_N_K, ("LS_He_2s2_2p2_3P0", "_SL1o"),
            constants=(0.0, 6.0, 12.0, 11.2601823623863, 0.000316228), Lambda=(6.6e-21, 3.24e-18, 1.24e-18),
            off_order=(82, 134)),
        id="C I",
    ),
    pytest.param(
        Ion("c_ii", "C II", 77, WITHOUT_N_K, ("LS_He_2s2_2p_2Po", "LS_He_2s_2p_3Po_3d_4Do8"),
            constants=(1.0, 6.0, 12.0, 24.3793473419881, 0.000316228), Lambda=(1.6e-21, 2.71e-18, 1.19e-18)),
        id="C II",
    ),
    pytest.param(
        Ion("c_iii", "C III", 1, WITHOUT_N_K, ("LS_He_2s2_1S", "LS_He_2s2_1S"),
            constants=(2.0, 6.0, 12.0, 47.8881366396517, 0.000316228), Lambda=(5.33e-22, 1.67e-18, 5.75e-19)),
        id="C III",
    ),
    pytest.param(
        Ion("fe_i", "Fe I", 239, FULL, ("LS_Ar_3d6_4s2_a5D", "LS_Ar_3d6_3G_4s_4p_1Po_3Ho"),
            constants=(0.0, 26.0, 55.845, 7.852419912103682, 3.01995e-05), Lambda=(2.18e-20, 5.03e-18, 9.92e-19),
            off_order=(35, 206)),
        id="Fe I",
    ),
    pytest.param(
        Ion("fe_ii", "Fe II", 89, FULL, ("LS_Ar_3d6_5D_4s_a6D", "LS_Ar_3d6_5D_5s_e4D"),
            constants=(1.0, 26.0, 55.845, 16.1350762267808, 3.01995e-05), Lambda=(1.22e-19, 4.72e-18, 1.33e-18),
            doc_lines=3, sigma_tables=1),
        id="Fe II",
    ),
    pytest.param(
        Ion("fe_iii", "Fe III", 1, FULL, ("LS_Ar_3d6_5D", "LS_Ar_3d6_5D"),
            constants=(2.0, 26.0, 55.845, 30.59894486405585, 3.01995e-05), Lambda=(1.22e-20, 3.68e-18, 2.48e-18),
            doc_lines=2),
        id="Fe III",
    ),
    pytest.param(
        Ion("n_i", "N I", 59, FULL, ("LS_He_2s2_2p3_4So", "_k12o"),
            constants=(0.0, 7.0, 14.0, 14.534134552992018, 7.24436e-05), Lambda=(2.88e-21, 3.63e-18, 3.51e-18),
            doc_lines=4),
        id="N I",
    ),
    pytest.param(
        Ion("o_i", "O I", 51, FULL, ("LS_He_2s2_2p4_3P", "LS_He_2s2_2p3_4So_8f_3F"),
            constants=(0.0, 8.0, 16.0, 13.618055, 0.000537032), Lambda=(1.12e-21, 3.79e-18, 3.79e-18),
            doc_lines=5),
        id="O I",
    ),
    pytest.param(
        Ion("n_ii", "N II", 1, FULL, ("LS_He_2s2_2p2_3P", "LS_He_2s2_2p2_3P"),
            constants=(1.0, 7.0, 14.0, 29.569395818476977, 7.24436e-05), Lambda=(9.82e-21, 3.09e-18, 1.39e-18),
            doc_lines=3),
        id="N II",
    ),
    pytest.param(
        Ion("o_ii", "O II", 1, FULL, ("LS_He_2s2_2p3_4S", "LS_He_2s2_2p3_4S"),
            constants=(1.0, 8.0, 16.0, 35.12112, 0.000537032), Lambda=(3.88e-21, 2.92e-18, 1.65e-18),
            doc_lines=5),
        id="O II",
    ),
]

# Data functions whose title ends without a period before the axis block.
NO_PERIOD = {("n_ii", "n_K"), ("o_ii", "n_K"), ("c_i", "sigma_vs_nu_K")}

# Ions holding the one-term placeholder forms.
ONE_TERM = [p for p in IONS if p.values[0].K == 1]

CONSTANT_DOCS = {
    "i": "State of ionization in 1.",
    "Z": "Atomic number in 1.",
    "M": "Mass number in 1 (mass in Da).",
    "I": "Ionization energy in eV.",
    "A_H_sun": "Element solar abundance relative to H.",
}

# Quantity words and axis block of each data function's docstring.
QUANTITY = {
    "Lambda_vs_T": "cooling efficiency",
    "f_vs_T_KK": "effective collision strengths",
    "E_K": "energies",
    "f_KK": "oscillator strengths",
    "sigma_vs_nu_K": "photoionization cross sections",
    "n_K": "principal quantum numbers",
    "g_K": "statistical weights",
}
AXES = {
    "Lambda_vs_T": "\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
    "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n",
    "f_vs_T_KK": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
    "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
    "- Axis 3: Bivariate pair index (column).\n",
    "E_K": "\n\n- Axis 0: Term.\n  - Energy in eV.\n",
    "f_KK": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n",
    "sigma_vs_nu_K": "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
    "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n",
    "n_K": "\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n",
    "g_K": "\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n",
}

VECTOR = 'typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, 1]"]'
MATRIX = 'typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, n]"]'


def bivariate(n):
    return f'typing.Annotated[numpy.typing.NDArray[numpy.float64], "[2, {n}]"]'


def signature(name, one_term):
    """Typed signature line of a data function; the one-term placeholders carry "[2, 0]" tables."""
    n = "0" if one_term else "n"
    return {
        "Lambda_vs_T": f"Lambda_vs_T() -> {bivariate(189)}",
        "f_vs_T_KK": f"f_vs_T_KK() -> list[list[{bivariate(n)}]]",
        "E_K": f"E_K() -> {VECTOR}",
        "f_KK": f"f_KK() -> {MATRIX}",
        "sigma_vs_nu_K": f"sigma_vs_nu_K() -> list[{bivariate(n)}]",
        "n_K": f"n_K() -> {VECTOR}",
        "g_K": f"g_K() -> {VECTOR}",
    }[name]


def getters(ion, m):
    """(name, function) of every data function, the nested oscillator strengths of H I included."""
    out = [(f, getattr(m, f)) for f in ion.names if f in QUANTITY]
    for nested in ("oscillator_strengths_doppler", "oscillator_strengths_stark"):
        if hasattr(m, nested):
            out.append(("f_KK", getattr(m, nested).f_KK))
    return out


def arrays(result):
    """Every array in a (nested) list result."""
    if isinstance(result, list):
        return [a for r in result for a in arrays(r)]
    return [result]


def shared_grid():
    """The 189 temperatures in K shared by every cooling table (checked on its own below)."""
    return element.h_i.Lambda_vs_T()[0]


@pytest.mark.parametrize("ion", IONS)
class TestIonLayout:
    def test_registration_order(self, ion):
        m = getattr(element, ion.module)
        assert [k for k in vars(m) if not k.startswith("__")] == ion.names + ["STRUCTURE"]

    def test_module_docstring(self, ion):
        doc = getattr(element, ion.module).__doc__
        assert doc.startswith(f"{ion.name} data by ") and doc.endswith(".\n") and doc.count("\n") == ion.doc_lines

    def test_constants(self, ion):
        m = getattr(element, ion.module)
        for name, value in zip(CONSTANT_DOCS, ion.constants):
            f = getattr(m, name)
            assert type(f()) is float and f() == value, name
            assert f.__doc__ == f"{name}() -> float\n\n{CONSTANT_DOCS[name]}\n"
        with pytest.raises(TypeError):
            m.i(1)  # the constants take no argument

    def test_structure_members(self, ion):
        S = getattr(element, ion.module).STRUCTURE
        members = list(S.__members__)
        assert len(members) == ion.K and (members[0], members[-1]) == ion.members
        assert [int(S.__members__[k]) for k in members] == list(range(ion.K))
        assert all(S(k) == S.__members__[members[k]] for k in range(ion.K))
        assert not hasattr(getattr(element, ion.module), members[0])  # not exported

    def test_structure_is_a_classic_non_arithmetic_enum(self, ion):
        S = getattr(element, ion.module).STRUCTURE
        assert not isinstance(S, enum.EnumMeta)
        with pytest.raises(TypeError):
            S(0) + 1

    def test_getter_docstrings(self, ion):
        m = getattr(element, ion.module)
        one_term = ion.K == 1
        for name, f in getters(ion, m):
            sig, _, doc = f.__doc__.partition("\n\n")
            placeholder = one_term or (name == "sigma_vs_nu_K" and ion.sigma_tables == 1)  # "[2, 0]" tables
            assert sig == signature(name, placeholder)
            assert doc.endswith("\n")
            doc = doc[:-1]  # the binding library's closing line break
            # Title: ion name, quantity words, an optional attribution, a period (none after the
            # principal quantum numbers of N II and O II), then the axis block.
            title = re.escape(f"{ion.name} {QUANTITY[name]}") + r"( \(\w+ profile\))?( (by|from) [^\n]+(\n[^\n]+)?)?"
            period = "" if (ion.module, name) in NO_PERIOD else re.escape(".")
            assert re.fullmatch(title + period + re.escape(AXES[name]), doc), (name, doc)

    def test_term_tables(self, ion):
        m = getattr(element, ion.module)
        assert m.E_K().shape == m.g_K().shape == (ion.K,)
        ordered = np.delete(np.arange(ion.K), list(ion.off_order))
        E, g = m.E_K()[ordered], m.g_K()[ordered]
        assert E[0] == 0.0 and np.all(np.diff(E) > 0)  # ascending from the ground term
        assert ion.K == 1 or m.E_K().max() < m.I()  # every term lies below the next ionization stage
        assert np.all(g >= 1) and np.all(m.g_K() == np.round(m.g_K()))
        if hasattr(m, "n_K"):
            assert m.n_K().shape == (ion.K,) and np.all(m.n_K() == np.round(m.n_K()))

    def test_collision_strengths_layout(self, ion):
        f_vs_T = getattr(element, ion.module).f_vs_T_KK()
        assert len(f_vs_T) == ion.K and all(len(row) == ion.K for row in f_vs_T)
        for i, row in enumerate(f_vs_T):
            for j, t in enumerate(row):
                assert t.ndim == 2 and t.shape[0] == 2
                if t.shape[1]:
                    assert i < j and np.all(np.diff(t[0]) > 0)
                    assert np.all(t[1] > 0) or not np.any(t[1])  # a row of zeros: no collisions (Fe I)

    def test_oscillator_strengths_layout(self, ion):
        m = getattr(element, ion.module)
        K = 0 if ion.K == 1 else ion.K  # a single term: 0 x 0, no transitions
        for name, f in getters(ion, m):
            if name == "f_KK":
                assert f().shape == (K, K) and np.all(f() >= 0), name

    def test_cross_sections_layout(self, ion):
        m = getattr(element, ion.module)
        if not hasattr(m, "sigma_vs_nu_K"):
            return
        sigma = m.sigma_vs_nu_K()
        assert len(sigma) == (ion.sigma_tables or ion.K)
        assert all(t.ndim == 2 and t.shape[0] == 2 and np.all(t[1] >= 0) for t in sigma)

    def test_read_only_tables(self, ion):
        m = getattr(element, ion.module)
        for name, f in getters(ion, m):
            for a in arrays(f()):
                assert a.flags.writeable == (name == "Lambda_vs_T"), name
        with pytest.raises(ValueError, match="read-only"):
            m.E_K()[0] = 1.0

    def test_new_object_per_call(self, ion):
        m = getattr(element, ion.module)
        for name, f in getters(ion, m):
            a, b = arrays(f()), arrays(f())
            assert all(x is not y and np.array_equal(x, y) for x, y in zip(a, b)), name
        L = m.Lambda_vs_T()
        L[1] = 0.0  # changing a returned table changes nothing the next call returns
        assert np.all(m.Lambda_vs_T()[1] > 0)

    def test_cooling_efficiency(self, ion):
        L = getattr(element, ion.module).Lambda_vs_T()
        assert L.shape == (2, 189)
        np.testing.assert_array_equal(L[0], shared_grid())
        assert np.all(L[1] > 0) and (L[1, 0], L[1].max(), L[1, -1]) == ion.Lambda
        assert np.array_equal(L[1], [float(f"{v:.2e}") for v in L[1]])  # three significant digits


class TestSharedTemperatureGrid:
    def test_grid(self):
        T = shared_grid()
        assert (T[0], T[-1]) == (1e4, 1e8) and np.all(np.diff(T) > 0)
        assert (T[122], T[123]) == (5.00e6, 5.01e6)  # distinct neighbours 0.0009 dex apart
        np.testing.assert_array_equal(T[123:], [float(f"{10 ** (6.7 + 0.02 * k):.2e}") for k in range(66)])
        steps = np.diff(np.log10(T[:123]))
        assert np.all((steps > 0.015) & (steps < 0.03))  # about 0.022 dex, as listed (not a formula)
        assert np.array_equal(T, [float(f"{v:.2e}") for v in T])


@pytest.mark.parametrize("ion", ONE_TERM)
class TestOneTermPlaceholders:
    def test_placeholders(self, ion):
        m = getattr(element, ion.module)
        assert m.E_K().tolist() == [0.0]
        assert m.f_KK().shape == (0, 0)  # not 1 x 1: a single term has no transitions
        f_vs_T = m.f_vs_T_KK()
        assert len(f_vs_T) == 1 and len(f_vs_T[0]) == 1 and f_vs_T[0][0].shape == (2, 0)
        if hasattr(m, "sigma_vs_nu_K"):
            sigma = m.sigma_vs_nu_K()
            assert len(sigma) == 1 and sigma[0].shape == (2, 0)

    def test_bare_titles(self, ion):
        # Tables without data name no source.
        m = getattr(element, ion.module)
        for name in ("f_vs_T_KK", "f_KK", "sigma_vs_nu_K"):
            if hasattr(m, name):
                assert getattr(m, name).__doc__.partition("\n\n")[2] == f"{ion.name} {QUANTITY[name]}.{AXES[name]}\n"


class TestOneTermValues:
    @pytest.mark.parametrize(
        "module, n, g, has_sigma",
        [("h_ii", 1.0, 1.0, False), ("fe_iii", 3.0, 25.0, True), ("n_ii", 2.0, 9.0, True), ("o_ii", 2.0, 4.0, True)],
    )
    def test_values(self, module, n, g, has_sigma):
        m = getattr(element, module)
        assert m.n_K().tolist() == [n] and m.g_K().tolist() == [g]
        assert hasattr(m, "sigma_vs_nu_K") == has_sigma and hasattr(m, "n_K")

    def test_h_ii_f_KK_docstring(self):
        assert element.h_ii.f_KK.__doc__ == (
            f"f_KK() -> {MATRIX}\n\nH II oscillator strengths.\n\n- Axis 0: Initial term (i-index).\n"
            "- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n\n"
        )

    def test_n_K_titles_without_period(self):
        # N II and O II end their principal-quantum-number sources without a period; H II has one.
        for module, point in (("h_ii", True), ("n_ii", False), ("o_ii", False)):
            doc = getattr(element, module).n_K.__doc__.partition("\n\n")[2]
            assert doc.split("\n\n")[0].endswith(".") == point


# ---------------------------------------------------------------------------- hydrogen

H = element.h_i
DOPPLER = H.oscillator_strengths_doppler.f_KK
STARK = H.oscillator_strengths_stark.f_KK
n = np.arange(1, 20)


class TestHydrogenTerms:
    def test_transcribed_values(self):
        E = H.E_K()
        assert (E[1], E[-1]) == (10.198830319537477, 13.560766816068242)
        assert H.n_K().tolist() == list(range(1, 20))

    def test_energies_follow_rydberg_formula(self):
        # E_n = I (1 - 1/n^2) to within the fine-structure and reduced-mass offsets of 1e-6 to 9e-6 eV.
        offset = H.E_K()[1:] - H.I() * (1 - 1 / n[1:] ** 2)
        assert np.all((offset > 1e-6) & (offset < 9e-6))

    def test_statistical_weights(self):
        np.testing.assert_array_equal(H.g_K(), 2 * n**2)  # 2 n^2 states per shell

    def test_nested_oscillator_strength_submodules(self):
        for nested in ("oscillator_strengths_doppler", "oscillator_strengths_stark"):
            m = getattr(H, nested)
            assert m.__doc__ is None and sys.modules[f"vemora.element.h_i.{nested}"] is m
            assert [k for k in vars(m) if not k.startswith("__")] == ["f_KK"]

    def test_structure_indices(self):
        assert int(H.STRUCTURE.LS_19) == 18 and H.STRUCTURE(0) == H.STRUCTURE.LS_1
        assert not hasattr(H, "LS_1") and not hasattr(H, "f_KK") and not hasattr(H, "sigma_vs_nu_K")


def hydrogenic_f(n_lower, n_upper):
    """n-averaged absorption oscillator strength of hydrogen from the radial dipole integrals (atomic units):
    f(n -> n') = 1/n^2 sum_l (2l+1) sum_(l'=l+-1) 2/3 dE max(l, l')/(2l+1) <n'l'|r|nl>^2."""

    def R(nn, l, r):
        rho = 2 * r / nn
        norm = np.sqrt((2 / nn) ** 3 * special.factorial(nn - l - 1) / (2 * nn * special.factorial(nn + l)))
        return norm * np.exp(-rho / 2) * rho**l * special.eval_genlaguerre(nn - l - 1, 2 * l + 1, rho)

    dE = 0.5 / n_lower**2 - 0.5 / n_upper**2  # Hartree
    f = 0.0
    for l in range(n_lower):
        for lp in (l - 1, l + 1):
            if 0 <= lp < n_upper:
                d = integrate.quad(lambda r: R(n_lower, l, r) * R(n_upper, lp, r) * r**3, 0, np.inf, limit=200)[0]
                f += 2 / 3 * dE * max(l, lp) * d**2
    return f / n_lower**2


class TestHydrogenOscillatorStrengths:
    def test_transcribed_values(self):
        D, S = DOPPLER(), STARK()
        assert D.shape == S.shape == (19, 19)
        assert D[0, 1] == S[0, 1] == 0.416
        assert (D[0, 2], S[0, 2]) == (0.0, 0.0791)
        assert (D[1, 10], S[1, 10]) == (0.00284, 0.0)
        assert (D[17, 18], D[4, 5], S[3, 6]) == (2.8, 1.23, 0.0654)

    def test_lines_divided_between_profiles(self):
        D, S = DOPPLER(), STARK()
        assert not np.any(np.tril(D)) and not np.any(np.tril(S))
        upper = np.triu(np.ones((19, 19), bool), 1)
        both = (D != 0) & (S != 0)
        assert np.array_equal(both, np.eye(19, k=1, dtype=bool) & (np.arange(19)[:, None] == 0))  # Lyman-alpha only
        assert np.array_equal((D != 0) | (S != 0), upper)
        stark = {(0, j) for j in (1, 2, 3)} | {(1, j) for j in range(2, 10)} | {(2, j) for j in range(3, 10)}
        stark |= {(3, j) for j in (4, 5, 6)}
        assert set(zip(*np.nonzero(S))) == stark and np.count_nonzero(D) == 151

    @pytest.mark.parametrize(
        "i, j, line",
        [(0, 1, "Lyman-alpha"), (0, 2, "Lyman-beta"), (1, 2, "Balmer-alpha"), (1, 3, "Balmer-beta")],
    )
    def test_hydrogenic_values(self, i, j, line):
        f = np.maximum(DOPPLER(), STARK())[i, j]
        # Stored to three digits, not always rounded (Balmer-beta 0.119 for 0.11932).
        assert f == pytest.approx(hydrogenic_f(i + 1, j + 1), rel=3e-3), line

    def test_lyman_series_closed_form(self):
        # f(1 -> n) = 2^8 n^5 (n-1)^(2n-4) / (3 (n+1)^(2n+4)), to the three digits stored.
        f = np.maximum(DOPPLER(), STARK())[0]
        nn = n[1:].astype(float)
        exact = 2**8 * nn**5 * (nn - 1) ** (2 * nn - 4) / (3 * (nn + 1) ** (2 * nn + 4))
        np.testing.assert_allclose(f[1:], exact, rtol=3e-3)


T_UPSILON = [2.5e3, 5e3, 7.5e3, 1e4, 1.5e4, 2e4, 2.5e4, 3e4, 4e4, 5e4, 6e4, 8e4]


class TestHydrogenCollisionStrengths:
    def test_transcribed_values(self):
        t = H.f_vs_T_KK()
        assert t[0][1].shape == (2, 12)
        assert t[0][1][0].tolist() == T_UPSILON and (t[0][1][1, 0], t[0][1][1, -1]) == (0.64, 2.02)
        assert t[5][6][1, -1] == 2.9e4 and t[2][3][1, 9] == 1.04e3
        for i, j in ((0, 7), (7, 8), (1, 0)):
            assert t[i][j].shape == (2, 0)

    def test_pairs_with_data(self):
        # Every pair i < j among n = 1 to 7, on one temperature grid; nothing else.
        t = H.f_vs_T_KK()
        listed = {(i, j) for i in range(19) for j in range(19) if t[i][j].shape[1]}
        assert listed == {(i, j) for i in range(7) for j in range(i + 1, 7)}
        assert all(t[i][j][0].tolist() == T_UPSILON for i, j in listed)


class TestHydrogenCooling:
    def test_h_i_course(self):
        T, L = H.Lambda_vs_T()
        peak = np.flatnonzero(L == 1.1e-18)
        np.testing.assert_array_equal(T[peak], [8.74e5, 9.20e5, 9.69e5, 1.02e6, 1.07e6, 1.13e6, 1.19e6, 1.25e6])
        assert np.all(np.diff(L[: peak[0] + 1]) >= 0) and np.all(np.diff(L[peak[-1] :]) <= 0)
        telling = {1e4: 4.59e-24, 1.02e5: 3.12e-19, 5.00e6: 8.76e-19, 5.01e6: 8.75e-19, 1e7: 7.15e-19, 1e8: 3.1e-19}
        assert {t: L[T == t][0] for t in telling} == telling

    def test_h_ii_course(self):
        T, L = element.h_ii.Lambda_vs_T()
        assert np.all(np.diff(L) > 0)  # rises at every step
        telling = {1e4: 6.26e-25, 1.02e5: 1.25e-24, 1.02e6: 2.39e-24, 5.00e6: 4.33e-24, 5.01e6: 4.34e-24,
                   1e7: 5.75e-24, 1e8: 1.37e-23}
        assert {t: L[T == t][0] for t in telling} == telling


# ---------------------------------------------------------------------------- hydrogen NLTE step on built-in data

transition = vemora.transition
balance = vemora.population.balance_equation
H_EV_S = constants.h / constants.e  # Planck constant in eV s
# Flat spectrum, 1 W m-2 nm-1 from 1 nm (X-rays) to 1e5 nm (beyond the n = 19 edge at 3.3e4 nm).
FLAT = np.array([[1.0, 100.0, 1e5], [1.0, 1.0, 1.0]])


def hydrogenic_sigma_vs_nu(k):
    """Photoionization cross section of H I term k (n = k + 1) over 100 frequencies from its edge to 30 edges:
    the exact hydrogenic ground-state form (Osterbrock & Ferland 2006, eq. 2.4) for n = 1, Kramers' form
    7.91e-18 n (nu_n/nu)^3 cm2 (Gaunt factor 1) above it; row 0 in s-1, row 1 in cm2."""
    nu_n = (H.I() - H.E_K()[k]) / H_EV_S
    x = np.logspace(0.0, np.log10(30.0), 100)  # nu / nu_n
    if k == 0:
        eps = np.sqrt(x - 1.0)
        with np.errstate(divide="ignore", invalid="ignore"):
            edge = np.where(x > 1.0, np.exp(4.0 - 4.0 * np.arctan(eps) / eps) / (1.0 - np.exp(-2.0 * np.pi / eps)), 1.0)
        sigma = 6.30e-18 * x**-4 * edge
    else:
        sigma = 7.91e-18 * (k + 1) * x**-3
    return np.array([nu_n * x, sigma])


class OneTerm:
    """A one-term ion standing in for the next stage where only its ground term matters: weight g, energy 0,
    ionization energy I in eV, and the placeholder tables of a one-term ion."""

    def __init__(self, g, I):
        self.g, self.I_ = float(g), float(I)

    def g_K(self):
        return np.array([self.g])

    def E_K(self):
        return np.zeros(1)

    def f_vs_T_KK(self):
        return [[np.zeros((2, 0))]]

    def f_KK(self):
        return np.zeros((0, 0))

    def sigma_vs_nu_K(self):
        return [np.zeros((2, 0))]

    def I(self):
        return self.I_


def grid_rates(ions, T_X, N_e_X, F=None, f_ZKK=None, sigma_ZK=None):
    """Upward, downward, ionization and recombination rates at every point, in s-1, of an element whose ions
    (in ascending stage) provide g_K, E_K, f_vs_T_KK, f_KK, sigma_vs_nu_K and I: collisional excitation and
    de-excitation, spontaneous emission, photoexcitation and photoionization under the spectrum F (the flat
    spectrum unless given), recombination from those photoionization rates by detailed balance, times N_e.
    f_ZKK and sigma_ZK replace the ions' own oscillator strengths and cross sections where given."""
    F = FLAT if F is None else F
    x_X = np.zeros(len(T_X))
    tau_X = np.zeros(len(T_X))
    g_ZK = [m.g_K() for m in ions]
    E_ZK = [m.E_K() for m in ions]
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [m.f_vs_T_KK() for m in ions])
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    f_ZKK = [m.f_KK() for m in ions] if f_ZKK is None else f_ZKK
    A = transition.spontaneous_emission.R_XZKK(x_X, f_ZKK, g_ZK, E_ZK)
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F, tau_X)
    sigma_ZK = [m.sigma_vs_nu_K() for m in ions] if sigma_ZK is None else sigma_ZK
    R_ik = transition.photoionization.R_XZK(x_X, sigma_ZK, F, tau_X)
    I_Z = np.array([m.I() for m in ions])
    # Recombination per free electron (cm3 s-1) by detailed balance, times N_e for a rate in s-1.
    R_ki = transition.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    R_ki = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_ki)]
    R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
    R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    return x_X, R_ij, R_ji, R_ik, R_ki


def hydrogen_rates(T_X, N_e_X, ionizing_terms):
    """Upward, downward, ionization and recombination rates of H I + H II at every point, in s-1, from the
    built-in data; photoionization from the listed H I terms only."""
    f_KK = np.maximum(DOPPLER(), STARK())  # every line once (Lyman-alpha stands in both)
    sigma = [hydrogenic_sigma_vs_nu(k) for k in ionizing_terms]
    x_X, R_ij, R_ji, R_ik, R_ki = grid_rates((element.h_i, element.h_ii), T_X, N_e_X, f_ZKK=[f_KK, element.h_ii.f_KK()],
                                             sigma_ZK=[sigma, []])

    def padded(R_XZK):  # terms without a channel: 0
        return [[np.pad(R[0], (0, 19 - len(R[0]))), R[1]] for R in R_XZK]

    return x_X, R_ij, R_ji, padded(R_ik), padded(R_ki)


def saha_boltzmann(T, N_e):
    """LTE populations of H I terms and H II (fractions of all hydrogen), from scipy.constants."""
    kT = constants.k * T / constants.e  # eV
    lambda_e = constants.h / np.sqrt(2 * np.pi * constants.m_e * constants.k * T) * 100  # thermal wavelength, cm
    b = H.g_K() * np.exp(-H.E_K() / kT)
    N_0_over_N_1 = N_e * lambda_e**3 * b.sum() / (2 * 1.0) * np.exp(H.I() / kT)  # Saha, partition function of H II 1
    N_1 = 1 / (1 + N_0_over_N_1)
    return [N_0_over_N_1 * N_1 * b / b.sum(), np.array([N_1])]


GROUND = [np.eye(19)[0], np.zeros(1)]  # all hydrogen neutral, in the ground term


class TestHydrogenNLTEStep:
    def test_step_conserves_hydrogen(self):
        # Three points from cool and thin to warm and dense; every term photoionizes.
        T_X, N_e_X = np.array([5e3, 1e4, 2e4]), np.array([1e8, 1e10, 1e12])
        x_X, R_ij, R_ji, R_ik, R_ki = hydrogen_rates(T_X, N_e_X, range(19))
        n_0 = [[np.full(19, 0.04), np.array([0.24])]] * 3  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e-3)
        for n_x in n:
            assert [a.shape for a in n_x] == [(19,), (1,)]
            # Round-off grows with Delta_t times the fastest rate (Lyman-alpha, 5e8 s-1): 5e5 * eps.
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-9)
            assert min(a.min() for a in n_x) > -1e-12
        # The grid form is the point form at every point.
        for x in range(3):
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], 1e-3)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    def test_relaxes_to_saha_boltzmann_when_collisions_dominate(self):
        # 8000 K, N_e = 2.5e20 and 5e20 cm-3: collisional de-excitation (1e12 s-1) outruns every radiative
        # decay and the ground term alone photoionizes, so the steady state is LTE but for departures
        # ~ radiative / collisional rates (largest in n = 2, drained by Lyman-alpha), which halve when N_e
        # doubles. A backward-Euler step leaves 1 / (1 + rate Delta_t) of the initial offset: the last step
        # is long for the slowest process, ionization balance at 4e5 to 7e5 s-1.
        T_X, N_e_X = np.array([8e3, 8e3]), np.array([2.5e20, 5e20])
        x_X, R_ij, R_ji, R_ik, R_ki = hydrogen_rates(T_X, N_e_X, [0])
        lte = [saha_boltzmann(T, N_e) for T, N_e in zip(T_X, N_e_X)]

        def departure(Delta_t):
            n = balance.n_t_plus_Delta_t_XZK(x_X, [GROUND] * 2, R_ij, R_ji, R_ik, R_ki, Delta_t)
            return [np.abs(np.concatenate(n_x) / np.concatenate(l) - 1).max() for n_x, l in zip(n, lte)]

        steps = [departure(Delta_t) for Delta_t in (1e-12, 1e-9, 1e-6, 1e-3, 1e-1)]  # s
        assert all(a[x] > b[x] for a, b in zip(steps, steps[1:]) for x in range(2))  # ever closer
        low, high = steps[-1]
        assert high < 2e-4  # the densest point is within 0.02 % of Saha-Boltzmann in every term
        assert high / low == pytest.approx(0.5, rel=0.05)  # departures fall as 1/N_e


MG_I, MG_II, MG_III = element.mg_i, element.mg_ii, element.mg_iii


def filled(f_vs_T_KK):
    """Pairs (i, j) whose collision table holds data."""
    return [(i, j) for i, row in enumerate(f_vs_T_KK) for j, t in enumerate(row) if t.shape[1]]


# ------------------------------------------------------------------------------------------ Mg I

# Filled collision pairs by initial term (final terms j).
MG_I_COLLISION_PAIRS = {
    0: [4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 33, 36, 38],
    1: [4, 5, 6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    4: [5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 33, 36, 38],
    5: [6, 7, 10, 12, 13, 17, 19, 20, 24, 28, 29, 33, 38],
    6: [7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 33, 36, 38],
    7: [8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    8: [10, 12, 13, 16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    10: [11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    11: [12, 13, 16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    12: [13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    13: [14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
    14: [17, 19, 20, 23, 24, 28, 29, 33, 38],
    15: [16, 17, 19, 20, 23, 24, 28, 29, 33, 38],
    17: [18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31, 32, 33, 36, 38],
}
MG_I_COLLISION_PAIRS[2] = MG_I_COLLISION_PAIRS[3] = MG_I_COLLISION_PAIRS[1]  # the three 3s3p 3Po levels
MG_I_COLLISION_PAIRS[9] = MG_I_COLLISION_PAIRS[8]

MG_I_F_ROW_COUNTS = [11, 18, 18, 17, 10, 7, 8, 14, 15, 12, 13, 6, 7, 13, 12, 12, 16, 11, 5, 6, 11, 10, 10, 13, 9,
                     8, 4, 4, 5, 9, 8, 7, 11, 7, 7, 5, 3, 7, 4, 6, 5, 7, 5, 5, 4, 4, 2, 5, 3, 4, 3, 4, 3, 4, 2, 1,
                     1, 1, 3, 2, 2, 2, 1, 2, 2, 2, 2, 1, 0, 0]

# Columns of the photoionization tables per term (0: an empty 2 x 0 table).
MG_I_SIGMA_COLUMNS = [743, 742, 742, 742, 701, 1026, 944, 740, 1003, 1062, 803, 1379, 891, 796, 933, 962, 1190, 796,
                      1320, 939, 909, 979, 941, 1195, 812, 1109, 0, 1248, 931, 889, 967, 924, 1264, 743, 1171, 0,
                      1161, 852, 906, 975, 939, 1230, 748, 1168, 0, 0, 1168, 860, 934, 973, 940, 1184, 753, 1129, 0,
                      0, 0, 0, 865, 0, 964, 1139, 0, 1629, 0, 0, 0, 0, 0, 0]


class TestMgITerms:
    def test_transcribed_values(self):
        E, g = MG_I.E_K(), MG_I.g_K()
        assert (E[1], E[26], E[-1]) == (2.7087382531649298, 7.171963208552737, 7.62456075264569)
        assert np.diff(E).min() == E[67] - E[66] and E[67] - E[66] == pytest.approx(1.6129103908468778e-05, rel=1e-9)
        # weights as the model holds them, not 2S+1 times 2L+1
        assert (g[36], g[25], g[41], g[53], g[63], g[68], g[69]) == (1, 25, 30, 30, 30, 211, 189)
        assert g[1:4].tolist() == [1, 3, 5]  # the three J levels of 3s3p 3Po

    def test_structure_indices(self):
        S = MG_I.STRUCTURE
        assert int(S.LS_Ne_3s2_1S) == 0 and int(S.LS_Ne_3s_2S_16p_Ne_3s_2S_59p) == 69
        assert S(26) == S.LS_Ne_3p2_3P and int(S.LS_Ne_3s_2S_3p_3Po2) == 3

    def test_resonance_line_wavelength(self):
        # 3s2 1S - 3s3p 1Po, the Mg I 2852 A line: lambda = h c / E
        hc = constants.h * constants.c / constants.e * 1e10  # eV A
        assert hc / MG_I.E_K()[4] == pytest.approx(2852.96, abs=1.0)


class TestMgICoolingEfficiency:
    def test_shape_and_telling_columns(self):
        T, L = MG_I.Lambda_vs_T()
        assert np.all(np.diff(L) >= 0)  # never decreasing
        assert np.flatnonzero(np.diff(L) == 0).tolist() == [122]  # the only equal neighbours, 5.00e6 and 5.01e6 K
        telling = {1e4: 9.12e-21, 1.05e4: 1.18e-20, 1.63e4: 8.3e-20, 1.24e5: 4.92e-18, 1.62e6: 1.31e-17,
                   5.00e6: 1.76e-17, 5.01e6: 1.76e-17, 1e8: 5.05e-17}
        assert {t: L[T == t][0] for t in telling} == telling


class TestMgIOscillatorStrengths:
    def test_structure(self):
        f = MG_I.f_KK()
        assert np.count_nonzero(f) == 461 and not np.any(np.tril(f))
        assert np.count_nonzero(f, axis=1).tolist() == MG_I_F_ROW_COUNTS
        per_column = np.count_nonzero(f, axis=0)
        assert np.flatnonzero(per_column == 0).tolist() == [0, 4, 5, 6, 69] and per_column[68] == 62

    def test_given_values(self):
        f = MG_I.f_KK()
        row0 = {1: 6.27e-06, 2: 6.27e-06, 3: 6.27e-06, 10: 0.123, 17: 0.0285, 24: 0.0103, 33: 0.004881,
                42: 0.00272, 52: 0.00168, 62: 0.00112, 68: 0.0007809}
        assert {j: f[0, j] for j in np.flatnonzero(f[0])} == row0
        assert (f[1, 26], f[2, 26], f[3, 26], f[62, 68], f[57, 68]) == (0.632, 0.622, 0.622, 3.88, 3.867)
        assert f[0, 4] == 0.0

    def test_range(self):
        f = MG_I.f_KK()
        positive = f[f > 0]
        assert (positive.min(), positive.max()) == (2.24e-09, 3.9)
        assert (f[6, 42], f[59, 62]) == (2.24e-09, 3.9)

    @pytest.mark.parametrize("i, j, n, l, n2", [(35, 45, 6, 5, 7), (44, 55, 7, 5, 8), (45, 56, 7, 6, 8), (56, 67, 8, 7, 9)])
    def test_high_l_terms_are_hydrogenic(self, i, j, n, l, n2):
        # Terms of l >= 5 have no quantum defect: their one-electron oscillator strengths follow the
        # hydrogen radial integral f = (2/3) dE max(l, l') / (2l + 1) <n'l'|r|nl>^2 (atomic units).
        def R(nn, ll, r):
            rho = 2 * r / nn
            norm = np.sqrt((2 / nn) ** 3 * special.factorial(nn - ll - 1) / (2 * nn * special.factorial(nn + ll)))
            return norm * np.exp(-rho / 2) * rho**ll * special.eval_genlaguerre(nn - ll - 1, 2 * ll + 1, rho)

        d = integrate.quad(lambda r: R(n, l, r) * R(n2, l + 1, r) * r**3, 0, np.inf, limit=200)[0]
        f_H = 2 / 3 * (0.5 / n**2 - 0.5 / n2**2) * (l + 1) / (2 * l + 1) * d**2
        assert MG_I.f_KK()[i, j] == pytest.approx(f_H, rel=0.02)


class TestMgICollisionStrengths:
    TELLING = {
        (0, 4): [0.0163, 0.0374, 0.0964, 0.296, 0.598, 0.992, 1.47, 3.06, 5.21],
        (0, 5): [0.00204, 0.00655, 0.0205, 0.0569, 0.0956, 0.133, 0.17, 0.254, 0.33],
        (1, 4): [0.0378, 0.0845, 0.202, 0.543, 0.982, 1.47, 1.98, 3.26, 4.53],
        (13, 16): [0.224, 1.03, 5.6, 30.8, 78.7, 148.0, 238.0, 539.0, 936.0],
        (17, 26): [3.1e-06, 1.66e-05, 9.34e-05, 0.000609, 0.00164, 0.00311, 0.00495, 0.0109, 0.0184],
        (17, 38): [0.0115, 0.0483, 0.175, 0.624, 1.36, 2.37, 3.63, 7.74, 13.0],
    }

    def test_filled_pairs(self):
        f = MG_I.f_vs_T_KK()
        assert filled(f) == [(i, j) for i in sorted(MG_I_COLLISION_PAIRS) for j in MG_I_COLLISION_PAIRS[i]]
        assert len(filled(f)) == 305
        for i, j in [(4, 0), (16, 20), (0, 25), (17, 39), (1, 2)]:
            assert f[i][j].shape == (2, 0)

    def test_grid_and_values(self):
        f = MG_I.f_vs_T_KK()
        for i, j in filled(f):
            assert f[i][j][0].tolist() == [500, 1000, 2000, 4000, 6000, 8000, 10000, 15000, 20000]
            assert np.all(np.diff(f[i][j][1]) > 0)  # rising in every table
        for (i, j), row in self.TELLING.items():
            assert f[i][j][1].tolist() == row
        values = np.concatenate([f[i][j][1] for i, j in filled(f)])
        assert (values.min(), values.max()) == (3.1e-06, 936.0)

    def test_fine_structure_levels_share_tables(self):
        f = MG_I.f_vs_T_KK()
        for j in MG_I_COLLISION_PAIRS[1]:
            assert np.array_equal(f[1][j], f[2][j]) and np.array_equal(f[1][j], f[3][j])

    def test_resonance_line_dominates_from_the_ground_term(self):
        # The 2852 A transition is the strongest collisional excitation out of 3s2 1S at every temperature.
        f = MG_I.f_vs_T_KK()
        rows = np.array([f[0][j][1] for j in MG_I_COLLISION_PAIRS[0]])
        assert np.all(np.argmax(rows, axis=0) == MG_I_COLLISION_PAIRS[0].index(4))


class TestMgICrossSections:
    def test_columns_and_sharing(self):
        sigma = MG_I.sigma_vs_nu_K()
        assert [t.shape[1] for t in sigma] == MG_I_SIGMA_COLUMNS and sum(MG_I_SIGMA_COLUMNS) == 53053
        assert all(t.shape == (2, 0) for t in sigma if not t.shape[1])
        assert np.array_equal(sigma[1], sigma[2]) and np.array_equal(sigma[1], sigma[3])
        distinct = {t.tobytes() for t in sigma if t.shape[1]}
        assert len(distinct) == 52

    def test_descending_frequencies(self):
        sigma = MG_I.sigma_vs_nu_K()
        for k, t in enumerate(sigma):
            if not t.shape[1]:
                continue
            nu = t[0]
            if k in (61, 63):
                # down to about 4.1e13 s-1, then one column above the first
                assert np.all(np.diff(nu[:-1]) <= 0) and nu[-1] > nu[0] and nu[-2] < 4.2e13
            else:
                assert np.all(np.diff(nu) <= 0), k
            lowest = nu[:-1].min() if k in (61, 63) else nu[-1]
            assert 1.330678e16 <= nu[0] <= 3.706485e16 and 4.067017e13 <= lowest <= 1.836045e15

    def test_zero_windows(self):
        # A window where the cross section vanishes: (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b).
        sigma = MG_I.sigma_vs_nu_K()
        for k, t in enumerate(sigma):
            if not t.shape[1]:
                continue
            nu, s = t
            starts = np.flatnonzero((s[1:] == 0) & (s[:-1] > 0)) + 1
            expected = 0 if k <= 22 else 7 if k <= 38 else 6
            assert len(starts) == expected, k
            for c in starts:
                assert nu[c - 1] == nu[c] and s[c + 1] == 0 and nu[c + 1] == nu[c + 2] and s[c + 2] > 0
                assert nu[c] > nu[c + 1] and 1.078091e15 <= nu[c + 1] and nu[c] <= 3.179601e15
            if k <= 22:
                assert len(np.unique(nu)) == len(nu) and np.all(s > 0)

    def test_repeated_columns(self):
        sigma = MG_I.sigma_vs_nu_K()
        repeated = [k for k, t in enumerate(sigma) if t.shape[1] and np.any(np.all(t[:, 1:] == t[:, :-1], axis=0))]
        assert repeated == [49, 50, 51, 52, 53, 58, 60, 61, 63]

    def test_telling_columns(self):
        sigma = MG_I.sigma_vs_nu_K()
        t0 = sigma[0]
        assert t0[:, 0].tolist() == [3.706485e16, 2.678e-21] and t0[:, 1].tolist() == [3.633091e16, 2.843e-21]
        assert t0[:, -1].tolist() == [1.836045e15, 2.934e-18]
        assert t0[:, np.argmax(t0[1])].tolist() == [2.587184e15, 6.154e-18]
        assert sigma[1][:, 0].tolist() == [2.167961e16, 2.469e-21] and sigma[1][:, -1].tolist() == [1.185961e15, 1.619e-17]
        assert sigma[4][:, 0].tolist() == [3.303903e16, 2.23e-21] and sigma[4][:, -1].tolist() == [7.706954e14, 7.346e-17]
        assert sigma[61][:, -2:].T.tolist() == [[4.105998e13, 1.458e-16], [1.482423e16, 2.161e-23]]
        assert (sigma[61][0, 0], sigma[63][0, 0], sigma[63][0, -1]) == (1.477304e16, 1.330678e16, 1.335722e16)

    def test_tables_reach_the_ionization_threshold(self):
        # Each table ends at the first point below the term's binding energy, close to I - E_K.
        h = constants.h / constants.e  # eV s
        E, I = MG_I.E_K(), MG_I.I()
        for k, t in enumerate(MG_I.sigma_vs_nu_K()):
            if t.shape[1]:
                assert 0.75 < h * t[0].min() / (I - E[k]) < 1.01, k


# ----------------------------------------------------------------------------------------- Mg II

MG_II_EMPTY = [13, 18, 19, 24, 25, 30, 31, 36, 40, 41, 42]  # terms with l >= 4: no data in any table
MG_II_SIGMA_COLUMNS = {0: 27, 1: 28, 2: 28, 3: 30, 4: 27, 5: 27, 6: 27, 7: 29, 8: 26, 9: 26, 10: 28, 11: 26, 12: 24,
                       14: 28, 15: 28, 16: 25, 17: 22, 20: 26, 21: 27, 22: 24, 23: 23, 26: 27, 27: 27, 28: 23,
                       29: 15, 32: 28, 33: 27, 34: 24, 35: 13, 37: 28, 38: 24, 39: 11}


class TestMgIITerms:
    def test_transcribed_values(self):
        E, g = MG_II.E_K(), MG_II.g_K()
        assert (E[1], E[-1]) == (4.4294241435290695, 14.583505645170643)
        assert (g[25], g[31], g[36], g[4], g[5]) == (22, 48, 66, 2, 4)

    def test_structure_indices(self):
        S = MG_II.STRUCTURE
        assert int(S.LS_Ne_11g_2G) == 42 and int(S.LS_Ne_3s_2S) == 0 and S(5) == S.LS_Ne_4p_2Po4

    def test_h_and_k_wavelength(self):
        # 3s 2S - 3p 2Po, the Mg II h and k doublet near 2800 A (vacuum 2796.4 and 2803.5 A)
        hc = constants.h * constants.c / constants.e * 1e10  # eV A
        assert 2796 < hc / MG_II.E_K()[1] < 2804


class TestMgIICoolingEfficiency:
    def test_shapes_of_the_rows(self):
        T, L = MG_II.Lambda_vs_T()
        top = np.flatnonzero(L == L.max())
        assert L.max() == 1.41e-18 and T[top[0]] == 1.78e5 and T[top[-1]] >= 2.83e5
        assert np.all(np.diff(L[: top[0] + 1]) >= 0) and np.all(np.diff(L[top[-1] :]) <= 0)  # rising, then falling
        assert (L[T == 5e6][0], L[T == 1e7][0]) == (1.12e-18, 1.05e-18)

    def test_mg_iii_row(self):
        T, L = MG_III.Lambda_vs_T()
        assert (L[T == 5e6][0], L[T == 1e7][0], L.max()) == (2.5e-18, 2.81e-18, 2.85e-18)
        assert np.all(L[(T >= 1.26e7) & (T <= 1.51e7)] == 2.85e-18)
        assert np.all(np.diff(L[T <= 5e6]) > 0)  # rising over the whole lower grid


    @pytest.mark.parametrize(
        "ion, top, first, last",
        [
            pytest.param(MG_II, 1.41e-18, 57, 66, id="Mg II"),  # 1.78e5-2.83e5 K, ten columns
            pytest.param(MG_III, 2.85e-18, 143, 147, id="Mg III"),  # 1.26e7-1.51e7 K, five columns
        ],
    )
    def test_plateau_lengths(self, ion, top, first, last):
        # The largest efficiency holds on one run of columns; the next column already takes the
        # value the row falls to.
        T, L = ion.Lambda_vs_T()
        assert L.max() == top and np.flatnonzero(L == top).tolist() == list(range(first, last + 1))
        assert L[last + 1] == L[last + 2] < top


class TestMgIIOscillatorStrengths:
    def test_structure(self):
        f = MG_II.f_KK()
        assert f.shape == (43, 43) and np.count_nonzero(f) == 196 and not np.any(np.tril(f))
        assert not np.any(f[MG_II_EMPTY]) and not np.any(f[:, MG_II_EMPTY])
        assert (f[0, 1], f[1, 2], f[1, 3], f[3, 8]) == (0, 0, 0, 0)

    def test_given_values(self):
        f = MG_II.f_KK()
        assert (f[2, 5], f[0, 4], f[4, 7], f[5, 7], f[33, 37], f[10, 37]) == (0.927, 0.000351, 1.23, 1.252, 3.89, 1.725e-07)

    def test_fine_structure_levels(self):
        # The two 4p levels share every value but those towards 4d 2D.
        f = MG_II.f_KK()
        differ = np.flatnonzero(f[4] != f[5])
        assert differ.tolist() == [7]


class TestMgIICollisionStrengths:
    def test_filled_pairs(self):
        f = MG_II.f_vs_T_KK()
        assert filled(f) == [(i, j) for i in range(10) for j in range(i + 1, 10) if (i, j) != (4, 5)]
        for i, j in [(4, 5), (1, 0), (0, 10)]:
            assert f[i][j].shape == (2, 0)

    def test_values(self):
        f = MG_II.f_vs_T_KK()
        assert f[0][1].tolist() == [[1000, 3000, 5000, 10000, 20000, 30000], [15.1, 15.5, 15.9, 16.9, 18.6, 20.2]]
        assert f[7][8][1, -1] == 3010
        for j in range(10):
            if j not in (4, 5):
                a, b = (f[4][j], f[5][j]) if j > 5 else (f[j][4], f[j][5])
                assert np.array_equal(a, b), j

    def test_h_and_k_dominate_from_the_ground_term(self):
        # 3s - 3p carries the largest collision strength out of the ground term at every temperature.
        f = MG_II.f_vs_T_KK()
        rows = np.array([f[0][j][1] for j in range(1, 10)])
        assert np.all(np.argmax(rows, axis=0) == 0) and np.all(rows[0] > 15)


class TestMgIICrossSections:
    GROUND_NU = [9.51516e15, 8.85721e15, 8.19925e15, 7.5413e15, 6.88334e15, 6.22539e15, 6.0938e15, 5.96221e15,
                 5.83061e15, 5.69902e15, 5.56743e15, 5.43584e15, 5.30425e15, 5.17266e15, 5.04107e15, 4.90948e15,
                 4.77789e15, 4.64629e15, 4.5147e15, 4.38311e15, 4.25152e15, 4.11993e15, 3.98834e15, 3.85675e15,
                 3.72516e15, 3.59357e15, 3.56725e15]
    GROUND_SIGMA = [1.57e-19, 1.69e-19, 1.82e-19, 1.95e-19, 2.07e-19, 2.19e-19, 2.21e-19, 2.23e-19, 2.25e-19,
                    2.27e-19, 2.28e-19, 2.3e-19, 2.31e-19, 2.32e-19, 2.33e-19, 2.33e-19, 2.33e-19, 2.32e-19, 2.31e-19,
                    2.29e-19, 2.27e-19, 2.23e-19, 2.19e-19, 2.13e-19, 2.06e-19, 1.97e-19, 1.95e-19]
    F10_NU = [1.31597e15, 1.18438e15, 1.05279e15, 9.21201e14, 7.8961e14, 6.58019e14, 5.26428e14, 3.94836e14,
              2.63245e14, 1.31654e14, 1.05336e14]
    F10_SIGMA = [2.96e-21, 4.26e-21, 6.37e-21, 9.99e-21, 1.67e-20, 3.02e-20, 6.13e-20, 1.49e-19, 4.93e-19, 3.38e-18,
                 6.1e-18]

    def test_columns(self):
        sigma = MG_II.sigma_vs_nu_K()
        assert {k: t.shape[1] for k, t in enumerate(sigma) if t.shape[1]} == MG_II_SIGMA_COLUMNS
        assert all(sigma[k].shape == (2, 0) for k in MG_II_EMPTY)
        assert sum(MG_II_SIGMA_COLUMNS.values()) == 803

    def test_full_tables(self):
        sigma = MG_II.sigma_vs_nu_K()
        assert sigma[0].tolist() == [self.GROUND_NU, self.GROUND_SIGMA]
        assert sigma[39].tolist() == [self.F10_NU, self.F10_SIGMA]

    def test_descending_with_shrinking_steps(self):
        sigma = MG_II.sigma_vs_nu_K()
        for k in MG_II_SIGMA_COLUMNS:
            steps = -np.diff(sigma[k][0])
            assert np.all(steps > 0), k  # strictly descending
            assert np.all(np.diff(steps) < 0.01 * steps[1:]), k  # a step never grows (six-digit rounding aside)
        assert np.array_equal(sigma[4], sigma[5])
        distinct = {sigma[k].tobytes() for k in MG_II_SIGMA_COLUMNS}
        assert len(distinct) == 31

    def test_step_sizes(self):
        # Steps of about 1.316e15 (only 3d and 4d), 6.58e14, 1.316e14 s-1, then one short step of about
        # 2.63e13 s-1 to the last point below the threshold, in all tables but 5p, 7p and 8s.
        sigma = MG_II.sigma_vs_nu_K()
        for k in MG_II_SIGMA_COLUMNS:
            steps = -np.diff(sigma[k][0])
            assert np.any(np.isclose(steps, 1.316e15, rtol=1e-3)) == (k in (3, 7)), k
            assert np.isclose(steps[-1], 2.63e13, rtol=2e-3) == (k not in (9, 20, 21)), k
            assert np.sum(np.isclose(steps, 1.316e14, rtol=1e-3)) <= 20

    def test_digits(self):
        for k, t in enumerate(MG_II.sigma_vs_nu_K()):
            assert np.array_equal(t[0], [float(f"{v:.5e}") for v in t[0]])  # six significant digits
            assert np.array_equal(t[1], [float(f"{v:.2e}") for v in t[1]])  # three significant digits


class TestMgIIIPlaceholders:
    def test_values(self):
        m = MG_III
        assert m.E_K().tolist() == [0.0] and m.g_K().tolist() == [1.0] and m.f_KK().shape == (0, 0)
        f = m.f_vs_T_KK()
        assert len(f) == 1 and len(f[0]) == 1 and f[0][0].shape == (2, 0)
        sigma = m.sigma_vs_nu_K()
        assert len(sigma) == 1 and sigma[0].shape == (2, 0)
        assert int(m.STRUCTURE.LS_Ne_1S) == 0

    def test_bare_titles(self):
        # Tables without data name no source.
        for name in ("f_vs_T_KK", "f_KK", "sigma_vs_nu_K"):
            assert getattr(MG_III, name).__doc__.partition("\n\n")[2] == f"Mg III {QUANTITY[name]}.{AXES[name]}\n"
        for name in ("E_K", "g_K"):
            assert getattr(MG_III, name).__doc__.partition("\n\n")[2].startswith(f"Mg III {QUANTITY[name]} from ")


# ----------------------------------------------------------------------- magnesium NLTE step on built-in data

IONS_MG = (MG_I, MG_II, MG_III)
# The flat spectrum (1 nm to 1e5 nm) covers every Mg I and Mg II line and every photoionization
# table (the lowest tabulated frequency, 4.07e13 s-1, is 7.4e3 nm).


def magnesium_rates(T_X, N_e_X):
    """Rates of Mg I + Mg II + Mg III at every point, in s-1, from every built-in table (grid_rates)."""
    return grid_rates(IONS_MG, T_X, N_e_X)


class TestMagnesiumNLTEStep:
    T_X = np.array([300.0, 1e3, 5e3, 1e4, 2e4])  # K
    N_e_X = np.array([1e6, 1e8, 1e10, 1e11, 1e12])  # cm-3

    def test_rates_are_finite_and_non_negative(self):
        x_X, R_ij, R_ji, R_ik, R_ki = magnesium_rates(self.T_X, self.N_e_X)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert [R.shape for R in R_ij[x]] == [(70, 70), (43, 43), (1, 1)]
            assert R_ik[x][0].shape == (70,) and R_ik[x][1].shape == (43,)
            assert np.all(R_ik[x][0][[0, 4]] > 0)  # the ground and 3s3p 1Po terms photoionize

    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    def test_step_conserves_magnesium(self, Delta_t):
        x_X, R_ij, R_ji, R_ik, R_ki = magnesium_rates(self.T_X, self.N_e_X)
        n_0 = [[np.full(70, 0.5 / 70), np.full(43, 0.4 / 43), np.array([0.1])]] * len(self.T_X)  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(70,), (43,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            # Round-off grows with Delta_t times the fastest rate (3e8 s-1): 6e-9 at 1e3 s and 2e4 K.
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-7)
            assert min(a.min() for a in n_x) > -1e-12
        # The grid form is the point form at every point.
        for x in range(len(self.T_X)):
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    def test_cool_gas_settles_into_low_terms(self):
        # 300 K: no collisional excitation to speak of; a long step drains the excited Mg I terms
        # (radiative decay, 1e2 to 1e8 s-1) into the lowest terms and the metastable 3s3p 3Po levels.
        x_X, R_ij, R_ji, R_ik, R_ki = magnesium_rates(self.T_X[:1], self.N_e_X[:1])
        n_0 = [[np.full(70, 1.0 / 70), np.zeros(43), np.zeros(1)]]
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e3)[0]
        assert n[0][:4].sum() > 0.9 * n[0].sum()


# ------------------------------------------------------------------------------------------ Fe II

FE_II, FE_III = element.fe_ii, element.fe_iii
FE_II_NAMES = list(FE_II.STRUCTURE.__members__)
L_LETTERS = "SPDFGHIK"


def fe_ii_label(k):
    """Term label of Fe II term k: (spectroscopic letter, 2S+1, L, odd parity), read from its member name."""
    label = FE_II_NAMES[k].split("_")[-1]
    m = re.fullmatch(r"([a-z]?)(\d)([A-Z])(o?)\d?", label)
    return m[1], int(m[2]), L_LETTERS.index(m[3]), m[4] == "o"


ODD = np.array([fe_ii_label(k)[3] for k in range(89)])


def ranges(text):
    """'30, 46-48, 87' -> [30, 46, 47, 48, 87]"""
    out = []
    for piece in text.split(", "):
        a, _, b = piece.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


# Upper terms j with a non-zero f(i, j), per lower term i.
FE_II_F_POSITIONS = {int(i): ranges(js) for i, js in (line.split(": ") for line in """\
0: 30, 46-48, 87
1: 25-26, 43-44, 46, 48-54, 56-58, 60, 62-63, 68, 70-71, 73
2: 24, 42, 46, 48, 53-54, 58, 62, 64, 68, 70-71
3: 27, 43, 53, 55, 59-60, 62, 70-74, 78, 80, 82, 85-86
4: 43, 51-52, 60, 71, 77-79, 82, 85
5: 28, 30, 42-43, 46-48, 50, 52-55, 58-60, 62, 65, 68, 71-72, 74, 78-80, 82, 85-86
6: 43-45, 48-49, 51-54, 56-58, 61, 63, 65-67, 69-71, 73, 76-77, 79
7: 40, 42-43, 46, 48-50, 52-56, 58-60, 62, 65-66, 68, 70-74, 78-80, 82, 85-86
8: 27-28, 30, 40, 42-44, 46-50, 52-55, 59-60, 62, 65, 68, 70-71, 74, 78-80, 85-86
9: 43-46, 48-51, 53-54, 56-58, 60-61, 63
10: 27-28, 43-58, 60-63, 65, 68, 70-71, 73-74
11: 24, 26, 28, 47, 64, 87
12: 27, 43-46, 48-54, 56-58, 60-63, 65-66, 68-73, 76
13: 40, 42-43, 46-48, 50, 52, 55, 58-60, 62, 65, 68, 71, 74, 78, 80, 86
14: 43-45, 48-49, 51-54, 56-58, 60-61, 63, 65-66, 69-70, 73, 76-77
15: 42-46, 48-50, 52-58, 60-62, 65-66, 69-73, 78-79, 82, 85
16: 44-45, 48-49, 52-54, 56-58, 60-61, 63, 65-66, 69-73, 76-79, 82, 85
17: 28, 30, 42, 44-46, 48-50, 52-54, 58, 60, 62, 64-66, 68, 70-74, 78-80
18: 43-46, 48-50, 52-54, 56-58, 60, 62-63, 65-66, 69-73, 76, 78-79, 82, 85
19: 51, 56-58, 63, 67, 69, 73, 76-77
20: 44-45, 48-49, 52-54, 56-58, 60-61, 63, 65-66, 69-73, 76-77, 79, 82, 85
21: 43, 46, 50, 53-55, 62, 65-66, 68, 70-74, 78-80, 82, 85-86
22: 42, 50, 55, 59, 68, 71, 74, 78, 80, 85-86
23: 53-55, 59, 62, 65-66, 68, 70-74, 78-80, 82, 85-86
24: 83, 88
25: 83, 88
26: 83, 88
27: 35, 41, 75, 83, 88
28: 41, 75, 83, 88
29: 43, 46, 49-50, 54, 56, 62, 65-66, 72-73, 78-79, 82, 85-86
30: 38, 41, 83, 88
31: 55, 60, 62, 65-66, 70-74, 78-79, 82, 85-86
32: 40, 42, 50, 52, 68, 70-71, 73-74
33: 43-44, 48, 52-54, 57-58, 60, 70-71
35: 43-45, 48, 53-54, 57-58, 60, 70-71
36: 55, 59, 62, 68, 71, 74, 78, 80, 85-86
37: 49, 53-54, 60, 62, 65-66, 78, 82, 85
38: 40, 42, 52, 64, 68, 71
39: 57, 65, 69, 73, 76-77, 79, 82
41: 58, 60, 64, 68, 70-71
42: 88
43: 75
46: 75, 88
47: 83
48: 75, 88
49: 81, 84
50: 88
52: 88
54: 81, 84, 88
56: 81, 84
57: 81
58: 75, 88
60: 75, 88
62: 88
63: 84
64: 88
66: 81, 84
68: 88
69: 81
71: 88
73: 84
76: 84
83: 87""".splitlines())}


class TestFeIITerms:
    def test_transcribed_values(self):
        E, g, n = FE_II.E_K(), FE_II.g_K(), FE_II.n_K()
        assert (E[1], E[42], E[43], E[88]) == (0.24799283037098357, 7.488847990953922, 7.488969993150158,
                                               9.843762091664924)
        assert np.argmin(np.diff(E)) == 42  # the closest neighbours, 0.12 meV apart
        assert (g[22], g[45], g.sum()) == (2.0, 52.0, 1740.0)

    def test_weights_follow_the_labels(self):
        # g = (2S+1)(2L+1) of every term label
        expected = [fe_ii_label(k)[1] * (2 * fe_ii_label(k)[2] + 1) for k in range(89)]
        np.testing.assert_array_equal(FE_II.g_K(), expected)

    def test_principal_quantum_numbers(self):
        n = FE_II.n_K()
        d7 = [k for k, name in enumerate(FE_II_NAMES) if name.startswith("LS_Ar_3d7_")]
        assert d7 == [1, 3, 4, 5, 6, 7, 18, 31] and np.all(n[d7] == 3)
        assert np.flatnonzero(n == 5).tolist() == [83, 88]  # 3d6(5D) 5s
        assert n[84] == 4.0 and np.count_nonzero(n == 4) == 79  # 3d6(3G) 5s e2G counts with n = 4

    def test_parity(self):
        assert np.count_nonzero(ODD) == 50 and np.count_nonzero(~ODD) == 39
        S = FE_II.STRUCTURE
        assert (S(7), S(31)) == (S.LS_Ar_3d7_a2D2, S.LS_Ar_3d7_d2D1)
        assert (int(S.LS_Ar_3d5_4s2_4F), int(S.LS_Ar_3d5_4s2_2H)) == (75, 81)  # labels without a letter


class TestFeIICoolingEfficiency:
    def test_course(self):
        T, L = FE_II.Lambda_vs_T()
        assert np.all(np.diff(L[:65]) > 0)  # rises strictly up to 255000 K
        assert np.flatnonzero(L == L.max()).tolist() == [64, 65, 66, 67, 68] and L.max() == 4.72e-18
        assert np.all(np.diff(L[68:]) <= 0)  # never rises again
        telling = {1e4: 1.22e-19, 5.00e6: 3.5e-18, 5.01e6: 3.5e-18, 1e7: 3.05e-18, 1e8: 1.33e-18}
        assert {t: L[T == t][0] for t in telling} == telling

    def test_fe_iii_course(self):
        T, L = FE_III.Lambda_vs_T()
        assert np.all(np.diff(L[:121]) >= 0) and np.all(np.diff(L[125:]) <= 0)
        assert np.flatnonzero(L == L.max()).tolist() == list(range(120, 126)) and L.max() == 3.68e-18
        assert L[118] == L[119] == 3.67e-18
        telling = {1e4: 1.22e-20, 2.30e5: 1e-18, 4.51e6: 3.68e-18, 1e7: 3.55e-18, 1e8: 2.48e-18}
        assert {t: L[T == t][0] for t in telling} == telling


class TestFeIIOscillatorStrengths:
    def test_positions(self):
        f = FE_II.f_KK()
        assert {i: np.flatnonzero(row).tolist() for i, row in enumerate(f) if row.any()} == FE_II_F_POSITIONS
        assert np.count_nonzero(f) == 645 and not np.any(np.tril(f))
        assert not f[34].any() and not f[:, 34].any()  # 3d5(6S)4s4p z8Po has no partner
        assert np.count_nonzero(f.any(axis=1)) == 63 and np.count_nonzero(f.any(axis=0)) == 57

    def test_every_line_changes_parity(self):
        i, j = np.nonzero(FE_II.f_KK())
        assert np.all(ODD[i] != ODD[j])
        assert np.count_nonzero(~ODD[i]) == 595 and np.count_nonzero(ODD[i]) == 50
        # odd lower terms reach only 3d5 4s2 and 5s terms
        assert set(j[ODD[i]]) == {35, 38, 41, 75, 81, 83, 84, 88}

    def test_given_values(self):
        f = FE_II.f_KK()
        assert {j: f[0, j] for j in np.flatnonzero(f[0])} == {30: 0.0001915, 46: 0.0001445, 47: 0.0635,
                                                             48: 0.0001164, 87: 0.0198}
        given = {(11, 87): 1.885, (22, 80): 0.4511, (8, 50): 0.4238, (24, 83): 0.1532, (27, 88): 0.1648,
                 (27, 35): 0.001567, (11, 24): 0.0001035, (83, 87): 0.0006261, (6, 70): 0.0001011}
        assert {p: f[p] for p in given} == given

    def test_range_and_digits(self):
        f = FE_II.f_KK()
        v = f[f > 0]
        assert (v.min(), v.max()) == (f[6, 70], f[11, 87]) == (0.0001011, 1.885)
        assert np.count_nonzero(v > 0.1) == 46 and np.count_nonzero(v > 1) == 1
        assert np.array_equal(v, [float(f"{x:.3e}") for x in v])  # four significant digits


# Collision partners: set A among the 3d7, 3d6 4s, 3d5 4s2 and lowest 3d6(5D) 4p terms (no doublet with a
# sextet); set B pairs every upper term with every lower term and every other upper term.
SET_A = list(range(18)) + [24, 25, 26, 28, 27]
LOWER_B = [0, 1, 2, 3, 8, 9, 10, 12, 17, 24, 25, 26, 28, 27]
UPPER_B = [30, 33, 32, 40, 42, 43, 44, 45, 50, 52, 48, 53, 60, 58, 61, 68, 71, 70]
GRID_A = [1000.0, 2000.0, 3000.0, 5000.0, 7000.0, 9000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0]
GRID_B = [1000.0, 3000.0, 5000.0, 7000.0, 10000.0, 12000.0, 15000.0, 17000.0, 20000.0, 25000.0, 35000.0]


def written(terms, keep):
    """Entries [min][max] in the order the term list pairs them: each term with those after it."""
    return [(min(a, b), max(a, b)) for x, a in enumerate(terms) for b in terms[x + 1 :] if keep(a, b)]


PAIRS_A = written(SET_A, lambda a, b: {fe_ii_label(a)[1], fe_ii_label(b)[1]} != {2, 6})
PAIRS_B = written(LOWER_B + UPPER_B, lambda a, b: a in UPPER_B or b in UPPER_B)


class TestFeIICollisionStrengths:
    def test_pair_sets(self):
        assert len(PAIRS_A) == len(set(PAIRS_A)) == 213 and len(PAIRS_B) == len(set(PAIRS_B)) == 405
        assert not set(PAIRS_A) & set(PAIRS_B)  # disjoint: no entry is written twice
        assert (PAIRS_A[0], PAIRS_B[-1]) == ((0, 1), (70, 71))  # first and last written
        t = FE_II.f_vs_T_KK()
        assert set(filled(t)) == set(PAIRS_A) | set(PAIRS_B)
        assert all(t[i][j][0].tolist() == GRID_A for i, j in PAIRS_A)
        assert all(t[i][j][0].tolist() == GRID_B for i, j in PAIRS_B)
        assert sum(a.shape == (2, 0) for a in arrays(t)) == 89 * 89 - 618

    @pytest.mark.parametrize("i, j", [(0, 4), (4, 11), (11, 13), (16, 24), (7, 26), (4, 30), (11, 30), (1, 0),
                                      (0, 18), (0, 29), (29, 30), (71, 72)])
    def test_empty_entries(self, i, j):
        # doublet with sextet, doublet or sextet 11 with an upper term, below the diagonal, unpaired terms
        assert FE_II.f_vs_T_KK()[i][j].shape == (2, 0)

    @pytest.mark.parametrize("i, j, grid", [(4, 5, GRID_A), (0, 11, GRID_A), (11, 26, GRID_A), (4, 27, GRID_A),
                                            (27, 28, GRID_A), (28, 30, GRID_B), (68, 70, GRID_B)])
    def test_filled_entries(self, i, j, grid):
        assert FE_II.f_vs_T_KK()[i][j][0].tolist() == grid

    def test_telling_rows(self):
        t = FE_II.f_vs_T_KK()
        rows = {
            (0, 1): [1.79, 1.75, 1.73, 1.68, 1.64, 1.62, 1.61, 1.6, 1.59, 1.59, 1.57],
            (0, 30): [0.655, 0.661, 0.658, 0.653, 0.648, 0.644, 0.638, 0.634, 0.628, 0.618, 0.608],
            (9, 11): [2.26e-05, 4.55e-05, 5.97e-05, 6.98e-05, 7.03e-05, 6.83e-05, 6.7e-05, 6.44e-05, 6.1e-05,
                      5.91e-05, 5.68e-05],
            (11, 26): [125.0, 127.0, 130.0, 134.0, 138.0, 142.0, 144.0, 148.0, 152.0, 155.0, 158.0],
            (45, 68): [0.000576, 0.000568, 0.000567, 0.000565, 0.000564, 0.000563, 0.000564, 0.000565, 0.000568,
                       0.000574, 0.000583],
            (9, 45): [17.3, 28.0, 30.8, 32.3, 33.9, 34.8, 35.9, 36.6, 37.6, 39.1, 40.5],
            (70, 71): [9.19, 9.06, 9.05, 9.04, 9.0, 8.97, 8.92, 8.89, 8.84, 8.78, 8.73],
        }
        assert {p: t[p[0]][p[1]][1].tolist() for p in rows} == rows

    def test_values(self):
        t = FE_II.f_vs_T_KK()
        A = np.array([t[i][j][1] for i, j in PAIRS_A])
        B = np.array([t[i][j][1] for i, j in PAIRS_B])
        assert (A.min(), A.max()) == (2.26e-05, 158.0) and (B.min(), B.max()) == (0.000563, 40.5)
        assert A.min() == t[9][11][1, 0] and A.max() == t[11][26][1, -1] and B.max() == t[9][45][1, -1]
        v = np.concatenate([A, B])
        assert np.all(np.isfinite(v)) and np.array_equal(v, np.array([float(f"{x:.2e}") for x in v.flat]).reshape(v.shape))
        assert len({tuple(r) for r in v}) == 618  # no two pairs share a row


# ------------------------------------------------------------------------ iron NLTE step on built-in data

IONS_FE = (FE_II, FE_III)


def iron_rates(T_X, N_e_X, sigma_ground=None):
    """Rates of Fe II + Fe III at every point, in s-1, from the built-in tables (grid_rates). Fe II's ionization
    list has one entry (the ground term); sigma_ground, if given, stands in for that entry's empty cross
    section."""
    sigma = None if sigma_ground is None else [[sigma_ground], FE_III.sigma_vs_nu_K()]
    return grid_rates(IONS_FE, T_X, N_e_X, sigma_ZK=sigma)


def kramers_sigma(I):
    """Kramers cross section 7.91e-18 (nu_0/nu)^3 cm2 from the threshold nu_0 = I/h to 30 nu_0."""
    nu_0 = I / H_EV_S
    x = np.logspace(0.0, np.log10(30.0), 50)
    return np.array([nu_0 * x, 7.91e-18 * x**-3])


class TestIronNLTEStep:
    T_X = np.array([1e3, 5e3, 1e4, 2e4])  # K
    N_e_X = np.array([1e6, 1e9, 1e11, 1e12])  # cm-3
    n_0 = [np.full(89, 0.9 / 89), np.array([0.1])]  # total 1

    def test_rates_are_finite_and_non_negative(self):
        x_X, R_ij, R_ji, R_ik, R_ki = iron_rates(self.T_X, self.N_e_X)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert [R.shape for R in R_ij[x]] == [(89, 89), (1, 1)]
            assert R_ik[x][0].tolist() == [0.0]  # one entry, no cross section: no photoionization

    def test_only_the_covered_term_couples(self):
        # With a cross section in the one entry, the stacked rate matrix joins Fe II term 0 alone to Fe III.
        x_X, R_ij, R_ji, R_ik, R_ki = iron_rates(self.T_X[2:3], self.N_e_X[2:3], kramers_sigma(FE_II.I()))
        S = balance.S_KK(R_ij[0], R_ji[0], R_ik[0], R_ki[0])
        assert S.shape == (90, 90)
        assert np.flatnonzero(S[:89, 89]).tolist() == [0] and np.flatnonzero(S[89, :89]).tolist() == [0]
        assert S[0, 89] == R_ik[0][0][0] > 0 and S[89, 0] == R_ki[0][0][0] > 0

    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    @pytest.mark.parametrize("ionizing", [False, True])
    def test_step_conserves_iron(self, Delta_t, ionizing):
        sigma = kramers_sigma(FE_II.I()) if ionizing else None
        x_X, R_ij, R_ji, R_ik, R_ki = iron_rates(self.T_X, self.N_e_X, sigma)
        n = balance.n_t_plus_Delta_t_XZK(x_X, [self.n_0] * len(self.T_X), R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(89,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-7)
            assert min(a.min() for a in n_x) > -1e-12
            if not ionizing:
                assert n_x[1][0] == pytest.approx(0.1, abs=1e-12)  # no channel between the stages
        for x in range(len(self.T_X)):  # the grid form is the point form at every point
            n_x = balance.n_t_plus_Delta_t_ZK(self.n_0, R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    def test_cool_gas_settles_into_the_even_terms(self):
        # 1000 K: a long step empties the odd 3d6 4p terms (radiative decay, 1e5 to 1e9 s-1) into the even
        # 3d7, 3d6 4s and 3d5 4s2 terms.
        x_X, R_ij, R_ji, R_ik, R_ki = iron_rates(self.T_X[:1], self.N_e_X[:1])
        n = balance.n_t_plus_Delta_t_XZK(x_X, [self.n_0], R_ij, R_ji, R_ik, R_ki, 1e3)[0]
        assert n[0][ODD].sum() < 1e-3 * n[0].sum()


# ------------------------------------------------------------------------------------------ Fe I

FE_I = element.fe_i

# Oscillator strengths per initial term 0-54: number of entries, lowest and highest final term.
FE_I_F_ROWS = [(85, 10, 236), (84, 15, 236), (87, 26, 236), (85, 15, 236), (87, 23, 236), (70, 33, 238),
               (49, 35, 235), (93, 26, 236), (80, 37, 238), (78, 26, 236), (44, 35, 235), (81, 33, 238),
               (47, 35, 235), (76, 26, 236), (63, 61, 236), (63, 35, 235), (63, 57, 238), (82, 37, 236),
               (59, 35, 235), (54, 31, 236), (59, 38, 234), (38, 61, 226), (20, 62, 151), (55, 35, 235),
               (71, 37, 236), (44, 62, 234), (47, 28, 235), (50, 28, 235), (79, 33, 236), (61, 35, 235),
               (59, 35, 235), (42, 35, 235), (34, 60, 234), (47, 35, 235), (44, 35, 235), (64, 37, 236),
               (60, 35, 235), (45, 35, 235), (48, 35, 235), (65, 35, 235), (29, 47, 235), (61, 35, 235),
               (35, 35, 235), (67, 54, 236), (45, 35, 235), (29, 35, 235), (7, 67, 137), (28, 71, 236),
               (6, 67, 137), (51, 35, 235), (47, 35, 235), (45, 35, 235), (50, 35, 235), (71, 58, 236),
               (41, 35, 235)]
FE_I_F_ZERO_COLUMNS = [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 19, 20, 21, 22, 24, 25, 32, 206, 211,
                       215, 220, 237]
FE_I_F_GIVEN = {
    (0, 10): 0.0001315, (16, 238): 0.005864, (54, 235): 0.0007289, (47, 86): 0.7105, (7, 221): 0.659,
    (53, 100): 0.6043, (12, 233): 0.521, (5, 198): 0.506, (10, 186): 0.0001, (10, 35): 0.201,
    (35, 37): 0.0001132, (37, 35): 0.03333, (35, 38): 0.0002882, (38, 35): 0.04155, (36, 35): 0.001636,
    (39, 35): 0.003098, (41, 35): 0.003538, (42, 35): 0.0001509, (44, 35): 0.0001489, (45, 35): 0.0005777,
    (49, 35): 0.000682, (50, 35): 0.0002051, (51, 35): 0.0002515, (52, 35): 0.000632, (54, 35): 0.008201,
}
# Row 35 (d3F, stored above terms 36-205) reaches these final terms.
FE_I_F_ROW_35 = [37, 38, 55, 56, 61, 62, 63, 64, 66, 68, 71, 78, 79, 80, 81, 83, 96, 98, 99, 103, 105, 106, 108,
                 111, 112, 113, 116, 118, 125, 126, 128, 131, 132, 135, 140, 146, 152, 156, 159, 171, 176, 177, 182,
                 183, 184, 188, 189, 190, 194, 199, 203, 209, 210, 214, 217, 221, 222, 224, 226, 228, 230, 232, 234,
                 236]
FE_I_F_COLUMN_35_ABOVE = [6, 10, 12, 15, 18, 23, 26, 27, 29, 30, 31, 33, 34]
FE_I_F_COLUMN_35_BELOW = [36, 37, 38, 39, 41, 42, 44, 45, 49, 50, 51, 52, 54]

# Collision pairs with a row of zeros, by initial term.
FE_I_UPSILON_ZERO = {
    0: [14, 19, 20, 21, 23, 25, 32], 1: [14, 19, 20, 21, 23, 25, 32], 2: [5, 9, 11, 40],
    3: [14, 19, 20, 21, 23, 25, 32], 4: [5, 9, 11, 40],
    5: [6, 7, 8, 10, 12, 13, 14, 16, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28, 31, 32, 34, 35, 37, 38, 42],
    6: [9, 11, 40], 7: [9, 11, 40], 8: [9, 11, 40],
    9: [10, 12, 13, 14, 16, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28, 31, 32, 34, 35, 37, 38, 42], 10: [11, 40],
    11: [12, 13, 14, 16, 17, 19, 20, 21, 23, 24, 25, 26, 27, 28, 31, 32, 34, 35, 37, 38, 42], 12: [40], 13: [40],
    14: [15, 18, 22, 29, 30, 33, 36, 39, 40, 41, 43, 44, 45], 15: [19, 20, 21, 23, 25, 32], 16: [40], 17: [40],
    18: [19, 20, 21, 23, 25, 32], 19: [22, 29, 30, 33, 36, 39, 40, 41, 43, 44, 45],
    20: [22, 29, 30, 33, 36, 39, 40, 41, 43, 44, 45], 21: [22, 29, 30, 33, 36, 39, 40, 41, 43, 44, 45],
    22: [23, 25, 32], 23: [29, 30, 33, 36, 39, 40, 41, 43, 44, 45], 24: [40],
    25: [29, 30, 33, 36, 39, 40, 41, 43, 44, 45], 26: [40], 27: [40], 28: [40], 29: [32], 30: [32], 31: [40],
    32: [33, 36, 39, 40, 41, 43, 44, 45], 34: [40], 35: [40], 37: [40], 38: [40], 40: [42],
}
FE_I_UPSILON_GIVEN = {
    (0, 1): [5.41, 6.387, 6.837, 6.963, 7.114, 7.159],
    (0, 2): [2.264, 2.69, 3.098, 3.292, 3.613, 3.78],
    (0, 9): [13.16, 16.17, 18.9, 19.89, 20.87, 20.84],
    (1, 26): [1.682, 1.611, 1.512, 1.456, 1.342, 1.256],
    (13, 23): [6.267e-08, 3.782e-07, 3.113e-06, 7.783e-06, 2.964e-05, 6.069e-05],
    (19, 31): [0.01529, 0.01529, 0.01534, 0.01547, 0.01627, 0.0175],
    (29, 30): [25.61, 33.62, 41.36, 44.97, 51.21, 55.21],
    (35, 38): [0.1934, 0.2966, 0.4568, 0.5627, 0.8032, 0.9918],
    (44, 45): [0.002595, 0.007707, 0.02028, 0.03019, 0.05537, 0.07856],
}

# Columns of the photoionization tables of terms 0-156 (0: an empty 2 x 0 table); terms 157-238 are empty.
FE_I_SIGMA_COLUMNS = [
    1165, 1294, 1338, 1481, 1451, 1463, 1497, 1487, 1507, 1519, 1545, 1543, 1578, 1547, 1297, 1612, 1582, 1580, 1630,
    1348, 1368, 1371, 1379, 1668, 1630, 1386, 1670, 1676, 1679, 1737, 1747, 1676, 1470, 1764, 1693, 1763, 1798, 1757,
    796, 831, 801, 831, 857, 0, 868, 853, 854, 0, 852, 874, 0, 0, 927, 846, 0, 0, 0, 865, 872, 878, 888, 882, 884,
    891, 0, 0, 0, 876, 889, 893, 863, 879, 0, 0, 911, 2031, 0, 0, 0, 873, 0, 0, 0, 0, 881, 907, 885, 888, 910, 0,
    899, 760, 898, 901, 897, 899, 0, 902, 0, 903, 908, 919, 901, 898, 891, 0, 764, 0, 0, 905, 913, 0, 899, 911, 949,
    0, 947, 760, 910, 789, 0, 933, 929, 0, 929, 910, 933, 929, 787, 949, 0, 930, 929, 910, 951, 0, 0, 910, 914, 926,
    0, 795, 0, 920, 1992, 920, 926, 805, 815, 826, 0, 946, 0, 0, 0, 0, 939,
]
FE_I_FINE = list(range(38)) + [75, 144]  # tables on the fine frequency mesh
# Given columns: (term, column) -> (frequency in s-1, cross section in cm2).
FE_I_SIGMA_GIVEN = {
    (0, 0): (1.9157e15, 1.26782e-19), (0, 1): (1.91734e15, 5.63316e-20), (0, 1085): (3.73001e15, 2.4371e-16),
    (0, 1164): (3.86588e15, 2.14926e-17), (68, 165): (9.48955e14, 1.007e-14), (48, 0): (5.25144e14, 1.75e-24),
    (48, 17): (5.8107e14, 8.981e-26), (134, 0): (2.01857e14, 6.295e-17), (117, 0): (8.28921e14, 1.667e-17),
    (117, 759): (3.32588e15, 8.034e-18), (75, 0): (4.01364e14, 6.33289e-19), (75, 2030): (3.8655e15, 2.58335e-17),
}
RYDBERG_EV = constants.value("Rydberg constant times hc in eV")
ORBITAL_L = {"s": 0, "p": 1, "d": 2}


def fe_i_parity(name):
    """Parity of an LS term name: the sum over its electron pieces (3d7, 4s, 5p) of l times the occupancy, mod 2."""
    pieces = re.findall(r"_(\d)([spd])(\d?)(?=_)", name + "_")
    return sum(ORBITAL_L[l] * int(k or 1) for _, l, k in pieces) % 2


class TestFeITerms:
    def test_transcribed_values(self):
        E, g, n = FE_I.E_K(), FE_I.g_K(), FE_I.n_K()
        assert (E[1], E[35], E[205], E[207], E[238]) == (
            0.8749302721841667, 7.326826386169193, 7.306342300134606, 7.327176098227284, 7.76547608087337)
        assert (g[0], g[35], g[231], g[238]) == (25, 58, 2160, 441) and g.max() == 2160
        assert sorted(set(n)) == [0, 3, 4, 5, 6, 7]
        assert [int((n == v).sum()) for v in (3, 4, 5, 6, 7)] == [2, 162, 44, 28, 2]

    def test_energy_order_breaks_exactly_at_terms_35_and_206(self):
        E = FE_I.E_K()
        assert np.flatnonzero(np.diff(E) <= 0).tolist() == [35, 205]  # falls after 35 and into 206
        assert E[34] < E[36] < E[35] and E[205] < E[35] < E[207]
        assert np.all(np.diff(np.delete(E, [35, 206])) > 0)
        assert E.max() == E[238] < FE_I.I()

    def test_zero_term(self):
        # Term 206 holds 0 in energy, weight and principal quantum number: the only zero weight.
        for a in (FE_I.E_K(), FE_I.g_K(), FE_I.n_K()):
            assert a[206] == 0.0
        assert np.flatnonzero(FE_I.g_K() == 0).tolist() == [206] and np.flatnonzero(FE_I.n_K() == 0).tolist() == [206]

    def test_structure_members(self):
        S = FE_I.STRUCTURE
        assert int(S.LS_Ar_3d6_4s2_a5D) == 0 and int(S._s6D44f) == 158 and int(S._62377e) == 237
        assert S(35) == S.LS_Ar_3d7_2F_4s_d3F and S(206) == S.LS_Ar_3d6_4s_4D_4d_3F
        assert sum(k.startswith("LS_") for k in S.__members__) == 205

    def test_statistical_weights_follow_the_term_label(self):
        # g = (2S+1)(2L+1) of the label for 165 of the 205 LS names; 40 model weights differ.
        g = FE_I.g_K()
        rule = {}
        for name, k in FE_I.STRUCTURE.__members__.items():
            m = re.search(r"(\d)([SPDFGHI])o?$", name)
            if name.startswith("LS_"):
                rule[int(k)] = int(m.group(1)) * (2 * "SPDFGHI".index(m.group(2)) + 1)
        differ = [k for k, v in rule.items() if g[k] != v]
        assert len(rule) == 205 and len(differ) == 40 and {35, 206, 238} <= set(differ)


class TestFeICoolingEfficiency:
    def test_course(self):
        T, L = FE_I.Lambda_vs_T()
        assert np.all(np.diff(L[:85]) > 0) and np.all(np.diff(L[84:]) <= 0)
        assert np.flatnonzero(L == L.max()).tolist() == [84, 85, 86] and L.max() == 5.03e-18
        assert np.flatnonzero(np.diff(L) == 0).tolist() == [84, 85, 122]  # the plateau and 5.00e6 / 5.01e6 K
        telling = {0: 2.18e-20, 24: 4.37e-19, 48: 2.58e-18, 72: 4.71e-18, 96: 4.81e-18, 120: 3.26e-18,
                   123: 3.13e-18, 144: 2.01e-18, 168: 1.32e-18, 188: 9.92e-19}
        assert {c: L[c] for c in telling} == telling


class TestFeIOscillatorStrengths:
    def test_rows_and_columns(self):
        f = FE_I.f_KK()
        assert np.count_nonzero(f) == 3074 and not np.any(np.diag(f))
        for i, (count, low, high) in enumerate(FE_I_F_ROWS):
            j = np.flatnonzero(f[i])
            assert (len(j), j[0], j[-1]) == (count, low, high), i
        assert not np.any(f[55:])
        assert np.flatnonzero(~f.any(axis=0)).tolist() == FE_I_F_ZERO_COLUMNS

    def test_term_35(self):
        f = FE_I.f_KK()
        below = np.argwhere(np.tril(f, -1))
        assert below[:, 1].tolist() == [35] * 13 and below[:, 0].tolist() == FE_I_F_COLUMN_35_BELOW
        assert np.flatnonzero(f[:35, 35]).tolist() == FE_I_F_COLUMN_35_ABOVE
        assert np.flatnonzero(f[35]).tolist() == FE_I_F_ROW_35
        # Pairs filled both ways: only d3F with y3Fo and y3Do.
        both = np.argwhere(np.triu((f > 0) & (f.T > 0)))
        assert both.tolist() == [[35, 37], [35, 38]]
        # Only row 35 leads to terms of lower stored energy, 51 of them (columns 37-203).
        E = FE_I.E_K()
        i, j = np.nonzero(f)
        down = [(a, b) for a, b in zip(i, j) if E[b] < E[a]]
        assert len(down) == 51 and {a for a, _ in down} == {35} and max(b for _, b in down) == 203

    def test_zero_term_has_no_lines(self):
        f = FE_I.f_KK()
        assert not f[206].any() and not f[:, 206].any()

    def test_parity(self):
        # Every entry between two LS terms joins even to odd (term 131, 3d7 4F 5p 3F, is odd without its "o").
        names = list(FE_I.STRUCTURE.__members__)
        f = FE_I.f_KK()
        ls = [(i, j) for i, j in np.argwhere(f) if names[i].startswith("LS_") and names[j].startswith("LS_")]
        assert len(ls) == 2537 and np.count_nonzero(f) - len(ls) == 537
        assert all(fe_i_parity(names[i]) != fe_i_parity(names[j]) for i, j in ls)
        assert fe_i_parity(names[131]) == 1 and not names[131].endswith("o")

    def test_given_values_and_range(self):
        f = FE_I.f_KK()
        assert {p: f[p] for p in FE_I_F_GIVEN} == FE_I_F_GIVEN
        positive = f[f > 0]
        assert (positive.min(), positive.max()) == (0.0001, 0.7105)
        assert np.argwhere(f == 0.7105).tolist() == [[47, 86]] and f[10, 186] == 0.0001
        assert np.array_equal(positive, [float(f"{v:.4g}") for v in positive])  # four significant digits


def fe_i_filled(f):
    return [(i, j) for i, row in enumerate(f) for j, t in enumerate(row) if t.shape[1]]


class TestFeICollisionStrengths:
    def test_filled_pairs(self):
        f = FE_I.f_vs_T_KK()
        assert len(f) == 239 and all(len(row) == 239 for row in f)
        empty = {(35, 36), (35, 37), (36, 37), (42, 43)}
        assert fe_i_filled(f) == [(i, j) for i in range(46) for j in range(i + 1, 46) if (i, j) not in empty]
        for i, j in [(0, 46), (45, 46), (238, 237), (35, 36), (42, 43), (1, 0)]:
            assert f[i][j].shape == (2, 0)

    def test_grid_zero_rows_and_given_rows(self):
        f = FE_I.f_vs_T_KK()
        zeros = [(i, j) for i, js in FE_I_UPSILON_ZERO.items() for j in js]
        assert sorted(p for p in fe_i_filled(f) if not f[p[0]][p[1]][1].any()) == sorted(zeros)
        assert len(zeros) == 213
        for i, j in fe_i_filled(f):
            assert f[i][j][0].tolist() == [3000, 5000, 8000, 10000, 15000, 20000]
        for (i, j), row in FE_I_UPSILON_GIVEN.items():
            assert f[i][j][1].tolist() == row
        values = np.concatenate([f[i][j][1] for i, j in fe_i_filled(f)])
        assert (values[values > 0].min(), values.max()) == (6.267e-08, 55.21)

    def test_van_regemorter_where_a_line_joins_the_terms(self):
        # Upsilon = (8 pi / sqrt 3) (Ry / dE) g_i f_ij P(dE / kT), P(y) = 0.276 e^y E1(y), from the oscillator
        # strengths of the module, held at most at the table's largest value 55.21; 1 where no line joins.
        f, ups = FE_I.f_KK(), FE_I.f_vs_T_KK()
        E, g = FE_I.E_K(), FE_I.g_K()
        kT = constants.k / constants.e * np.array([3000, 5000, 8000, 10000, 15000, 20000])
        checked = 0
        for i, j in fe_i_filled(ups):
            row = ups[i][j][1]
            if (i, j) in FE_I_UPSILON_GIVEN or not row.any():
                continue
            if f[i, j] == 0:
                assert row.tolist() == [1.0] * 6, (i, j)
                continue
            dE = abs(E[j] - E[i])
            y = dE / kT
            expected = 8 * np.pi / np.sqrt(3) * RYDBERG_EV / dE * g[i] * f[i, j] * 0.276 * special.exp1(y) * np.exp(y)
            np.testing.assert_allclose(row, np.minimum(expected, 55.21), rtol=6e-4)
            checked += 1
        assert checked == 177


class TestFeICrossSections:
    def test_columns(self):
        sigma = FE_I.sigma_vs_nu_K()
        assert [t.shape[1] for t in sigma] == FE_I_SIGMA_COLUMNS + [0] * 82
        assert sum(FE_I_SIGMA_COLUMNS) == 131708 and sum(c > 0 for c in FE_I_SIGMA_COLUMNS) == 118
        assert sigma[43].shape == sigma[206].shape == (2, 0)

    def test_meshes(self):
        sigma = FE_I.sigma_vs_nu_K()
        for k, t in enumerate(sigma):
            if not t.shape[1]:
                continue
            assert np.all(np.diff(t[0]) > 0) and np.all(t[1] > 0), k
            if k in FE_I_FINE:
                assert 3.8648e15 <= t[0, -1] <= 3.86709e15, k
                assert np.array_equal(t[1], [float(f"{v:.6g}") for v in t[1]])
            else:
                assert 3.32448e15 <= t[0, -1] <= 3.32772e15 and 2.01857e14 <= t[0, 0] <= 8.29403e14, k
                steps = np.diff(t[0])
                assert steps.min() >= 3.27e12 and steps.max() <= 3.31e12, k  # an even 0.001 Ry mesh
                assert np.array_equal(t[1], [float(f"{v:.4g}") for v in t[1]])
        assert sigma[35][0, 0] == 8.74026e14 and sigma[35][0, -1] == 3.86674e15

    def test_given_columns_and_extremes(self):
        sigma = FE_I.sigma_vs_nu_K()
        assert {p: tuple(sigma[p[0]][:, p[1]]) for p in FE_I_SIGMA_GIVEN} == FE_I_SIGMA_GIVEN
        assert np.argmax(sigma[0][1]) == 1085
        low = min((t[1].min(), k) for k, t in enumerate(sigma) if t.shape[1])
        high = max((t[1].max(), k) for k, t in enumerate(sigma) if t.shape[1])
        assert low == (8.981e-26, 48) and high == (1.007e-14, 68)

    @pytest.mark.parametrize("k", [44, 57, 101, 156])
    def test_hydrogenic_terms(self, k):
        # Kramers: sigma = 7.91e-18 cm2 nu* (nu_0 / nu)^3 from the first frequency, nu* = (Ry / (I - E))^(1/2).
        nu, s = FE_I.sigma_vs_nu_K()[k]
        n_star = np.sqrt(RYDBERG_EV / (FE_I.I() - FE_I.E_K()[k]))
        np.testing.assert_allclose(s, 7.91e-18 * n_star * (nu[0] / nu) ** 3, rtol=6e-4)


# --------------------------------------------------------------------------- iron NLTE step on built-in data

# Fe I on its built-in data, above it a one-term Fe II: the a6D ground term, weight (2S+1)(2L+1) = 30.
FE_II_ONE_TERM = OneTerm(30.0, 16.1992)  # Fe II ground term 3d6 4s a6D (weight 30), I in eV


def neutral_iron_rates(T_X, N_e_X):
    """Rates of Fe I + a one-term Fe II at every point, in s-1, from every built-in Fe I table (grid_rates)."""
    return grid_rates((FE_I, FE_II_ONE_TERM), T_X, N_e_X)


class TestNeutralIronNLTEStep:
    T_X = np.array([300.0, 1e3, 5e3, 1e4, 2e4])  # K
    N_e_X = np.array([1e6, 1e8, 1e10, 1e11, 1e12])  # cm-3

    def test_rates_are_finite_and_non_negative(self):
        # Term 35 lies above terms 36-205 in energy but before them in the tables, and term 206 has weight 0.
        x_X, R_ij, R_ji, R_ik, R_ki = neutral_iron_rates(self.T_X, self.N_e_X)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert [R.shape for R in R_ij[x]] == [(239, 239), (1, 1)]
            assert R_ik[x][0].shape == (239,) and R_ik[x][0][0] > 0  # the ground term photoionizes
            # Term 206 does not exist for any process.
            for R in (R_ij[x][0], R_ji[x][0]):
                assert not R[206].any() and not R[:, 206].any()
            assert R_ik[x][0][206] == R_ki[x][0][206] == 0.0

    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    def test_step_conserves_iron(self, Delta_t):
        x_X, R_ij, R_ji, R_ik, R_ki = neutral_iron_rates(self.T_X, self.N_e_X)
        n_0 = [[np.full(239, 0.9 / 239), np.array([0.1])]] * len(self.T_X)  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(239,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-7)
            assert min(a.min() for a in n_x) > -1e-12
            assert n_x[0][206] == 0.9 / 239  # no rate reaches or leaves term 206
        for x in range(len(self.T_X)):
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    @pytest.mark.parametrize("T", [300.0, 5e3, 2e4])  # K
    def test_collisions_keep_boltzmann_populations_across_the_order_break(self, T):
        # Detailed balance n_i C_ij = n_j C_ji with n ~ g exp(-E / kT), also for term 35 against the terms
        # 36-205 stored after it but lying below it; term 206 (weight 0) takes no part.
        g_ZK, E_ZK = [FE_I.g_K()], [FE_I.E_K()]
        C_up = transition.collisional_excitation.R_ZKK(T, 1e10, g_ZK, E_ZK, [FE_I.f_vs_T_KK()])
        C_down = transition.collisional_deexcitation.R_ZKK(T, C_up, g_ZK, E_ZK)[0]
        kT = constants.k / constants.e * T
        j = np.array([36, 40, 45, 100, 205, 207])
        n = FE_I.g_K() * np.exp(-(FE_I.E_K() - FE_I.E_K()[35]) / kT)  # relative to term 35
        # k_B to ten digits in the library: relative 1e-11 in kT, times E / kT up to 110 at 300 K.
        np.testing.assert_allclose(n[35] * C_up[0][35, j], n[j] * C_down[j, 35], rtol=1e-8)
        assert not C_up[0][:, 206].any() and not C_down[206].any()


# ---------------------------------------------------------------------------------- N I and O I

N_I, N_II, O_I, O_II = element.n_i, element.n_ii, element.o_i, element.o_ii
N_I_PARITY = "oooeeeooooooeeeeeeooooooeeeoooooooeeoooeooeoeoooeooeoeoeoeo"  # o odd, e even, by term
# Dipole pairs (even with odd) that hold no N I oscillator strength, by lower term.
N_I_F_ZERO = {0: [12, 42], 1: [42], 2: [42], 3: [18, 28, 29, 32, 33], 4: [28], 5: [6, 28, 32], 6: [12, 42],
              7: [12, 42], 8: [12, 42], 9: [12, 42], 10: [42], 11: [42], 13: [28, 29], 14: [31], 16: [29],
              18: [42], 19: [42], 20: [42], 21: [42], 22: [42], 23: [42], 25: [27], 26: [27, 28], 28: [42, 51],
              29: [42], 30: [42], 31: [42], 33: [42], 34: [36], 35: [36], 37: [42], 39: [40, 41], 41: [42],
              42: [43, 45, 46, 58], 43: [44], 44: [45, 46, 47], 46: [48], 47: [48], 48: [49, 50], 49: [51],
              50: [51, 53], 51: [52, 54], 52: [53], 53: [54], 54: [55], 55: [56], 56: [57], 57: [58]}
N_I_SIGMA_COLUMNS = [114, 236, 282, 397, 582, 329, 441, 240, 220, 368, 483, 543, 491, 404, 550, 461, 300, 429, 578,
                     278, 284, 567, 367, 620, 427, 568, 308, 513, 422, 614, 376, 420, 666] + [0] * 26
O_I_SIGMA_COLUMNS = [650, 392, 728, 305, 862, 178, 727, 411, 945, 298, 897, 244, 826, 948, 389, 956, 294, 811, 260,
                     458, 295, 878, 328, 962, 299, 913, 260, 492, 322, 898, 296, 955, 299, 938, 261, 505, 329, 910,
                     274, 951, 302, 950, 261, 507, 317, 928, 948, 304, 947, 266, 512]
O_I_EQUAL_STEPS = [0] * 24 + [2, 14, 2, 15, 2, 15, 2, 15, 2, 15, 2, 15, 2, 15, 2, 15, 2, 15, 2, 15, 3, 15, 15, 3,
                              15, 3, 15]
K_B_EV = constants.k / constants.e  # Boltzmann constant in eV/K
C_UPSILON = 8.629132e-6  # cm3 s-1 K^1/2: q = C Upsilon exp(-dE/kT) / (g_i sqrt T)


# Docstring forms of the N, O and Fe ion getters: lines of each title (attribution included; 1 unless listed),
# and the titles whose second line is a web address in parentheses.
DOC_FORMS = [
    pytest.param("fe_ii", {"f_vs_T_KK": 2}, (), id="Fe II"),
    pytest.param("fe_iii", {"n_K": 2, "g_K": 2}, (), id="Fe III"),
    pytest.param("n_i", {"f_vs_T_KK": 2, "sigma_vs_nu_K": 2}, ("sigma_vs_nu_K",), id="N I"),
    pytest.param("n_ii", {"E_K": 2, "n_K": 2, "g_K": 2}, ("E_K", "n_K", "g_K"), id="N II"),
    pytest.param("o_i", {"f_vs_T_KK": 2, "sigma_vs_nu_K": 2}, (), id="O I"),
    pytest.param("o_ii", {"E_K": 2, "n_K": 2, "g_K": 2}, ("E_K", "n_K", "g_K"), id="O II"),
]


@pytest.mark.parametrize("module, lines, web", DOC_FORMS)
def test_title_forms(module, lines, web):
    m = getattr(element, module)
    for name in QUANTITY:
        title = getattr(m, name).__doc__.partition("\n\n")[2].partition("\n\n")[0].split("\n")
        assert len(title) == lines.get(name, 1), (name, title)
        if name in web:
            assert re.fullmatch(r"\(https?://[^\s()]+\)\.?", title[1]), (name, title)
        if name == "f_vs_T_KK" and module in ("n_i", "o_i"):  # the values were rate coefficients
            assert title[0].endswith(" (transformed") and title[1] == "from collision rate coefficients)."


def test_oxygen_stages_share_their_attribution():
    assert element.o_ii.__doc__ == element.o_i.__doc__.replace("O I data", "O II data", 1)
    for name in ("E_K", "n_K", "g_K"):  # one database over two lines, for both one-term ions
        n_ii, o_ii = (getattr(m, name).__doc__.partition("\n\n")[2] for m in (element.n_ii, element.o_ii))
        assert n_ii.replace("N II", "O II", 1) == o_ii


class TestNITerms:
    def test_transcribed_values(self):
        E, g, n = N_I.E_K(), N_I.g_K(), N_I.n_K()
        assert (E[1], E[35], E[36], E[58]) == (2.383961805281622, 13.999505375487256, 13.999879239846976,
                                               14.4543854678428)
        assert np.argmin(np.diff(E)) == 35  # the closest terms: 5d 2F and the 3P2 5f levels
        assert (g.sum(), g[48], g[15], g.min()) == (5904, 548, 60, 2)
        assert (n[0], n[58]) == (1, 13) and np.all(np.diff(n) >= 0)

    def test_structure_indices(self):
        S = N_I.STRUCTURE
        assert (int(S._k2o), int(S._k1e), int(S.LS_He_2s2_2p2_3P_12s_2P), int(S._k12o)) == (38, 42, 57, 58)
        assert S(27) == S.LS_He_2s2_2p2_3P_4f_D and not hasattr(N_I, "_k1e")

    def test_cooling_efficiency(self):
        T, L = N_I.Lambda_vs_T()
        top = np.flatnonzero(L == 3.63e-18)
        assert top.tolist() == list(range(121, 130)) and L[122] == L[123]
        assert np.all(L[163:173] == 3.32e-18) and np.all(np.diff(L[:122]) >= 0) and np.all(np.diff(L[172:]) >= 0)
        telling = {102000: 4.42e-19, 313000: 1.38e-18, 1020000: 2.68e-18, 1620000: 3.12e-18, 1e7: 3.55e-18,
                   2e7: 3.39e-18}
        assert {t: L[T == t][0] for t in telling} == telling


class TestNIOscillatorStrengths:
    def test_positions(self):
        # Exactly the even-odd pairs i < j, less the listed zero pairs: 814 - 71 = 743 entries.
        odd = np.array([c == "o" for c in N_I_PARITY])
        allowed = np.triu(odd[:, None] != odd[None, :], 1)
        for i, js in N_I_F_ZERO.items():
            allowed[i, js] = False
        assert np.count_nonzero(allowed) == 743
        np.testing.assert_array_equal(N_I.f_KK() != 0, allowed)

    def test_given_values(self):
        f = N_I.f_KK()
        row0 = {3: 0.369, 4: 2.46e-05, 5: 0.263, 13: 0.0267, 14: 6.35e-05, 15: 0.124, 16: 0.00803, 17: 0.000305,
                24: 0.011, 25: 0.0002, 26: 0.0665, 34: 0.00723, 35: 0.0355, 39: 0.026, 44: 0.0171, 48: 0.012,
                51: 0.00102, 53: 0.00783, 55: 0.00695, 57: 0.0114}
        assert {int(j): f[0, j] for j in np.flatnonzero(f[0])} == row0
        assert (f[1, 3], f[1, 4], f[1, 5], f[1, 12]) == (8.05e-06, 0.0994, 3.27e-06, 0.102)
        assert (f[52, 57], f[31, 35], f[42, 47], f[22, 26], f[24, 30]) == (2.49, 2.3, 2.12, 1.91, 1.81)
        assert (f[3, 36], f[54, 57], f[55, 58], f[0, 12]) == (1.22e-06, 1.54, 0.000746, 0.0)
        assert np.flatnonzero(f[54]).tolist() == [57] and np.flatnonzero(f[55]).tolist() == [58]

    # Extremes of the filled table. The 2.05 of 6f -> _k1e (40, 42), a one-electron Coulomb value between
    # two merged terms, stays among the largest.
    @pytest.mark.parametrize("fact, expected", [
        (lambda f: f[f > 0].min(), 1.22e-06),
        (lambda f: np.argwhere(f == f[f > 0].min()).tolist(), [[3, 36]]),  # the smallest, once
        (lambda f: f.max(), 2.49),
        (lambda f: [tuple(np.unravel_index(k, f.shape)) for k in np.argsort(-f, axis=None, kind="stable")[:6]],
         [(52, 57), (31, 35), (42, 47), (40, 42), (22, 26), (24, 30)]),
        (lambda f: np.count_nonzero(f > 1), 20),
    ], ids=["smallest", "smallest at (3, 36)", "largest", "largest six", "above 1"])
    def test_stated_facts(self, fact, expected):
        assert fact(N_I.f_KK()) == expected

    @pytest.mark.parametrize("i, base, members", [
        (1, 25, [53, 55, 57]),  # 2Do - ns 2P from the NIST 5s 2P line
        (2, 14, [25, 53, 55, 57]),  # 2Po - ns 2P from the NIST 4s 2P line
        (1, 24, [34, 39, 44, 48, 51]),  # 2Do - ns 4P from the 5s 4P intercombination fill
        (2, 24, [34, 39, 44, 48, 51]),
    ])
    def test_rydberg_series_beyond_the_nist_lines(self, i, base, members):
        # Where the one-electron 2p - ns radial integral cancels, f n*^3 stays that of the series' last
        # member with a NIST or class value, n* = (Ry / (I - E))^(1/2); three digits of rounding.
        f, n_star = N_I.f_KK(), np.sqrt(RYDBERG_EV / (N_I.I() - N_I.E_K()))
        np.testing.assert_allclose(f[i, members] * n_star[members] ** 3, f[i, base] * n_star[base] ** 3, rtol=6e-3)
        assert np.all(np.diff(f[i, members]) < 0)

    def test_three_digits(self):
        f = N_I.f_KK()[N_I.f_KK() > 0]
        assert np.array_equal(f, [float(f"{v:.2e}") for v in f])

    @staticmethod
    def multiplicity(k):
        """2S+1 of a pure LS term (weight (2S+1)(2L+1) of its symbol); None for the merged terms."""
        name, g = list(N_I.STRUCTURE.__members__)[k], N_I.g_K()[k]
        symbol = name.split("_")[-1]
        if name.startswith("LS_") and re.fullmatch(r"\d[SPDFGH]o?", symbol):
            if int(symbol[0]) * (2 * "SPDFGH".index(symbol[1]) + 1) == g:
                return int(symbol[0])
        return None

    @pytest.mark.parametrize("i, j, f_class", [
        (13, 18, 0.000166), (5, 33, 0.000166), (4, 7, 0.000166), (2, 3, 0.000166),  # spin changes
        (16, 22, 0.000166), (17, 29, 0.000166),  # 3d 4D - np 4So, 3d 2D - np 2So: |L' - L| = 2
        (5, 22, 0.012), (12, 18, 0.012), (28, 57, 0.012),  # a 2s electron jumps, or the core 3P <-> 1D
    ])
    def test_class_medians_beyond_one_electron_jumps(self, i, j, f_class):
        # Lines the one-electron Coulomb approximation cannot describe hold the median f of the NIST lines of
        # their class: intercombination 1.66e-4 (27 term pairs), core-changing 0.012 (18 term pairs).
        assert N_I.f_KK()[i, j] == f_class

    def test_intercombination_lines_stay_weak(self):
        # Every spin-changing entry between pure LS terms is at most the strongest NIST intercombination
        # line of the table, 3p 2Do - 3d 4D; the fill is the median of such lines: within a few per cent of
        # the median of the other (published and NIST) spin-changing entries.
        f = N_I.f_KK()
        spin = [self.multiplicity(k) for k in range(59)]
        pairs = [(i, j) for i, j in zip(*np.nonzero(f)) if spin[i] and spin[j] and spin[i] != spin[j]]
        values = np.array([f[p] for p in pairs])
        assert len(pairs) == 84 and values.max() == f[10, 16] == 0.00879
        assert np.count_nonzero(values == 0.000166) == 56  # 55 filled; NIST 3p 4So - 4s 2P rounds the same
        assert np.median(values[values != 0.000166]) == pytest.approx(0.000166, rel=0.05)

    def test_multiplet_of_the_resonance_line(self):
        # 2p3 4So - 2p2 3s 4P near 1200 A (vacuum 1199.5 to 1200.7 A): lambda = h c / dE
        hc = constants.h * constants.c / constants.e * 1e10  # eV A
        assert 1199 < hc / N_I.E_K()[3] < 1201


class TestNICollisionStrengths:
    T = [5000.0 + 3000.0 * c for c in range(15)]  # K
    # Published electron-impact excitation rate coefficients q in cm3 s-1 at the 15 temperatures.
    RATES = {
        (0, 1): [4.142e-11, 3.902e-10, 1.081e-09, 1.925e-09, 2.78e-09, 3.577e-09, 4.289e-09, 4.91e-09, 5.447e-09,
                 5.906e-09, 6.298e-09, 6.631e-09, 6.914e-09, 7.152e-09, 7.353e-09],
        (0, 17): [4.274e-24, 2.77e-19, 3.988e-17, 6.574e-16, 3.932e-15, 1.352e-14, 3.323e-14, 6.568e-14, 1.118e-13,
                  1.71e-13, 2.418e-13, 3.221e-13, 4.096e-13, 5.022e-13, 5.979e-13],
        (3, 4): [5.491e-08, 5.804e-08, 5.42e-08, 4.909e-08, 4.421e-08, 3.99e-08, 3.617e-08, 3.297e-08, 3.021e-08,
                 2.782e-08, 2.575e-08, 2.393e-08, 2.233e-08, 2.09e-08, 1.964e-08],
        (14, 15): [1.798e-06, 2.134e-06, 2.422e-06, 2.688e-06, 2.939e-06, 3.17e-06, 3.378e-06, 3.561e-06, 3.722e-06,
                   3.862e-06, 3.983e-06, 4.088e-06, 4.18e-06, 4.259e-06, 4.328e-06],
        (22, 23): [3.273e-08, 2.259e-08, 1.705e-08, 1.373e-08, 1.162e-08, 1.02e-08, 9.184e-09, 8.423e-09, 7.824e-09,
                   7.332e-09, 6.914e-09, 6.549e-09, 6.224e-09, 5.931e-09, 5.664e-09],
    }

    def test_filled_pairs(self):
        f = N_I.f_vs_T_KK()
        assert filled(f) == [(i, j) for i in range(24) for j in range(i + 1, 24)]
        for i, j in [(0, 0), (1, 0), (23, 22), (0, 24), (23, 24), (58, 57)]:
            assert f[i][j].shape == (2, 0)
        assert all(f[i][j][0].tolist() == self.T for i, j in filled(f))

    @pytest.mark.parametrize("pair", list(RATES))
    def test_rate_coefficients_become_collision_strengths(self, pair):
        # Stored as dimensionless collision strengths; inverting Upsilon = q g_i sqrt(T) e^(dE/kT) / C gives
        # back the published rate coefficients to their four digits.
        i, j = pair
        U = N_I.f_vs_T_KK()[i][j][1]
        g, E, T = N_I.g_K(), N_I.E_K(), np.array(self.T)
        q = C_UPSILON * U * np.exp(-(E[j] - E[i]) / (K_B_EV * T)) / (g[i] * np.sqrt(T))
        np.testing.assert_allclose(q, self.RATES[pair], rtol=6e-4)

    def test_values_are_collision_strengths(self):
        f = N_I.f_vs_T_KK()
        values = np.concatenate([f[i][j][1] for i, j in filled(f)])
        assert values.min() > 1e-4 and values.max() < 1e4  # not rate coefficients (1e-24 to 1e-6)
        assert np.array_equal(values, [float(f"{v:.3e}") for v in values])  # four digits
        # The ground 4So - 2Do transition: Upsilon 0.34 at 5000 K rising to 1.3 at 47000 K.
        assert (f[0][1][1, 0], f[0][1][1, -1]) == (0.3433, 1.331)

    def test_collisional_rates_of_the_order_of_oxygen(self):
        # Excitation out of the ground term at 1e4 K and 1e10 cm-3: N I and O I within a factor 10 of each other
        # (rate coefficients read as collision strengths would make N I 1e7 to 1e20 times weaker).
        excitation = transition.collisional_excitation.R_KK
        R_N = excitation(1e4, 1e10, N_I.g_K(), N_I.E_K(), N_I.f_vs_T_KK())
        R_O = excitation(1e4, 1e10, O_I.g_K(), O_I.E_K(), O_I.f_vs_T_KK())
        assert 0.1 < R_N[0].sum() / R_O[0].sum() < 10
        assert 0.1 < R_N[0, 1] / R_O[0, 1] < 10  # the two lowest metastable terms
        assert np.all(np.isfinite(R_N)) and np.all(R_N >= 0)


class TestNICrossSections:
    def test_columns(self):
        sigma = N_I.sigma_vs_nu_K()
        assert [t.shape[1] for t in sigma] == N_I_SIGMA_COLUMNS and sum(N_I_SIGMA_COLUMNS) == 13878
        assert all(t.shape == (2, 0) for t in sigma[33:])

    def test_telling_pairs(self):
        sigma = N_I.sigma_vs_nu_K()
        assert sigma[0][:, :5].T.tolist() == [[3.52137e15, 1.27e-17], [3.93081e15, 1.4e-17], [4.24071e15, 1.49e-17],
                                              [4.30766e15, 1.58e-17], [4.33421e15, 1.69e-17]]
        assert sigma[0][:, -1].tolist() == [6.53495e15, 1.21e-17]
        assert sigma[6][:, [0, 1, 2, -3, -2, -1]].T.tolist() == [
            [7.08834e14, 4.34e-18], [7.27825e14, 3.79e-18], [7.92068e14, 2.47e-18],
            [5.66401e15, 3.14e-19], [5.66427e15, 3.04e-19], [5.66888e15, 3.38e-19]]
        assert sigma[32][:, [0, 1, 2, -1]].T.tolist() == [[1.61228e14, 2.9e-17], [1.84592e14, 2.05e-17],
                                                          [2.07429e14, 1.5e-17], [6.50406e15, 8.19e-19]]
        assert sigma[13][:, 300:303].T.tolist() == [[4.65895e15, 1.92e-15], [4.65931e15, 4.6e-15],
                                                    [4.65987e15, 2.12e-15]]
        assert sigma[28][:, 420].tolist() == [5.62522e15, 2.97e-23]
        assert sigma[7][0, 13:15].tolist() == [2.03329e15, 2.03333e15]

    def test_values(self):
        sigma = N_I.sigma_vs_nu_K()[:33]
        assert all(np.all(np.diff(t[0]) > 0) for t in sigma)  # strictly ascending
        values = np.concatenate([t[1] for t in sigma])
        assert (values.min(), values.max()) == (2.97e-23, 4.6e-15)
        for t in sigma:
            assert np.array_equal(t[0], [float(f"{v:.5e}") for v in t[0]])  # six digits
            assert np.array_equal(t[1], [float(f"{v:.2e}") for v in t[1]])  # three digits

    def test_tables_begin_at_the_threshold(self):
        # (I - E_K) / h to six digits, but for the ground term (0.20 % above) and 5p 2Do (0.69 % above).
        h = constants.h / constants.e  # eV s
        threshold = (N_I.I() - N_I.E_K()[:33]) / h
        first = np.array([t[0, 0] for t in N_I.sigma_vs_nu_K()[:33]])
        at = first == [float(f"{v:.5e}") for v in threshold]
        assert np.flatnonzero(~at).tolist() == [0, 32]
        np.testing.assert_allclose(first[[0, 32]] / threshold[[0, 32]], [1.0020, 1.0069], atol=1e-4)

    def test_rates_of_the_whole_list_are_finite(self):
        # The 26 empty tables give no channel: rate 0; the 33 tables give positive rates.
        R = transition.photoionization.R_K(N_I.sigma_vs_nu_K(), SUN(), 0.0)
        assert R.shape == (59,) and np.all(np.isfinite(R))
        assert np.all(R[:33] > 0) and np.all(R[33:] == 0)


class TestOITerms:
    def test_transcribed_values(self):
        E, g, n = O_I.E_K(), O_I.g_K(), O_I.n_K()
        assert (E[1], E[13], E[50]) == (1.957696455240094, 12.530521421716308, 13.395783276260207)
        assert np.argmin(np.diff(E)) == 42 and E[43] - E[42] == pytest.approx(8.684902113031967e-07, rel=1e-6)
        assert (g.sum(), g[2], g[18], n[46], n.max()) == (745, 1, 35, 9, 9) and np.count_nonzero(n == 9) == 1

    @pytest.mark.parametrize("k", range(51))
    def test_weight_and_quantum_number_from_the_name(self, k):
        # g = (2S + 1)(2L + 1) of the term symbol, n that of the last orbital.
        name = list(O_I.STRUCTURE.__members__)[k]
        *_, orbital, term = name.split("_")
        L = "SPDF".index(term[1])
        assert O_I.g_K()[k] == int(term[0]) * (2 * L + 1)
        assert O_I.n_K()[k] == int(orbital[:-1] if orbital[-1] in "spdf" else orbital[0])

    def test_structure_indices(self):
        S = O_I.STRUCTURE
        assert (int(S.LS_He_2s2_2p4_3P), int(S.LS_He_2s2_2p3_4So_5p_3P), int(S.LS_He_2s2_2p3_4So_8f_3F)) == (0, 21, 50)
        assert S(13) == S.LS_He_2s2_2p3_2Do_3s_3Do

    def test_cooling_efficiency(self):
        T, L = O_I.Lambda_vs_T()
        assert np.all(np.diff(L[:139]) >= 0) and np.all(L[139:148] == 3.12e-18) and np.all(L[148:150] == 3.11e-18)
        assert np.all(np.diff(L[150:]) >= 0) and L[122] == L[123] == 3.08e-18 and np.count_nonzero(np.diff(L) == 0) == 27
        assert (L[46], L[68], L[91], L[100], L[132]) == (2.01e-19, 9.35e-19, 2.09e-18, 2.51e-18, 3.13e-18)


class TestOIOscillatorStrengths:
    def test_structure(self):
        f = O_I.f_KK()
        assert np.count_nonzero(f) == 235 and not np.any(np.tril(f))
        assert not np.any(f[:, 0]) and not np.any(f[46:])
        assert (f[0, 4], f[39, 45], f[0, 2], f[16, 18], f[17, 19]) == (0.05111, 3.203, 1.161e-11, 0.0324, 0.0)
        positive = f[f > 0]
        assert (positive.min(), positive.max()) == (1.161e-11, 3.203)

    def test_rows(self):
        f = O_I.f_KK()
        assert {int(j): f[3, j] for j in np.flatnonzero(f[3])} == {5: 0.978, 11: 0.00314, 20: 7.14e-05,
                                                                    28: 1.718e-07, 36: 6.82e-06, 44: 9.58e-06}
        assert {int(j): f[45, j] for j in np.flatnonzero(f[45])} == {46: 0.8333, 48: 2.089}
        assert np.count_nonzero(f, axis=1)[:3].tolist() == [17, 4, 2]


class TestOICollisionStrengths:
    T = [1000.0, 3000.0, 5000.0, 8000.0, 12000.0, 20000.0, 50000.0, 100000.0]  # K
    TERMS = [k for k in range(20) if k not in (14, 15)]  # 5s 5So and 3So have no data
    ZERO = [(1, j) for j in (3, 5, 7, 9, 11, 16, 18)] + [(2, j) for j in (3, 4, 5, 7, 8, 9, 11, 16, 18)]
    TELLING = {
        (0, 1): [0.001387, 0.0331, 0.0957, 0.1979, 0.327, 0.542, 0.9955, 1.308],
        (0, 3): [0.03773, 0.1189, 0.1552, 0.1818, 0.1987, 0.218, 0.2566, 0.2619],
        (1, 4): [0.0007198, 0.001067, 0.001029, 0.001115, 0.001417, 0.002126, 0.004376, 0.00634],
        (2, 13): [4.219e-05, 0.001117, 0.003231, 0.005175, 0.006202, 0.007188, 0.009233, 0.009117],
        (7, 8): [3.469, 3.249, 2.958, 2.597, 2.25, 1.807, 1.115, 0.7168],
        (16, 18): [154.0, 164.7, 160.6, 153.4, 145.2, 132.9, 107.9, 89.18],
    }

    def test_filled_pairs(self):
        f = O_I.f_vs_T_KK()
        assert filled(f) == [(i, j) for i in self.TERMS for j in self.TERMS if i < j] and len(filled(f)) == 153
        for i, j in [(1, 0), (0, 14), (13, 15), (14, 15), (14, 16), (19, 20), (0, 50)]:
            assert f[i][j].shape == (2, 0)
        assert all(f[i][j][0].tolist() == self.T for i, j in filled(f))

    def test_zero_tables(self):
        # Spin-forbidden pairs of 1D and 1S whose rates vanish are zero tables, not empty ones.
        f = O_I.f_vs_T_KK()
        zero = [(i, j) for i, j in filled(f) if not np.any(f[i][j][1])]
        assert zero == sorted(self.ZERO) and f[1][4][1].min() > 0

    def test_values(self):
        f = O_I.f_vs_T_KK()
        for pair, row in self.TELLING.items():
            assert f[pair[0]][pair[1]][1].tolist() == row
        values = np.concatenate([f[i][j][1] for i, j in filled(f)])
        assert (values[values > 0].min(), values.max(), np.median(values)) == (4.219e-05, 164.7, 1.971)

    def test_rates_at_a_node_temperature(self):
        # 5000 K is a node of every table, also of the zero tables: finite rates, 0 for the zero tables.
        R = transition.collisional_excitation.R_KK(5000.0, 1e10, O_I.g_K(), O_I.E_K(), O_I.f_vs_T_KK())
        assert np.all(np.isfinite(R)) and np.all(R >= 0)
        assert all(R[i, j] == 0 for i, j in self.ZERO) and R[1, 4] > 0
        down = transition.collisional_deexcitation.R_KK(5000.0, R, O_I.g_K(), O_I.E_K())
        assert np.all(np.isfinite(down)) and all(down[j, i] == 0 for i, j in self.ZERO)


class TestOICrossSections:
    def test_columns_and_equal_steps(self):
        sigma = O_I.sigma_vs_nu_K()
        assert [t.shape[1] for t in sigma] == O_I_SIGMA_COLUMNS and sum(O_I_SIGMA_COLUMNS) == 29186
        assert [int(np.sum(np.diff(t[0]) == 0)) for t in sigma] == O_I_EQUAL_STEPS
        assert all(np.all(np.diff(t[0]) >= 0) for t in sigma)  # never falling

    def test_plateaus(self):
        # A window where the source cross section vanishes keeps the preceding value:
        # (a, s), (a, s), (b, s), (b, s'), or with a triple (b, s), (b, s'), (b, s').
        sigma = O_I.sigma_vs_nu_K()
        assert sigma[24][:, 268:274].T.tolist() == [
            [3.694089e15, 2.067e-20], [3.694227e15, 1.87e-20], [3.694227e15, 1.87e-20], [3.69497e15, 1.87e-20],
            [3.69497e15, 6.062e-21], [3.695036e15, 1.943e-21]]
        assert sigma[44][:, 264:271].T.tolist() == [
            [3.622694e15, 1.314e-20], [3.623568e15, 9.692e-21], [3.623568e15, 9.692e-21], [3.658383e15, 9.692e-21],
            [3.658383e15, 2.064e-20], [3.658383e15, 2.064e-20], [3.676109e15, 1.408e-20]]
        assert sigma[25][:, 111:117].T.tolist() == [
            [1.307112e15, 5.55e-20], [1.307437e15, 5.121e-20], [1.307437e15, 5.121e-20], [1.424223e15, 5.121e-20],
            [1.424223e15, 3.607e-20], [1.535574e15, 2.727e-20]]

    def test_telling_columns(self):
        sigma = O_I.sigma_vs_nu_K()
        assert sigma[0][:, :3].T.tolist() == [[3.275323e15, 3.849e-18], [3.604602e15, 3.816e-18],
                                              [3.658462e15, 3.546e-18]]
        assert sigma[0][:, 649].tolist() == [6.022235e16, 5.562e-20]
        assert sigma[2][:, :2].T.tolist() == [[3.000271e15, 2.481e-20], [3.006535e15, 9.265e-21]]
        values = np.concatenate([t[1] for t in sigma])
        assert (values.min(), values.max()) == (3.607e-29, 2.177e-14)
        assert sigma[46][:, 217].tolist() == [7.469351e14, 3.607e-29] and sigma[50][1, 239] == 2.177e-14

    def test_thresholds(self):
        # The first photon energy lies below I - E_K in 49 tables (0.722 to 0.995 of it), above in 1D and 1S.
        h = constants.h / constants.e  # eV s
        ratio = np.array([h * t[0, 0] for t in O_I.sigma_vs_nu_K()]) / (O_I.I() - O_I.E_K())
        assert np.flatnonzero(ratio > 1).tolist() == [1, 2]
        below = np.delete(ratio, [1, 2])
        assert below.min() == pytest.approx(0.722, abs=5e-4) and below.max() == pytest.approx(0.995, abs=5e-4)

    def test_plateaus_give_finite_rates(self):
        # Zero-width intervals of the plateaus: the interpolation stays finite, every term photoionizes.
        R = transition.photoionization.R_K(O_I.sigma_vs_nu_K(), SUN(), 0.0)
        assert np.all(np.isfinite(R)) and np.all(R > 0)


# ------------------------------------------------------------------ nitrogen and oxygen NLTE steps on built-in data

SUN = vemora.spectrum.sun_daspen.F_lambda_vs_lambda  # built-in solar spectrum at 1 au


def two_stage_rates(ions, T_X, N_e_X):
    """Rates of a neutral atom and its ion at every point, in s-1, from every built-in table and the built-in
    solar spectrum (grid_rates)."""
    return grid_rates(ions, T_X, N_e_X, F=SUN())


@pytest.mark.parametrize("ions, K", [((N_I, N_II), 59), ((O_I, O_II), 51)], ids=["N I + N II", "O I + O II"])
class TestNitrogenOxygenNLTEStep:
    T_X = np.array([1e3, 5e3, 1e4, 2e4])  # K; 5000 K is a node of the O I zero tables
    N_e_X = np.array([1e6, 1e9, 1e11, 1e12])  # cm-3

    def test_rates_are_finite_and_non_negative(self, ions, K):
        x_X, R_ij, R_ji, R_ik, R_ki = two_stage_rates(ions, self.T_X, self.N_e_X)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert [R.shape for R in R_ij[x]] == [(K, K), (1, 1)] and R_ik[x][0].shape == (K,)
            assert R_ik[x][0][0] > 0  # the ground term photoionizes in sunlight

    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    def test_step_conserves_the_element(self, ions, K, Delta_t):
        x_X, R_ij, R_ji, R_ik, R_ki = two_stage_rates(ions, self.T_X, self.N_e_X)
        n_0 = [[np.full(K, 0.8 / K), np.array([0.2])]] * len(self.T_X)  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(K,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            # Round-off grows with Delta_t times the fastest rate.
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-7)
            assert min(a.min() for a in n_x) > -1e-12
        for x in range(len(self.T_X)):
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))


# ------------------------------------------------------------------------------------------ C I

C_I = element.c_i

# Upper terms 38..58 of the grid-B collision strengths: the twelve triplets and five singlets most rows reach.
CI_B12 = [39, 40, 41, 42, 43, 44, 45, 49, 50, 51, 53, 55]
CI_B5 = [38, 46, 47, 48, 58]
# Grid-B final terms by initial term (every initial term 0..37 holds grid-A pairs to all higher terms <= 37).
CI_GRID_B = {i: CI_B12 for i in (0, 1, 2, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18, 21, 26, 27, 28)}
CI_GRID_B.update({i: CI_B5 for i in (3, 4, 9, 11, 19, 20, 22, 33, 34)})
CI_GRID_B.update({14: CI_B12 + [52, 54], 29: CI_B12 + [56, 57], 35: CI_B12 + [56, 57],
                  36: CI_B12 + [52, 54, 56, 57], 37: CI_B12 + [52, 54, 56, 57]})
CI_GRID_A = [1000, 2500, 5000, 10000, 20000, 30000, 40000, 50000, 100000, 200000, 500000]  # K
CI_GRID_B_T = [1000, 1780, 3160, 5620, 10000, 17780, 31622, 56230, 100000, 177830, 316230]  # K

CI_F_ROW_COUNTS = {0: 24, 1: 48, 2: 51, 3: 20, 4: 11, 6: 6, 7: 12, 8: 9, 9: 14, 10: 15, 11: 14, 12: 28, 13: 29, 14:
    23, 15: 26, 16: 15, 17: 33, 18: 28, 19: 17, 20: 10, 21: 15, 22: 10, 23: 7, 24: 14, 25: 14, 26: 17, 27: 12, 28: 8,
    29: 18, 30: 19, 31: 15, 32: 20, 33: 8, 34: 17, 35: 19, 36: 17, 37: 9, 38: 12, 39: 36, 40: 38, 41: 32, 42: 24, 43:
    15, 44: 32, 45: 31, 46: 17, 47: 8, 48: 9, 49: 1, 50: 1, 51: 1, 52: 7, 53: 9, 54: 5, 55: 10, 56: 12, 57: 10, 58:
    11, 59: 1, 60: 5, 61: 1, 62: 12, 63: 1, 64: 12, 65: 10, 66: 8, 67: 3, 73: 3, 74: 3, 85: 7, 87: 7, 90: 1, 96: 1,
    97: 1, 108: 4}

# Columns of the photoionization tables per term (0: an empty 2 x 0 table).
CI_SIGMA_COLUMNS = [555, 555, 555, 523, 540, 129, 1210, 1210, 1210, 1118, 721, 1041, 1248, 1248, 1248, 1002, 1238,
    1238, 1238, 1103, 980, 902, 1031, 1192, 1192, 1192, 1009, 1009, 1009, 1064, 1064, 1064, 1138, 1108, 1215, 1136,
    1136, 1136, 1189, 1271, 1271, 1271, 1140, 1289, 1289, 1289, 1163, 1054, 1195, 1257, 0, 0, 1044, 1044, 1044, 1201,
    1201, 1201, 1285, 0, 1111, 0, 1252, 0, 1265, 1265, 1265, 1271, 1291, 1291, 1221, 1291, 1331, 1181, 1103, 1252,
    1051, 1288, 1051, 1288, 1266, 1051, 1288, 1266, 1266, 1299, 0, 1310, 0, 1294, 1317, 1300, 1257, 1300, 1300, 1336,
    1208, 1172, 1282, 1061, 1314, 1061, 1314, 1289, 1314, 1061, 1289, 1289, 1303, 1190, 0, 1356, 1319, 1330, 1263,
    1305, 1347, 1222, 1221, 1300, 1077, 1318, 1077, 1318, 1325, 0, 1318, 1077, 1325, 1325, 1286, 1189, 0, 0, 1327,
    1367, 0, 1327, 1327, 1339, 1250, 1318, 1339, 1232, 1241, 1319, 1312, 1312, 1079, 1333, 1292, 1208, 1381, 1338, 0,
    0, 0, 0]


def ci_term(name):
    """(2S+1, L, odd, J or None) of an LS_He_ name; None for the nf groups and super-levels."""
    m = re.fullmatch(r"LS_He_(.+)_(\d)([SPDF])(o?)(\d?)", name)
    if not m:
        return None
    return int(m.group(2)), "SPDF".index(m.group(3)), m.group(4) == "o", int(m.group(5)) if m.group(5) else None


class TestCITerms:
    def test_transcribed_values(self):
        E, g = C_I.E_K(), C_I.g_K()
        assert (E[0], g[0], E[157], g[157]) == (0.0, 1.0, 11.132084192006694, 48.0)
        assert (E[1], E[59], E[133], E[134]) == (0.0020678338344999997, 10.40509171514386, 10.989631119147989,
                                                 10.989449149770552)
        assert g.sum() == 1145.0 and (g[154], g[155], g[156]) == (84, 27, 66)

    def test_order_breaks(self):
        # One pair stored out of energy order and one pair at the same energy; every other step rises.
        E = C_I.E_K()
        assert E[133] > E[134] and E[81] == E[82] == 10.70836022531163
        assert np.flatnonzero(np.diff(E) <= 0).tolist() == [81, 133]
        assert E.max() == E[157] < C_I.I()

    def test_weights_follow_the_names(self):
        # A level of J has 2J + 1 states, a whole LS term (2S + 1)(2L + 1).
        g = C_I.g_K()
        names = list(C_I.STRUCTURE.__members__)
        assert len(set(names)) == 158 and sum(n.startswith("LS_He_") for n in names) == 144
        for k, name in enumerate(names):
            t = ci_term(name)
            if t is not None:
                S, L, _, J = t
                assert g[k] == (2 * J + 1 if J is not None else S * (2 * L + 1)), name

    def test_enumeration(self):
        S = C_I.STRUCTURE
        assert S(157) == S._SL1o and S(157).name == "_SL1o" and int(S.LS_He_2s2_2p_8d_3Fo) == 148
        assert not hasattr(C_I, "n_K")
        with pytest.raises(TypeError):
            C_I.E_K(1)

    def test_multiplet_wavelength(self):
        # 2p2 3P0 - 2p3s 3Po1, the C I 1657 A multiplet (vacuum 1656.9 A).
        hc = constants.h * constants.c / constants.e * 1e10  # eV A
        assert hc / C_I.E_K()[7] == pytest.approx(1656.93, abs=0.5)


class TestCICoolingEfficiency:
    def test_telling_columns(self):
        T, L = C_I.Lambda_vs_T()
        assert (L[0], L[27], L[28], L[122], L[123], L[188]) == (6.6e-21, 9.87e-20, 8.9e-20, 2.96e-18, 2.95e-18, 1.24e-18)
        assert (T[122], T[123]) == (5e6, 5.01e6)
        assert np.flatnonzero(L == L.max()).tolist() == [103, 104, 105, 106, 107] and L.max() == 3.24e-18

    def test_shape(self):
        # Rising to 3.84e4 K, one dip, rising to the plateau at 1.89e6-2.32e6 K, then falling to 1e8 K.
        L = C_I.Lambda_vs_T()[1]
        assert np.all(np.diff(L[:28]) > 0) and np.all(np.diff(L[28:104]) > 0)
        assert np.all(np.diff(L[107:]) <= 0) and L[103] > L[102]


class TestCIOscillatorStrengths:
    def test_structure(self):
        f = C_I.f_KK()
        assert f.shape == (158, 158) and np.count_nonzero(f) == 1073 and not np.any(np.tril(f))
        counts = np.count_nonzero(f, axis=1)
        assert {i: int(c) for i, c in enumerate(counts) if c} == CI_F_ROW_COUNTS
        empty_columns = [0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 19, 70, 86, 88, 92, 110, 114, 125, 132, 133, 136, 140, 142]
        assert np.flatnonzero(np.count_nonzero(f, axis=0) == 0).tolist() == empty_columns
        assert np.count_nonzero(f[:, 154:], axis=0).tolist() == [28, 9, 20, 8]  # the super-levels
        assert not np.any(f[109:]) and not np.any(f[133]) and not np.any(f[:, 133])

    def test_given_values(self):
        f = C_I.f_KK()
        row0 = {21: 0.058, 24: 0.0261, 29: 0.0923, 36: 0.0394, 51: 0.0125, 55: 0.0409, 65: 0.0124, 79: 0.00656,
                80: 0.0212, 85: 0.000872, 89: 0.00493, 102: 0.00357, 103: 0.0123, 112: 0.00241, 123: 0.00199,
                124: 0.00772, 130: 0.000342, 135: 0.00105, 137: 0.00136, 147: 0.00115, 149: 0.00512, 150: 0.000225,
                153: 0.00084, 156: 0.05922}
        assert {j: f[0, j] for j in np.flatnonzero(f[0])} == row0
        assert {j: f[108, j] for j in np.flatnonzero(f[108])} == {113: 0.162, 118: 0.59, 139: 0.00119, 144: 0.0533}
        given = {(4, 7): 1.74e-05, (2, 124): 5.5e-07, (97, 108): 2.13, (74, 85): 1.69, (39, 53): 1.11,
                 (47, 58): 1.06, (85, 96): 1.05, (46, 60): 1.04, (43, 55): 1.02}
        assert {p: f[p] for p in given} == given and f[21, 0] == 0.0

    def test_range_and_physics(self):
        f = C_I.f_KK()
        E = C_I.E_K()
        v = f[f > 0]
        assert (v.min(), v.max()) == (5.5e-07, 2.13) and f[2, 124] == v.min()
        names = list(C_I.STRUCTURE.__members__)
        for i, j in zip(*np.nonzero(f)):
            assert E[i] < E[j]
            a, b = ci_term(names[i]), ci_term(names[j])
            if a and b:
                assert a[2] != b[2], (i, j)  # electric dipole: even to odd

    def test_nist_lines(self):
        # NIST ASD transition probabilities (C I, as kept in the Cloudy Stout data): 2p2 3P2 - 2p3d 3Po1
        # A = 7.28e7 s-1 at 79318.78 - 43.40 cm-1, 2p2 3P1 - 2p3d 3Po0 A = 1.76e8 s-1 at 79323.16 - 16.40 cm-1.
        # Absorption f = m_e c eps0 lambda^2 g_u A / (2 pi e^2 g_l), SI.
        k = constants.m_e * constants.c * constants.epsilon_0 / (2 * np.pi * constants.e**2)
        f = C_I.f_KK()
        for i, j, g_l, g_u, A, sigma_cm in [(2, 36, 5, 3, 7.28e7, 79318.78 - 43.40), (1, 37, 3, 1, 1.76e8, 79323.16 - 16.40)]:
            lam = 1e-2 / sigma_cm  # m
            assert f[i, j] == pytest.approx(k * lam**2 * g_u / g_l * A, rel=5e-3)

    def test_class_median_of_the_4s_nf_lines(self):
        # 2p 4s (3Po, 1Po) - 2p nf (the f groups): l' - l = 3, beyond a one-electron jump; they hold the median
        # f of the 32 NIST lines of equal spin and parent that are forbidden for one electron, 0.00167. That
        # median lies among the table's NIST lines of the kind, e.g. 2p2 3P2 - 2p3d 3Fo2 and 3Fo3 (|L' - L| = 2).
        f = C_I.f_KK()
        fills = f[np.ix_([23, 24, 25, 32], [59, 61, 63])]
        assert np.count_nonzero(fills == 0.00167) == 10 and fills[0, :2].tolist() == [0.0, 0.0]
        assert f[2, 26] < 0.00167 < f[2, 27]

    def test_coulomb_approximation_of_the_4f_groups(self):
        # 3d 3Fo2 into the three 2p 4f groups, whose weights (28 + 48 + 8) fill 2p 4f: together the
        # one-electron 3d - 4f value, close to hydrogen's 1.015 (the quantum defects are small).
        f = C_I.f_KK()
        g = C_I.g_K()
        assert g[[59, 61, 63]].sum() == 84
        assert f[26, [59, 61, 63]].sum() == pytest.approx(1.015, rel=0.1)
        assert np.allclose(f[26, [59, 61, 63]] / g[[59, 61, 63]], f[26, 59] / 28, rtol=0.1)  # shares by weight


def ci_collision_pairs():
    return [(i, j) for i in range(38) for j in list(range(i + 1, 38)) + CI_GRID_B.get(i, [])]


class TestCICollisionStrengths:
    TELLING = {
        (0, 1): [0.0357, 0.17, 0.319, 0.424, 0.473, 0.488, 0.495, 0.5, 0.506, 0.488, 0.4],
        (0, 2): [0.0315, 0.136, 0.218, 0.257, 0.269, 0.276, 0.283, 0.289, 0.31, 0.329, 0.349],
        (3, 8): [0.374, 0.341, 0.32, 0.307, 0.289, 0.275, 0.262, 0.251, 0.213, 0.17, 0.111],
        (4, 5): [3.4e-07, 2.06e-06, 8.48e-06, 2.7e-05, 6.25e-05, 8.48e-05, 9.64e-05, 0.000102, 9.77e-05, 7.63e-05,
                 4.65e-05],
        (8, 14): [4.62, 10.2, 16.5, 26.2, 43, 58.3, 72.4, 85.4, 139, 212, 340],
        (0, 39): [1.68e-14, 6.24e-09, 6.37e-06, 0.000248, 0.00154, 0.00394, 0.00772, 0.0127, 0.0175, 0.0189, 0.0155],
        (0, 42): [8.23e-15, 2.49e-09, 2.28e-06, 8.3e-05, 0.000491, 0.00112, 0.00173, 0.00228, 0.00272, 0.00274,
                  0.00221],
        (28, 39): [5.36e-10, 0.000201, 0.207, 8.07, 50, 125, 233, 386, 564, 652, 555],
        (37, 57): [1.09e-09, 5.94e-05, 0.0207, 0.438, 1.92, 3.83, 5.92, 8.15, 9.95, 10.2, 8.26],
    }

    def test_filled_pairs(self):
        f = C_I.f_vs_T_KK()
        assert filled(f) == sorted(ci_collision_pairs()) and len(filled(f)) == 1026
        assert all(t.shape == (2, 0) for row in f[38:] for t in row)
        assert all(t.shape == (2, 0) for row in f for t in row[59:])
        assert f[0][38].shape == (2, 0) and f[0][39].shape == (2, 11) and f[3][38].shape == (2, 11)
        assert f[3][39].shape == (2, 0) and f[0][0].shape == (2, 0)
        for i in (5, 23, 24, 25, 30, 31, 32):
            assert max(j for j in range(158) if f[i][j].shape[1]) <= 37, i
        assert [j for j in range(158) if f[37][j].shape[1]] == sorted(CI_B12 + [52, 54, 56, 57])

    def test_grids_and_values(self):
        f = C_I.f_vs_T_KK()
        for i, j in filled(f):
            assert f[i][j][0].tolist() == (CI_GRID_A if j <= 37 else CI_GRID_B_T), (i, j)
        for (i, j), row in self.TELLING.items():
            assert f[i][j][1].tolist() == row
        a = np.array([f[i][j][1] for i, j in filled(f) if j <= 37])
        b = np.array([f[i][j][1] for i, j in filled(f) if j > 37])
        assert (a.min(), a.max(), np.median(a)) == (3.4e-07, 340.0, 0.327)
        assert (b.min(), b.max()) == (8.23e-15, 652.0)
        assert np.array_equal(np.concatenate([a, b]), [[float(f"{v:.2e}") for v in r] for r in np.concatenate([a, b])])
        assert len({r.tobytes() for r in a}) == 703

    def test_grid_a_shapes(self):
        # 171 tables never fall with temperature, 7 never rise: the 2p2 1D and 2s2p3 5So rows into 2p3s 3Po.
        f = C_I.f_vs_T_KK()
        pairs = [(i, j) for i, j in filled(f) if j <= 37]
        assert sum(np.all(np.diff(f[i][j][1]) >= 0) for i, j in pairs) == 171
        falling = [(i, j) for i, j in pairs if np.all(np.diff(f[i][j][1]) <= 0)]
        assert falling == [(0, 11), (3, 6), (3, 7), (3, 8), (5, 6), (5, 7), (5, 8)]

    def test_grid_a_against_chianti(self):
        # 2p2 3P0 - 2p2 1D2 from its Burgess-Tully fit in CHIANTI c_1.scups (levels 1 - 4: dE = 9.598e-02 Ry,
        # type 2, C = 0.949, knots at x = 0, 0.06501, ...), read by the scaled temperature
        # x = (kT/dE) / (kT/dE + C) and linear interpolation between the knots.
        x_knots = [0.0, 0.06501, 0.1481, 0.258, 0.4102, 0.5817, 0.676, 0.7355, 0.7766, 0.8743, 0.9329, 0.972, 1.0]
        y_knots = [0.0, 0.0265, 0.0676, 0.122, 0.196, 0.275, 0.315, 0.336, 0.349, 0.359, 0.327, 0.24, 0.186]
        Ry_K = constants.physical_constants["Rydberg constant times hc in J"][0] / constants.k  # K
        kT_dE = np.array(CI_GRID_A) / (9.598e-02 * Ry_K)
        expected = np.interp(kT_dE / (kT_dE + 0.949), x_knots, y_knots)
        np.testing.assert_allclose(C_I.f_vs_T_KK()[0][3][1], expected, rtol=0.01)

    def test_grid_b_shapes(self):
        # Smallest at 1000 K, rising to one largest value, then falling; the largest at 56230 K (6 tables),
        # 100000 K (78, seven flat to 177830 K) or 177830 K (239).
        f = C_I.f_vs_T_KK()
        rows = np.array([f[i][j][1] for i, j in filled(f) if j > 37])
        assert np.all(rows.argmin(axis=1) == 0) and 8.23e-15 <= rows[:, 0].min() and rows[:, 0].max() <= 1.95e-08
        top = rows.argmax(axis=1)
        for r, t in zip(rows, top):
            assert np.all(np.diff(r[: t + 1]) >= 0) and np.all(np.diff(r[t:]) <= 0)
        assert [int(np.sum(top == t)) for t in (7, 8, 9)] == [6, 78, 239]
        assert int(np.sum(rows[:, 8] == rows[:, 9])) == 7

    def test_grid_b_levels(self):
        # The levels of one lower term share a value by their weights 2J + 1; the levels of one upper term
        # hold nearly equal values (their energies differ by less than 0.01 eV).
        f = C_I.f_vs_T_KK()
        g = C_I.g_K()
        for lower in ([0, 1, 2], [6, 7, 8], [12, 13, 14], [16, 17, 18], [26, 27, 28], [35, 36, 37]):
            for j in CI_B12:
                v = np.array([f[i][j][1] / g[i] for i in lower])
                assert np.all(np.abs(v / v[0] - 1) < 0.007), (lower, j)
        for i in range(38):
            for upper in ([39, 40, 41], [43, 44, 45], [49, 50, 51], [52, 53, 54], [55, 56, 57]):
                rows = np.array([f[i][j][1] for j in upper if f[i][j].shape[1]])
                if len(rows) > 1:
                    spread = rows.max(axis=0) / rows.min(axis=0) - 1
                    assert spread[0] < 0.09 and np.all(spread[4:] < 0.011), (i, upper)

    def test_van_regemorter(self):
        # 2p3s 3Po - 2p4p 3P has a dipole transition: at their largest the collision strengths of the LS-term
        # pair add up to the van Regemorter value 8 pi / sqrt(3) (Ry / dE) g_L f_LU 0.276 e^y E1(y) at 177830 K.
        f, Y = C_I.f_KK(), C_I.f_vs_T_KK()
        g, E = C_I.g_K(), C_I.E_K()
        L, U = [6, 7, 8], [43, 44, 45]
        gL = g[L].sum()
        gf = sum(g[i] * f[i, j] for i in L for j in U)
        dE = np.dot(g[U], E[U]) / g[U].sum() - np.dot(g[L], E[L]) / gL  # eV
        y = dE / (constants.k / constants.e * 177830)
        Ry = constants.physical_constants["Rydberg constant times hc in eV"][0]
        vr = 8 * np.pi / np.sqrt(3) * Ry / dE * gf * 0.276 * np.exp(y) * special.exp1(y)
        total = sum(Y[i][j][1] for i in L for j in U).max()
        assert gf > 0 and total == pytest.approx(vr, rel=0.02)

    @pytest.mark.parametrize("L, U, f_class", [
        ([3], [38], 0.00167),  # 2p2 1D - 2p4p 1P, equal parity
        ([11], [38], 0.00167),  # 2p3p 1P - 2p4p 1P
        ([19], [46], 0.00167),  # 2p3p 1D - 2p4p 1D
        ([12, 13, 14], [39, 40, 41], 0.00167),  # 2p3p 3D - 2p4p 3D
        ([33], [58], 0.00167),  # 2p3d 1Fo - 2p5s 1Po, |L' - L| = 2
        ([6, 7, 8], [39, 40, 41], 0.0156),  # 2p3s 3Po - 2p4p 3D, a one-electron jump without a listed line
    ])
    def test_van_regemorter_with_class_median(self, L, U, f_class):
        # LS-term pairs without a listed oscillator strength take the van Regemorter value of a class
        # median: 0.00167 (the NIST lines forbidden for one electron) or 0.0156 (the listed one-electron
        # jumps into 2p4p, 2p4d and 2p5s). The upper levels of 2p4p 3D share it nearly equally, so the
        # largest sum lies within the three-digit rounding and the upper levels' Boltzmann factors.
        f, Y = C_I.f_KK(), C_I.f_vs_T_KK()
        g, E = C_I.g_K(), C_I.E_K()
        assert not any(f[i, j] for i in L for j in U)
        gL = g[L].sum()
        dE = np.dot(g[U], E[U]) / g[U].sum() - np.dot(g[L], E[L]) / gL  # eV
        y = dE / (constants.k / constants.e * 177830)
        Ry = constants.physical_constants["Rydberg constant times hc in eV"][0]
        vr = 8 * np.pi / np.sqrt(3) * Ry / dE * gL * f_class * 0.276 * np.exp(y) * special.exp1(y)
        total = sum(Y[i][j][1] for i in L for j in U).max()
        assert total == pytest.approx(vr, rel=0.02)


def ci_upsilon_rows():
    t = C_I.f_vs_T_KK()
    return {p: t[p[0]][p[1]][1] for p in filled(t)}


def ci_where(rows, value):
    return [(p, int(c)) for p, r in rows.items() for c in np.flatnonzero(r == value)]


# Stated extremes and uniqueness of the C I tables: (what, value computed from the tables, expected).
CI_FACTS = [
    ("Upsilon: 1026 filled elements, no two holding the same 11 values",
     lambda: (len(ci_upsilon_rows()), len({r.tobytes() for r in ci_upsilon_rows().values()})), (1026, 1026)),
    ("Upsilon: smallest grid-B value, where and at which column",
     lambda: ci_where(ci_upsilon_rows(), min(r.min() for r in ci_upsilon_rows().values())), [((0, 42), 0)]),
    ("Upsilon: largest grid-B value, where and at which column",
     lambda: ci_where(ci_upsilon_rows(), max(r.max() for p, r in ci_upsilon_rows().items() if p[1] > 37)),
     [((28, 39), 9), ((28, 40), 9), ((28, 41), 9)]),  # the 2p4p 3D levels share 2p3d 3Fo4's value
    ("Upsilon: smallest and largest grid-A values",
     lambda: (ci_where(ci_upsilon_rows(), 3.4e-07), ci_where(ci_upsilon_rows(), 340.0)), ([((4, 5), 0)], [((8, 14), 10)])),
    # The largest cross section of the tables, 4.06e-14 cm2, sits on a resonance peak; from 2p4p up the
    # tables are resonance-averaged (Allende Prieto, Hubeny & Lambert 2003), so the largest is that of the
    # unaveraged Opacity Project table of a lower term.
    ("sigma: largest cross section", lambda: max(t[1].max() for t in C_I.sigma_vs_nu_K() if t.shape[1]), 1.67e-15),
    ("docstring: no period between the cross-section attribution and the axis block",
     lambda: C_I.sigma_vs_nu_K.__doc__.endswith(")" + AXES["sigma_vs_nu_K"] + "\n"), True),
]


@pytest.mark.parametrize("what, value, expected", CI_FACTS, ids=[row[0] for row in CI_FACTS])
def test_c_i_stated_facts(what, value, expected):
    assert value() == expected


class TestCICrossSections:
    def test_columns_and_sharing(self):
        sigma = C_I.sigma_vs_nu_K()
        assert [t.shape[1] for t in sigma] == CI_SIGMA_COLUMNS and sum(CI_SIGMA_COLUMNS) == 168209
        empty = [50, 51, 59, 61, 63, 86, 88, 110, 125, 132, 133, 136, 154, 155, 156, 157]
        assert [k for k, t in enumerate(sigma) if t.shape == (2, 0)] == empty
        distinct = {t.tobytes() for t in sigma if t.shape[1]}
        assert len(distinct) == 91
        for group in ([0, 1, 2], [12, 13, 14], [68, 69, 71], [146, 147]):
            assert all(np.array_equal(sigma[group[0]], sigma[k]) for k in group)
        assert not np.array_equal(sigma[12][:, :1000], sigma[16][:, :1000])

    def test_values(self):
        sigma = C_I.sigma_vs_nu_K()
        nu = np.concatenate([t[0] for t in sigma if t.shape[1]])
        s = np.concatenate([t[1] for t in sigma if t.shape[1]])
        assert (nu.min(), nu.max()) == (5.13527e13, 3.28978e17) and s.min() == 0.0 and s.max() <= 4.06e-14
        assert s[s > 0].min() == 5.77e-23 and np.all(np.isfinite(s))
        first = [t[0, 0] for t in sigma if t.shape[1]]
        assert 2.44652e16 <= min(first) and max(first) == 3.28978e17
        assert np.array_equal(nu, [float(f"{v:.5e}") for v in nu])  # six significant digits

    def test_telling_columns(self):
        sigma = C_I.sigma_vs_nu_K()
        t = sigma[0]
        assert t[:, [0, 1, 2, 554]].T.tolist() == [[3.28978e17, 1.73e-20], [2.78579e17, 2.78e-20],
                                                    [2.35901e17, 4.45e-20], [2.76836e15, 1.78e-17]]
        assert t[:, 12].tolist() == t[:, 13].tolist() == [7.29768e16, 9.3e-19]
        assert t[:, 21:23].T.tolist() == [[7.23073e16, 3.33e-19], [7.23073e16, 1.45e-19]]
        assert sigma[5][:, 127:].T.tolist() == [[3.02514e15, 1.95e-17], [2.44693e16, 6.47e-23]]
        assert sigma[5][:, 128].tolist() == sigma[148][:, 0].tolist()
        assert (sigma[3][0, 0], sigma[3][0, -1], sigma[4][0, 0], sigma[4][0, -1]) == (4.0911e16, 2.44577e15,
                                                                                      3.69093e16, 2.07578e15)
        assert sigma[152][0, 758:761].tolist() == [3.25985e15, 2.2566e15, 3.25494e15]

    def test_order(self):
        # Falling frequencies but for the last column of 2s2p3 5So and column 759 of 2p8d 1Po.
        sigma = C_I.sigma_vs_nu_K()
        for k, t in enumerate(sigma):
            if not t.shape[1]:
                continue
            rises = np.flatnonzero(np.diff(t[0]) > 0).tolist()
            assert rises == {5: [127], 152: [759]}.get(k, []), k

    def test_zero_windows(self):
        # (nu_a, s_a), (nu_a, 0), (nu_b, 0), (nu_b, s_b); the first window entered through (nu_a, s_a) twice,
        # with nu_a between 5.24e15 and 5.64e15 s-1. Seven or nine windows from term 87 up, none below.
        sigma = C_I.sigma_vs_nu_K()
        assert np.flatnonzero(sigma[87][1] == 0).tolist() == [79, 80, 203, 204, 291, 292, 452, 453, 569, 570, 768,
                                                              769, 1014, 1015]
        assert sigma[87][:, 77:80].T.tolist() == [[5.48401e15, 3.86e-20], [5.48401e15, 3.86e-20], [5.48401e15, 0.0]]
        windows = {}
        for k, t in enumerate(sigma):
            if not t.shape[1]:
                continue
            nu, s = t
            starts = np.flatnonzero((s[1:] == 0) & (s[:-1] > 0)) + 1
            if 3 <= k <= 85:
                assert len(starts) == 0 and len(np.unique(nu)) == len(nu), k
            if k < 87:
                continue
            for c in starts:
                assert nu[c - 1] == nu[c] > nu[c + 1] == nu[c + 2] and s[c + 1] == 0 and s[c + 2] > 0
            assert np.array_equal(t[:, starts[0] - 2], t[:, starts[0] - 1]) and 5.24e15 <= nu[starts[0]] <= 5.64e15
            assert np.sum(s == 0) == 2 * len(starts) and np.sum(np.diff(nu) == 0) == 2 * len(starts) + 1
            windows[t.tobytes()] = len(starts)
        assert sorted(windows.values()) == [7] * 22 + [9] * 22

    def test_tables_reach_the_ionization_threshold(self):
        # The lowest frequency of each table lies at the term's threshold (I - E_K) / h, within the
        # difference of the Opacity Project energies (a few per cent; 2p4p 1S0 7 %, 2p7p 1S0 19 % below).
        h = constants.h / constants.e  # eV s
        E, I = C_I.E_K(), C_I.I()
        for k, t in enumerate(C_I.sigma_vs_nu_K()):
            if t.shape[1] and k != 5:
                assert 0.8 < h * t[0].min() / (I - E[k]) < 1.1, k


# --------------------------------------------------------------------------- carbon NLTE step on built-in data

# C II ground term 2s2 2p 2Po as the continuum of C I (weight 6, NIST ASD; its own tables come later).
C_II_GROUND = OneTerm(6.0, 24.383)  # C II ground term 2s2 2p 2Po (weight 6), I in eV


def neutral_carbon_rates(T_X, N_e_X):
    """Rates of C I + the C II ground term at every point, in s-1, from every built-in C I table (grid_rates)."""
    return grid_rates((C_I, C_II_GROUND), T_X, N_e_X)


class TestNeutralCarbonNLTEStep:
    # 300 K to 20000 K, with every node of both collision-strength grids in that range.
    T_X = np.array([300.0, 1000.0, 1780.0, 2500.0, 3160.0, 5000.0, 5620.0, 10000.0, 17780.0, 20000.0])  # K
    N_e_X = np.logspace(6, 12, 10)  # cm-3

    def test_rates_are_finite_and_non_negative(self):
        x_X, R_ij, R_ji, R_ik, R_ki = neutral_carbon_rates(self.T_X, self.N_e_X)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert R_ij[x][0].shape == (158, 158) and R_ik[x][0].shape == (158,)
            assert R_ik[x][0][0] > 0 and np.all(R_ik[x][0][[50, 51, 154]] == 0)  # empty tables: no channel
            assert R_ij[x][0][0, 1] > 0 and R_ij[x][0][0, 39] > 0  # grid A and grid B collisions

    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    def test_step_conserves_carbon(self, Delta_t):
        x_X, R_ij, R_ji, R_ik, R_ki = neutral_carbon_rates(self.T_X, self.N_e_X)
        n_0 = [[np.full(158, 0.9 / 158), np.array([0.1])]] * len(self.T_X)  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(158,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-7)
            assert min(a.min() for a in n_x) > -1e-12
        for x in (0, len(self.T_X) - 1):  # the grid form is the point form
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    def test_cool_gas_settles_into_the_ground_configuration(self):
        # 300 K: a long step drains the excited terms (radiative decay) into 2p2 3P, 1D, 1S and 2s2p3 5So.
        x_X, R_ij, R_ji, R_ik, R_ki = neutral_carbon_rates(self.T_X[:1], self.N_e_X[:1])
        n_0 = [[np.full(158, 1.0 / 158), np.zeros(1)]]
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e3)[0]
        assert n[0][:6].sum() > 0.9 * (n[0].sum() + n[1].sum())


# ------------------------------------------------------------------------------------------ C II

C_II, C_III = element.c_ii, element.c_iii


def index_list(text):
    """'4-8 11 13' -> [4, 5, 6, 7, 8, 11, 13]."""
    out = []
    for piece in text.split():
        a, _, b = piece.partition("-")
        out += list(range(int(a), int(b or a) + 1))
    return out


# Listed oscillator-strength pairs of the C II model, by lower term.
C_II_F_LISTED = {i: index_list(js) for i, js in {
    0: "4-8 11 13 19 20 24 29 32 37 38 40 45 50 53 54 57 61 63 67 71 72 75", 1: "10", 2: "10", 3: "10",
    4: "9 12 14-17 21-23 25 26 30 39 41 49 51 56 58 62 64 66 68", 5: "9 12 14 15 21 22 25-28 39 49 56 62 66",
    6: "9 12 14-17 21 22 25-28 39 49 56 62 66", 7: "9 10 12 14 15 17 21 22 25-28 39 56 62 66 72 75",
    8: "9 11 14 15 21 22 25-28 39 49 56 62 66", 9: "11 13 19 23 24 29 32-34 37 38 40 45 48 50 53-55 61 67",
    10: "46-48", 11: "12 14 15 21-23 25-28 30 31 39 41 42 49 51 56 58 62 64 66 68",
    12: "19 20 29 33 34 37 38 40 50 54 55 57 63 67", 13: "14-17 21 22 25-28 39 49 56 62 66",
    14: "19 24 29 30 32-34 37 38 40 45-47 50 53 54 61 67", 15: "19 20 24 29 30 32-35 37 38 40 45 46 48 50 53-55 61 67",
    16: "19 24 29 33 34 37 38 44-47 50", 17: "20 24 29 33-35 37 38 44-48 50 54 73", 18: "34-36 38 44 47 48 50 55",
    19: "21-23 25-28 30 31 39 41 49 51 56 58 62 64 66 68", 20: "22 23 26 28 30 31 39 41 49 51 56 58 62 64 66 68",
    21: "24 29 32-34 37 38 40 44 45 47 50 53 54 61 64 67", 22: "24 29 32-35 37 38 40 44-47 50 53-55 61 64 67",
    23: "29 31 40 42 43 50 52 54 55 57 59 63 65 67", 24: "25-28 39 49 56 62 66",
    25: "29 32-34 37 38 40 44 45 48 50 53 54 61 67", 26: "29 32-34 37 38 40 44 45 48 50 53-55 61 67",
    27: "29 32-34 37 38 40 44 45 50 54 64", 28: "29 32-34 37 38 40 44 45 48 50 54 55 64",
    29: "30 39 41 42 49 51 56 58 62 64 66 68", 30: "40 42 43 50 52 54 55 57 59 63 65 67", 31: "41 43 51 52 58 64",
    32: "39 49 56 62 66", 33: "39 49 71 75", 34: "39 49 71 72 75", 35: "71-73 75 76", 36: "72-76",
    37: "39 49 56 62 66 71 75", 38: "39 41 49 56 62 66 71 72 75", 39: "40 45-48 50 53-55 57 61 63",
    40: "41 49 51 52 56 58 62 64 66 68", 41: "50 52 54 55 57 59 63 65 67", 42: "51 52 58 64", 43: "52 59 65",
    44: "75", 45: "49 56 62 66 75", 46: "49 71 75", 47: "51 71 72 75", 48: "49 51 71-73 75 76",
    49: "50 53-55 57 61 63", 50: "51 56 58 62 64 66 68", 51: "54 55 57 59 63 65 67", 52: "58 59 64 65",
    53: "56 62 66", 54: "56 58 62 64 66 68 71 75", 55: "56 58 62 64 66 68 73 75 76", 56: "57 61 63",
    57: "58 62 64 66 68", 58: "63 65 67", 59: "64", 61: "62 66", 62: "63", 63: "64 66 68", 64: "67", 67: "68",
}.items()}

# The model's own values: the ground-term row, the extremes and the strongest lines.
C_II_F_GIVEN = {
    (0, 4): 0.128, (0, 5): 0.118, (0, 6): 0.463, (0, 7): 0.0467, (0, 8): 0.328, (0, 11): 0.337, (0, 13): 0.00612,
    (0, 19): 0.0583, (0, 20): 0.0583, (0, 24): 0.00233, (0, 29): 0.057, (0, 32): 0.00112, (0, 37): 0.0165,
    (0, 38): 0.0167, (0, 40): 0.0348, (0, 45): 0.000603, (0, 50): 0.0298, (0, 53): 0.000345, (0, 54): 0.0362,
    (0, 57): 5.77e-05, (0, 61): 0.000198, (0, 63): 0.0034, (0, 67): 0.00333, (0, 71): 3e-06, (0, 72): 3e-06,
    (0, 75): 1.7e-06, (6, 49): 2.377e-05, (7, 75): 2.564e-06, (50, 51): 0.5209, (58, 65): 0.9705, (7, 10): 1.23e-07,
    (16, 34): 1.65, (23, 31): 1.02, (30, 42): 1.16, (31, 43): 1.68, (32, 39): 2.19, (39, 40): 1.15, (41, 52): 1.06,
    (45, 49): 2.57, (51, 59): 1.01, (53, 56): 2.94, (56, 57): 1.87, (61, 62): 3.32, (62, 63): 2.27, (67, 68): 0.141,
}

# Lines beyond the one-electron dipole rules (spin-changing, or forbidden for one electron in LS coupling)
# that the model gives itself; the other lines of the class hold their median, to three digits.
C_II_F_BEYOND_GIVEN = [(7, 10), (0, 71), (0, 72), (0, 75), (7, 75)]
C_II_F_BEYOND = float(f"{np.median([C_II_F_GIVEN[p] for p in C_II_F_BEYOND_GIVEN]):.2e}")

# Columns of the photoionization table of each term (0: an empty 2 x 0 table).
C_II_SIGMA_COLUMNS = {1: 166, 2: 166, 3: 166, 4: 519, 5: 688, 6: 667, 7: 667, 8: 513, 9: 368, 10: 458, 11: 432,
                      12: 1071, 13: 454, 14: 580, 15: 580, 16: 167, 17: 167, 18: 167, 19: 393, 20: 393, 21: 896,
                      22: 896, 23: 565, 24: 499, 25: 748, 26: 748, 27: 877, 28: 877, 29: 404, 30: 508, 32: 537,
                      33: 105, 34: 105, 35: 105, 36: 105, 37: 677, 38: 677, 39: 604, 40: 410, 41: 463, 44: 68,
                      45: 568, 46: 160, 47: 160, 48: 160, 49: 505, 50: 512, 51: 447, 53: 546, 54: 636, 55: 636,
                      56: 467, 57: 637, 58: 460, 61: 550, 62: 431, 63: 519, 64: 457, 66: 412}
# Fine-structure levels that share their term's table.
C_II_SIGMA_SHARED = [(1, 2, 3), (6, 7), (14, 15), (16, 17, 18), (19, 20), (21, 22), (25, 26), (27, 28),
                     (33, 34, 35, 36), (37, 38), (46, 47, 48), (54, 55)]
# Runs of columns (first, last) where the cross section vanishes between two resonance series.
C_II_ZERO_RUNS = {
    30: [(66, 67), (97, 98), (147, 148), (190, 191), (458, 459)],
    32: [(39, 40), (75, 76), (105, 106), (191, 192), (415, 416)],
    39: [(79, 80), (104, 105), (175, 176), (299, 300), (464, 465)],
    40: [(42, 43), (45, 46), (80, 81), (132, 133), (318, 319)],
    41: [(55, 56), (81, 82), (111, 112), (152, 153), (428, 429)],
    45: [(38, 39), (74, 75), (105, 106), (203, 204), (438, 439)],
    49: [(73, 76), (131, 132), (222, 223), (381, 382)],
    50: [(79, 82), (108, 109), (171, 172), (365, 366)],
    51: [(52, 53), (78, 79), (107, 108), (153, 154), (414, 415)],
    53: [(38, 39), (68, 69), (99, 100), (203, 204), (399, 400)],
    54: [(79, 82), (99, 100), (166, 167), (379, 380)],
    55: [(79, 82), (99, 100), (166, 167), (379, 380)],
    56: [(73, 76), (127, 128), (201, 202), (345, 346)],
    57: [(79, 82), (92, 93), (159, 160), (366, 367)],
    58: [(50, 51), (75, 76), (103, 104), (154, 155), (423, 424)],
    61: [(37, 38), (70, 71), (97, 98), (189, 190), (395, 396)],
    62: [(39, 42), (91, 92), (165, 166), (305, 306)],
    63: [(73, 76), (98, 99), (164, 165), (359, 360)],
    64: [(50, 51), (76, 77), (105, 106), (155, 156), (422, 423)],
    66: [(39, 42), (89, 90), (157, 158), (286, 287)],
}
# Columns whose frequency lies above the one before (all other columns never rise).
C_II_SIGMA_RISES = {32: [536], 49: [75], 50: [81], 54: [81, 635], 55: [81, 635], 56: [75], 57: [81], 62: [41],
                    63: [75], 66: [41]}


def c_ii_weight(name):
    """Statistical weight read from a C II term name: 2J+1 of each listed level, (2S+1)(2L+1) of a whole
    term, or 2(2l+1) summed over a range of 2s2 nl terms."""
    orbitals = "spdfghikl"
    body = name[len("LS_He_"):]
    if "_He_" in body:
        first, last = (orbitals.index(part[-1]) for part in body.split("_He_"))
        return sum(2 * (2 * l + 1) for l in range(first, last + 1))
    term = []  # the trailing pieces of the name: the term, or its levels
    for piece in reversed(body.split("_")):
        m = re.fullmatch(r"(\d)([SPDFGH])o?(\d*)", piece)
        if not m:
            break
        term.append(m.groups())
    if term[0][2]:
        return sum(int(J) for _, _, J in term)
    S, L, _ = term[0]
    return int(S) * (2 * "SPDFGH".index(L) + 1)


def c_ii_equal_parity_pairs(f):
    """Listed pairs (i, j) of f that join two terms of equal parity: the sum of l over the electrons outside
    1s2 (a merged range of 2s2 nl terms has no single parity and joins none)."""
    S = list(C_II.STRUCTURE.__members__)

    def parity(name):
        body = name[len("LS_He_"):]
        return sum("spdfghikl".index(o) * int(k or 1) for o, k in re.findall(r"\d([spdfghikl])(\d?)(?=_|$)", body)) % 2

    return [(i, j) for i, j in zip(*np.nonzero(f)) if "_He_" not in S[i][6:] + S[j][6:] and parity(S[i]) == parity(S[j])]


class TestCIITerms:
    def test_transcribed_values(self):
        E, g = C_II.E_K(), C_II.g_K()
        assert (E[1], E[19], E[20], E[76]) == (5.3304620585741, 20.84347555502317, 20.843558268376547,
                                               24.371864678474576)
        assert np.diff(E).min() == E[20] - E[19]  # the closest neighbours: the two 4d 2D levels
        assert (g.min(), g.max(), g[70]) == (2.0, 338.0, 338.0)

    def test_weights_follow_the_names(self):
        # Every weight is read off its term name but four: 2p3 2Do holds 8, and the n = 11, 12, 13 ranges
        # hold the whole shell 2 n^2 (242, 288, 338) instead of their l range (120, 120, 110).
        S, g = C_II.STRUCTURE, C_II.g_K()
        from_names = np.array([c_ii_weight(name) for name in S.__members__])
        differ = np.flatnonzero(from_names != g)
        assert differ.tolist() == [12, 60, 69, 70]
        assert from_names[differ].tolist() == [10, 120, 120, 110] and g[differ].tolist() == [8, 242, 288, 338]
        assert (from_names[52], from_names[59], from_names[65], from_names[75]) == (66, 96, 130, 12)

    def test_structure_indices(self):
        S = C_II.STRUCTURE
        last = S.LS_He_2s_2p_3Po_3d_4Do8
        assert int(last) == 76 and S(76) == last and S.LS_He_2s2_2p_2Po != 0 and int(S.LS_He_2s2_2p_2Po) == 0
        assert C_II.E_K()[S.LS_He_2s2_3s_2S] == 14.447541434884599 and C_II.g_K()[S.LS_He_2s2_3s_2S] == 2.0
        assert not hasattr(C_II, "LS_He_2s2_2p_2Po") and not hasattr(C_II, "n_K")

    def test_resonance_line_wavelengths(self):
        # 2s2 2p 2Po - 2s 2p2 2D and 2S: the C II 1335 A and 1036 A multiplets, lambda = h c / E
        hc = constants.h * constants.c / constants.e * 1e10  # eV A
        E = C_II.E_K()
        assert hc / E[4] == pytest.approx(1335, abs=1.5) and hc / E[5] == pytest.approx(1036.5, abs=1.5)


class TestCarbonCoolingEfficiency:
    def test_c_ii_row(self):
        T, L = C_II.Lambda_vs_T()
        telling = {0: 1.6e-21, 24: 6.7e-20, 48: 7.59e-19, 72: 2e-18, 96: 2.69e-18, 97: 2.69e-18, 99: 2.71e-18,
                   104: 2.71e-18, 105: 2.7e-18, 120: 2.51e-18, 122: 2.47e-18, 123: 2.47e-18, 144: 2.03e-18,
                   168: 1.53e-18, 188: 1.19e-18}
        assert {c: L[c] for c in telling} == telling
        assert (T[99], T[104]) == (1.54e6, 1.99e6)
        assert np.all(np.diff(L[:97]) > 0) and np.all(np.diff(L[104:]) <= 0)  # rising to 1.32e6 K, then falling
        assert np.flatnonzero(L == L.max()).tolist() == list(range(99, 105))
        equal = np.flatnonzero(np.diff(L) == 0)
        assert equal.tolist() == [96, 99, 100, 101, 102, 103, 105, 107, 122]

    def test_c_iii_row(self):
        T, L = C_III.Lambda_vs_T()
        assert (L[0], L[40], L[46], L[122], L[123], L[138], L[-1]) == (5.33e-22, 5.35e-19, 7.65e-19, 1.4e-18, 1.4e-18,
                                                                     1.16e-18, 5.75e-19)
        assert (T[40], T[46], T[138]) == (7.46e4, 1.02e5, 1e7)
        assert np.flatnonzero(L == L.max()).tolist() == list(range(91, 97)) and L.max() == 1.67e-18
        assert np.all(np.diff(L[:92]) >= 0) and np.all(np.diff(L[96:]) <= 0)
        assert np.count_nonzero(np.diff(L) == 0) == 15


class TestCIIOscillatorStrengths:
    def test_structure(self):
        f = C_II.f_KK()
        listed = {(i, j) for i, js in C_II_F_LISTED.items() for j in js}
        assert len(listed) == 612 and all(i < j for i, j in listed)
        assert set(zip(*np.nonzero(f))) == listed  # every listed pair holds a value
        assert not np.any(np.tril(f)) and np.all(f >= 0)
        assert not np.any(f[[60, 65, 66] + list(range(68, 77))]) and not np.any(f[:, [0, 1, 2, 3, 18, 60, 69, 70]])

    def test_given_values(self):
        f = C_II.f_KK()
        assert {p: f[p] for p in C_II_F_GIVEN} == C_II_F_GIVEN
        positive = f[f > 0]
        assert (positive.min(), positive.max(), f[7, 10]) == (1.23e-07, 3.32, 1.23e-07)
        assert f[4, 0] == 0.0 and f[0, 0] == 0.0

    def test_parity(self):
        # Dipole lines join terms of opposite parity; the equal-parity listed pairs hold the model's own weak
        # ground-term values (forbidden lines, 1.7e-06 to 3e-06) or the median of its class.
        f = C_II.f_KK()
        equal = c_ii_equal_parity_pairs(f)
        assert equal[:3] == [(0, 71), (0, 72), (0, 75)] and len(equal) == 19
        assert all(f[p] == C_II_F_BEYOND for p in equal[3:])

    @pytest.mark.parametrize("i, j, f_class", [
        (9, 33, C_II_F_BEYOND), (16, 37, C_II_F_BEYOND), (4, 16, C_II_F_BEYOND),  # the spin changes
        (4, 39, 0.0121), (8, 27, 0.0121), (12, 19, 0.0121), (5, 12, 0.0121),  # the C III parent changes
        (8, 11, C_II_F_BEYOND), (48, 73, C_II_F_BEYOND), (40, 52, C_II_F_BEYOND),  # 3s - 3d; 4P - 4Fo; 6d - 7g..7i
    ])
    def test_class_medians_beyond_one_electron_jumps(self, i, j, f_class):
        # Lines the one-electron Coulomb approximation cannot describe hold a class median: parent-changing
        # 0.0121, the median of the 97 NIST term pairs of that kind; spin-changing and one-electron-forbidden
        # lines 2.56e-06, the median of the model's own five lines of that class (the NIST intercombination
        # lines, at most 1.233e-07, lie below the model's weakest line).
        assert C_II_F_BEYOND == 2.56e-06
        assert C_II.f_KK()[i, j] == f_class

    def test_intercombination_lines_within_the_models_own(self):
        # Spin-changing entries other than the model's own values lie inside the range of the model's own
        # spin-changing lines, from 2s2p2 2P - 2p3 4So (1.23e-07 at (7, 10)) to 3e-06 (0, 71).
        f = C_II.f_KK()
        S = list(C_II.STRUCTURE.__members__)

        def multiplicity(name):
            symbols = re.findall(r"_(\d)[SPDFGH]o?\d*(?=_|$)", name)
            return int(symbols[-1]) if symbols else 2  # the merged 2s2 nl ranges are doublets

        pairs = [(i, j) for i, j in zip(*np.nonzero(f)) if multiplicity(S[i]) != multiplicity(S[j])]
        filled = [f[p] for p in pairs if p not in C_II_F_GIVEN]
        assert len(pairs) == 92 and len(filled) == 87
        own = [C_II_F_GIVEN[p] for p in pairs if p in C_II_F_GIVEN]
        assert min(own) < min(filled) and max(filled) < max(own)

    @pytest.mark.parametrize("i, j, parts", [
        (42, 52, [(6, 4, 7, 5)]),  # 6g -> 7h, inside the 7g-7i range
        (31, 52, [(5, 4, 7, 5)]),  # 5g -> 7h
        (43, 52, [(6, 5, 7, 4), (6, 5, 7, 6)]),  # 6h -> 7g and 7i
        (43, 59, [(6, 5, 8, 4), (6, 5, 8, 6)]),  # 6h -> 8g and 8i
        (43, 65, [(6, 5, 9, 4), (6, 5, 9, 6)]),  # 6h -> 9g and 9i
    ])
    def test_high_l_terms_are_nearly_hydrogenic(self, i, j, parts):
        # Outside the C III 2s2 core the g and h electrons have quantum defects below 0.01: their Coulomb-
        # approximation oscillator strengths stay within a few per cent of hydrogen's (f does not scale with
        # the core charge), f = (2/3) dE max(l, l') / (2l + 1) <n'l'|r|nl>^2 in atomic units.
        def R(nn, ll, r):
            rho = 2 * r / nn
            norm = np.sqrt((2 / nn) ** 3 * special.factorial(nn - ll - 1) / (2 * nn * special.factorial(nn + ll)))
            return norm * np.exp(-rho / 2) * rho**ll * special.eval_genlaguerre(nn - ll - 1, 2 * ll + 1, rho)

        f_H = 0.0
        for n1, l1, n2, l2 in parts:
            d = integrate.quad(lambda r: R(n1, l1, r) * R(n2, l2, r) * r**3, 0, np.inf, limit=200)[0]
            f_H += 2 / 3 * (0.5 / n1**2 - 0.5 / n2**2) * max(l1, l2) / (2 * l1 + 1) * d**2
        assert C_II.f_KK()[i, j] == pytest.approx(f_H, rel=0.05)

    def test_nist_transition_probabilities(self):
        # 2s2 3s 2S - 2s2 3p 2Po from the NIST transition probabilities of its two lines and the level
        # energies: f = eps0 m_e c lambda^2 A g_u / (2 pi e^2 g_l), summed over the upper levels.
        E_l = 116537.650  # cm-1, 3s 2S1/2 (g 2)
        lines = [(131724.370, 2, 3.66e7), (131735.520, 4, 3.67e7)]  # 3p 2Po1/2 and 2Po3/2: E in cm-1, g, A in s-1
        c = constants
        f = sum(c.epsilon_0 * c.m_e * c.c / (2 * np.pi * c.e**2) * (0.01 / (E_u - E_l)) ** 2 * A * g_u / 2
                for E_u, g_u, A in lines)
        assert C_II.f_KK()[8, 9] == pytest.approx(f, rel=5e-3)  # three digits


C_II_UPSILON_GRID = [1000.0, 1780.0, 3160.0, 5620.0, 10000.0, 17780.0, 31622.0, 56230.0, 100000.0, 177830.0, 316230.0]


class TestCIICollisionStrengths:
    TELLING = {
        (0, 1): [0.229, 0.23, 0.231, 0.229, 0.228, 0.228, 0.221, 0.205, 0.181, 0.154, 0.126],
        (0, 2): [0.51, 0.512, 0.511, 0.506, 0.504, 0.503, 0.487, 0.452, 0.401, 0.344, 0.285],
        (10, 21): [0.0046, 0.00353, 0.00316, 0.00302, 0.00295, 0.00289, 0.0028, 0.00265, 0.00243, 0.0021, 0.00168],
        (20, 23): [318.0, 254.0, 241.0, 254.0, 287.0, 351.0, 464.0, 654.0, 926.0, 1220.0, 1390.0],
        (22, 23): [2.67, 2.05, 1.82, 1.73, 1.68, 1.61, 1.52, 1.38, 1.17, 0.933, 0.691],
    }

    def test_filled_pairs(self):
        f = C_II.f_vs_T_KK()
        expected = [(i, j) for i in range(24) for j in range(i + 1, 24) if (i, j) not in ((5, 10), (8, 10), (10, 13))]
        assert filled(f) == expected and len(expected) == 273
        for i, j in [(5, 10), (8, 10), (10, 13), (1, 0), (0, 24), (23, 24), (30, 40)]:
            assert f[i][j].shape == (2, 0)

    def test_grid_and_values(self):
        f = C_II.f_vs_T_KK()
        rows = [f[i][j][1] for i, j in filled(f)]
        assert all(f[i][j][0].tolist() == C_II_UPSILON_GRID for i, j in filled(f))
        for (i, j), row in self.TELLING.items():
            assert f[i][j][1].tolist() == row
        values = np.concatenate(rows)
        assert values.max() == 1390.0 == f[20][23][1, -1]
        assert np.array_equal(values, [float(f"{v:.2e}") for v in values])  # three significant digits
        assert len({r.tobytes() for r in rows}) == 273 and all(len(set(r)) > 1 for r in rows)

    def test_fine_structure_levels_summed(self):
        # 2s2 2p 2Po - 2s 2p2 2D from the four level pairs of the R-matrix calculation (Tayal 2008), summed
        # and interpolated linearly in log T - log Upsilon between its temperatures.
        T = [1e3, 2e3, 3e3, 5e3, 1e4, 2e4, 3e4, 5e4, 1e5, 2e5, 4e5]
        levels = [[0.732, 0.706, 0.683, 0.658, 0.642, 0.631, 0.615, 0.58, 0.512, 0.44, 0.352],  # 2P1/2 - 2D5/2
                  [1.394, 1.388, 1.379, 1.379, 1.431, 1.557, 1.667, 1.849, 2.197, 2.7, 3.334],  # 2P1/2 - 2D3/2
                  [3.131, 3.089, 3.048, 3.023, 3.098, 3.313, 3.496, 3.794, 4.363, 5.215, 6.251],  # 2P3/2 - 2D5/2
                  [1.174, 1.135, 1.102, 1.069, 1.058, 1.069, 1.071, 1.065, 1.054, 1.064, 1.089]]  # 2P3/2 - 2D3/2
        grid = np.log10(C_II_UPSILON_GRID)
        term = sum(10 ** np.interp(grid, np.log10(T), np.log10(row)) for row in levels)
        np.testing.assert_allclose(C_II.f_vs_T_KK()[0][4][1], term, rtol=5e-3)  # three digits

    def test_allowed_line_grows_at_high_temperature(self):
        # 2s2 2p 2Po - 2s 2p2 2D (1335 A), a dipole line: the effective collision strength rises with T once
        # the Bethe (ln T) part dominates, above 3e4 K.
        row = C_II.f_vs_T_KK()[0][4][1]
        assert np.all(np.diff(row[6:]) > 0)


def c_ii_upsilon_rows():
    t = C_II.f_vs_T_KK()
    return {p: t[p[0]][p[1]][1] for p in filled(t)}


# Stated extremes and ranges of the C II tables: (what, value computed from the tables, expected).
C_II_FACTS = [
    ("f: smallest non-zero value and where", lambda: (C_II.f_KK()[C_II.f_KK() > 0].min(),
                                                      np.argwhere(C_II.f_KK() == C_II.f_KK()[C_II.f_KK() > 0].min()).tolist()),
     (1.23e-07, [[7, 10]])),
    ("f: largest value and where", lambda: (C_II.f_KK().max(), np.argwhere(C_II.f_KK() == C_II.f_KK().max()).tolist()),
     (3.32, [[61, 62]])),
    ("f: the 19 equal-parity pairs inside 4.38e-07 .. 3.9e-06",
     lambda: (len(c_ii_equal_parity_pairs(C_II.f_KK())),
              all(4.38e-07 <= C_II.f_KK()[p] <= 3.9e-06 for p in c_ii_equal_parity_pairs(C_II.f_KK()))), (19, True)),
    ("f: 612 positive values with at most four digits", lambda: (np.count_nonzero(C_II.f_KK() > 0),
                                                                  all(v == float(f"{v:.3e}") for v in C_II.f_KK()[C_II.f_KK() > 0])),
     (612, True)),
    ("Upsilon: largest value, pair and temperature", lambda: max((r.max(), p, int(r.argmax())) for p, r in c_ii_upsilon_rows().items()),
     (1390.0, (20, 23), 10)),
    # The Part's smallest value, 0.00168 at (10, 21) and 316230 K, is the smallest but one: the R-matrix value of
    # 2s2p2 4P1/2 - 4f 2F5/2 (Tayal 2008) is 0.001 at 2e5 and 4e5 K (one digit; 4P1/2 - 2F7/2 is not given),
    # 0.001 at 316230 K in between.
    ("Upsilon: the two smallest values, pairs and temperatures",
     lambda: sorted((r.min(), p, int(r.argmin())) for p, r in c_ii_upsilon_rows().items())[:2],
     [(0.001, (1, 23), 10), (0.00168, (10, 21), 10)]),
    ("Upsilon: no constant row, no two pairs alike", lambda: (all(len(set(r)) > 1 for r in c_ii_upsilon_rows().values()),
                                                            len({r.tobytes() for r in c_ii_upsilon_rows().values()})),
     (True, 273)),
    ("docstring: the cooling rows read '0:' and '1:'", lambda: "\n  - 0: Temperature in K.\n  - 1: " in C_II.Lambda_vs_T.__doc__,
     True),
]


@pytest.mark.parametrize("what, value, expected", C_II_FACTS, ids=[row[0] for row in C_II_FACTS])
def test_c_ii_stated_facts(what, value, expected):
    assert value() == expected


class TestCIICrossSections:
    def test_columns_and_sharing(self):
        sigma = C_II.sigma_vs_nu_K()
        assert len(sigma) == 77
        assert {k: t.shape[1] for k, t in enumerate(sigma) if t.shape[1]} == C_II_SIGMA_COLUMNS
        assert sum(C_II_SIGMA_COLUMNS.values()) == 27919
        empty = [0, 31, 42, 43, 52, 59, 60, 65] + list(range(67, 77))
        assert [k for k, t in enumerate(sigma) if t.shape == (2, 0)] == empty
        for group in C_II_SIGMA_SHARED:
            assert all(np.array_equal(sigma[group[0]], sigma[k]) and sigma[k] is not sigma[group[0]] for k in group[1:])
        distinct = {sigma[k].tobytes() for k in C_II_SIGMA_COLUMNS}
        assert len(distinct) == 42 and len({sigma[k][0].tobytes() for k in C_II_SIGMA_COLUMNS}) == 42

    def test_zero_windows(self):
        # A window where the cross section vanishes: it steps down to 0 and back up at repeated frequencies.
        sigma = C_II.sigma_vs_nu_K()
        for k in C_II_SIGMA_COLUMNS:
            nu, s = sigma[k]
            zero = np.flatnonzero(s == 0)
            runs = [(int(a[0]), int(a[-1])) for a in np.split(zero, np.flatnonzero(np.diff(zero) > 1) + 1) if len(a)]
            assert runs == C_II_ZERO_RUNS.get(k, []), k
            for a, b in runs:
                assert nu[a - 1] == nu[a] and nu[b] == nu[b + 1] and s[a - 1] > 0 and s[b + 1] > 0
        zeros = {sigma[k].tobytes(): np.count_nonzero(sigma[k][1] == 0) for k in C_II_SIGMA_COLUMNS}
        assert sum(zeros.values()) == 190  # 10 in each of 19 stored tables
        np.testing.assert_array_equal(sigma[40][0, 43:46], [4.97372e15] * 3)

    def test_frequency_order(self):
        # Descending but for the listed rises: inside four-column zero runs (a second series edge) and the
        # last columns of entries 32 and 54/55, which repeat the first column of entries 24 and 50.
        sigma = C_II.sigma_vs_nu_K()
        for k in C_II_SIGMA_COLUMNS:
            nu = sigma[k][0]
            assert (np.flatnonzero(np.diff(nu) > 0) + 1).tolist() == C_II_SIGMA_RISES.get(k, []), k
        np.testing.assert_array_equal(sigma[49][0, 73:77], [5.84545e15, 4.55448e15, 5.84545e15, 4.54051e15])
        np.testing.assert_array_equal(sigma[32][:, -1], sigma[24][:, 0])
        np.testing.assert_array_equal(sigma[54][:, -1], sigma[50][:, 0])
        assert sigma[32][:, -1].tolist() == [7.00102e16, 5.72e-22] and sigma[54][:, -1].tolist() == [3.19861e16, 2.58e-22]

    def test_telling_columns(self):
        sigma = C_II.sigma_vs_nu_K()
        assert sigma[1][:, 0].tolist() == [5.11324e16, 2.65e-20] and sigma[1][:, -1].tolist() == [6.04396e15, 9.76e-18]
        assert np.argmax(sigma[1][1]) == 84 and sigma[1][1, 84] == 7.07e-17
        assert sigma[12][:, 0].tolist() == [5.35045e16, 2.2e-20] and sigma[12][:, -1].tolist() == [1.35073e15, 1.47e-20]
        assert sigma[44][:, 0].tolist() == [5.25475e16, 1.52e-21] and sigma[44][:, -1].tolist() == [1.78541e15, 4.48e-18]
        assert sigma[30][:, 65:69].tolist() == [[5.94716e15, 5.94716e15, 5.91831e15, 5.91831e15], [3.29e-21, 0, 0, 3.34e-21]]
        nu = np.concatenate([sigma[k][0] for k in C_II_SIGMA_COLUMNS])
        s = np.concatenate([sigma[k][1] for k in C_II_SIGMA_COLUMNS])
        assert (nu.min(), nu.max(), s[s > 0].min(), s.max()) == (1.41197e14, 7.50143e16, 1.76e-30, 3.11e-14)
        assert sigma[61][1, 238] == 3.11e-14 and sigma[23][1, 0] == 1.76e-30

    @pytest.mark.parametrize("k, rows", [
        # Opacity Project rows (photon energy in Ry, cross section in Mb): the two highest and the two lowest.
        (1, [(0, 15.54281, 2.648e-2), (1, 15.23504, 2.812e-2), (164, 2.047834, 8.541), (165, 1.837194, 9.758)]),
        (44, [(1, 15.30625, 1.801e-3), (2, 14.60708, 2.161e-3), (66, 0.7452902, 3.389), (67, 0.5427144, 4.484)]),
    ])
    def test_opacity_project_rows(self, k, rows):
        # nu = E * 3.2897775e15 s-1 per Ry (13.60543 eV / h) to six digits, sigma = 1e-18 cm2 per Mb to three digits.
        Ry = 3.2897775e15
        assert Ry == pytest.approx(13.60543 / (constants.h / constants.e), rel=3e-7)
        t = C_II.sigma_vs_nu_K()[k]
        for c, E, s in rows:
            assert t[:, c].tolist() == [float(f"{E * Ry:.5e}"), float(f"{s * 1e-18:.2e}")], (k, c)
        # 15.97298 Ry is 5.2547550e16 s-1, stored as 5.25475e16
        assert C_II.sigma_vs_nu_K()[44][0, 0] == 5.25475e16 and 15.97298 * Ry == pytest.approx(5.254755e16, rel=1e-8)

    def test_digits(self):
        for t in C_II.sigma_vs_nu_K():
            assert np.array_equal(t[0], [float(f"{v:.5e}") for v in t[0]])  # six significant digits
            assert np.array_equal(t[1], [float(f"{v:.2e}") for v in t[1]])  # three significant digits

    def test_tables_reach_the_ionization_threshold(self):
        # The 2s2 nl tables end at the first point below the term's binding energy, at most 25 % below
        # I - E_K (the Opacity Project's own term energies differ slightly); the 2s2 6s table has no point
        # below it and ends 37 % above it, before the repeated column.
        h = constants.h / constants.e  # eV s
        E, I = C_II.E_K(), C_II.I()
        names = list(C_II.STRUCTURE.__members__)
        ratios = {k: h * C_II.sigma_vs_nu_K()[k][0].min() / (I - E[k])
                  for k in C_II_SIGMA_COLUMNS if names[k].startswith("LS_He_2s2_")}
        assert len(ratios) == 31 and ratios.pop(32) == pytest.approx(1.368, abs=1e-3)
        assert all(0.75 < r < 1.01 for r in ratios.values()), ratios


class TestCIIIPlaceholders:
    def test_values(self):
        m = C_III
        assert m.E_K().tolist() == [0.0] and m.g_K().tolist() == [1.0] and m.f_KK().shape == (0, 0)
        assert list(m.STRUCTURE.__members__) == ["LS_He_2s2_1S"] and int(m.STRUCTURE.LS_He_2s2_1S) == 0
        assert m.STRUCTURE(0) == m.STRUCTURE.LS_He_2s2_1S and not hasattr(m, "n_K")

    def test_docstrings(self):
        # Tables without data name no source; the energies name theirs after "from", the weights after "by".
        for name in ("f_vs_T_KK", "f_KK", "sigma_vs_nu_K"):
            assert getattr(C_III, name).__doc__.partition("\n\n")[2] == f"C III {QUANTITY[name]}.{AXES[name]}\n"
        assert C_III.E_K.__doc__.partition("\n\n")[2].startswith("C III energies from ")
        assert C_III.g_K.__doc__.partition("\n\n")[2].startswith("C III statistical weights by ")
        assert C_III.Lambda_vs_T.__doc__.partition("\n\n")[2].startswith("C III cooling efficiency by ")


# -------------------------------------------------------------------------- carbon NLTE step on built-in data

IONS_C = (C_II, C_III)


def carbon_rates(T_X, N_e_X, F_lambda_vs_lambda, sigma_ZK=None):
    """Rates of C II + C III at every point, in s-1, from the built-in tables, the cross sections unless
    sigma_ZK replaces them (grid_rates)."""
    return grid_rates(IONS_C, T_X, N_e_X, F=F_lambda_vs_lambda, sigma_ZK=sigma_ZK)


CARBON_SPECTRA = [pytest.param("sun_daspen", id="Sun"), pytest.param("kelt_9_pelvano", id="KELT-9")]


class TestCarbonNLTEStep:
    T_X = np.array([3e3, 1e4, 2e4, 5e4])  # K
    N_e_X = np.array([1e6, 1e9, 1e11, 1e13])  # cm-3

    @pytest.mark.parametrize("star", CARBON_SPECTRA)
    def test_rates_are_finite_and_non_negative(self, star):
        F = getattr(vemora.spectrum, star).F_lambda_vs_lambda()
        x_X, R_ij, R_ji, R_ik, R_ki = carbon_rates(self.T_X, self.N_e_X, F)
        for R in (R_ij, R_ji, R_ik, R_ki):
            for a in arrays(R):
                assert np.all(np.isfinite(a)) and np.all(a >= 0)
        for x in range(len(self.T_X)):
            assert [R.shape for R in R_ij[x]] == [(77, 77), (1, 1)] and R_ik[x][0].shape == (77,)
            # The ground term has no table; 2s 2p2 4P, 2D and 2s2 3s photoionize in both radiation fields.
            assert R_ik[x][0][0] == 0.0 and np.all(R_ik[x][0][[1, 4, 8]] > 0)

    @pytest.mark.parametrize("star", CARBON_SPECTRA)
    @pytest.mark.parametrize("Delta_t", [1e-6, 1.0, 1e3])  # s
    def test_step_conserves_carbon(self, star, Delta_t):
        F = getattr(vemora.spectrum, star).F_lambda_vs_lambda()
        x_X, R_ij, R_ji, R_ik, R_ki = carbon_rates(self.T_X, self.N_e_X, F)
        n_0 = [[np.full(77, 0.6 / 77), np.array([0.4])]] * len(self.T_X)  # total 1
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, Delta_t)
        for n_x in n:
            assert [a.shape for a in n_x] == [(77,), (1,)]
            assert all(np.all(np.isfinite(a)) for a in n_x)
            # Round-off grows with Delta_t times the fastest rate (radiative decay, 3e9 s-1): 3e12 * eps.
            assert sum(a.sum() for a in n_x) == pytest.approx(1.0, abs=1e-6)
            assert min(a.min() for a in n_x) > -1e-9
        for x in range(len(self.T_X)):  # the grid form is the point form at every point
            n_x = balance.n_t_plus_Delta_t_ZK(n_0[x], R_ij[x], R_ji[x], R_ik[x], R_ki[x], Delta_t)
            assert all(np.array_equal(a, b) for a, b in zip(n[x], n_x))

    def test_long_step_drains_the_excited_terms(self):
        # 3000 K, thin gas: collisional excitation is slow and radiative decay (1e2 to 1e9 s-1) fast, so a
        # long step leaves C II in its ground term and the metastable 2s 2p2 4P levels.
        x_X, R_ij, R_ji, R_ik, R_ki = carbon_rates(self.T_X[:1], self.N_e_X[:1], FLAT)
        n_0 = [[np.full(77, 1.0 / 77), np.zeros(1)]]
        n = balance.n_t_plus_Delta_t_XZK(x_X, n_0, R_ij, R_ji, R_ik, R_ki, 1e3)[0]
        assert n[0][:4].sum() > 0.9 * (n[0].sum() + n[1].sum())


def carbon_saha(T, N_e):
    """LTE fractions of C II and C III (of all carbon in the two stages) and the Boltzmann share of the C II
    ground term, from scipy.constants and the built-in energies and weights."""
    kT = constants.k * T / constants.e  # eV
    lambda_e = constants.h / np.sqrt(2 * np.pi * constants.m_e * constants.k * T) * 100  # thermal wavelength, cm
    b = C_II.g_K() * np.exp(-C_II.E_K() / kT)
    N_II_over_N_III = N_e * lambda_e**3 * b.sum() / (2 * 1.0) * np.exp(C_II.I() / kT)  # C III: one term, g = 1
    N_III = 1 / (1 + N_II_over_N_III)
    return 1 - N_III, N_III, b[0] / b.sum()


class TestCarbonSahaRelaxation:
    def test_ionization_balance_relaxes_towards_saha(self):
        # 3e4 K, N_e = 3e17 and 6e17 cm-3 (C II and C III of like abundance): collisional de-excitation
        # (1e9 s-1) outruns radiative decay among the 24 terms with collision data, which hold all but 1e-4
        # of C II. Ionization runs through the ground term alone (a test table, flat spectrum) and
        # recombination balances it by the Saha ratio, so the ion ratio settles at Saha: exactly where the
        # recombination carries the ground term's share g_0 / Sigma of the Saha ratio, and too high by
        # Sigma / g_0 (the excited share of C II, 24 % here) where it carries the whole ion's ratio.
        T_X, N_e_X = np.array([3e4, 3e4]), np.array([3e17, 6e17])
        nu_0 = C_II.I() / (constants.h / constants.e)  # ground-term edge, s-1
        ground = np.array([nu_0 * np.array([10.0, 1.0]), [1e-18 * 0.1, 1e-18]])  # descending, cm2
        sigma = [[ground] + [np.zeros((2, 0))] * 76, [np.zeros((2, 0))]]
        x_X, R_ij, R_ji, R_ik, R_ki = carbon_rates(T_X, N_e_X, FLAT, sigma)
        lte = [carbon_saha(T, N_e) for T, N_e in zip(T_X, N_e_X)]
        start = [[np.eye(77)[0], np.zeros(1)]] * 2  # all carbon as C II in the ground term

        def departure(Delta_t):
            n = balance.n_t_plus_Delta_t_XZK(x_X, start, R_ij, R_ji, R_ik, R_ki, Delta_t)
            return [abs(n_x[0].sum() / n_x[1][0] / (N_II / N_III) - 1) for n_x, (N_II, N_III, _) in zip(n, lte)]

        # Ionization out of the ground term runs at 6e-3 s-1 in the flat spectrum: the last step is long.
        steps = [departure(Delta_t) for Delta_t in (1e-3, 1.0, 1e2, 1e3, 1e6)]  # s
        assert all(a[x] > b[x] for a, b in zip(steps, steps[1:]) for x in range(2))  # ever closer
        for x, (_, _, ground_share) in enumerate(lte):
            assert steps[-1][x] < 1 / ground_share - 1 + 0.02
