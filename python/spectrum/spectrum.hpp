// Registration shared by the thirteen spectrum submodules of vemora.spectrum: the submodule
// docstring, then the photon and the energy getter, each documented by the spectrum's title
// line followed by the description of its axes.
#pragma once

#include "../registration.hpp"

#include <Eigen/Core>

// Axes of the photon form, after the title line and a blank line.
#define VEMORA_SPECTRUM_PHOTON_AXES                                                                  \
  "- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 " \
  "A-1.\n- Axis 1: Bivariate pair index (column).\n"
// Axes of the energy form, after the title line and a blank line.
#define VEMORA_SPECTRUM_ENERGY_AXES                                                                   \
  "- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "    \
  "nm-1.\n- Axis 1: Bivariate pair index (column).\n"

namespace vemora::python {

/// Sets the submodule docstring and registers E_q_lambda_vs_lambda, then F_lambda_vs_lambda.
template <int N>
inline void define_spectrum(py::module_& m, char const* module_doc, char const* E_q_lambda_vs_lambda_doc,
                            char const* F_lambda_vs_lambda_doc, Eigen::Matrix<double, 2, N> (*E_q_lambda_vs_lambda)(),
                            Eigen::Matrix<double, 2, N> (*F_lambda_vs_lambda)()) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
