// Registration operations shared by the binding sources: one generic routine that
// registers a plain native function under a name with a docstring and argument
// names, and the named operations built on it (ion constants, ion data getters,
// the interpolation pair and the thermal-rate triple).
#pragma once

#include <pybind11/eigen.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "vemora/element/table.hpp"

#include <array>
#include <cstddef>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace vemora::python {

/// A native argument as the caller passed it: the registered function converts it
/// itself, so that a failure can name the argument and the entry at fault.
template <class P>
struct argument {
  pybind11::handle object;
};

}  // namespace vemora::python

namespace pybind11::detail {

/// Converts the items of a list or tuple in order, each with convert(item), and stops
/// at the first that fails. An item's conversion may run Python code (its __array__)
/// that changes the list, so the items are held by strong references from the first
/// item whose conversion may do so (plain(item) false) on: the result is what the
/// list held when the conversion began. Items read in place before that keep the
/// common case (NumPy arrays only) free of a second pass over every item.
/// The lists and tuples whose conversion failed since the record was last cleared, each
/// with the index of the item that did not convert, innermost first: an error message
/// then goes straight to the entry at fault. Only compared, never dereferenced.
inline std::vector<std::pair<PyObject const*, Py_ssize_t>>& failed_items() {
  static std::vector<std::pair<PyObject const*, Py_ssize_t>> failed;
  return failed;
}

template <class Plain, class Convert>
inline bool convert_items(handle list_or_tuple, Plain const& plain, Convert const& convert) {
  PyObject* const s = list_or_tuple.ptr();
  Py_ssize_t const n = PySequence_Fast_GET_SIZE(s);
  Py_ssize_t k = 0;
  for (; k < n; ++k) {
    handle const item(PySequence_Fast_ITEMS(s)[k]);
    if (!plain(item)) break;
    if (!convert(item)) {
      failed_items().emplace_back(s, k);
      return false;
    }
  }
  if (k == n) return true;
  std::vector<object> held;
  held.reserve(std::size_t(n - k));
  for (Py_ssize_t j = k; j < n; ++j) held.push_back(reinterpret_borrow<object>(PySequence_Fast_ITEMS(s)[j]));
  for (handle const item : held) {
    if (!convert(item)) {
      failed_items().emplace_back(s, k);
      return false;
    }
    ++k;
  }
  return true;
}

/// Whether a NumPy array can be read in place as float64: native byte order and every
/// element on an 8-byte boundary; other arrays are read through a copy.
inline bool native_float64(handle a, dtype const& float64) {
  auto const& api = npy_api::get();
  return api.PyArray_Check_(a.ptr()) && api.PyArray_EquivTypes_(array_proxy(a.ptr())->descr, float64.ptr()) &&
         check_flags(a.ptr(), npy_api::NPY_ARRAY_ALIGNED_);
}

// Read-only vector views as arguments: a float64 NumPy vector (one dimension, or two
// with one column) whose elements lie next to each other is read in place; anything
// else converts as a Vector argument does, into a copy the view then refers to. The
// signature text is the Vector's, so the view is invisible from Python.
template <>
struct type_caster<Eigen::Ref<Eigen::VectorXd const>> {
  using view = Eigen::Ref<Eigen::VectorXd const>;
  static constexpr auto name = type_caster<Eigen::VectorXd>::name;

