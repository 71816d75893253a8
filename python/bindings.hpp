// Registration functions of every submodule, called by the module body in
// creation order. Each takes the new (empty) submodule and fills it.
#pragma once

#include <pybind11/pybind11.h>

namespace vemora::python {

namespace py = pybind11;

// vemora.element: one source per ion.
void bind_c_i(py::module_& m);
// Like bind_c_i, each ion binder writes into the module it is given and returns nothing. The
// binders defined below fill it through define_ion. The exception is bind_h_i, which registers its
// two oscillator-strength tables in child submodules by hand.
void bind_c_ii(py::module_& m);
void bind_c_iii(py::module_& m);
void bind_fe_i(py::module_& m);
void bind_fe_ii(py::module_& m);
void bind_fe_iii(py::module_& m);
void bind_h_i(py::module_& m);
void bind_h_ii(py::module_& m);
void bind_mg_i(py::module_& m);
void bind_mg_ii(py::module_& m);
void bind_mg_iii(py::module_& m);
void bind_n_i(py::module_& m);
void bind_n_ii(py::module_& m);
void bind_o_i(py::module_& m);
void bind_o_ii(py::module_& m);

// vemora.math
void bind_cauchy_lorentz_distribution(py::module_& m);
// The order of these declarations has no effect on the Python package. Only the call order in the
// module body decides when each submodule is filled.
void bind_interp1d_linear(py::module_& m);
void bind_interp1d_log10x(py::module_& m);
void bind_interp1d_log10xy(py::module_& m);
void bind_interp1d_log10y(py::module_& m);
void bind_interp1d_nearest(py::module_& m);
void bind_maxwell_boltzmann_distribution(py::module_& m);
void bind_normal_distribution(py::module_& m);
void bind_trapezoid(py::module_& m);
void bind_voigt_function_tasitsiomi(py::module_& m);
void bind_voigt_function(py::module_& m);
void bind_voigt_profile(py::module_& m);

// vemora.optics
void bind_absorption_coefficient(py::module_& m);
// The optics, population, spectrum, thermodynamics and transition binders all share one form: a
// void function that takes the submodule it must fill.
void bind_doppler_line_width(py::module_& m);
void bind_natural_line_width(py::module_& m);
void bind_optical_depth(py::module_& m);

// vemora.population
void bind_balance_equation(py::module_& m);
void bind_boltzmann_distribution(py::module_& m);
void bind_saha_ionization_equation(py::module_& m);

// vemora.spectrum: one source per spectrum.
void bind_gj_436_pelvano_2(py::module_& m);
// GJ 436 and HD 209458 each have two binders. Each binder fills its own new submodule, so their
// attribute names cannot collide with each other.
void bind_gj_436_pelvano(py::module_& m);
void bind_gj_3470_quorvet(py::module_& m);
void bind_hat_p_11_ardomin(py::module_& m);
void bind_hd_73583_teskar(py::module_& m);
void bind_hd_85512_muscles(py::module_& m);
void bind_hd_189733_pelvano(py::module_& m);
void bind_hd_209458_pelvano(py::module_& m);
void bind_hd_209458_vormel(py::module_& m);
void bind_kelt_9_pelvano(py::module_& m);
void bind_sun_daspen(py::module_& m);
void bind_sun_korvith(py::module_& m);
void bind_wasp_80_vormel_pelvano(py::module_& m);

// vemora.thermodynamics
void bind_cooling_function(py::module_& m);
void bind_cooling_rate_approximation(py::module_& m);
void bind_cooling_rate(py::module_& m);
void bind_heating_rate(py::module_& m);

// vemora.transition
void bind_collisional_deexcitation(py::module_& m);
void bind_collisional_excitation(py::module_& m);
void bind_collisional_ionization(py::module_& m);
void bind_photoexcitation_lorentz(py::module_& m);
void bind_photoionization(py::module_& m);
void bind_radiative_recombination(py::module_& m);
void bind_spontaneous_emission(py::module_& m);
void bind_three_body_recombination(py::module_& m);

}  // namespace vemora::python
