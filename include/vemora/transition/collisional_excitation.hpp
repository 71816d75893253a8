// Collisional excitation rates by electron impact from effective collision
// strengths (van Regemorter form of the rate coefficient):
//   R_ij = exp(-E_ij / (k_B T)) * T^(-1/2) * C_R * N_e / g_i * Upsilon_ij(T)   in s-1.
#pragma once

#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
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

/// Rate in s-1 from the Boltzmann factor b = exp(-E_ij / (k_B T)), a_g = T^(-1/2) C_R N_e / g_i
/// and the collision strength.
inline double rate(double b, double a_g, double Ups) { return b * a_g * Ups; }

/// Exponent of the Boltzmann factor times k_B T, -E_ij in eV. Where the tables break
/// the energy order (term j stored after term i but lying below it, E_ij < 0), the
/// collision from i to j goes down in energy and has no threshold: the factor is 1.
/// Its reverse, by detailed balance, then carries the exp(E_ij / k_B T).
inline double minus_E(double E_ij) { return -std::max(E_ij, 0.0); }

/// Rate of one pair in s-1. A term of statistical weight 0 does not exist, and a
/// zero collision strength gives no collisions: both give 0.
inline double rate(point const& p, double g_i, double E_ij, Upsilon const& U) {
  if (U.zero() || g_i == 0.0) return 0.0;
  double const b = std::exp(minus_E(E_ij) / p.kT);
  // A Boltzmann factor that underflows leaves no rate, whatever the collision strength.
  if (b == 0.0) return 0.0;
  double const Ups = U(p.T, p.log10_T);
  if (Ups == 0.0) return 0.0;
  return rate(b, p.a / g_i, Ups);
}

/// Where a temperature falls among the ascending nodes T_Y[0..n) of a collision-strength
/// table (X_Y their logarithms): beyond a tabulated end (the pair's end value), on the
/// last node (its value, the same as the back end), between the nodes c and c+1
/// (log-log line), outside in log space (1), not a number. It depends on the nodes
/// only, so pairs tabulated on one temperature grid share it; each then draws its
/// own line through the same two nodes, with the same numbers as its own table
/// would (Upsilon above).
struct position {
  enum kind_type { one, front, back, nan, inside } kind;
  Eigen::Index c;
  double X_c, X_c1, X;
};

inline position locate(double const* T_Y, double const* X_Y, Eigen::Index n, double T, double log10_T) {
  if (n == 0) return {position::one, 0, 0.0, 0.0, 0.0};
  if (T < T_Y[0]) return {position::front, 0, 0.0, 0.0, 0.0};
  if (T > T_Y[n - 1]) return {position::back, 0, 0.0, 0.0, 0.0};
  double const X = log10_T;
  if (std::isnan(X)) return {position::nan, 0, 0.0, 0.0, 0.0};
  double const X_last = X_Y[n - 1];
  if (X < X_Y[0] || X > X_last) return {position::one, 0, 0.0, 0.0, 0.0};
  if (X == X_last) return {position::back, 0, 0.0, 0.0, 0.0};
  if (!(X < X_last)) return {position::nan, 0, 0.0, 0.0, 0.0};
  Eigen::Index const c = math::interp1d::last_node_not_above(X_Y, n, X);
  return {position::inside, c, X_Y[c], X_Y[c + 1], X};
}

