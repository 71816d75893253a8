// vemora.transition, radiative rates: photoexcitation, photoionization, spontaneous emission.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/transition/photoexcitation_lorentz.hpp"
#include "vemora/transition/photoionization.hpp"
#include "vemora/transition/spontaneous_emission.hpp"

namespace vemora::python {

namespace {

namespace photoexcitation_lorentz_docs {
// Photoexcitation rates take spontaneous emission rates (A_ji, A_KK, A_ZKK) as input, the
// quantities the spontaneous_emission functions in this file return, so those are computed first.
constexpr char const module[] =
    "Photoexcitation transitions rates using Lorentz line\n"
    "shape.\n";
constexpr char const R_ij[] =
    "Photoexcitation transition rate using Lorentz line shape.\n"
    "\n"
    ":param g_i: Statistical weight term i in 1.\n"
    ":param g_j: Statistical weight of term j in 1.\n"
    ":param E_ij: Energies differenece between terms i and j in eV.\n"
    ":param A_ji: Spontaneous emission rate for j->i transition in s-1.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
// A_KK must follow the ascending-energy term order on both axes, matching g_K and E_K; e.g. with
// E_K = [0, 10.2] eV, index 0 is the lower term in rows and columns alike.
constexpr char const R_KK[] =
    "Photoexcitation transition rates using Lorentz line shape.\n"
    "\n"
    ":param g_K: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies!\n"
    ":param E_K: Energies in eV.\n"
    "Must be sorted in ascending order!\n"
    ":param A_KK: Spontaneous emission rates in s-1.\n"
    "Must be sorted in ascending order over energies for both axes.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row).\n"
    "Row 0: Wavelength in nm. Row 1: Spectral irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
// Element forms keep one spectrum for all elements; only the atomic data gain Z.
constexpr char const R_ZKK[] =
    "Photoexcitation transition rates using Lorentz line shape.\n"
    "\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":param A_ZKK: Spontaneous emission rates in s-1.\n"
    "Must be sorted in ascending order over energies for both axes for each\n"
    "element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
// x_X supplies only the spatial shape, per its text; tau_X carries the per-point optical depth.
constexpr char const R_XZKK[] =
    "Photoexcitation transition rates using Lorentz line shape.\n"
    "\n"
    ":param x_X: Any vector with shape corresponding to spatial points.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":param A_ZKK: Spontaneous emission rates in s-1.\n"
    "Must be sorted in ascending order over energies for both axes for each\n"
    "element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau_X: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
}  // namespace photoexcitation_lorentz_docs

namespace photoionization_docs {
constexpr char const module[] =
    "Photoionization transition.\n";
// Cross sections are tabulated over frequency in s-1 whereas the spectrum is over wavelength in
// nm, so the two tables use different abscissae and units.
constexpr char const R_ik[] =
    "Photoionization transition rate.\n"
    "\n"
    ":param sigma_vs_nu: Photoionization cross section.\n"
    "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
    "in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies of the source element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
// Only the cross sections gain the K axis; the spectrum and tau stay single.
constexpr char const R_K[] =
    "Photoionization transition rates.\n"
    "\n"
    ":param sigma_vs_nu_K: Photoionization cross sections.\n"
    "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
    "in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies of the source element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
constexpr char const R_ZK[] =
    "Photoionization transition rates.\n"
    "\n"
    ":param sigma_vs_nu_ZK: Photoionization cross sections.\n"
    "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
    "in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies of the source element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
// Same per-point split as photoexcitation R_XZKK: x_X for shape, tau_X per point.
constexpr char const R_XZK[] =
    "Photoionization transition rates.\n"
    "\n"
    ":param x_X: Any vector with shape corresponding to spatial points.\n"
    ":param sigma_vs_nu_ZK: Photoionization cross sections in cm2.\n"
    "Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section\n"
    "in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies of the source element.\n"
    ":param F_lambda_vs_lambda: Spectrum.\n"
    "Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral\n"
    "irradiance in W m-2 nm-1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param tau_X: Optical depth in 1.\n"
    ":return: Transition rate in s-1.\n";
}  // namespace photoionization_docs

namespace spontaneous_emission_docs {
// Spontaneous emission rates come from oscillator strengths, statistical weights and energies
// alone, with no spectrum or plasma input.
constexpr char const module[] =
    "Spontaneous emission transitions rates using oscillator strengths.\n";
// Scalar form with one oscillator strength and the two weights of its terms.
constexpr char const R_ji[] =
    "Spontaneous emission transitions rates using oscillator strengths.\n"
    "\n"
    ":param f_ij: Oscillator strengths in 1.\n"
    ":param g_i: Statistical weight of term i in 1.\n"
    ":param g_j: Statistical weight of term j in 1.\n"
    ":param E_ij: Energy differenece between terms i and j in eV.\n"
    ":return: Transitions rate in s-1.\n";
// f_KK must use the same term order as g_K and E_K, ascending in energy, e.g. E_K = [0, 1.9, 2.1]
// eV fixes row and column 0 to the lowest term.
constexpr char const R_KK[] =
    "Spontaneous emission transitions rates using oscillator strengths.\n"
    "\n"
    ":param f_KK: Oscillator strengths in 1.\n"
    "Must be sorted in ascending order over energies!\n"
    ":param g_K: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies!\n"
    ":param E_K: Energies in eV.\n"
    "Must be sorted in ascending order!\n"
    ":return: Transitions rates in s-1.\n";
constexpr char const R_ZKK[] =
    "Spontaneous emission transitions rates using oscillator strengths.\n"
    "\n"
    ":param f_ZKK: Oscillator strengths in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":return: Transitions rates in s-1.\n";
// x_X is the only per-point argument; the atomic data are shared by every point.
constexpr char const R_XZKK[] =
    "Spontaneous emission transitions rates using oscillator strengths.\n"
    "\n"
    ":param x_X: Any vector with shape corresponding to spatial points.\n"
    ":param f_ZKK: Oscillator strengths in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":return: Transitions rates in s-1.\n";
}  // namespace spontaneous_emission_docs

}  // namespace

// Keyword order matches pe::R_ij's parameters since py::arg entries bind by position; the spectrum
// argument keeps its full name in all four shapes.
void bind_photoexcitation_lorentz(py::module_& m) {
  namespace pe = transition::photoexcitation_lorentz;
  namespace doc = photoexcitation_lorentz_docs;
  m.doc() = doc::module;
  define(m, "R_ij", &pe::R_ij, doc::R_ij, py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"), py::arg("A_ji"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  define(m, "R_KK", &pe::R_KK, doc::R_KK, py::arg("g_K"), py::arg("E_K"), py::arg("A_KK"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  define(m, "R_ZKK", &pe::R_ZKK, doc::R_ZKK, py::arg("g_ZK"), py::arg("E_ZK"), py::arg("A_ZKK"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  // x_X leads the list and tau_X replaces tau; the other keywords are the same as for R_ZKK.
  define(m, "R_XZKK", &pe::R_XZKK, doc::R_XZKK, py::arg("x_X"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("A_ZKK"), py::arg("F_lambda_vs_lambda"), py::arg("tau_X"));
}

// Same pattern: module text, then scalar, K, Z and per-point forms.
void bind_photoionization(py::module_& m) {
  namespace pi = transition::photoionization;
  namespace doc = photoionization_docs;
  m.doc() = doc::module;
  define(m, "R_ik", &pi::R_ik, doc::R_ik, py::arg("sigma_vs_nu"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  define(m, "R_K", &pi::R_K, doc::R_K, py::arg("sigma_vs_nu_K"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  define(m, "R_ZK", &pi::R_ZK, doc::R_ZK, py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"), py::arg("tau"));
  // Adds x_X first and swaps tau for tau_X, as in bind_photoexcitation_lorentz.
  define(m, "R_XZK", &pi::R_XZK, doc::R_XZK, py::arg("x_X"), py::arg("sigma_vs_nu_ZK"), py::arg("F_lambda_vs_lambda"), py::arg("tau_X"));
}

// Spontaneous emission binder; its keywords carry no spectrum or optical depth.
void bind_spontaneous_emission(py::module_& m) {
  namespace se = transition::spontaneous_emission;
  namespace doc = spontaneous_emission_docs;
  m.doc() = doc::module;
  define(m, "R_ji", &se::R_ji, doc::R_ji, py::arg("f_ij"), py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"));
  define(m, "R_KK", &se::R_KK, doc::R_KK, py::arg("f_KK"), py::arg("g_K"), py::arg("E_K"));
  define(m, "R_ZKK", &se::R_ZKK, doc::R_ZKK, py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
  // x_X is added first; f_ZKK, g_ZK and E_ZK are the same keywords as R_ZKK.
  define(m, "R_XZKK", &se::R_XZKK, doc::R_XZKK, py::arg("x_X"), py::arg("f_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
}

}  // namespace vemora::python
