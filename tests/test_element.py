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
        Ion("n_ii", "N II", 1, FULL, ("LS_He_2s2_2p2_3P", "LS_He_2s2_2p2_3P"),
            constants=(1.0, 7.0, 14.0, 29.569395818476977, 7.24436e-05), Lambda=(9.82e-21, 3.09e-18, 1.39e-18)),
        id="N II",
    ),
    pytest.param(
        Ion("o_ii", "O II", 1, FULL, ("LS_He_2s2_2p3_4S", "LS_He_2s2_2p3_4S"),
            constants=(1.0, 8.0, 16.0, 35.12112, 0.000537032), Lambda=(3.88e-21, 2.92e-18, 1.65e-18)),
        id="O II",
    ),
]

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
        assert doc.startswith(f"{ion.name} data by ") and doc.endswith(".\n") and doc.count("\n") == 1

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
            assert sig == signature(name, one_term)
            assert doc.endswith("\n")
            doc = doc[:-1]  # the binding library's closing line break
            # Title: ion name, quantity words, an optional attribution, a period (none after the
            # principal quantum numbers of N II and O II), then the axis block.
            title = re.escape(f"{ion.name} {QUANTITY[name]}") + r"( \(\w+ profile\))?( (by|from) [^\n]+(\n[^\n]+)?)?"
            period = "" if name == "n_K" and ion.module in ("n_ii", "o_ii") else re.escape(".")
            assert re.fullmatch(title + period + re.escape(AXES[name]), doc), (name, doc)

    def test_term_tables(self, ion):
        m = getattr(element, ion.module)
        assert m.E_K().shape == m.g_K().shape == (ion.K,)
        assert m.E_K()[0] == 0.0 and np.all(np.diff(m.E_K()) > 0)  # ascending from the ground term
        assert ion.K == 1 or m.E_K()[-1] < m.I()  # every term lies below the next ionization stage
        assert np.all(m.g_K() >= 1) and np.all(m.g_K() == np.round(m.g_K()))
        if hasattr(m, "n_K"):
            assert m.n_K().shape == (ion.K,) and np.all(m.n_K() == np.round(m.n_K()))

    def test_collision_strengths_layout(self, ion):
        f_vs_T = getattr(element, ion.module).f_vs_T_KK()
        assert len(f_vs_T) == ion.K and all(len(row) == ion.K for row in f_vs_T)
        for i, row in enumerate(f_vs_T):
            for j, t in enumerate(row):
                assert t.ndim == 2 and t.shape[0] == 2
                if t.shape[1]:
                    assert i < j and np.all(np.diff(t[0]) > 0) and np.all(t[1] > 0)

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
        assert len(sigma) == ion.K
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
        [("h_ii", 1.0, 1.0, False), ("n_ii", 2.0, 9.0, True), ("o_ii", 2.0, 4.0, True)],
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


