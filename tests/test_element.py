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
            title = re.escape(f"{ion.name} {QUANTITY[name]}") + r"( \(\w+ profile\))?( (by|from) [^\n]+)?"
            period = "" if name == "n_K" and ion.module in ("n_ii", "o_ii") else re.escape(".")
            assert re.fullmatch(title + period + re.escape(AXES[name]), doc), (name, doc)

    def test_term_tables(self, ion):
        m = getattr(element, ion.module)
        assert m.E_K().shape == m.g_K().shape == (ion.K,)
        assert m.E_K()[0] == 0.0 and np.all(np.diff(m.E_K()) > 0)  # ascending from the ground term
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
NLTE_READY = all(
    hasattr(m, f)
    for m, f in [
        (transition.collisional_excitation, "R_XZKK"),
        (transition.collisional_deexcitation, "R_XZKK"),
        (transition.spontaneous_emission, "R_XZKK"),
        (transition.photoexcitation_lorentz, "R_XZKK"),
        (transition.photoionization, "R_XZK"),
        (transition.radiative_recombination, "R_XZK"),
        (balance, "n_t_plus_Delta_t_XZK"),
    ]
)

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


@pytest.mark.skipif(not NLTE_READY, reason="transition rates and balance equation not registered")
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
