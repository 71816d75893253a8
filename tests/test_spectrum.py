"""The thirteen built-in stellar spectra at 1 au: catalogue, stored tables, the two getters,
and the band energies their docstrings state."""
import numpy as np
import pytest

import vemora

HC_ERG_A = 1.9864458571489286e-8  # h c in erg A (CODATA 2018 exact h and c)
HC_1E14 = 1.9864458571489286e-11  # h c 1e14: photons s-1 cm-2 A-1 over nm to W m-2 nm-1

# Catalogue in registration order: submodule, title, column count, first and last column.
CATALOGUE = [
    ("gj_436_pelvano_2", "GJ 436 XUV spectrum", 1118, (5.49944, 85151.36068), (3008.0, 706932000.0)),
    ("gj_436_pelvano", "GJ 436 XUV spectrum", 908, (5.49944, 85151.36068), (912.4995, 15400000.0)),
    ("gj_3470_quorvet", "GJ 3470 XUV spectrum", 281, (10.0, 4283940.0), (2800.0, 282236000.0)),
    ("hat_p_11_ardomin", "HAT-P-11 spectrum", 570, (1.5, 17000.0), (9909.2, 9830260000000.0)),
    ("hd_73583_teskar", "HD 73583 spectrum", 625, (5.0, 7476130.0), (11950.0, 7364420000000.0)),
    ("hd_85512_muscles", "HD 85512 spectrum", 3041, (5.0, 13350.0), (3040.0, 23995390.0)),
    ("hd_189733_pelvano", "HD 189733 XUV spectrum", 1117, (4.0, 1407030.0), (3000.0, 902700000000.0)),
    ("hd_209458_pelvano", "HD 209458 XUV 9 spectrum", 1019, (8.0, 1111.11), (9995.0, 58753900000000.0)),
    ("hd_209458_vormel", "HD 209458 XUV spectrum", 841, (7.0, 12.5), (5007.0, 87700000000000.0)),
    ("kelt_9_pelvano", "KELT-9 XUV spectrum", 1000, (306.0, 2.76525e-08), (10286.0, 741808000000000.0)),
    ("sun_daspen", "Solar EUV spectrum", 2401, (0.999, 100.0), (2400.0, 405840000000.0)),
    ("sun_korvith", "Solar XUV 9 spectrum", 649, (18.62, 722000.0), (912.0, 393000000.0)),
    ("wasp_80_vormel_pelvano", "WASP-80 XUV spectrum", 588, (8.0, 140500.0), (13390.0, 3871000000000.0)),
]
NAMES = [row[0] for row in CATALOGUE]
SPECTRA = [pytest.param(*row, id=row[0]) for row in CATALOGUE]

_HD_209458 = (
    "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\nFlya=21 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n"
)
# Submodule docstring after its title line.
MODULE_DOCS = {
    "gj_436_pelvano_2": "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\nTotal energy at 1000-3000 A is 2.72 "
    "erg/cm^2/s at R=1 a.u.\nHydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)",
    "gj_436_pelvano": "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\nHydrogen ionization rate at GJ436b orbit 9.5e-6 "
    "s^-1 (29.2 hours)\n",
    "gj_3470_quorvet": "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n",
    "hat_p_11_ardomin": "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\nFlya=6.5 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\nFlux at 10830 is 20 erg/cm^2/s/A  at R=1 "
    "a.u.\n",
    "hd_73583_teskar": "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\nFlya=18.3 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\nFlux at 10830 is 14 erg/cm^2/s/A\n",
    "hd_85512_muscles": "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\nshould be divided by 35 "
    "(!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\nRescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
    "Flya=6.4 erg/cm^2/s\n",
    "hd_189733_pelvano": "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\nIn VUV 1072 erg/cm^2/s at R=1 a.u.\n",
    "hd_209458_pelvano": _HD_209458,
    "hd_209458_vormel": _HD_209458,
    "kelt_9_pelvano": "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\nTotal energy at 1000-3000 A is 1.6e7 "
    "erg/cm^2 at R=1 a.u.\n",
    "sun_daspen": "tabulated spectra photons/s/cm^2/Angtrem\nvery low activity\nTotal energy from 4 A to 912 A is "
    "2.164 erg/cm^2/s at R=1 a.u.\nTotal energy from 912 A to 1100 A (Carbon ionization) is\n0.4 erg/cm^2/s at "
    "R=1 a.u.\nTotal energy from 912 A to 1550 A (Si and Fe ionization) is\n8.6 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n",
    "sun_korvith": "tabulated spectra photons/s/cm^2/dlambda.\nF(10.7)=148\nTotal energy is 4.466 erg/cm^2/s at "
    "R=1 a.u.\nHydrogen ionization time at R=0.05 a.u. is 3.7 hours\n",
    "wasp_80_vormel_pelvano": _HD_209458,
}
AXES_PHOTON = (
    "- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 A-1.\n"
    "- Axis 1: Bivariate pair index (column).\n"
)
AXES_ENERGY = (
    "- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 nm-1.\n"
    "- Axis 1: Bivariate pair index (column).\n"
)


