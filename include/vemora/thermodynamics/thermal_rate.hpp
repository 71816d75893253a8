// Energy exchanged with the gas by the bound-bound transitions of one ion, summed
// over the pairs of terms j < i (terms sorted by ascending energy): the shared
// frame of the cooling rate (upward transitions) and the heating rate (downward
// transitions), for one point, every point of a grid, and a list of ions.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cstddef>
#include <string>
#include <vector>

namespace vemora::thermodynamics::thermal_rate {

/// Energy conversion in erg per eV (exact, SI 2019).
inline constexpr double erg_per_eV = 1.602176634e-12;

/// A term system that the sums can read: K = |n_K| energies and a K x K block of rates.
inline bool fits(Eigen::VectorXd const& n_K, Eigen::MatrixXd const& R_KK, Eigen::VectorXd const& E_K) {
  Eigen::Index const K = n_K.size();
  return E_K.size() >= K && R_KK.rows() >= K && R_KK.cols() >= K;
}

/// Throws unless the energies and rates cover the K = |n_K| terms of the populations.
inline void misfit(char const* where, Eigen::VectorXd const& n_K, Eigen::MatrixXd const& R_KK,
                   Eigen::VectorXd const& E_K, std::string const& n, std::string const& R, std::string const& E) {
  math::arguments::require(where, E, std::size_t(E_K.size()), "energies", n, std::size_t(n_K.size()), "terms");
  math::arguments::covers(where, R, R_KK.rows(), R_KK.cols(), n, n_K.size(), "terms");
}

inline std::string at(char const* name, std::size_t x) { return std::string(name) + "[" + std::to_string(x) + "]"; }
inline std::string at(char const* name, std::size_t x, std::size_t z) {
  return at(name, x) + "[" + std::to_string(z) + "]";
}

/// Per point: entry x is rate(n_XK[x], R_XKK[x], E_K) for every point of x_X (values unused).
template <double (*rate)(Eigen::VectorXd const&, Eigen::MatrixXd const&, Eigen::VectorXd const&)>
inline Eigen::VectorXd X(char const* where, Eigen::VectorXd const& x_X, std::vector<Eigen::VectorXd> const& n_XK,
                         std::vector<Eigen::MatrixXd> const& R_XKK, Eigen::VectorXd const& E_K) {
  std::size_t const P = std::size_t(x_X.size());
  math::arguments::points(where, "n_XK", Eigen::Index(n_XK.size()), "x_X", x_X.size());
  math::arguments::points(where, "R_XKK", Eigen::Index(R_XKK.size()), "x_X", x_X.size());
  for (std::size_t x = 0; x < P; ++x)
    if (!fits(n_XK[x], R_XKK[x], E_K)) misfit(where, n_XK[x], R_XKK[x], E_K, at("n_XK", x), at("R_XKK", x), "E_K");
  Eigen::VectorXd L(static_cast<Eigen::Index>(P));
  for (std::size_t x = 0; x < P; ++x) L[Eigen::Index(x)] = rate(n_XK[x], R_XKK[x], E_K);
  return L;
}

/// Per ion and point: entry [z][x] is rate(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]).
template <double (*rate)(Eigen::VectorXd const&, Eigen::MatrixXd const&, Eigen::VectorXd const&)>
inline std::vector<Eigen::VectorXd> ZX(char const* where, Eigen::VectorXd const& x_X,
                                       std::vector<std::vector<Eigen::VectorXd>> const& n_XZK,
                                       std::vector<std::vector<Eigen::MatrixXd>> const& R_XZKK,
                                       std::vector<Eigen::VectorXd> const& E_ZK) {
  std::size_t const P = std::size_t(x_X.size()), Z = E_ZK.size();
  math::arguments::points(where, "n_XZK", Eigen::Index(n_XZK.size()), "x_X", x_X.size());
  math::arguments::points(where, "R_XZKK", Eigen::Index(R_XZKK.size()), "x_X", x_X.size());
  for (std::size_t x = 0; x < P; ++x) {
    math::arguments::agree(where, at("n_XZK", x), n_XZK[x].size(), "ions", "E_ZK", Z, "ions");
    math::arguments::agree(where, at("R_XZKK", x), R_XZKK[x].size(), "ions", "E_ZK", Z, "ions");
    for (std::size_t z = 0; z < Z; ++z)
      if (!fits(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]))
        misfit(where, n_XZK[x][z], R_XZKK[x][z], E_ZK[z], at("n_XZK", x, z), at("R_XZKK", x, z), at("E_ZK", z));
  }
  std::vector<Eigen::VectorXd> L(Z, Eigen::VectorXd(Eigen::Index(P)));
  for (std::size_t z = 0; z < Z; ++z)
    for (std::size_t x = 0; x < P; ++x) L[z][Eigen::Index(x)] = rate(n_XZK[x][z], R_XZKK[x][z], E_ZK[z]);
  return L;
}

}  // namespace vemora::thermodynamics::thermal_rate
