// vemora.math: interpolation, trapezoidal integration, distributions, Voigt function and profile.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/math/interp1d_linear.hpp"
#include "vemora/math/interp1d_log10x.hpp"
#include "vemora/math/interp1d_log10xy.hpp"
#include "vemora/math/interp1d_log10y.hpp"

namespace vemora::python {

void bind_cauchy_lorentz_distribution(py::module_&) {}

void bind_interp1d_linear(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_linear::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_linear::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_log10x(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10x::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10x::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_log10xy(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10xy::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10xy::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_log10y(py::module_& m) {
  define_interp1d_f(m, &math::interp1d_log10y::f, "x_Y", "y_Y", "x");
  define_interp1d_f_X(m, &math::interp1d_log10y::f_X, "x_Y", "y_Y", "x_X");
}

void bind_interp1d_nearest(py::module_&) {}

void bind_maxwell_boltzmann_distribution(py::module_&) {}

void bind_normal_distribution(py::module_&) {}

void bind_trapezoid(py::module_&) {}

void bind_voigt_function_tasitsiomi(py::module_&) {}

void bind_voigt_function(py::module_&) {}

void bind_voigt_profile(py::module_&) {}

}  // namespace vemora::python