  bool load(handle src, bool convert) {
    if (native_float64(src, dtype::of<double>())) {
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

/// Loads a bivariate table (abscissa in row 0, ordinate in row 1) with caster only from
/// what converts to an array of two dimensions and two rows: a 1-D array of length 2
/// (which the matrix conversion would read as one column), a table stored as columns
/// (n x 2, as numpy.loadtxt reads it) and a table of more rows are refused rather than
/// read with their axes exchanged. The array made here is the one converted, so the
/// caller's object is turned into an array once.
template <class Caster>
inline bool load_two_rows(Caster& caster, handle src, bool convert) {
  array const a = array::ensure(src);
  return a && a.ndim() == 2 && a.shape(0) == 2 && caster.load(a, convert);
}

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
    dtype const float64 = dtype::of<double>();
    value.clear();
    value.reserve(std::size_t(PySequence_Fast_GET_SIZE(src.ptr())));
    // A float64 array of two rows is read directly, which runs no Python code.
    auto const direct = [&](handle item) {
      if (!native_float64(item, float64)) return false;
      PyArray_Proxy const& a = *array_proxy(item.ptr());
      return a.nd == 2 && a.dimensions[0] == 2;
    };
    return convert_items(src, direct, [&](handle item) {
      if (direct(item)) {
        PyArray_Proxy const& a = *array_proxy(item.ptr());
        Eigen::Index const cols = a.dimensions[1];
        ssize_t const s0 = a.strides[0], s1 = a.strides[1];
        char const* data = a.data;
        table t(2, cols);
        for (Eigen::Index c = 0; c < cols; ++c) {
          t(0, c) = *reinterpret_cast<double const*>(data + c * s1);
          t(1, c) = *reinterpret_cast<double const*>(data + s0 + c * s1);
        }
        value.push_back(std::move(t));
        return true;
      }
      make_caster<table> element;
      if (!load_two_rows(element, item, convert)) return false;
      value.push_back(cast_op<table&&>(std::move(element)));
      return true;
    });
  }
};

// Every other list argument converts element by element as usual, from the items a
// list or tuple held when the conversion began. A float64 NumPy array (of the array
// type itself) converts without running Python code (and makes only arrays, which the
// garbage collector does not track, so no collection runs finalizers meanwhile); a list
// element may run some.
template <class Vector, class Value>
struct snapshot_list_caster : list_caster<Vector, Value> {
  bool load(handle src, bool convert) {
    if (!PyList_Check(src.ptr()) && !PyTuple_Check(src.ptr())) return list_caster<Vector, Value>::load(src, convert);
    auto const& api = npy_api::get();
    dtype const float64 = dtype::of<double>();
    auto const plain = [&](handle item) {
      if constexpr (is_eigen_dense_plain<Value>::value)
        return Py_TYPE(item.ptr()) == api.PyArray_Type_ &&
               api.PyArray_EquivTypes_(array_proxy(item.ptr())->descr, float64.ptr());
      return false;
    };
    this->value.clear();
    this->value.reserve(std::size_t(PySequence_Fast_GET_SIZE(src.ptr())));
    return convert_items(src, plain, [&](handle item) {
      make_caster<Value> element;
      if (!element.load(item, convert)) return false;
      this->value.push_back(cast_op<Value&&>(std::move(element)));
      return true;
    });
  }
};
template <class Value>
using snapshot_vector_caster = snapshot_list_caster<std::vector<Value>, Value>;
template <>
struct type_caster<std::vector<Eigen::VectorXd>> : snapshot_vector_caster<Eigen::VectorXd> {};
template <>
struct type_caster<std::vector<Eigen::MatrixXd>> : snapshot_vector_caster<Eigen::MatrixXd> {};
template <>
struct type_caster<std::vector<std::vector<Eigen::VectorXd>>> : snapshot_vector_caster<std::vector<Eigen::VectorXd>> {};
template <>
struct type_caster<std::vector<std::vector<Eigen::MatrixXd>>> : snapshot_vector_caster<std::vector<Eigen::MatrixXd>> {};
template <>
struct type_caster<std::vector<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>>>
    : snapshot_vector_caster<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>> {};
template <>
struct type_caster<std::vector<std::vector<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>>>>
    : snapshot_vector_caster<std::vector<std::vector<Eigen::Matrix<double, 2, Eigen::Dynamic>>>> {};

// An argument accepts any object and keeps the parameter's signature text.
template <class P>
struct type_caster<vemora::python::argument<P>> {
  using value_type = vemora::python::argument<P>;
  static constexpr auto name = make_caster<P>::name;

  bool load(handle src, bool) {
    value.object = src;
    return true;
  }
  operator value_type&() { return value; }
  template <typename T>
  using cast_op_type = value_type&;