/// The upward pairs i < j of one ion, with their tables transformed once, for
/// evaluation at many points. Pairs that can have no rate are left out. The others
/// are kept by temperature grid (the nodes, bit for bit), each grid's log10 Upsilon
/// stored node by node, so that at a point the interval is found once per grid and
/// the two nodes around the temperature are read in one sweep over its pairs.
class ion {
 public:
  ion(Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K, collision_strengths_KK const& f_vs_T_KK)
      : K_(g_K.size()), g_K_(g_K) {
    struct entry {
      std::size_t grid, y;  // its grid, and its log10 Upsilon at y_read[y..y+n)
      double minus_E_ij, front, back;
      Eigen::Index at;
      std::size_t i;
    };
    std::vector<entry> entries;
    std::vector<double> y_read, T_Y;
    std::unordered_map<std::string, std::size_t> grid_of;  // nodes as bytes -> grid
    std::size_t constexpr no_grid = std::size_t(-1);
    std::size_t empty_grid = no_grid;                       // the grid without nodes, once it exists
    // Column by column, so that consecutive pairs lie next to each other in a column-major matrix.
    for (Eigen::Index j = 1; j < K_; ++j)
      for (Eigen::Index i = 0; i < j; ++i) {
        // Into or out of a term of weight 0 there is no transition.
        if (g_K[i] == 0.0 || g_K[j] == 0.0) continue;
        bivariate const& t = f_vs_T_KK[std::size_t(i)][std::size_t(j)];
        Eigen::Index const n = t.cols();
        bool zero = n > 0;
        for (Eigen::Index k = 0; k < n && zero; ++k) zero = t(1, k) == 0.0;
        if (zero) continue;
        // A table stored in descending temperature is read ascending.
        bool const reversed = n > 1 && t(0, 0) > t(0, n - 1);
        auto const read = [&](Eigen::Index k) { return reversed ? n - 1 - k : k; };
        T_Y.resize(std::size_t(n));
        for (Eigen::Index k = 0; k < n; ++k) T_Y[std::size_t(k)] = t(0, read(k));
        // Pairs without a table (most of them) share one grid without nodes, found without a key.
        std::size_t grid_index = empty_grid;
        if (n > 0 || empty_grid == no_grid) {
          auto const added = grid_of.emplace(
              std::string(reinterpret_cast<char const*>(T_Y.data()), T_Y.size() * sizeof(double)), grids_.size());
          grid_index = added.first->second;
          if (n == 0) empty_grid = grid_index;
          if (added.second) {
            grids_.push_back({T_.size(), n, 0, 0, 0});
            for (double T : T_Y) {
              T_.push_back(T);
              X_.push_back(std::log10(T));
            }
          }
        }
        entries.push_back({grid_index, y_read.size(), minus_E(E_K[j] - E_K[i]), n > 0 ? t(1, read(0)) : 0.0,
                           n > 0 ? t(1, read(n - 1)) : 0.0, i + j * K_, std::size_t(i)});
        for (Eigen::Index k = 0; k < n; ++k) y_read.push_back(math::interp1d::log10y::Y(t(1, read(k))));
        ++grids_[grid_index].m;
      }
    // The pairs of each grid together, in their order above; values node by node.
    std::size_t first = 0, y = 0;
    for (grid& G : grids_) {
      G.first = first;
      G.y = y;
      first += G.m;
      y += G.m * std::size_t(G.n);
    }
    minus_E_ij_.resize(first), front_.resize(first), back_.resize(first), at_.resize(first), i_.resize(first);
    Y_.resize(y);
    std::vector<std::size_t> placed(grids_.size(), 0);
    for (entry const& e : entries) {
      grid const& G = grids_[e.grid];
      std::size_t const l = placed[e.grid]++, q = G.first + l;
      minus_E_ij_[q] = e.minus_E_ij, front_[q] = e.front, back_[q] = e.back, at_[q] = e.at, i_[q] = e.i;
      for (Eigen::Index k = 0; k < G.n; ++k) Y_[G.y + std::size_t(k) * G.m + l] = y_read[e.y + std::size_t(k)];
    }
  }

  Eigen::Index K() const { return K_; }

  /// Rate matrix at one point: strict upper triangle, zero elsewhere.
  Eigen::MatrixXd R_KK(point const& p) const {
    Eigen::MatrixXd R = Eigen::MatrixXd::Zero(K_, K_);
    fill(p, R.data());
    return R;
  }

  /// Writes the rates at one point into the strict upper triangle of the zero
  /// column-major K x K matrix r.
  void fill(point const& p, double* r) const {
    std::vector<double> a_g(static_cast<std::size_t>(K_));
    for (Eigen::Index i = 0; i < K_; ++i) a_g[std::size_t(i)] = p.a / g_K_[i];
    double const kT = p.kT;
    for (grid const& G : grids_) {
      std::size_t const q0 = G.first, m = G.m;
      // Each pair: its Boltzmann factor first; one that underflows leaves no rate,
      // whatever the collision strength.
      auto const each = [&](auto const& Upsilon) {
        for (std::size_t l = 0; l < m; ++l) {
          std::size_t const q = q0 + l;
          double const b = std::exp(minus_E_ij_[q] / kT);
          if (b == 0.0) continue;
          double const Ups = Upsilon(l);
          if (Ups == 0.0) continue;
          r[at_[q]] = rate(b, a_g[i_[q]], Ups);
        }
      };
      // The nodes by pointer, not by element: a grid without nodes starts at the end of T_.
      position const at = locate(T_.data() + G.nodes, X_.data() + G.nodes, G.n, p.T, p.log10_T);
      switch (at.kind) {
        case position::inside: {
          double const *Y_c = &Y_[G.y + std::size_t(at.c) * m], *Y_c1 = Y_c + m;
          each([&](std::size_t l) {
            return math::interp1d::log10y::back(math::interp1d::line(at.X_c, at.X_c1, Y_c[l], Y_c1[l], at.X));
          });
          break;
        }
        case position::front: each([&](std::size_t l) { return front_[q0 + l]; }); break;
        case position::back: each([&](std::size_t l) { return back_[q0 + l]; }); break;
        case position::nan: each([](std::size_t) { return std::numeric_limits<double>::quiet_NaN(); }); break;
        default: each([](std::size_t) { return math::interp1d::log10y::outside; });
      }
    }
  }

