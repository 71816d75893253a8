// Collisional excitation rates by electron impact from effective collision
// strengths (van Regemorter form of the rate coefficient):
//   R_ij = exp(-E_ij / (k_B T)) * T^(-1/2) * C_R * N_e / g_i * Upsilon_ij(T)   in s-1.
#pragma once

#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vemora::transition::collisional_excitation {

inline constexpr double k_B = 8.617333262e-5;        // Boltzmann constant in eV/K (CODATA 2018)
inline constexpr double C_R = 8.62913210858377e-6;   // cm3 s-1 K^(1/2): (2 pi)^(1/2) hbar^2 / (m_e^(3/2) k_B^(1/2)), CGS

using collision_strengths_KK = std::vector<std::vector<bivariate>>;

namespace detail {

/// Effective collision strength of one term pair at temperature T (in 1): log-log
/// between the tabulated temperatures, the end values beyond them, 1 for a pair
/// without a table.
class Upsilon {
 public:
  explicit Upsilon(bivariate const& f_vs_T) : t_(f_vs_T) {}
  double operator()(double T) const { return (*this)(T, std::log10(T)); }
  /// The same with log10 T given, for many pairs at one temperature.
  double operator()(double T, double log10_T) const {
    if (t_.size() == 0) return 1.0;
    if (T < t_.x_front()) return t_.y_front();
    if (T > t_.x_back()) return t_.y_back();
    return t_.at_log10(log10_T);
  }
  /// A table of zeros gives Upsilon = 0 at every temperature.
  bool zero() const { return t_.zero(); }

 private:
  tables::log_log t_;
};

/// What the rates of one point share: T in K, log10 T, k_B T in eV and
/// T^(-1/2) C_R N_e in s-1.
struct point {
  point(double T, double N_e) : T(T), log10_T(std::log10(T)), kT(T * k_B), a(std::pow(T, -0.5) * (C_R * N_e)) {}
  double T, log10_T, kT, a;
};

/// Rate of one pair in s-1. A term of statistical weight 0 does not exist, and a
/// zero collision strength gives no collisions: both give 0.
inline double rate(point const& p, double g_i, double E_ij, Upsilon const& U) {
  if (U.zero() || g_i == 0.0) return 0.0;
  double const b = std::exp(-E_ij / p.kT);
  // A Boltzmann factor that underflows leaves no rate, whatever the collision strength.
  if (b == 0.0) return 0.0;
  double const Ups = U(p.T, p.log10_T);
  if (Ups == 0.0) return 0.0;
  return b * (p.a / g_i) * Ups;
}

/// The upward pairs i < j of one ion, with their tables transformed once, for
/// evaluation at many points. Pairs that can have no rate are left out.
class ion {
 public:
  ion(Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K, collision_strengths_KK const& f_vs_T_KK)
      : K_(g_K.size()) {
    // Column by column, so that consecutive pairs lie next to each other in a column-major matrix.
    for (Eigen::Index j = 1; j < K_; ++j)
      for (Eigen::Index i = 0; i < j; ++i) {
        // Into or out of a term of weight 0 there is no transition.
        if (g_K[i] == 0.0 || g_K[j] == 0.0) continue;
        Upsilon U(f_vs_T_KK[std::size_t(i)][std::size_t(j)]);
        if (U.zero()) continue;
        pairs_.push_back({i, j, g_K[i], E_K[j] - E_K[i], std::move(U)});
      }
  }

  Eigen::Index K() const { return K_; }

  /// Writes the rates at the points p[0..n) into the strict upper triangles of the
  /// zero K x K matrices *R[0..n). Each pair's table is read once for all n points.
  void fill(point const* p, Eigen::MatrixXd* const* R, std::size_t n) const {
    for (pair const& q : pairs_)
      for (std::size_t x = 0; x < n; ++x) (*R[x])(q.i, q.j) = rate(p[x], q.g_i, q.E_ij, q.U);
  }

  /// Rate matrix at one point: strict upper triangle, zero elsewhere.
  Eigen::MatrixXd R_KK(point const& p) const {
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K_, K_);
    Eigen::MatrixXd* const R_ptr = &R;
    fill(&p, &R_ptr, 1);
    return R;
  }

 private:
  struct pair {
    Eigen::Index i, j;
    double g_i, E_ij;
    Upsilon U;
  };
  Eigen::Index K_;
  std::vector<pair> pairs_;
};