 private:
  value_type value;
};

}  // namespace pybind11::detail

namespace vemora::python {

namespace py = pybind11;

namespace conversion {

using table = Eigen::Matrix<double, 2, Eigen::Dynamic>;
using view = Eigen::Ref<Eigen::VectorXd const>;
template <class T>
struct tag {};

// What an argument of each native type must be, singular ("a ...") or plural.
template <class T>
inline std::string expected(tag<T>, bool plural) {
  static_assert(std::is_arithmetic_v<T>, "a native parameter type without a description");
  if constexpr (std::is_integral_v<T>) return plural ? "integers" : "an integer";
  return plural ? "real numbers" : "a real number";
}
inline std::string expected(tag<Eigen::VectorXd>, bool plural) {
  return plural ? "1-D arrays of real numbers" : "a 1-D array of real numbers";
}
inline std::string expected(tag<view>, bool plural) { return expected(tag<Eigen::VectorXd>{}, plural); }
inline std::string expected(tag<Eigen::MatrixXd>, bool plural) {
  return plural ? "2-D arrays of real numbers" : "a 2-D array of real numbers";
}
inline std::string expected(tag<table>, bool plural) {
  return std::string(plural ? "arrays" : "an array") + " of 2 rows (abscissa, ordinate) of real numbers";
}
template <class T>
inline std::string expected(tag<std::vector<T>>, bool plural) {
  return (plural ? "sequences of " : "a sequence of ") + expected(tag<T>{}, true);
}

/// At most n characters of s.
inline std::string clipped(std::string s, std::size_t n = 120) {
  if (s.size() > n) s = s.substr(0, n - 3) + "...";
  return s;
}

/// What the caller passed, without its repr: an array's element type and shape, a
/// list's length, or the type's name.
inline std::string passed(py::handle h) {
  if (h.is_none()) return "None";
  if (py::detail::npy_api::get().PyArray_Check_(h.ptr())) {
    auto const a = py::reinterpret_borrow<py::array>(h);
    std::string shape;
    for (py::ssize_t d = 0; d < a.ndim(); ++d) shape += (d ? ", " : "") + std::to_string(a.shape(d));
    if (a.ndim() == 1) shape += ",";
    return "a " + clipped(py::str(a.dtype())) + " array of shape (" + clipped(shape) + ")";
  }
  std::string const type = clipped(Py_TYPE(h.ptr())->tp_name);
  if (PyList_Check(h.ptr()) || PyTuple_Check(h.ptr()))
    return "a " + type + " of length " + std::to_string(PySequence_Fast_GET_SIZE(h.ptr()));
  return "an object of type " + type;
}

// The first entry of an argument that does not convert to T, as "<path> must be
// <what>; got <what was passed>", found without converting entries that plainly fit.
template <class T>
inline bool fits(py::handle h, tag<T>) {
  if constexpr (std::is_floating_point_v<T>) return PyFloat_CheckExact(h.ptr());
  return false;
}
inline bool fits(py::handle h, int dims, py::ssize_t rows = -1) {
  if (!py::detail::native_float64(h, py::dtype::of<double>())) return false;
  auto const& a = *py::detail::array_proxy(h.ptr());
  return a.nd == dims && (rows < 0 || a.dimensions[0] == rows);
}
inline bool fits(py::handle h, tag<Eigen::VectorXd>) { return fits(h, 1); }
inline bool fits(py::handle h, tag<view>) { return fits(h, 1); }
inline bool fits(py::handle h, tag<Eigen::MatrixXd>) { return fits(h, 2); }
inline bool fits(py::handle h, tag<table>) { return fits(h, 2, 2); }

using record = std::vector<std::pair<PyObject const*, Py_ssize_t>>;

/// Converts h with the parameter's own conversion; a bivariate table only from two rows.
template <class T>
inline bool loads(py::handle h, tag<T>) {
  py::detail::make_caster<T> c;
  return c.load(h, true);
}
inline bool loads(py::handle h, tag<table>) {
  py::detail::make_caster<table> c;
  return py::detail::load_two_rows(c, h, true);
}

/// The value of an integer that does not fit the native integer type T, clipped to a
/// few digits; none for anything else (a float, a string, an integer in range).
template <class T>
inline std::optional<std::string> beyond_range(py::handle h, tag<T>) {
  if (!PyIndex_Check(h.ptr())) return std::nullopt;
  auto const n = py::reinterpret_steal<py::object>(PyNumber_Index(h.ptr()));
  if (!n) {
    PyErr_Clear();
    return std::nullopt;
  }
  int overflow = 0;
  long long const v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (v == -1 && PyErr_Occurred()) {
    PyErr_Clear();
    return std::nullopt;
  }
  if (!overflow && v >= (std::numeric_limits<T>::min)() && v <= (std::numeric_limits<T>::max)()) return std::nullopt;
  std::string digits;
  try {
    digits = py::str(n);
  } catch (py::error_already_set const&) {  // more digits than the interpreter prints
    return "an integer of " + py::str(n.attr("bit_length")()).cast<std::string>() + " bits";
  }
  std::size_t const d = digits.size() - (digits[0] == '-');
  if (digits.size() > 40) digits = digits.substr(0, 24) + "... (" + std::to_string(d) + " digits)";
  return digits;
}

template <class T>
inline std::optional<std::string> fault(py::handle h, std::string& path, record const&, tag<T>) {
  if (fits(h, tag<T>{})) return std::nullopt;
  if (loads(h, tag<T>{})) return std::nullopt;
  if constexpr (std::is_integral_v<T>)
    if (auto const v = beyond_range(h, tag<T>{}))
      return path + " must be an integer in the " +
             std::to_string(std::numeric_limits<T>::digits + std::is_signed_v<T>) + "-bit range; got " + *v;
  return path + " must be " + expected(tag<T>{}, false) + "; got " + passed(h);
}
template <class T>
inline std::optional<std::string> fault(py::handle h, std::string& path, record const& failed,
                                        tag<std::vector<T>>) {
  if (!py::detail::object_is_convertible_to_std_vector(h))
    return path + " must be " + expected(tag<std::vector<T>>{}, false) + "; got " + passed(h);
  auto const items = py::reinterpret_steal<py::tuple>(PySequence_Tuple(h.ptr()));
  if (!items) throw py::error_already_set();
  std::size_t const length = path.size();
  auto const entry = [&](std::size_t k) {
    path += "[" + std::to_string(k) + "]";
    auto f = fault(PyTuple_GET_ITEM(items.ptr(), py::ssize_t(k)), path, failed, tag<T>{});
    if (!f) path.resize(length);
    return f;
  };
  // The entry where the conversion stopped first, then (should the list have changed) every entry.
  for (auto const& [list, k] : failed)
    if (list == h.ptr() && std::size_t(k) < items.size())
      if (auto f = entry(std::size_t(k))) return f;
  for (std::size_t k = 0; k < items.size(); ++k)
    if (auto f = entry(k)) return f;
  return std::nullopt;
}

/// The TypeError raised when argument `name` of `function` does not convert to T.
template <class T>
inline py::type_error failure(tag<T>, std::string const& function, std::string const& name, py::handle h) {
  record const failed = std::move(py::detail::failed_items());
  py::detail::failed_items().clear();
  std::string path = "argument " + name;
  std::optional<std::string> f;
  try {
    f = fault(h, path, failed, tag<T>{});
  } catch (py::error_already_set const&) {
  }
  py::detail::failed_items().clear();
  return py::type_error(function + ": " +
                        f.value_or("argument " + name + " must be " + expected(tag<T>{}, false) +
                                   "; it did not convert"));
}

/// Where a registered function is, and its argument names in order.
struct signature {
  std::string function;
  std::vector<std::string> names;
};

/// Converts every argument with the parameter's own conversion and calls f, or raises
/// a TypeError that names the argument (and entry) that does not convert. An argument
/// whose Rows flag is set is a bivariate table held in a general matrix: it converts
/// only from two rows, as a table parameter does.
template <class R, class... P, std::size_t... I, bool... Rows>
inline R call(R (*f)(P...), signature const& s, std::array<py::handle, sizeof...(P)> const& objects,
              std::index_sequence<I...>, std::integer_sequence<bool, Rows...>) {
  std::tuple<py::detail::make_caster<P>...> c;
  auto load = [&](auto& caster, std::size_t i, auto t, auto rows) {
    py::detail::failed_items().clear();
    if constexpr (decltype(rows)::value) {
      if (!py::detail::load_two_rows(caster, objects[i], true))
        throw failure(tag<table>{}, s.function, s.names[i], objects[i]);
    } else if (!caster.load(objects[i], true)) {
      throw failure(t, s.function, s.names[i], objects[i]);
    }
  };
  (load(std::get<I>(c), I, tag<py::detail::intrinsic_t<P>>{}, std::bool_constant<Rows>{}), ...);
  return f(py::detail::cast_op<P>(std::move(std::get<I>(c)))...);
}

/// A library error's message led by the Python path of the function called: a leading
/// "<quantity>.<function>: " (any dotted tail of the path) becomes the whole path; a
/// message that starts otherwise (with another function the call went through) gets the
/// path in front.
inline std::string located(std::string const& path, std::string const& message) {
  if (message.compare(0, path.size() + 2, path + ": ") == 0) return message;
  for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1)) {
    std::string const tail = path.substr(dot + 1);
    if (tail.find('.') == std::string::npos) break;  // a bare function name is not taken for a path
    if (message.compare(0, tail.size() + 2, tail + ": ") == 0) return path + message.substr(tail.size());
  }
  return path + ": " + message;
}

}  // namespace conversion