 private:
  // One temperature grid: its nodes T_[nodes..nodes+n) (logarithms in X_), its pairs
  // first..first+m, their log10 Upsilon at node k in Y_[y + k m ..].
  struct grid {
    std::size_t nodes;
    Eigen::Index n;
    std::size_t first, m, y;
  };

  Eigen::Index K_;
  Eigen::VectorXd g_K_;
  std::vector<grid> grids_;
  std::vector<double> T_, X_;           // nodes in K and their log10, grid after grid
  std::vector<double> minus_E_ij_;      // -(E_j - E_i) in eV, pair by pair; 0 where term j lies below i
  std::vector<double> front_, back_;    // Upsilon below and above the nodes
  std::vector<Eigen::Index> at_;        // i + j K: place in a column-major K x K matrix
  std::vector<std::size_t> i_;          // lower term
  std::vector<double> Y_;               // log10 Upsilon, node by node within each grid
};

/// The temperature and electron density of one point.
inline void check_point(char const* where, double T, double N_e) {
  math::arguments::temperature(where, "T", T);
  math::arguments::density(where, "N_e", N_e);
}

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
  detail::check_point("collisional_excitation.R_ij", T, N_e);
  return detail::rate(detail::point(T, N_e), g_i, E_ij, detail::Upsilon(f_vs_T));
}

/// Excitation rates of one ion in s-1: R(i, j) for i < j, zero elsewhere.
inline Eigen::MatrixXd R_KK(double const& T, double const& N_e, Eigen::VectorXd const& g_K, Eigen::VectorXd const& E_K,
                            collision_strengths_KK const& f_vs_T_KK) {
  detail::check_KK("collisional_excitation.R_KK", "g_K", g_K, "E_K", E_K, "f_vs_T_KK", f_vs_T_KK);
  detail::check_point("collisional_excitation.R_KK", T, N_e);
  return detail::ion(g_K, E_K, f_vs_T_KK).R_KK(detail::point(T, N_e));
}

/// Excitation rates of every ion of an element in s-1.
inline std::vector<Eigen::MatrixXd> R_ZKK(double const& T, double const& N_e, std::vector<Eigen::VectorXd> const& g_ZK,
                                          std::vector<Eigen::VectorXd> const& E_ZK,
                                          std::vector<collision_strengths_KK> const& f_vs_T_ZKK) {
  detail::check_ZKK("collisional_excitation.R_ZKK", g_ZK, E_ZK, f_vs_T_ZKK);
  detail::check_point("collisional_excitation.R_ZKK", T, N_e);
  detail::point const p(T, N_e);
  std::vector<Eigen::MatrixXd> R;
  R.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) R.push_back(detail::ion(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]).R_KK(p));
  return R;
}

/// Excitation rates at every point of a spatial grid in s-1. The collision-strength
/// tables are transformed once per call; at each point the interval of every
/// distinct temperature grid is found once for all the pairs tabulated on it, and
/// each pair then costs one line, one power of ten and one exponential.
inline std::vector<std::vector<Eigen::MatrixXd>> R_XZKK(Eigen::VectorXd const& T_X, Eigen::VectorXd const& N_e_X,
                                                        std::vector<Eigen::VectorXd> const& g_ZK,
                                                        std::vector<Eigen::VectorXd> const& E_ZK,
                                                        std::vector<collision_strengths_KK> const& f_vs_T_ZKK) {
  char const* where = "collisional_excitation.R_XZKK";
  math::arguments::points(where, "N_e_X", N_e_X.size(), "T_X", T_X.size());
  detail::check_ZKK(where, g_ZK, E_ZK, f_vs_T_ZKK);
  math::arguments::temperatures(where, "T_X", T_X);
  math::arguments::densities(where, "N_e_X", N_e_X);
  std::vector<detail::ion> ions;
  ions.reserve(g_ZK.size());
  for (std::size_t z = 0; z < g_ZK.size(); ++z) ions.emplace_back(g_ZK[z], E_ZK[z], f_vs_T_ZKK[z]);
  std::vector<std::vector<Eigen::MatrixXd>> R(std::size_t(T_X.size()));
  for (Eigen::Index x = 0; x < T_X.size(); ++x) {
    detail::point const p(T_X[x], N_e_X[x]);
    R[std::size_t(x)].reserve(ions.size());
    for (detail::ion const& ion : ions) R[std::size_t(x)].push_back(ion.R_KK(p));
  }
  return R;
}

}  // namespace vemora::transition::collisional_excitation
