// vemora.math: interpolation, trapezoidal integration, distributions, Voigt function and profile.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/math/cauchy_lorentz_distribution.hpp"
#include "vemora/math/interp1d_linear.hpp"
#include "vemora/math/interp1d_log10x.hpp"
#include "vemora/math/interp1d_log10xy.hpp"
#include "vemora/math/interp1d_log10y.hpp"
#include "vemora/math/interp1d_nearest.hpp"
#include "vemora/math/maxwell_boltzmann_distribution.hpp"
#include "vemora/math/normal_distribution.hpp"
#include "vemora/math/trapezoid.hpp"
#include "vemora/math/voigt_function.hpp"
#include "vemora/math/voigt_function_tasitsiomi.hpp"
#include "vemora/math/voigt_profile.hpp"

namespace vemora::python {

namespace {

// These docstrings serve the functions registered directly with define. The linear, log10x,
// log10xy and log10y interpolation modules take theirs from define_interp1d_f and
// define_interp1d_f_X instead.
constexpr char const* nearest_f_doc =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x: x point to "
    "interpolate.\n:return: Interpolated y.\n";
constexpr char const* nearest_f_X_doc =
    "Nearest-neighbor 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x_X: x points to "
    "interpolate.\n:return: Interpolated y.\n";
constexpr char const* F_dx_doc =
    "Trapezoidal integration.\n\n:param y_X: Input array.\n:param dx: Spacing between sample points.\n:return: "
    "Definite integral.\n";
constexpr char const* F_doc =
    "Trapezoidal integration.\n\n:param y_X: Input array.\n:param x_X: Sample points corresponding to y "
    "values.\n:return: Definite integral.\n";
constexpr char const* cauchy_lorentz_P_X_doc =
    "Cauchy-Lorentz distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param gamma: Scale "
    "parameter.\n:return: Distribution.\n";
constexpr char const* maxwell_boltzmann_P_v_X_doc =
    "Maxwell-Boltzmann velocity distribution.\n\n:param v_X: Velocities.\n:param T_X: Temperatures.\n:param m: "
    "Mass.\n:return: Distribution.\n";
constexpr char const* normal_P_X_doc =
    "Normal distribution.\n\n:param x_X: x points.\n:param x_0: Center.\n:param sigma: Standard "
    "deviation.\n:return: Distribution.\n";
constexpr char const* tasitsiomi_H_X_doc =
    "Voigt function Tasitsiomi approximation.\n\n:param u_X: u points.\n:param a: Normalized scaled "
    "parameter.\n:return: Distribution.\n";
constexpr char const* voigt_H_X_doc =
    "Voigt function.\n\n:param u_X: u points.\n:param a: Normalized scaled parameter.\n:param Y: Number of "
    "integration points.\n:return: Distribution.\n";
constexpr char const* voigt_profile_V_E_doc =
    "Voigt profile.\n\n:param H_E: Voigt function.\n:param sigma: Standard deviation.\n:return: Distribution.\n";

}  // namespace

// Each bind_ function fills the submodule it is given. define pairs the argument names with the
// native parameters in order and static_asserts one name per parameter. A call then converts each
// argument inside the wrapper, so a failure raises a TypeError naming the function, the argument
// and the entry at fault.
void bind_cauchy_lorentz_distribution(py::module_& m) {
  define(m, "P_X", &math::cauchy_lorentz_distribution::P_X, cauchy_lorentz_P_X_doc, py::arg("x_X"), py::arg("x_0"),
         py::arg("gamma"));
}

// The scalar f and the vector f_X come from the same module. f_X is taken from its detail
// namespace because define_interp1d_f_X accepts only a pointer over read-only views, which lets
// float64 NumPy points be read in place.
void bind_interp1d_linear(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_linear::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_linear::detail::f_X, "x_Y", "y_Y", "x_X");
}

// The four interpolation modules all receive the same fixed docstrings from the shared helpers.
// Only the function pointers and argument names passed here differ.
void bind_interp1d_log10x(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10x::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10x::detail::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_log10xy(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10xy::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10xy::detail::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_log10y(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10y::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10y::detail::f_X, "x_Y", "y_Y", "x_X");
}

// Nearest-neighbor interpolation is registered with plain define rather than the shared pair. It
// therefore carries its own docstrings, and its f_X keeps whatever parameter types the module
// declares.
void bind_interp1d_nearest(py::module_& m) {
  define(m, "f", &math::interp1d_nearest::f, nearest_f_doc, py::arg("x_Y"), py::arg("y_Y"), py::arg("x"));
  define(m, "f_X", &math::interp1d_nearest::f_X, nearest_f_X_doc, py::arg("x_Y"), py::arg("y_Y"), py::arg("x_X"));
}

// v_X and T_X are both arrays, so velocities and temperatures are given point by point, with one
// mass m.
void bind_maxwell_boltzmann_distribution(py::module_& m) {
  define(m, "P_v_X", &math::maxwell_boltzmann_distribution::P_v_X, maxwell_boltzmann_P_v_X_doc, py::arg("v_X"),
         py::arg("T_X"), py::arg("m"));
}

void bind_normal_distribution(py::module_& m) {
  define(m, "P_X", &math::normal_distribution::P_X, normal_P_X_doc, py::arg("x_X"), py::arg("x_0"),
         py::arg("sigma"));
}

// F_dx integrates samples at a uniform spacing dx, while F takes the sample positions x_X.
void bind_trapezoid(py::module_& m) {
  define(m, "F_dx", &math::trapezoid::F_dx, F_dx_doc, py::arg("y_X"), py::arg("dx"));
  define(m, "F", &math::trapezoid::F, F_doc, py::arg("y_X"), py::arg("x_X"));
}

// The Tasitsiomi approximation takes no integration-point count, unlike the full Voigt function
// below.
void bind_voigt_function_tasitsiomi(py::module_& m) {
  define(m, "H_X", &math::voigt_function_tasitsiomi::H_X, tasitsiomi_H_X_doc, py::arg("u_X"), py::arg("a"));
}

void bind_voigt_function(py::module_& m) {
  // Y defaults to 1000 integration points. A call with only u_X and a therefore passes the shape
  // check, which counts only parameters without a default as missing.
  define(m, "H_X", &math::voigt_function::H_X, voigt_H_X_doc, py::arg("u_X"), py::arg("a"), py::arg("Y") = 1000);
}

// V_E scales an already computed Voigt function H_E with a standard deviation sigma. It does not
// compute H itself.
void bind_voigt_profile(py::module_& m) {
  define(m, "V_E", &math::voigt_profile::V_E, voigt_profile_V_E_doc, py::arg("H_E"), py::arg("sigma"));
}

}  // namespace vemora::python
