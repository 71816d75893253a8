// Registration operations shared by the binding sources: one generic routine that
// registers a plain native function under a name with a docstring and argument
// names, and the named operations built on it (ion constants, ion data getters,
// the interpolation pair and the thermal-rate triple).
#pragma once

#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "vemora/element/table.hpp"

#include <cstddef>
#include <optional>
#include <vector>

// Read-only vector views as arguments: a float64 NumPy vector (one dimension, or two
// with one column) whose elements lie next to each other is read in place; anything
// else converts as a Vector argument does, into a copy the view then refers to. The
// signature text is the Vector's, so the view is invisible from Python.
namespace pybind11::detail {
template <>
struct type_caster<Eigen::Ref<Eigen::VectorXd const>> {
  using view = Eigen::Ref<Eigen::VectorXd const>;
  static constexpr auto name = type_caster<Eigen::VectorXd>::name;

  bool load(handle src, bool convert) {
    if (array_t<double>::check_(src)) {
      auto a = reinterpret_borrow<array>(src);
      bool const column = a.ndim() == 1 || (a.ndim() == 2 && a.shape(1) == 1);
      if (column && (a.shape(0) < 2 || a.strides(0) == ssize_t(sizeof(double)))) {
        array_ = a;
        value_.emplace(Eigen::Map<Eigen::VectorXd const>(static_cast<double const*>(a.data()), a.shape(0)));
        return true;
      }
    }
    if (!copy_.load(src, convert)) return false;
    value_.emplace(static_cast<Eigen::VectorXd&>(copy_));
    return true;
  }

  operator view*() { return &*value_; }
  operator view&() { return *value_; }
  template <typename T>
  using cast_op_type = pybind11::detail::cast_op_type<T>;

 private:
  type_caster<Eigen::VectorXd> copy_;
  array array_;  // the array read in place, held for the call
  std::optional<view> value_;
};

// Lists of bivariate tables (cross sections, collision strengths) as arguments: an
// ion's collision strengths are thousands of small, mostly empty 2 x n arrays. Each
// list or tuple element that is a float64 NumPy array of two rows is copied directly;
// any other element, and any other sequence, converts as before, so what is accepted
// and the errors raised stay the same. Results convert back as lists.
template <>
struct type_caster<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>>
    : list_caster<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>, Eigen::Matrix<double, 2, Eigen::Dynamic>> {
  using table = Eigen::Matrix<double, 2, Eigen::Dynamic>;
  using base = list_caster<std::vector<table>, table>;

  bool load(handle src, bool convert) {
    if (!PyList_Check(src.ptr()) && !PyTuple_Check(src.ptr())) return base::load(src, convert);
    Py_ssize_t const n = PySequence_Fast_GET_SIZE(src.ptr());
    PyObject** items = PySequence_Fast_ITEMS(src.ptr());
    auto const& api = npy_api::get();
    dtype const float64 = dtype::of<double>();
    value.clear();
    value.reserve(std::size_t(n));
    for (Py_ssize_t k = 0; k < n; ++k) {
      handle const item(items[k]);
      if (api.PyArray_Check_(item.ptr()) && api.PyArray_EquivTypes_(array_proxy(item.ptr())->descr, float64.ptr())) {
        PyArray_Proxy const& a = *array_proxy(item.ptr());
        if (a.nd == 2 && a.dimensions[0] == 2) {
          Eigen::Index const cols = a.dimensions[1];
          ssize_t const s0 = a.strides[0], s1 = a.strides[1];
          char const* data = a.data;
          table t(2, cols);
          for (Eigen::Index c = 0; c < cols; ++c) {
            t(0, c) = *reinterpret_cast<double const*>(data + c * s1);
            t(1, c) = *reinterpret_cast<double const*>(data + s0 + c * s1);
          }
          value.push_back(std::move(t));
          continue;
        }
      }
      make_caster<table> element;
      if (!element.load(item, convert)) return false;
      value.push_back(cast_op<table&&>(std::move(element)));
    }
    return true;
  }
};
}  // namespace pybind11::detail