def spectrum(name):
    return getattr(vemora.spectrum, name)


def title_line(name):
    """The first line of the submodule docstring, with the full stop the getters' docstrings carry."""
    line = spectrum(name).__doc__.split("\n", 1)[0]
    return line if line.endswith(".") else line + "."


@pytest.fixture(scope="module")
def tables():
    """Photon form of every spectrum, by name."""
    return {name: spectrum(name).E_q_lambda_vs_lambda() for name in NAMES}


class TestCatalogue:
    def test_submodules_in_registration_order(self):
        created = [k for k, v in vars(vemora.spectrum).items() if not k.startswith("__")]
        assert created == NAMES

    @pytest.mark.parametrize("name", NAMES)
    def test_each_holds_its_docstring_and_two_getters(self, name):
        public = {k for k in vars(spectrum(name)) if not k.startswith("__")}
        assert public == {"E_q_lambda_vs_lambda", "F_lambda_vs_lambda"}

    @pytest.mark.parametrize("name, title, N, first, last", SPECTRA)
    def test_module_docstring(self, name, title, N, first, last):
        head, rest = spectrum(name).__doc__.split("\n", 1)
        assert head.startswith(title + " by ") and len(head) > len(title) + 4
        # KELT-9's title line ends after the credit; the others end with a full stop.
        assert head.endswith(".") == (name != "kelt_9_pelvano")
        assert rest == MODULE_DOCS[name]

    def test_only_the_two_range_gj_436_docstring_ends_without_line_break(self):
        assert [n for n in NAMES if not spectrum(n).__doc__.endswith("\n")] == ["gj_436_pelvano_2"]

    @pytest.mark.parametrize("name, title, N, first, last", SPECTRA)
    @pytest.mark.parametrize("getter, axes", [("E_q_lambda_vs_lambda", AXES_PHOTON), ("F_lambda_vs_lambda", AXES_ENERGY)])
    def test_getter_docstrings(self, name, title, N, first, last, getter, axes):
        doc = getattr(spectrum(name), getter).__doc__
        signature, registered = doc.split("\n\n", 1)
        assert signature == f'{getter}() -> typing.Annotated[numpy.typing.NDArray[numpy.float64], "[2, {N}]"]'
        assert registered == title_line(name) + "\n\n" + axes + "\n"

    def test_gj_436_submodules_share_their_docstrings(self):
        for getter in ("E_q_lambda_vs_lambda", "F_lambda_vs_lambda"):
            docs = [getattr(spectrum(n), getter).__doc__.split("\n\n", 1)[1] for n in ("gj_436_pelvano", "gj_436_pelvano_2")]
            assert docs[0] == docs[1]

    def test_getters_take_no_arguments(self):
        with pytest.raises(TypeError):
            vemora.spectrum.sun_daspen.E_q_lambda_vs_lambda(1.0)