/// The name of a general-matrix argument that holds a bivariate table (abscissa in row 0,
/// ordinate in row 1): it converts only from an array of two rows, so that a table stored
/// as columns (n x 2, as numpy.loadtxt reads it) is refused instead of read transposed.
/// Its signature stays that of the matrix.
struct table_arg : py::arg {
  explicit table_arg(char const* name) : py::arg(name) {}
};

namespace shape {

using py::detail::function_record;

/// pybind11's own entry of a registered function: it matches the call to the parameters,
/// converts the arguments and calls the function.
struct dispatch : py::cpp_function {
  using py::cpp_function::dispatcher;
};

/// What is wrong with the shape of a call, and where: the first keyword (in the call's
/// order) or parameter at fault.
enum class kind { none, too_many, unknown, twice, missing };
struct fault {
  kind what;
  Py_ssize_t at;
};

/// The parameter named by keyword key, or -1.
inline Py_ssize_t parameter(function_record const& r, PyObject* key) {
  for (std::size_t j = 0; j < r.args.size(); ++j)
    if (PyUnicode_CompareWithASCIIString(key, r.args[j].name) == 0) return Py_ssize_t(j);
  return -1;
}
inline bool named(PyObject* keys, char const* name) {
  for (Py_ssize_t k = 0; keys && k < PyTuple_GET_SIZE(keys); ++k)
    if (PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(keys, k), name) == 0) return true;
  return false;
}