namespace vemora::python {

namespace py = pybind11;

/// Registers the function pointer f as m.<name> with its docstring and argument names.
template <class R, class... P, class... Extra>
inline void define(py::module_& m, char const* name, R (*f)(P...), char const* doc, Extra const&... extra) {
  static_assert(sizeof...(Extra) == sizeof...(P), "one argument name per native parameter");
  m.def(name, f, doc, extra...);
}

// Ion constants: fixed names and one-line docstrings.
inline void define_ion_constant_i(py::module_& m, double (*f)()) { define(m, "i", f, "State of ionization in 1."); }
inline void define_ion_constant_Z(py::module_& m, double (*f)()) { define(m, "Z", f, "Atomic number in 1."); }
inline void define_ion_constant_M(py::module_& m, double (*f)()) {
  define(m, "M", f, "Mass number in 1 (mass in Da).");
}
inline void define_ion_constant_I(py::module_& m, double (*f)()) { define(m, "I", f, "Ionization energy in eV."); }
inline void define_ion_constant_A_H_sun(py::module_& m, double (*f)()) {
  define(m, "A_H_sun", f, "Element solar abundance relative to H.");
}

/// The five constants in their fixed order.
inline void define_ion_constants(py::module_& m, double (*i)(), double (*Z)(), double (*M)(), double (*I)(),
                                 double (*A_H_sun)()) {
  define_ion_constant_i(m, i);
  define_ion_constant_Z(m, Z);
  define_ion_constant_M(m, M);
  define_ion_constant_I(m, I);
  define_ion_constant_A_H_sun(m, A_H_sun);
}

// Ion data getters: fixed names; the result type sets the shape text and whether
// the arrays are read-only (const results).
template <class R>
inline void define_ion_getter_Lambda_vs_T(py::module_& m, R (*f)(), char const* doc) { define(m, "Lambda_vs_T", f, doc); }
template <class R>
inline void define_ion_getter_f_vs_T_KK(py::module_& m, R (*f)(), char const* doc) { define(m, "f_vs_T_KK", f, doc); }
template <class R>
inline void define_ion_getter_E_K(py::module_& m, R (*f)(), char const* doc) { define(m, "E_K", f, doc); }
template <class R>
inline void define_ion_getter_f_KK(py::module_& m, R (*f)(), char const* doc) { define(m, "f_KK", f, doc); }
template <class R>
inline void define_ion_getter_sigma_vs_nu_K(py::module_& m, R (*f)(), char const* doc) {
  define(m, "sigma_vs_nu_K", f, doc);
}
template <class R>
inline void define_ion_getter_n_K(py::module_& m, R (*f)(), char const* doc) { define(m, "n_K", f, doc); }
template <class R>
inline void define_ion_getter_g_K(py::module_& m, R (*f)(), char const* doc) { define(m, "g_K", f, doc); }

/// The term enumeration STRUCTURE of an ion: members in index order, not exported.
template <class E, std::size_t N>
inline void define_ion_structure(py::module_& m, vemora::element::table::member<E> const (&members)[N]) {
  py::enum_<E> e(m, "STRUCTURE");
  for (auto const& member : members) e.value(member.name, member.value);
}

// Interpolation pair: fixed names and docstrings, shared by four submodules.
inline void define_interp1d_f(py::module_& m, double (*f)(Eigen::VectorXd const&, Eigen::VectorXd const&, double const&),
                              char const* x_Y, char const* y_Y, char const* x) {
  define(m, "f", f,
         "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x: x point to "
         "interpolate.\n:return: Interpolated y.\n",
         py::arg(x_Y), py::arg(y_Y), py::arg(x));
}
// The vector form is registered over read-only views, so that NumPy points are read in place.
using view = Eigen::Ref<Eigen::VectorXd const>;
inline void define_interp1d_f_X(py::module_& m, Eigen::VectorXd (*f)(view const&, view const&, view const&),
                                char const* x_Y, char const* y_Y, char const* x_X) {
  define(m, "f_X", f,
         "Linear 1D interpolation.\n\n:param x_Y: x points.\n:param y_Y: y points.\n:param x_X: x points to "
         "interpolate.\n:return: Interpolated y.\n",
         py::arg(x_Y), py::arg(y_Y), py::arg(x_X));
}

// Thermal-rate triple (cooling and heating rates): one term system, a grid, a grid of ions.
inline void define_thermal_rate(py::module_& m, char const* name,
                                double (*f)(Eigen::VectorXd const&, Eigen::MatrixXd const&, Eigen::VectorXd const&),
                                char const* doc, char const* n_K, char const* R_KK, char const* E_K) {
  define(m, name, f, doc, py::arg(n_K), py::arg(R_KK), py::arg(E_K));
}
inline void define_thermal_rate_X(py::module_& m, char const* name,
                                  Eigen::VectorXd (*f)(Eigen::VectorXd const&, std::vector<Eigen::VectorXd> const&,
                                                       std::vector<Eigen::MatrixXd> const&, Eigen::VectorXd const&),
                                  char const* doc, char const* x_X, char const* n_XK, char const* R_XKK,
                                  char const* E_K) {
  define(m, name, f, doc, py::arg(x_X), py::arg(n_XK), py::arg(R_XKK), py::arg(E_K));
}
inline void define_thermal_rate_ZX(
    py::module_& m, char const* name,
    std::vector<Eigen::VectorXd> (*f)(Eigen::VectorXd const&, std::vector<std::vector<Eigen::VectorXd>> const&,
                                      std::vector<std::vector<Eigen::MatrixXd>> const&,
                                      std::vector<Eigen::VectorXd> const&),
    char const* doc, char const* x_X, char const* n_XZK, char const* R_XZKK, char const* E_ZK) {
  define(m, name, f, doc, py::arg(x_X), py::arg(n_XZK), py::arg(R_XZKK), py::arg(E_ZK));
}

}  // namespace vemora::python