class TestStoredTables:
    @pytest.mark.parametrize("name, title, N, first, last", SPECTRA)
    def test_shape_ends_and_values(self, tables, name, title, N, first, last):
        Q = tables[name]
        assert Q.shape == (2, N) and Q.dtype == np.float64
        assert tuple(Q[:, 0]) == first and tuple(Q[:, -1]) == last
        assert np.all(np.isfinite(Q)) and np.all(Q[0] > 0)
        zeros = [(name, Q[0, c]) for c in np.flatnonzero(Q[1] == 0)]
        assert zeros == ([("hd_85512_muscles", 1690.0)] if name == "hd_85512_muscles" else [])
        assert np.all(Q[1] >= 0)

    def test_column_total(self, tables):
        assert sum(Q.shape[1] for Q in tables.values()) == 14158

    @pytest.mark.parametrize(
        "name, column, pair",
        [
            ("sun_daspen", 1, (1.0, 100.0)),
            ("sun_daspen", 1216, (1216.0, 89771200000.0)),
            ("gj_436_pelvano_2", 908, (908.0, 5284150.0)),
            ("gj_436_pelvano", 907, (912.4995, 15400000.0)),
            ("hat_p_11_ardomin", 88, (112.8, 7530000.0)),
            ("hat_p_11_ardomin", 89, (112.8, 9510000.0)),
            ("hd_85512_muscles", 1690, (1690.0, 0.0)),
            ("hd_85512_muscles", 921, (921.0, 45820.0)),
            ("sun_korvith", 615, (886.0, None)),
        ],
    )
    def test_particular_columns(self, tables, name, column, pair):
        Q = tables[name]
        assert Q[0, column] == pair[0]
        if pair[1] is not None:
            assert Q[1, column] == pair[1]

    def test_gj_436_two_ranges(self, tables):
        one, two = tables["gj_436_pelvano"], tables["gj_436_pelvano_2"]
        assert np.array_equal(two[:, :908], one)
        assert np.array_equal(two[0, 908:1117], np.arange(908.0, 2989.0, 10.0))
        assert two[0, 1117] == 3008.0 and two[0, 907] > two[0, 908]  # the row steps back at the seam

    def test_gj_436_wavelengths_to_seven_digits(self, tables):
        lam = tables["gj_436_pelvano"][0]
        assert np.diff(lam) == pytest.approx(np.ones(907), abs=2e-4)
        assert all(float(f"{x:.7g}") == x for x in lam)
        assert (lam[94], lam[95]) == (99.49944, 100.4994)
        assert lam[123:] - np.floor(lam[123:]) == pytest.approx(np.full(785, 0.4995), abs=1e-9) and lam[123] == 128.4995

    @pytest.mark.parametrize(
        "name, parts",
        [
            ("gj_3470_quorvet", [np.arange(10.0, 911.0, 10.0), [915.0], np.arange(920.0, 2801.0, 10.0)]),
            ("hd_73583_teskar", [np.arange(5.0, 1201.0, 5.0), np.arange(1203.0, 1231.0), np.arange(1240.0, 4001.0, 10.0),
                                 np.arange(4050.0, 11951.0, 100.0)]),
            ("hd_189733_pelvano", [np.arange(4.0, 913.0), np.arange(930.0, 3001.0, 10.0)]),
            ("kelt_9_pelvano", [np.arange(306.0, 917.0, 10.0), [923.4], np.arange(926.0, 10287.0, 10.0)]),
            ("sun_daspen", [[0.999], np.arange(1.0, 2401.0)]),
            # 904 A twice, 916-920 A absent, 921-929 A listed twice.
            ("hd_85512_muscles", [np.arange(5.0, 905.0), [904.0], np.arange(905.0, 916.0), np.arange(921.0, 930.0),
                                  np.arange(921.0, 930.0), np.arange(930.0, 3041.0)]),
        ],
    )
    def test_regular_grids(self, tables, name, parts):
        assert np.array_equal(tables[name][0], np.concatenate(parts))

    def test_hd_85512_repeated_range(self, tables):
        E = tables["hd_85512_muscles"][1]
        assert np.all(E[912:922] == 45820.0)
        assert np.all(np.diff(E[921:930]) > 0)  # the second 921-929 A run rises from 45820

    @pytest.mark.parametrize(
        "name, doubled, tail",
        [
            ("hat_p_11_ardomin", None, None),
            ("hd_209458_vormel", [30.0, 943.0, 1162.0, 1224.0], 1471.0),
            ("wasp_80_vormel_pelvano", [8.714, 100.346, 141.579, 171.672], 1664.179),
            ("hd_209458_pelvano", [], 1216.0),
        ],
    )
    def test_irregular_grids_step_at_doubled_wavelengths(self, tables, name, doubled, tail):
        lam, E = tables[name]
        d = np.diff(lam)
        assert np.all(d >= 0)  # ascending; equal neighbours are steps of the spectrum
        pairs = np.flatnonzero(d == 0)
        assert np.all(E[pairs] != E[pairs + 1])
        if doubled is None:  # 113 steps, the first at 112.8 A
            assert len(pairs) == 113 and lam[pairs[0]] == 112.8 and pairs[0] == 88
        else:
            assert list(lam[pairs]) == doubled
            assert tail in lam

    def test_hd_209458_pelvano_tail(self, tables):
        lam = tables["hd_209458_pelvano"][0]
        assert lam[140] == 1216.0 and np.array_equal(lam[141:], np.arange(1225.0, 9996.0, 10.0))

    def test_hd_209458_vormel_tail(self, tables):
        lam = tables["hd_209458_vormel"][0]
        tail = lam[np.flatnonzero(lam == 1471.0)[0]:]
        steps = np.diff(tail)
        assert set(steps[1:]) == {5.0, 6.0} and tail[-1] == 5007.0
        gaps = np.diff(np.flatnonzero(steps[1:] == 6.0))
        assert set(gaps) <= {21, 22}

    def test_wasp_80_gap_and_tail(self, tables):
        lam = tables["wasp_80_vormel_pelvano"][0]
        assert not np.any((lam > 1664.179) & (lam < 3970.0))
        assert np.array_equal(lam[lam >= 3970.0], np.arange(3970.0, 13391.0, 20.0))

    def test_sun_korvith_line_and_interval_grid(self, tables):
        lam = tables["sun_korvith"][0]
        assert np.all(np.round(lam, 2) == lam)
        assert (lam[614], lam[615], lam[616]) == (879.0, 886.0, 881.0)
        order = np.diff(lam)
        assert list(np.flatnonzero(order <= 0)) == [615]  # only 886 A breaks the order
        for lo, hi in [(453, 504), (700, 912)]:  # 1 A steps with lines between them; 880 A stands as 886 A
            assert set(np.arange(lo, hi + 1.0)) - {880.0} <= set(lam)
        assert {465.22, 750.01, 904.1} <= set(lam)


