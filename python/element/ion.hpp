// Registration of an ion submodule without principal quantum numbers (the carbon and magnesium
// ions, one-term Mg III included): module docstring, data getters and the five constants in their
// fixed order, then the term enumeration.
#pragma once

#include "../registration.hpp"

#include <Eigen/Dense>

#include <utility>
#include <vector>

namespace vemora::python {

/// Docstrings of one ion: the module line and one per data getter.
struct ion_docs {
  char const* module;
  char const* Lambda_vs_T;
  char const* f_vs_T_KK;
  char const* E_K;
  char const* f_KK;
  char const* sigma_vs_nu_K;
  char const* g_K;
};

/// The native getters of one ion; F and S are the nested collision-strength and the per-term
/// cross-section results (dynamic tables, or the 2 x 0 placeholders of a one-term ion).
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
  Eigen::VectorXd const (*g_K)();
};

template <class F, class S, class E>
inline void define_ion_without_n_K(py::module_& m, ion_docs const& doc, ion_getters<F, S> const& get,
                                   std::vector<std::pair<char const*, E>> const& members) {
  m.attr("__doc__") = doc.module;
  define_ion_getter_Lambda_vs_T(m, get.Lambda_vs_T, doc.Lambda_vs_T);
  define_ion_getter_f_vs_T_KK(m, get.f_vs_T_KK, doc.f_vs_T_KK);
  define_ion_getter_E_K(m, get.E_K, doc.E_K);
  define_ion_constants(m, get.i, get.Z, get.M, get.I, get.A_H_sun);
  define_ion_getter_f_KK(m, get.f_KK, doc.f_KK);
  define_ion_getter_sigma_vs_nu_K(m, get.sigma_vs_nu_K, doc.sigma_vs_nu_K);
  define_ion_getter_g_K(m, get.g_K, doc.g_K);
  define_ion_structure<E>(m, members);
}

}  // namespace vemora::python