inline void check_KK(char const* where, std::string const& g_K, Eigen::VectorXd const& g, std::string const& E_K,
                     Eigen::VectorXd const& E, std::string const& f_vs_T_KK, collision_strengths_KK const& f) {
  std::size_t const K = std::size_t(g.size());
  tables::require(where, E_K, std::size_t(E.size()), "energies", g_K, K, "terms");
  if (K < 2) return;
  tables::require(where, f_vs_T_KK, f.size(), "lists", g_K, K - 1, "terms but one");
  for (std::size_t i = 0; i + 1 < K; ++i)
    tables::require(where, tables::entry(f_vs_T_KK, i), f[i].size(), "tables", g_K, K, "terms");
}

inline void check_ZKK(char const* where, std::vector<Eigen::VectorXd> const& g_ZK,
                      std::vector<Eigen::VectorXd> const& E_ZK, std::vector<collision_strengths_KK> const& f_ZKK) {
  tables::require(where, "E_ZK", E_ZK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  tables::require(where, "f_vs_T_ZKK", f_ZKK.size(), "ions", "g_ZK", g_ZK.size(), "ions");
  for (std::size_t z = 0; z < g_ZK.size(); ++z)
    check_KK(where, tables::entry("g_ZK", z), g_ZK[z], tables::entry("E_ZK", z), E_ZK[z],
             tables::entry("f_vs_T_ZKK", z), f_ZKK[z]);
}

}  // namespace detail

/// Excitation rate of one transition i -> j in s-1.
inline double R_ij(double const& T, double const& N_e, double const& g_i, double const& E_ij, bivariate const& f_vs_T) {
  return detail::rate(detail::point(T, N_e), g_i, E_ij, detail::Upsilon(f_vs_T));
}

/// Excitation rates of one ion in s-1: R(i, j) for i < j, zero elsewhere.
inline Eigen::MatrixXd R_KK(double const& T, double const& N_e, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K,
                            collision_strengths_KK const& f_vs_T_KK) {
  detail::check_KK("collisional_excitation.R_KK", "g_K", g_K, "E_K", E_K, "f_vs_T_KK", f_vs_T_KK);
  return detail::ion(g_K, E_K, f_vs_T_KK).R_KK(detail::point(T, N_e));
}

/// Excitation rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(double const& T, double const& N_e, std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK,
                                          std::vector<collision_strengths_KK> const& f_vs_T_ZKK) {
  detail::check_ZKK("collisional_excitation.R_ZKK", g_ZK, E_ZK, f_vs_T_ZKK);
  detail::point const p(T, N_e);
  std::vector<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(detail::ion(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]).R_KK(p));
  return R;
}

/// Excitation rates at every point of a spatial grid in s-1. The collision-strength
/// tables are transformed once per call, and the points are taken in blocks so that
/// each table is read once per block; each point then costs one interpolation and
/// one exponential per pair.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& T_X, Eigen::VectorXd const& N_e_X,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK,
                                                        std::vector<collision_strengths_KK> const& f_vs_T_ZKK) {
  char const* where = "collisional_excitation.R_XZKK";
  tables::require(where, "N_e_X", std::size_t(N_e_X.size()), "points", "T_X", std::size_t(T_X.size()), "points");
  detail::check_ZKK(where, g_ZK, E_ZK, f_vs_T_ZKK);
  std::vector<detail::ion> ions;
  ions.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) ions.emplace_back(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]);
  std::size_t const X = std::size_t(T_X.size()), block = 16;
  std::vector<std::vector<Eigen::MatrixXd>> R(X);
  std::vector<detail::point> p;
  std::vector<Eigen::MatrixXd*> R_ptr;
  for (std::size_t x0 = 0; x0 < X; x0 += block) {
    std::size_t const n = std::min(block, X - x0);
    p.clear();
    for (std::size_t x = x0; x < x0 + n; ++x) {
      p.emplace_back(T_X[Eigen::Index(x)], N_e_X[Eigen::Index(x)]);
      R[x].reserve(ions.size());
      for (detail::ion const& ion : ions) R[x].push_back(Eigen::MatrixXd::Zero(ion.K(), ion.K()));
    }
    for (std::size_t z = 0; z < ions.size(); ++z) {
      R_ptr.clear();
      for (std::size_t x = x0; x < x0 + n; ++x) R_ptr.push_back(&R[x][z]);
      ions[z].fill(p.data(), R_ptr.data(), n);
    }
  }
  return R;
}

}  // namespace vemora::transition::collisional_excitation