class TestGetters:
    def test_conversion_constant(self):
        assert (6.62607015e-34 * 299792458) * 1e14 == HC_1E14

    @pytest.mark.parametrize("name", NAMES)
    def test_energy_form_column_by_column(self, tables, name):
        Q, F = tables[name], spectrum(name).F_lambda_vs_lambda()
        assert F.shape == Q.shape
        assert np.array_equal(F[0], Q[0] * 0.1)
        assert np.array_equal(F[1], (HC_1E14 / F[0]) * Q[1])

    @pytest.mark.parametrize(
        "name, column, expected",
        [
            ("sun_daspen", 1216, (121.60000000000001, 0.014664936540401964)),
            ("gj_436_pelvano", 0, (0.549944, 3.0757416692132324e-06)),
            ("gj_436_pelvano", 907, (91.24995000000001, None)),
            ("hd_85512_muscles", 1690, (169.0, 0.0)),
        ],
    )
    def test_energy_form_values(self, name, column, expected):
        F = spectrum(name).F_lambda_vs_lambda()
        assert F[0, column] == expected[0]
        if expected[1] is not None:
            assert F[1, column] == expected[1]

    @pytest.mark.parametrize("getter", ["E_q_lambda_vs_lambda", "F_lambda_vs_lambda"])
    @pytest.mark.parametrize("name", NAMES)
    def test_calls_return_fresh_writeable_arrays(self, name, getter):
        f = getattr(spectrum(name), getter)
        a, b = f(), f()
        assert np.array_equal(a, b) and a.flags.writeable and not np.shares_memory(a, b)
        a[:] = -1.0
        assert np.array_equal(f(), b)


def band_energy(Q, a, b):
    """Energy in erg s-1 cm-2 over [a, b] A: trapezoid of N hc / lambda over the columns in stable
    wavelength order, interpolated linearly at the band ends."""
    order = np.argsort(Q[0], kind="stable")
    x, y = Q[0, order], (Q[1] * HC_ERG_A / Q[0])[order]
    a, b = max(a, x[0]), min(b, x[-1])
    inner = (x > a) & (x < b)
    xs = np.concatenate([[a], x[inner], [b]])
    ys = np.concatenate([[np.interp(a, x, y)], y[inner], [np.interp(b, x, y)]])
    return np.trapezoid(ys, xs)


