// Builders that turn the constant arrays of the ion data headers into the tables
// the getters return. Every call builds a new object; nothing is cached.
#pragma once

#include "vemora/element/temperature_grid.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <vector>

namespace vemora::element::table {

using bivariate = Eigen::Matrix<double, 2, Eigen::Dynamic>;
using empty_bivariate = Eigen::Matrix<double, 2, 0>;

/// Vector of the N constants a (energies, weights, quantum numbers).
template <std::size_t N>
inline Eigen::VectorXd vector(double const (&a)[N]) {
  return Eigen::Map<Eigen::VectorXd const>(a, Eigen::Index(N));
}

/// Cooling efficiency Lambda(T) in erg s-1 cm3 on the shared 189-point grid.
inline Eigen::Matrix<double, 2, 189> Lambda_vs_T(double const (&Lambda)[189]) {
  Eigen::Matrix<double, 2, 189> t;
  for (Eigen::Index c = 0; c < 189; ++c) {
    t(0, c) = detail::T_Lambda[c];
    t(1, c) = Lambda[c];
  }
  return t;
}

/// One member of an ion's term enumeration: its Python name and its term index.
template <class E>
struct member {
  char const* name;
  E value;
};

/// One listed entry (i, j) of a sparse K x K matrix.
struct entry {
  int i, j;
  double value;
};

/// K x K matrix, zero but for the listed entries.
template <std::size_t N>
inline Eigen::MatrixXd matrix(Eigen::Index K, entry const (&entries)[N]) {
  Eigen::MatrixXd m = Eigen::MatrixXd::Zero(K, K);
  for (entry const& e : entries) m(e.i, e.j) = e.value;
  return m;
}

/// Bivariate table of n pairs (x[c], y[c]).
inline bivariate pairs(double const* x, double const* y, Eigen::Index n) {
  bivariate t(2, n);
  for (Eigen::Index c = 0; c < n; ++c) {
    t(0, c) = x[c];
    t(1, c) = y[c];
  }
  return t;
}

/// A listed pair (i, j) of a K x K nested table, with its n values starting at
/// `offset` of the ion's value array, over a grid starting at `grid` of its grid array.
struct pair_table {
  int i, j;
  int grid, offset, n;
};

/// K x K nested bivariate tables (effective collision strengths over temperature):
/// empty 2 x 0 tables but for the listed pairs.
template <std::size_t P>
inline std::vector<std::vector<bivariate>> nested(std::size_t K, pair_table const (&listed)[P], double const* grid,
                                                  double const* values) {
  std::vector<std::vector<bivariate>> t(K, std::vector<bivariate>(K, bivariate(2, 0)));
  for (pair_table const& p : listed)
    t[std::size_t(p.i)][std::size_t(p.j)] = pairs(grid + p.grid, values + p.offset, p.n);
  return t;
}

/// A listed term k of a per-term list of bivariate tables, with its n pairs starting
/// at `offset` of the ion's abscissa and value arrays.
struct term_table {
  int k;
  int offset, n;
};

/// K bivariate tables (photoionization cross sections over frequency): empty 2 x 0
/// tables but for the listed terms; several terms may list the same stored pairs.
template <std::size_t P>
inline std::vector<bivariate> per_term(std::size_t K, term_table const (&listed)[P], double const* x,
                                       double const* y) {
  std::vector<bivariate> t(K, bivariate(2, 0));
  for (term_table const& p : listed) t[std::size_t(p.k)] = pairs(x + p.offset, y + p.offset, p.n);
  return t;
}

// Placeholders of the one-term ions.
/// One list holding one list holding one empty 2 x 0 table.
inline std::vector<std::vector<empty_bivariate>> const no_collision_strengths() {
  return std::vector<std::vector<empty_bivariate>>(1, std::vector<empty_bivariate>(1));
}
/// One energy, 0 eV.
inline Eigen::VectorXd const ground_energy() { return Eigen::VectorXd::Zero(1); }
/// The 0 x 0 matrix: a single term has no transitions.
inline Eigen::MatrixXd const no_oscillator_strengths() { return Eigen::MatrixXd(); }
/// One empty 2 x 0 cross-section table.
inline std::vector<empty_bivariate> const no_cross_sections() { return std::vector<empty_bivariate>(1); }
/// Vector of one value (weight or principal quantum number).
inline Eigen::VectorXd const one(double value) { return Eigen::VectorXd::Constant(1, value); }

}  // namespace vemora::element::table
