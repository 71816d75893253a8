// Registration of an ion submodule in its fixed order: module docstring,
// Lambda_vs_T, f_vs_T_KK, E_K, the five constants, f_KK, sigma_vs_nu_K (where the
// ion has cross sections), n_K (where it has principal quantum numbers), g_K, then
// the term enumeration STRUCTURE. Each data docstring is the ion's title sentence
// followed by the axis block that every ion shares for that table.
#pragma once

#include "../registration.hpp"

#include <Eigen/Dense>

#include <string>
#include <utility>
#include <vector>

namespace vemora::python {

/// Axis blocks of the data getters, the same for every ion.
namespace axes {
inline constexpr char Lambda_vs_T[] =
    "\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n"
    "- Axis 1: Bivariate pair index (column).\n";
inline constexpr char f_vs_T_KK[] =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n"
    "  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
    "- Axis 3: Bivariate pair index (column).\n";
inline constexpr char E_K[] = "\n\n- Axis 0: Term.\n  - Energy in eV.\n";
inline constexpr char f_KK[] =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n";
inline constexpr char sigma_vs_nu_K[] =
    "\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n"
    "  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n";
inline constexpr char n_K[] = "\n\n- Axis 0: Term.\n  - Principal quantum number in 1.\n";
inline constexpr char g_K[] = "\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n";
}  // namespace axes

/// Docstring of a data getter: the title sentence, then the table's axis block.
inline std::string getter_doc(char const* title, char const* axis_block) { return std::string(title) + axis_block; }

/// The module docstring and the title sentence of each data getter of one ion
/// ("H II energies from ..."); nullptr for a table the ion does not have.
struct ion_titles {
  char const* module;
  char const* Lambda_vs_T;
  char const* f_vs_T_KK;
  char const* E_K;
  char const* f_KK;
  char const* sigma_vs_nu_K;
  char const* n_K;
  char const* g_K;
};

/// The native getters of one ion; F and S are the nested collision-strength and the
/// per-term cross-section results (dynamic tables, or the 2 x 0 placeholders of a
/// one-term ion). sigma_vs_nu_K and n_K are nullptr where the ion lacks them.
template <class F, class S>
struct ion_getters {
  Eigen::Matrix<double, 2, 189> (*Lambda_vs_T)();
  F (*f_vs_T_KK)();
  Eigen::VectorXd const (*E_K)();
  double (*i)();
  double (*Z)();
  double (*M)();
  double (*I)();
  double (*A_H_sun)();
  Eigen::MatrixXd const (*f_KK)();
  S (*sigma_vs_nu_K)();
  Eigen::VectorXd const (*n_K)();
  Eigen::VectorXd const (*g_K)();
};


template <class F, class S, class E, std::size_t N>
inline void define_ion(py::module_& m, ion_titles const& title, ion_getters<F, S> const& get,
                       vemora::element::table::member<E> const (&members)[N]) {
  m.attr("__doc__") = title.module;
  define_ion_getter_Lambda_vs_T(m, get.Lambda_vs_T, getter_doc(title.Lambda_vs_T, axes::Lambda_vs_T).c_str());
  define_ion_getter_f_vs_T_KK(m, get.f_vs_T_KK, getter_doc(title.f_vs_T_KK, axes::f_vs_T_KK).c_str());
  define_ion_getter_E_K(m, get.E_K, getter_doc(title.E_K, axes::E_K).c_str());
  define_ion_constants(m, get.i, get.Z, get.M, get.I, get.A_H_sun);
  define_ion_getter_f_KK(m, get.f_KK, getter_doc(title.f_KK, axes::f_KK).c_str());
  if (get.sigma_vs_nu_K)
    define_ion_getter_sigma_vs_nu_K(m, get.sigma_vs_nu_K, getter_doc(title.sigma_vs_nu_K, axes::sigma_vs_nu_K).c_str());
  if (get.n_K) define_ion_getter_n_K(m, get.n_K, getter_doc(title.n_K, axes::n_K).c_str());
  define_ion_getter_g_K(m, get.g_K, getter_doc(title.g_K, axes::g_K).c_str());
  define_ion_structure(m, members);
}

}  // namespace vemora::python