/// Matches n positional arguments and the keywords keys to the parameters of r, in the
/// number of arguments times the number of parameters, reading no argument.
inline fault match(function_record const& r, Py_ssize_t n, PyObject* keys) {
  Py_ssize_t const N = Py_ssize_t(r.args.size());
  if (n > N) return {kind::too_many, n};
  for (Py_ssize_t k = 0; keys && k < PyTuple_GET_SIZE(keys); ++k) {
    Py_ssize_t const j = parameter(r, PyTuple_GET_ITEM(keys, k));
    if (j < 0) return {kind::unknown, k};
    if (j < n) return {kind::twice, j};
  }
  for (Py_ssize_t j = n; j < N; ++j)
    if (!r.args[std::size_t(j)].value && !named(keys, r.args[std::size_t(j)].name)) return {kind::missing, j};
  return {kind::none, 0};
}

/// At most 40 characters of a keyword, printable; never its value.
inline std::string keyword(PyObject* key) {
  Py_ssize_t const length = PyUnicode_GetLength(key);
  auto const head = py::reinterpret_steal<py::object>(PyUnicode_Substring(key, 0, (std::min)(length, Py_ssize_t(40))));
  if (!head) throw py::error_already_set();
  auto const bytes =
      py::reinterpret_steal<py::object>(PyUnicode_AsEncodedString(head.ptr(), "utf-8", "backslashreplace"));
  if (!bytes) throw py::error_already_set();
  return std::string(PyBytes_AS_STRING(bytes.ptr()), std::size_t(PyBytes_GET_SIZE(bytes.ptr()))) +
         (length > 40 ? "..." : "");
}

