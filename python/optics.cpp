// vemora.optics: line widths, absorption coefficient, optical depth.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/optics/absorption_coefficient.hpp"
#include "vemora/optics/doppler_line_width.hpp"
#include "vemora/optics/natural_line_width.hpp"
#include "vemora/optics/optical_depth.hpp"

namespace vemora::python {

namespace {

// alpha_nu_E takes one density n, while alpha_nu_XE takes a density per spatial point. g_j, g_i,
// nu_ij, A_ji and H_E are shared by both forms. Results are per au, although densities are per
// cm3.
constexpr char const* alpha_nu_E_doc =
    "Absorption coefficients.\n\n:param n: Element number density in cm-3.\n:param g_j: Statistical weight of level "
    "j in 1.\n:param g_i: Statistical weight of level i in 1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: "
    "Spontaneous emission rate in s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in "
    "au-1.\n";
constexpr char const* alpha_nu_XE_doc =
    "Absorption coefficients.\n\n:param n_X: Element number densities in cm-3.\n:param g_j: Statistical weight of "
    "level j in 1.\n:param g_i: Statistical weight of level i in 1.\n:param nu_ij: Frequency in s-1.\n:param A_ji: "
    "Spontaneous emission rate in s-1.\n:param H_E: Voigt function in s.\n:return: Absorption coefficients in "
    "au-1.\n";
// Temperatures are given as an array in K; the mass is one value in Da and the line centre one
// frequency.
constexpr char const* Delta_nu_D_X_doc =
    "Doppler line widths.\n\n:param T_X: Temperatures in K.\n:param m_i: Mass in Da.\n:param nu_ij: Line center "
    "frequency in s-1.\n:return: Line width in s-1.\n";
constexpr char const* Delta_nu_L_doc =
    "Natural (Lorentz) line width.\n\n:param A_ji: Spontaneous emission rate in s-1.\n:return: Line width in s-1.\n";
// Both optical-depth docstrings require positive coordinates in ascending order along a single
// axis, given in au to match the absorption coefficients per au.
constexpr char const* tau_doc =
    "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n:param "
    "alpha_nu_X: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n";
constexpr char const* tau_E_doc =
    "Optical depth.\n\n:param x_X: Coordinates (positive, over single axis in ascending order) in au.\n:param "
    "alpha_nu_XE: Absorption coefficients in au-1.\n:return: Optical depth in 1.\n";

}  // namespace

// Each optics bind function sets the submodule's __doc__ before registering. A
// std::invalid_argument raised by a registered function then reaches Python as a ValueError whose
// message starts with the function's dotted path.
void bind_absorption_coefficient(py::module_& m) {
  namespace ac = optics::absorption_coefficient;
  m.attr("__doc__") = "Absorption coefficient.\n";
  define(m, "alpha_nu_E", &ac::alpha_nu_E, alpha_nu_E_doc, py::arg("n"), py::arg("g_j"), py::arg("g_i"),
         py::arg("nu_ij"), py::arg("A_ji"), py::arg("H_E"));
  define(m, "alpha_nu_XE", &ac::alpha_nu_XE, alpha_nu_XE_doc, py::arg("n_X"), py::arg("g_j"), py::arg("g_i"),
         py::arg("nu_ij"), py::arg("A_ji"), py::arg("H_E"));
}

void bind_doppler_line_width(py::module_& m) {
  m.attr("__doc__") = "Doppler line width.\n";
  define(m, "Delta_nu_D_X", &optics::doppler_line_width::Delta_nu_D_X, Delta_nu_D_X_doc, py::arg("T_X"),
         py::arg("m_i"), py::arg("nu_ij"));
}

void bind_natural_line_width(py::module_& m) {
  m.attr("__doc__") = "Natural line width.\n";
  // The natural width depends on the spontaneous emission rate A_ji alone, so this is the only
  // one-argument registration here.
  define(m, "Delta_nu_L", &optics::natural_line_width::Delta_nu_L, Delta_nu_L_doc, py::arg("A_ji"));
}

void bind_optical_depth(py::module_& m) {
  m.attr("__doc__") = "Optical depth.\n";
  define(m, "tau", &optics::optical_depth::tau, tau_doc, py::arg("x_X"), py::arg("alpha_nu_X"));
  // tau_E takes the same coordinates as tau, with alpha_nu_XE in place of alpha_nu_X.
  define(m, "tau_E", &optics::optical_depth::tau_E, tau_E_doc, py::arg("x_X"), py::arg("alpha_nu_XE"));
}

}  // namespace vemora::python
