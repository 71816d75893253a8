// vemora.thermodynamics: cooling rate, heating rate, cooling function, tabulated cooling approximation.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/thermodynamics/cooling_function.hpp"
#include "vemora/thermodynamics/cooling_rate.hpp"
#include "vemora/thermodynamics/cooling_rate_approximation.hpp"
#include "vemora/thermodynamics/heating_rate.hpp"

namespace vemora::python {

namespace {
// Docstrings are plain reST field lists: the line after each :param carries that argument's
// sorting rule, so reordering lines would attach a rule to the wrong parameter.
constexpr char cooling_rate_L_doc[] =
    "Cooling rate.\n"
    "\n"
    ":param n_K: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_KK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rate in erg s-1 cm-3.\n";
// The _X variants add x_X, which per its text only supplies the coordinate shape; populations and
// rates gain an X in their names (n_XK, R_XKK) while the energies stay E_K.
constexpr char cooling_rate_L_X_doc[] =
    "Cooling rate.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rates in erg s-1 cm-3.\n";
// The _ZX variants cover several elements at once: Z joins every data name, and energies become
// E_ZK, sorted within each element.
constexpr char cooling_rate_L_ZX_doc[] =
    "Cooling rate.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XZK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XZKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_ZK: Energies of elements in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rates in erg s-1 cm-3.\n";
// Heating docstrings mirror the cooling ones field for field; only the title and the return
// wording differ.
constexpr char heating_rate_H_doc[] =
    "Heating rate.\n"
    "\n"
    ":param n_K: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_KK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Heating rate in erg s-1 cm-3.\n";
constexpr char heating_rate_H_X_doc[] =
    "Heating rate.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Heating rates in erg s-1 cm-3.\n";
constexpr char heating_rate_H_ZX_doc[] =
    "Heating rate.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XZK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XZKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_ZK: Energies of elements in eV.\n"
    "Must be sorted!\n"
    ":return: Heating rates in erg s-1 cm-3.\n";
// The cooling function takes the same three inputs, in the same order and units, as the cooling
// rate.
constexpr char cooling_function_Lambda_doc[] =
    "Cooling function.\n"
    "\n"
    ":param n_K: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_KK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rate in erg s-1 cm-3.\n";
constexpr char cooling_function_Lambda_X_doc[] =
    "Cooling function.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_K: Energies of element z in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rates in erg s-1 cm-3.\n";
constexpr char cooling_function_Lambda_ZX_doc[] =
    "Cooling function.\n"
    "\n"
    ":param x_X: Any array with coordinates shape.\n"
    ":param n_XZK: Electrons population in 1.\n"
    "Must be sorted over energies!\n"
    ":param R_XZKK: Transitions rates in s-1.\n"
    "Must be sorted over energies!\n"
    ":param E_ZK: Energies of elements in eV.\n"
    "Must be sorted!\n"
    ":return: Cooling rates in erg s-1 cm-3.\n";
// Example table for Lambda_vs_T: temperatures 1e4 and 1e5 K with efficiencies 1e-22 and 1e-21 erg
// s-1 cm3 form [[1e4, 1e5], [1e-22, 1e-21]], two rows by two columns. The units fit a product with
// both densities: erg s-1 cm3 × cm-3 × cm-3 = erg s-1 cm-3.
constexpr char cooling_rate_approximation_L_X_doc[] =
    "Cooling rate approximation.\n"
    "\n"
    ":param Lambda_vs_T: Cooling efficiency.\n"
    "Axis 0: Bivariate data (row).\n"
    "  0: Temperature in K.\n"
    "  1: Cooling efficiency in erg s-1 cm3.\n"
    "Axis 1: Bivariate pair index (column).\n"
    ":param T_X: Temperatures in K.\n"
    ":param N_e_X: Electron number densities in cm-3.\n"
    ":param N_A_X: Element number densities in cm-3.\n"
    ":return: Cooling rates in erg s-1 cm-3.\n";
}  // namespace

// Only this binder spells out py::arg for each keyword; the cooling and heating binders pass bare
// names to the define_thermal_rate helpers.
void bind_cooling_function(py::module_& m) {
  namespace cf = thermodynamics::cooling_function;
  // The submodule gets a one-line title; the parameter text lives in the per-function docstrings.
  m.attr("__doc__") = "Cooling function.\n";
  // py::arg entries pair with the C++ parameters by position, so these names must follow Lambda's
  // parameter order.
  define(m, "Lambda", &cf::Lambda, cooling_function_Lambda_doc, py::arg("n_K"), py::arg("R_KK"), py::arg("E_K"));
  define(m, "Lambda_X", &cf::Lambda_X, cooling_function_Lambda_X_doc, py::arg("x_X"), py::arg("n_XK"), py::arg("R_XKK"),
         py::arg("E_K"));
  // Unlike Lambda_X, energies here carry a Z axis and are sorted per element.
  define(m, "Lambda_ZX", &cf::Lambda_ZX, cooling_function_Lambda_ZX_doc, py::arg("x_X"), py::arg("n_XZK"),
         py::arg("R_XZKK"), py::arg("E_ZK"));
}

void bind_cooling_rate_approximation(py::module_& m) {
  m.attr("__doc__") = "Cooling rate approximation.\n";
  // Lambda_vs_T is built with table_arg while the three per-point inputs use py::arg; all four
  // follow the parameter order of L_X.
  define(m, "L_X", &thermodynamics::cooling_rate_approximation::L_X, cooling_rate_approximation_L_X_doc,
         table_arg("Lambda_vs_T"), py::arg("T_X"), py::arg("N_e_X"), py::arg("N_A_X"));
}

// Each rate comes in three shapes: one element (L), per point (L_X), and per point and element
// (L_ZX), each registered by its matching helper.
void bind_cooling_rate(py::module_& m) {
  namespace cr = thermodynamics::cooling_rate;
  m.attr("__doc__") = "Cooling rate.\n";
  // Keyword names are given as strings in the bound function's parameter order;
  // define_thermal_rate receives them instead of py::arg objects.
  define_thermal_rate(m, "L", &cr::L, cooling_rate_L_doc, "n_K", "R_KK", "E_K");
  define_thermal_rate_X(m, "L_X", &cr::L_X, cooling_rate_L_X_doc, "x_X", "n_XK", "R_XKK", "E_K");
  // E_ZK replaces E_K because energies now differ per element.
  define_thermal_rate_ZX(m, "L_ZX", &cr::L_ZX, cooling_rate_L_ZX_doc, "x_X", "n_XZK", "R_XZKK", "E_ZK");
}

// Registered with the same helpers and keyword names as bind_cooling_rate, so Python callers can
// switch between L and H without renaming arguments.
void bind_heating_rate(py::module_& m) {
  namespace hr = thermodynamics::heating_rate;
  m.attr("__doc__") = "Heating rate.\n";
  define_thermal_rate(m, "H", &hr::H, heating_rate_H_doc, "n_K", "R_KK", "E_K");
  define_thermal_rate_X(m, "H_X", &hr::H_X, heating_rate_H_X_doc, "x_X", "n_XK", "R_XKK", "E_K");
  define_thermal_rate_ZX(m, "H_ZX", &hr::H_ZX, heating_rate_H_ZX_doc, "x_X", "n_XZK", "R_XZKK", "E_ZK");
}

}  // namespace vemora::python