inline std::string arguments(Py_ssize_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

/// "vemora.<path>(<parameters>): <what was wrong>".
inline std::string message(function_record const& r, fault const& f, Py_ssize_t n, PyObject* keys) {
  std::string m = py::str(r.scope.attr("__name__")).cast<std::string>() + "." + r.name + "(";
  Py_ssize_t required = 0;
  for (std::size_t j = 0; j < r.args.size(); ++j) {
    m += (j ? ", " : "") + std::string(r.args[j].name);
    if (r.args[j].value)
      m += "=" + conversion::clipped(r.args[j].descr ? std::string(r.args[j].descr)
                                                     : py::repr(r.args[j].value).cast<std::string>(),
                                     40);
    else
      ++required;
  }
  m += "): ";
  Py_ssize_t const N = Py_ssize_t(r.args.size());
  switch (f.what) {
    case kind::too_many:
      return m + arguments(n) + " given where it takes " +
             (N == 0 ? std::string("none") : required < N ? "at most " + std::to_string(N) : std::to_string(N));
    case kind::unknown:
      return m + "unexpected keyword argument '" + keyword(PyTuple_GET_ITEM(keys, f.at)) + "'";
    case kind::twice:
      return m + "argument " + r.args[std::size_t(f.at)].name + " given twice (by position and by keyword)";
    default: {
      std::string missing;
      int count = 0;
      for (std::size_t j = std::size_t(f.at); j < r.args.size(); ++j)
        if (!r.args[j].value && !named(keys, r.args[j].name)) {
          missing += (count++ ? ", " : "") + std::string(r.args[j].name);
        }
      return m + (count == 1 ? "missing argument " : "missing arguments ") + missing;
    }
  }
}

/// The entry of a registered function: a call whose shape does not match the parameters
/// raises a short TypeError here, before any argument is read; any other goes on to
/// pybind11's entry. (pybind11's own message for a failed match takes the repr of every
/// argument, which for large tables is slow and huge.)
inline PyObject* checked(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* keys) {
  auto const& r = *reinterpret_cast<py::detail::function_record_PyObject*>(self)->cpp_func_rec;
  Py_ssize_t const n = PyVectorcall_NARGS(std::size_t(nargs));
  fault const f = match(r, n, keys);
  if (f.what == kind::none) return dispatch::dispatcher(self, args, std::size_t(n), keys);
  try {
    std::string const m = message(r, f, n, keys);
    PyErr_SetString(PyExc_TypeError, m.c_str());
  } catch (py::error_already_set& e) {
    e.restore();
  } catch (std::bad_alloc const&) {
    PyErr_NoMemory();
  } catch (std::exception const& e) {
    PyErr_SetString(PyExc_SystemError, e.what());
  }
  return nullptr;
}

/// Puts checked in front of pybind11's entry of the function object fn: a single function
/// (no overloads) whose parameters are all plain named arguments that accept None. Its type,
/// name, module, docstring and signature stay as they are.
inline void install(py::handle fn) {
  if (!PyCFunction_Check(fn.ptr())) return;
  function_record* const r = py::detail::function_record_ptr_from_PyObject(PyCFunction_GET_SELF(fn.ptr()));
  if (!r || r->next || r->is_method || r->has_args || r->has_kwargs || r->nargs_pos_only ||
      r->args.size() != r->nargs || r->nargs_pos != r->nargs || !r->def ||
      r->def->ml_flags != (METH_FASTCALL | METH_KEYWORDS) ||
      r->def->ml_meth != reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&dispatch::dispatcher)))
    return;
  for (auto const& a : r->args)
    if (!a.name || !a.none) return;
  r->def->ml_meth = reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&checked));
}

}  // namespace shape

namespace conversion {
/// What pybind11 registers for an argument name: a table_arg as the plain name it is.
template <class E>
inline E const& registered(E const& extra) {
  return extra;
}
inline py::arg const& registered(table_arg const& extra) { return extra; }
}  // namespace conversion

/// Registers the function pointer f as m.<name> with its docstring and argument names.
/// The arguments convert inside the call, as they would before it, so that a failure
/// raises a short TypeError naming the function, the argument and the entry at fault.
/// A call of the wrong shape (an argument missing or too many, an unknown keyword, a
/// value given twice) raises a short TypeError naming the function and its parameters;
/// a std::invalid_argument from the library becomes a ValueError led by the function's
/// Python path. A table_arg names a matrix parameter that holds a bivariate table.
template <class R, class... P, class... Extra>
inline void define(py::module_& m, char const* name, R (*f)(P...), char const* doc, Extra const&... extra) {
  static_assert(sizeof...(Extra) == sizeof...(P), "one argument name per native parameter");
  static_assert(((!std::is_same_v<Extra, table_arg> ||
                  std::is_same_v<py::detail::intrinsic_t<P>, Eigen::MatrixXd>)&&...),
                "a table_arg names a general-matrix parameter");
  if constexpr (sizeof...(P) == 0) {
    m.def(name, f, doc);
  } else {
    conversion::signature s{m.attr("__name__").cast<std::string>() + "." + name, {std::string(extra.name)...}};
    using rows = std::integer_sequence<bool, (std::is_same_v<Extra, table_arg> ||
                                              std::is_same_v<py::detail::intrinsic_t<P>, conversion::table>)...>;
    m.def(
        name,
        [f, s](argument<P>... a) -> R {
          try {
            return conversion::call(f, s, {a.object...}, std::index_sequence_for<P...>{}, rows{});
          } catch (std::invalid_argument const& e) {
            throw py::value_error(conversion::located(s.function, e.what()));
          }
        },
        doc, conversion::registered(extra)...);
  }
  shape::install(m.attr(name));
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
