// Checks at the top of the public functions: arguments that describe the same items
// must have the same length, and temperatures, densities and time steps must lie in
// their physical range. Each failure throws std::invalid_argument (ValueError in
// Python) naming the function, the argument and, for a grid, the offending point.
// The checks read each value once; a value that is not a number passes, as it did.
#pragma once

#include <Eigen/Dense>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace vemora::math::arguments {

namespace detail {
[[noreturn]] inline void mismatch(char const* where, std::string const& arg, std::size_t have, char const* unit,
                                  std::string const& by, std::size_t need, char const* by_unit) {
  throw std::invalid_argument(std::string(where) + ": " + arg + " has " + std::to_string(have) + " " + unit +
                              " but " + by + " has " + std::to_string(need) + " " + by_unit);
}
inline std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}
[[noreturn]] inline void refuse(char const* where, std::string const& name, double v, char const* unit,
                                char const* range) {
  throw std::invalid_argument(std::string(where) + ": " + name + " is " + number(v) + " " + unit + " but must be " +
                              range);
}
inline std::string at(char const* name, Eigen::Index x) { return std::string(name) + "[" + std::to_string(x) + "]"; }
}  // namespace detail

/// Throws "<where>: <arg> has <have> <unit> but <by> has <need> <by_unit>" when a
/// caller's argument is shorter than the loop that reads it.
inline void require(char const* where, std::string const& arg, std::size_t have, char const* unit,
                    std::string const& by, std::size_t need, char const* by_unit) {
  if (have < need) detail::mismatch(where, arg, have, unit, by, need, by_unit);
}

/// The same message when two arguments that describe the same items (the ions of an
/// element, the points of a grid) differ in length either way: the longer one would
/// be read only in part.
inline void agree(char const* where, std::string const& arg, std::size_t have, char const* unit,
                  std::string const& by, std::size_t need, char const* by_unit) {
  if (have != need) detail::mismatch(where, arg, have, unit, by, need, by_unit);
}

/// Two per-point arguments of one spatial grid.
inline void points(char const* where, std::string const& arg, Eigen::Index have, std::string const& by,
                   Eigen::Index need) {
  agree(where, arg, std::size_t(have), "points", by, std::size_t(need), "points");
}

namespace detail {
/// Refuses the first entry v of a grid argument for which bad(v) holds, naming its point.
template <class Bad>
inline void each(char const* where, char const* name, Eigen::VectorXd const& v_X, char const* unit, char const* range,
                 Bad bad) {
  for (Eigen::Index x = 0; x < v_X.size(); ++x)
    if (bad(v_X[x])) refuse(where, at(name, x), v_X[x], unit, range);
}
inline bool not_positive(double v) { return v <= 0.0; }
inline bool negative(double v) { return v < 0.0; }
}  // namespace detail

/// A temperature in K: the Boltzmann factors exp(-E / kT) need T > 0.
inline void temperature(char const* where, char const* name, double T) {
  if (detail::not_positive(T)) detail::refuse(where, name, T, "K", "positive");
}
inline void temperatures(char const* where, char const* name, Eigen::VectorXd const& T_X) {
  detail::each(where, name, T_X, "K", "positive", detail::not_positive);
}

/// Temperatures in K that may be zero (a cold gas has no thermal line width).
inline void temperatures_from_zero(char const* where, char const* name, Eigen::VectorXd const& T_X) {
  detail::each(where, name, T_X, "K", "non-negative", detail::negative);
}

/// A number density in cm-3: zero (no electrons) is a density, a negative one is not.
inline void density(char const* where, char const* name, double N) {
  if (detail::negative(N)) detail::refuse(where, name, N, "cm-3", "non-negative");
}
inline void densities(char const* where, char const* name, Eigen::VectorXd const& N_X) {
  detail::each(where, name, N_X, "cm-3", "non-negative", detail::negative);
}

/// A time step in s: an implicit step runs forward, Delta_t = 0 leaves the populations as they are.
/// An infinite step has no operator (I - Delta_t Q)^-1 to take; a long finite one reaches the
/// steady state.
inline void time_step(char const* where, double Delta_t) {
  if (detail::negative(Delta_t)) detail::refuse(where, "Delta_t", Delta_t, "s", "non-negative");
  if (std::isinf(Delta_t))
    detail::refuse(where, "Delta_t", Delta_t, "s",
                   "finite: pass a long finite step, such as 1e300 s, for the steady state");
}

}  // namespace vemora::math::arguments