def hydrogen_rates(T_X, N_e_X, ionizing_terms):
    """Upward, downward, ionization and recombination rates of H I + H II at every point, in s-1, from the
    built-in data; photoionization from the listed H I terms only."""
    x_X = np.zeros(len(T_X))
    tau_X = np.zeros(len(T_X))
    ions = (element.h_i, element.h_ii)
    g_ZK = [m.g_K() for m in ions]
    E_ZK = [m.E_K() for m in ions]
    f_KK = np.maximum(DOPPLER(), STARK())  # every line once (Lyman-alpha stands in both)
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [m.f_vs_T_KK() for m in ions])
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    A = transition.spontaneous_emission.R_XZKK(x_X, [f_KK, element.h_ii.f_KK()], g_ZK, E_ZK)
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], FLAT, tau_X)
    sigma = [hydrogenic_sigma_vs_nu(k) for k in ionizing_terms]
    R_ik = transition.photoionization.R_XZK(x_X, [sigma, []], FLAT, tau_X)
    R_ik = [[np.pad(R[0], (0, 19 - len(R[0]))), R[1]] for R in R_ik]  # terms without a channel: 0
    I_Z = np.array([H.I(), element.h_ii.I()])
    # Recombination per free electron (cm3 s-1) by the Saha ratio, times N_e for a rate in s-1.
    R_ki = transition.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    R_ki = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_ki)]
    R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
    R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    return x_X, R_ij, R_ji, R_ik, R_ki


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
    """Upward, downward, ionization and recombination rates of Mg I + Mg II + Mg III at every point, in s-1,
    from every built-in table: collision strengths, oscillator strengths, cross sections, energies, weights."""
    x_X = np.zeros(len(T_X))
    tau_X = np.zeros(len(T_X))
    g_ZK = [m.g_K() for m in IONS_MG]
    E_ZK = [m.E_K() for m in IONS_MG]
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [m.f_vs_T_KK() for m in IONS_MG])
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    f_ZKK = [m.f_KK() for m in IONS_MG]
    A = transition.spontaneous_emission.R_XZKK(x_X, f_ZKK, g_ZK, E_ZK)
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], FLAT, tau_X)
    R_ik = transition.photoionization.R_XZK(x_X, [m.sigma_vs_nu_K() for m in IONS_MG], FLAT, tau_X)
    I_Z = np.array([m.I() for m in IONS_MG])
    # Recombination per free electron (cm3 s-1) by the Saha ratio, times N_e for a rate in s-1.
    R_ki = transition.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    R_ki = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_ki)]
    R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
    R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    return x_X, R_ij, R_ji, R_ik, R_ki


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
        nonzero = set(zip(*np.nonzero(f)))
        assert nonzero <= listed and len(nonzero) == 406  # the rest: no source and no one-electron value
        assert not np.any(np.tril(f)) and np.all(f >= 0)
        assert not np.any(f[[60, 65, 66] + list(range(68, 77))]) and not np.any(f[:, [0, 1, 2, 3, 18, 60, 69, 70]])

    def test_given_values(self):
        f = C_II.f_KK()
        assert {p: f[p] for p in C_II_F_GIVEN} == C_II_F_GIVEN
        positive = f[f > 0]
        assert (positive.min(), positive.max()) == (1.23e-07, 3.32)  # (7, 10) and (61, 62)
        assert f[4, 0] == 0.0 and f[0, 0] == 0.0

    def test_parity(self):
        # Dipole lines join terms of opposite parity; of the equal-parity listed pairs only the model's own
        # weak ground-term values (forbidden lines, 1.7e-06 to 3e-06) are nonzero.
        f = C_II.f_KK()
        S = list(C_II.STRUCTURE.__members__)

        def parity(name):
            # sum of l over the electrons outside 1s2; a range of 2s2 nl terms has no single parity
            body = name[len("LS_He_"):].split("_He_")[0]
            return sum("spdfghikl".index(o) * int(k or 1) for o, k in re.findall(r"\d([spdfghikl])(\d?)(?=_|$)", body)) % 2

        equal = [(i, j) for i, j in zip(*np.nonzero(f)) if "_He_" not in S[i][6:] + S[j][6:] and parity(S[i]) == parity(S[j])]
        assert equal == [(0, 71), (0, 72), (0, 75)]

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
    """Upward, downward, ionization and recombination rates of C II + C III at every point, in s-1, from the
    built-in collision strengths, oscillator strengths, energies and weights, and the built-in cross sections
    unless sigma_ZK replaces them."""
    x_X = np.zeros(len(T_X))
    tau_X = np.zeros(len(T_X))
    g_ZK = [m.g_K() for m in IONS_C]
    E_ZK = [m.E_K() for m in IONS_C]
    C_up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, g_ZK, E_ZK, [m.f_vs_T_KK() for m in IONS_C])
    C_down = transition.collisional_deexcitation.R_XZKK(T_X, C_up, g_ZK, E_ZK)
    A = transition.spontaneous_emission.R_XZKK(x_X, [m.f_KK() for m in IONS_C], g_ZK, E_ZK)
    B_up = transition.photoexcitation_lorentz.R_XZKK(x_X, g_ZK, E_ZK, A[0], F_lambda_vs_lambda, tau_X)
    if sigma_ZK is None:
        sigma_ZK = [m.sigma_vs_nu_K() for m in IONS_C]
    R_ik = transition.photoionization.R_XZK(x_X, sigma_ZK, F_lambda_vs_lambda, tau_X)
    I_Z = np.array([m.I() for m in IONS_C])
    # Recombination per free electron (cm3 s-1) by the Saha ratio, times N_e for a rate in s-1.
    R_ki = transition.radiative_recombination.R_XZK(R_ik, T_X, I_Z, g_ZK, E_ZK)
    R_ki = [[N_e * R for R in Rx] for N_e, Rx in zip(N_e_X, R_ki)]
    R_ij = [[c + b for c, b in zip(cx, bx)] for cx, bx in zip(C_up, B_up)]
    R_ji = [[c + a for c, a in zip(cx, ax)] for cx, ax in zip(C_down, A)]
    return x_X, R_ij, R_ji, R_ik, R_ki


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