LYA = (1210.0, 1222.0)  # Lyman-alpha window, A
# Docstring statements as (a, b, energy in erg s-1 cm-2): "below 912 A" runs from the first column.
# HD 85512 stores 35 times the star (its docstring: divide by 35 for Fxuv = 3.05), so its
# Lyman alpha and 912-3000 A energies are 35 x 6.4 and 35 x 61. HAT-P-11's flux at 10830 A
# lies beyond its last column (9909.2 A). WASP-80's docstring repeats HD 209458's 50000 at
# 912-3000 A, more than a third of the whole output of a K7 dwarf at 1 au, so that line is not
# reproduced.
BANDS = [
    ("gj_436_pelvano_2", [(0, 912, 0.86), (1000, 3000, 2.72)]),
    ("gj_436_pelvano", [(0, 1e4, 0.86)]),
    ("gj_3470_quorvet", [(0, 912, 4.91)]),
    ("hat_p_11_ardomin", [(0, 912, 15.0), (*LYA, 6.5), (1000, 3000, 950.0)]),
    ("hd_73583_teskar", [(0, 912, 16.0), (*LYA, 18.3), (912, 3000, 332.0)]),
    ("hd_85512_muscles", [(0, 912, 107.0), (*LYA, 35 * 6.4), (912, 3000, 35 * 61.0)]),
    ("hd_189733_pelvano", [(0, 912, 25.2), (912, 3000, 1072.0)]),
    ("hd_209458_pelvano", [(0, 912, 3.0), (*LYA, 21.0), (912, 3000, 50000.0)]),
    ("hd_209458_vormel", [(0, 912, 3.0), (*LYA, 21.0), (912, 3000, 50000.0)]),
    ("kelt_9_pelvano", [(0, 912, 4.47), (1000, 3000, 1.6e7)]),
    ("sun_daspen", [(4, 912, 2.164), (912, 1100, 0.4), (912, 1550, 8.6)]),
    ("wasp_80_vormel_pelvano", [(0, 912, 3.0), (*LYA, 21.0)]),
]


class TestDocstringEnergies:
    @pytest.mark.parametrize(
        "name, a, b, energy", [pytest.param(n, *band, id=f"{n}-{band[0]}-{band[1]}") for n, bs in BANDS for band in bs]
    )
    def test_band_energy(self, tables, name, a, b, energy):
        assert band_energy(tables[name], a, b) == pytest.approx(energy, rel=0.03)

    def test_sun_korvith_total_of_lines_and_intervals(self, tables):
        # Photons per line or 1 A interval ("photons/s/cm^2/dlambda"): the energy is a sum.
        lam, N = tables["sun_korvith"]
        assert np.sum(N * HC_ERG_A / lam) == pytest.approx(4.466, rel=0.03)

    def test_hd_73583_flux_at_10830(self, tables):
        lam, N = tables["hd_73583_teskar"]
        assert np.interp(10830.0, lam, N * HC_ERG_A / lam) == pytest.approx(14.0, rel=0.03)


def hydrogen_sigma_vs_nu(n=20000):
    """Exact hydrogenic ground-state photoionization cross section (Menzel & Pekeris 1935),
    6.30e-18 cm2 at the threshold 13.598434 eV, from the threshold to 20 times its frequency
    (46 A). The rate integral runs on a uniform frequency grid with one point per table column,
    so the table is fine enough (about 1 A steps at the threshold) to resolve the spectrum."""
    nu0 = 13.598434 / 4.135667696e-15  # s-1
    y = np.linspace(1.0 + 1e-9, 20.0, n)  # nu / nu0
    eps = np.sqrt(y - 1.0)
    sigma = 6.30e-18 * y**-4 * np.exp(4.0 - 4.0 * np.arctan(eps) / eps) / (1.0 - np.exp(-2.0 * np.pi / eps))
    return np.vstack([nu0 * y, sigma])


def test_gj_436_hydrogen_ionization_rate_at_gj_436_b():
    # Docstring: 9.5e-6 s-1 at the orbit of GJ 436 b, a = 0.0291 au (Lanotte et al. 2014); rates scale as 1/a^2.
    F = vemora.spectrum.gj_436_pelvano.F_lambda_vs_lambda()
    R = vemora.transition.photoionization.R_ik(hydrogen_sigma_vs_nu(), F, 0.0) / 0.0291**2
    assert R == pytest.approx(9.5e-6, rel=0.10)
    # Oracle: the same integral over wavelength, sigma(lambda) N_lambda d lambda on the stored columns.
    nu, sigma = hydrogen_sigma_vs_nu()
    lam, N = vemora.spectrum.gj_436_pelvano.E_q_lambda_vs_lambda()
    inside = lam < 2.99792458e18 / nu[0]
    x = 2.99792458e18 / lam[inside]  # frequency in s-1, ascending with wavelength descending
    s = np.interp(x, nu, sigma)
    assert R == pytest.approx(np.trapezoid(s * N[inside], lam[inside]) / 0.0291**2, rel=0.02)
