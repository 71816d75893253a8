// NLTE balance equation of the ions of one element: one implicit (backward Euler)
// step of dp/dt = Q p over a time step Delta_t.
//
// The populations of all ions are stacked into one vector p; term k of ion z has
// the stacked index o(z) + k, with o(z) the sum of the term counts K_0 ... K_(z-1)
// (the rows of the ions' rate matrices). The rate matrix S (S(a, b) the rate in s-1
// from stacked term a to stacked term b) holds each ion's excitation and
// de-excitation rates in its diagonal block, and couples every term of ion z with
// the ground term of ion z + 1 (stacked index o(z) + K_z) through the ionization
// and recombination rates. The generator Q = S^T with Q(a, a) = -(total rate out of
// a) has zero column sums, so the step P = (I - Delta_t Q)^-1 conserves the total.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vemora::population::balance_equation {

namespace detail {

inline std::string count(Eigen::Index n) { return std::to_string(n); }
inline std::string shape(Eigen::MatrixXd const& A) { return count(A.rows()) + " x " + count(A.cols()); }
inline std::string at(char const* name, std::size_t z) { return std::string(name) + "[" + std::to_string(z) + "]"; }

/// Throws unless the rate lists can be stacked without reading or writing outside
/// S and without leaving a rate out: every ion's excitation and de-excitation
/// matrices square and of one shape, exactly one ionization and one recombination
/// vector per ion, no coupling vector longer than its ion's term count, and a
/// ground term in every ion that a non-empty coupling vector reaches.
inline void check_rates(std::vector<Eigen::MatrixXd> const& R_ij_ZKK, std::vector<Eigen::MatrixXd> const& R_ji_ZKK,
                        std::vector<Eigen::VectorXd> const& R_ik_ZK, std::vector<Eigen::VectorXd> const& R_ki_ZK) {
  std::string const where = "balance_equation.S_KK: ";
  std::size_t const Z = R_ij_ZKK.size();
  if (R_ji_ZKK.size() < Z)
    throw std::invalid_argument(where + "R_ji_ZKK has " + std::to_string(R_ji_ZKK.size()) + " ions but R_ij_ZKK has " +
                                std::to_string(Z));
  for (std::size_t z = 0; z < Z; ++z) {
    Eigen::MatrixXd const &R_ij = R_ij_ZKK[z], &R_ji = R_ji_ZKK[z];
    if (R_ij.rows() != R_ij.cols())
      throw std::invalid_argument(where + at("R_ij_ZKK", z) + " is " + shape(R_ij) + " but must be square");
    if (R_ji.rows() != R_ij.rows() || R_ji.cols() != R_ij.cols())
      throw std::invalid_argument(where + at("R_ji_ZKK", z) + " is " + shape(R_ji) + " but " + at("R_ij_ZKK", z) +
                                  " is " + shape(R_ij));
  }
  // One ionization and one recombination vector per ion: a list one entry short would drop the
  // coupling of the two highest ions without a word. The highest ion's vectors are not read.
  std::string const per_ion = " (one vector per ion; the highest ion's may be empty)";
  if (R_ik_ZK.size() != Z)
    throw std::invalid_argument(where + "R_ik_ZK has " + std::to_string(R_ik_ZK.size()) + " ions but R_ij_ZKK has " +
                                std::to_string(Z) + per_ion);
  if (R_ki_ZK.size() != Z)
    throw std::invalid_argument(where + "R_ki_ZK has " + std::to_string(R_ki_ZK.size()) + " ions but R_ik_ZK has " +
                                std::to_string(Z) + per_ion);
  std::size_t const couplings = Z >= 2 ? Z - 1 : 0;
  for (std::size_t z = 0; z < couplings; ++z) {
    Eigen::Index const K_z = R_ij_ZKK[z].rows();
    if (R_ik_ZK[z].size() > K_z)
      throw std::invalid_argument(where + at("R_ik_ZK", z) + " has " + count(R_ik_ZK[z].size()) + " rates but " +
                                  at("R_ij_ZKK", z) + " has " + count(K_z) + " terms");
    if (R_ki_ZK[z].size() > K_z)
      throw std::invalid_argument(where + at("R_ki_ZK", z) + " has " + count(R_ki_ZK[z].size()) + " rates but " +
                                  at("R_ij_ZKK", z) + " has " + count(K_z) + " terms");
    if (R_ij_ZKK[z + 1].rows() == 0 && (R_ik_ZK[z].size() > 0 || R_ki_ZK[z].size() > 0))
      throw std::invalid_argument(where + at("R_ij_ZKK", z + 1) + " has no terms but " + at("R_ik_ZK", z) +
                                  " couples to its ground term");
  }
}

}  // namespace detail

/// Stacked rate matrix S in s-1 from the per-ion excitation (R_ij_ZKK) and
/// de-excitation (R_ji_ZKK) matrices and the ionization (R_ik_ZK) and recombination
/// (R_ki_ZK) vectors, one of each per ion. Entry k of R_ik_ZK[z] is the rate from
/// term k of ion z to the ground term of ion z + 1, entry k of R_ki_ZK[z] the
/// reverse; the last ion's vectors are not read (they may be empty). A vector
/// shorter than its ion's term count couples only the terms it covers.
inline Eigen::MatrixXd S_KK(std::vector<Eigen::MatrixXd> const& R_ij_ZKK, std::vector<Eigen::MatrixXd> const& R_ji_ZKK,
                            std::vector<Eigen::VectorXd> const& R_ik_ZK, std::vector<Eigen::VectorXd> const& R_ki_ZK) {
  detail::check_rates(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
  int const Z = int(R_ij_ZKK.size());
  std::vector<int> o(std::size_t(Z) + 1, 0);  // block offsets o(z), from the term counts
  for (int z = 0; z < Z; ++z) o[std::size_t(z) + 1] = o[std::size_t(z)] + int(R_ij_ZKK[std::size_t(z)].rows());
  int const K = o[std::size_t(Z)];
  Eigen::MatrixXd S = Eigen::MatrixXd::Zero(K, K);
  // Bound-bound rates within each ion.
  for (int z = 0; z < Z; ++z) {
    auto const& R_ij = R_ij_ZKK[std::size_t(z)];
    S.block(o[std::size_t(z)], o[std::size_t(z)], R_ij.rows(), R_ij.cols()) = R_ij + R_ji_ZKK[std::size_t(z)];
  }
  // Bound-free rates: every term of ion z with the ground term of ion z + 1. The
  // coupling entries lie outside the diagonal blocks.
  int const Z_ik = int(R_ik_ZK.size());
  for (int z = 0; z + 1 < Z_ik; ++z) {
    int const o_z = o[std::size_t(z)], g = o[std::size_t(z) + 1];  // g: ground term of ion z + 1
    Eigen::VectorXd const &R_ik = R_ik_ZK[std::size_t(z)], &R_ki = R_ki_ZK[std::size_t(z)];
    for (Eigen::Index k = 0; k < R_ik.size(); ++k) S(o_z + k, g) = R_ik[k];
    for (Eigen::Index k = 0; k < R_ki.size(); ++k) S(g, o_z + k) = R_ki[k];
  }
  return S;
}

/// Generator Q in s-1: Q(b, a) = S(a, b) for a != b (the rate from a into b) and
/// Q(a, a) = -(sum of row a of S - S(a, a)), minus the total rate out of a. The
/// diagonal of S has no influence; every column of Q sums to zero.
inline Eigen::MatrixXd Q_KK(Eigen::MatrixXd const& S_KK) {
  if (S_KK.rows() != S_KK.cols())
    throw std::invalid_argument("balance_equation.Q_KK: S_KK is " + detail::shape(S_KK) + " but must be square");
  Eigen::Index const K = S_KK.rows();
  // Row sums in ascending column order, accumulated column by column (contiguous).
  Eigen::VectorXd s = Eigen::VectorXd::Zero(K);
  for (Eigen::Index j = 0; j < K; ++j)
    for (Eigen::Index i = 0; i < K; ++i) s[i] += S_KK(i, j);
  Eigen::MatrixXd Q = S_KK.transpose();
  for (Eigen::Index i = 0; i < K; ++i) Q(i, i) = -(s[i] - S_KK(i, i));
  return Q;
}

/// Populations after the step: P_KK p_K.
inline Eigen::VectorXd p_t_plus_Delta_t_K(Eigen::VectorXd const& p_K, Eigen::MatrixXd const& P_KK) {
  if (P_KK.cols() != p_K.size())
    throw std::invalid_argument("balance_equation.p_t_plus_Delta_t_K: P_KK is " + detail::shape(P_KK) +
                                " but p_K has " + detail::count(p_K.size()) + " terms");
  return P_KK * p_K;
}

/// The per-ion populations stacked in ion order.
inline Eigen::VectorXd p_K(std::vector<Eigen::VectorXd> const& n_ZK) {
  int K = 0;
  for (auto const& n : n_ZK) K += int(n.size());
  Eigen::VectorXd p(K);
  int o = 0;
  for (auto const& n : n_ZK) {
    p.segment(o, n.size()) = n;
    o += int(n.size());
  }
  return p;
}

namespace detail {

/// Rows of the elimination panel: a panel of this many pivots is factorised column
/// by column, then the rest of the ion's block is updated by one matrix product.
inline constexpr Eigen::Index panel = 16;

/// The trailing update C -= L U of the elimination, for blocks of one column-major
/// matrix with leading dimension ld (C rows x cols, L rows x w, U w x cols). Every
/// entry is C(i, j) - sum_p L(i, p) U(p, j), the products summed from zero in
/// ascending p, each product rounded before its addition; vectors of any width only
/// compute several entries at once, so every path below gives the same bits.
namespace product {

/// The entries of rows [i0, i1) and columns [j0, j1) one at a time.
inline void entries(double* C, double const* L, double const* U, Eigen::Index i0, Eigen::Index i1, Eigen::Index j0,
                    Eigen::Index j1, Eigen::Index w, Eigen::Index ld) {
  for (Eigen::Index j = j0; j < j1; ++j)
    for (Eigen::Index i = i0; i < i1; ++i) {
      double sum = 0.0;
      for (Eigen::Index p = 0; p < w; ++p) sum += L[i + p * ld] * U[p + j * ld];
      C[i + j * ld] -= sum;
    }
}

#if defined(__GNUC__)
using lanes_2 = double __attribute__((vector_size(16)));  // any processor (SSE2 on x86-64)
using lanes_4 = double __attribute__((vector_size(32)));  // 256-bit vectors (AVX)

/// Tiles of 2 vectors of rows by 4 columns, 8 sums held in registers; the rows and
/// columns beyond the last whole tile one entry at a time.
template <class V>
[[gnu::always_inline]] inline void tiles(double* C, double const* L, double const* U, Eigen::Index rows,
                                         Eigen::Index cols, Eigen::Index w, Eigen::Index ld) {
  constexpr Eigen::Index n = Eigen::Index(sizeof(V) / sizeof(double));
  auto const load = [](double const* x) {
    V v;
    std::memcpy(&v, x, sizeof v);
    return v;
  };
  auto const subtract = [&](double* c, V const& sum) {
    V const v = load(c) - sum;
    std::memcpy(c, &v, sizeof v);
  };
  Eigen::Index const R = rows - rows % (2 * n), J = cols - cols % 4;
  for (Eigen::Index j = 0; j < J; j += 4) {
    double const *u0 = U + j * ld, *u1 = u0 + ld, *u2 = u1 + ld, *u3 = u2 + ld;
    for (Eigen::Index i = 0; i < R; i += 2 * n) {
      V c00 = {}, c01 = {}, c02 = {}, c03 = {}, c10 = {}, c11 = {}, c12 = {}, c13 = {};
      double const* l = L + i;
      for (Eigen::Index p = 0; p < w; ++p, l += ld) {
        V const a0 = load(l), a1 = load(l + n);
        c00 += a0 * u0[p];
        c10 += a1 * u0[p];
        c01 += a0 * u1[p];
        c11 += a1 * u1[p];
        c02 += a0 * u2[p];
        c12 += a1 * u2[p];
        c03 += a0 * u3[p];
        c13 += a1 * u3[p];
      }
      double* c = C + i + j * ld;
      subtract(c, c00);
      subtract(c + n, c10);
      subtract(c + ld, c01);
      subtract(c + ld + n, c11);
      subtract(c + 2 * ld, c02);
      subtract(c + 2 * ld + n, c12);
      subtract(c + 3 * ld, c03);
      subtract(c + 3 * ld + n, c13);
    }
    entries(C, L, U, R, rows, j, j + 4, w, ld);
  }
  entries(C, L, U, 0, rows, J, cols, w, ld);
}

inline void portable(double* C, double const* L, double const* U, Eigen::Index rows, Eigen::Index cols,
                     Eigen::Index w, Eigen::Index ld) {
  tiles<lanes_2>(C, L, U, rows, cols, w, ld);
}
#else
inline void portable(double* C, double const* L, double const* U, Eigen::Index rows, Eigen::Index cols,
                     Eigen::Index w, Eigen::Index ld) {
  entries(C, L, U, 0, rows, 0, cols, w, ld);
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
/// The same with 256-bit vectors, chosen at run time where the processor has them.
__attribute__((target("avx"))) inline void wide(double* C, double const* L, double const* U, Eigen::Index rows,
                                                Eigen::Index cols, Eigen::Index w, Eigen::Index ld) {
  tiles<lanes_4>(C, L, U, rows, cols, w, ld);
}
inline bool has_wide() { return __builtin_cpu_supports("avx"); }
#else
inline void wide(double* C, double const* L, double const* U, Eigen::Index rows, Eigen::Index cols, Eigen::Index w,
                 Eigen::Index ld) {
  portable(C, L, U, rows, cols, w, ld);
}
inline bool has_wide() { return false; }
#endif

}  // namespace product

/// C -= L U for blocks of one matrix (the same leading dimension).
template <typename Block>
inline void subtract_product(Block C, Block const& L, Block const& U) {
  auto const f = product::has_wide() ? product::wide : product::portable;
  f(C.data(), L.data(), U.data(), C.rows(), C.cols(), L.cols(), C.outerStride());
}

/// Range of the elimination. Its arithmetic is exact under scaling by powers of two, so the
/// system may be solved as (c I - c Delta_t Q) (kappa p') = c kappa p for any c, kappa = 2^-e.
/// While Delta_t times the largest total rate out of a term, times the element's total
/// population where that exceeds 1, stays below 2^1000, the system is factorised as it
/// stands, in doubles (c = kappa = 1): no pivot, slack or flux leaves their range, and the
/// share of its slack that a pivot passes on, s / d >= 1 / (1 + Delta_t rate out), stays a
/// normal number.
/// Beyond, up to steps and rates of the largest double, c is chosen so that c Delta_t times the
/// largest rate out stays below 2^1016 and kappa so that kappa times the total stays below 1:
/// the rates times c Delta_t, the multipliers and the forward-substituted populations are then
/// doubles. The slack and the pivots (c to c (1 + Delta_t rate out), c down to 2^-1100), the
/// shares s / d (down to 2^-2100) and the back substitution are carried in long double, whose
/// exponent reaches 2^+-16382 on x86-64: there a term's population may lie far below the
/// smallest double and still feed, times c Delta_t times a rate far above the largest double, a
/// population of order one. The step represents any non-negative rates whose sums R_ij + R_ji
/// are finite (their total out of a term may exceed the largest double); P_KK takes Q, whose
/// diagonal holds minus that total, and so needs it finite. Other values propagate.
struct scales {
  bool wide = false;  // the scaled arithmetic; otherwise c = kappa = 1 in doubles
  int e_c = 0;        // c = 2^-e_c: the slack, and the factor of Delta_t in the off-diagonal entries
  int e_p = 0;        // kappa = 2^-e_p: the factor of the populations
};

/// The least e with x < 2^e, for finite x > 0.
inline int bits(double x) { return std::ilogb(x) + 1; }

/// Scales for a step Delta_t in s, exit = 2^-64 times the largest total rate out of a term
/// in s-1 (a sum that no finite rates overflow), and a bound 2^P on the total population.
inline scales choose(double Delta_t, double exit, int P) {
  if (!(Delta_t > 0.0 && exit > 0.0 && std::isfinite(Delta_t) && std::isfinite(exit))) return {};
  int const E = bits(Delta_t) + bits(exit) + 64;  // Delta_t times the largest rate out < 2^E
  if (E + std::max(P, 0) <= 1000) return {};
  return {true, std::max(0, E - 1016), P};
}

template <class T>
using vector_of = Eigen::Matrix<T, Eigen::Dynamic, 1>;
using wide_vector = vector_of<long double>;
using wide_matrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;

/// Eliminates the first m unknowns of the n x n block M of A (n = m, or m + 1 when
/// the last row and column belong to the ground term of the next ion) in place:
/// below the diagonal the multipliers L, on and above it U, with every pivot formed
/// from the slack s of its column plus the off-diagonal entries below it (all <= 0).
/// The right-hand side y is forward substituted along; s and y of index m (the next
/// ion's ground term) receive what the eliminated terms pass on to it. Each pivot passes
/// the share s / d of its slack on along its row of U. With a slack of long double (the
/// wide range), the pivots are also kept in long double, in `pivot`.
template <class T>
inline void eliminate(Eigen::MatrixXd& M, Eigen::Index m, vector_of<T>& s, Eigen::VectorXd& y,
                      [[maybe_unused]] vector_of<T>* pivot) {
  constexpr bool wide = !std::is_same_v<T, double>;
  Eigen::Index const n = M.rows();
  for (Eigen::Index k = 0; k < m; k += panel) {
    Eigen::Index const w = std::min(panel, m - k);
    for (Eigen::Index a = k; a < k + w; ++a) {
      Eigen::Index const below = n - a - 1, right = k + w - a - 1;
      T const d = s[a] - M.col(a).tail(below).sum();  // slack plus the rates out of term a
      M(a, a) = static_cast<double>(d);
      if constexpr (!wide) {
        M.col(a).tail(below) /= d;
      } else {
        (*pivot)[a] = d;
        for (Eigen::Index i = a + 1; i < n; ++i) M(i, a) = static_cast<double>(M(i, a) / d);
      }
      y.tail(below) -= M.col(a).tail(below) * y[a];
      if (right > 0) {
        if constexpr (!wide) {
          s.segment(a + 1, right) -= (s[a] / d) * M.row(a).segment(a + 1, right).transpose();
        } else {
          T const share = s[a] / d;
          for (Eigen::Index j = a + 1; j < a + 1 + right; ++j) s[j] -= share * M(a, j);
        }
        M.block(a + 1, a + 1, below, right).noalias() -= M.col(a).tail(below) * M.row(a).segment(a + 1, right);
      }
    }
    Eigen::Index const rest = n - k - w;
    if (rest == 0) continue;
    auto U12 = M.block(k, k + w, w, rest);
    M.block(k, k, w, w).triangularView<Eigen::UnitLower>().solveInPlace(U12);
    if constexpr (!wide) {
      Eigen::VectorXd const weight = s.segment(k, w).cwiseQuotient(M.diagonal().segment(k, w));
      s.tail(rest).noalias() -= U12.transpose() * weight;
    } else {
      for (Eigen::Index p = 0; p < w; ++p) {
        T const share = s[k + p] / (*pivot)[k + p];
        for (Eigen::Index j = 0; j < rest; ++j) s[k + w + j] -= share * U12(p, j);
      }
    }
    subtract_product(M.block(k + w, k + w, rest, rest), M.block(k + w, k, rest, w), U12);
  }
}

/// Back substitution through the upper factor of the first m unknowns of M in long double:
/// x_a = (c y_a + f_a - sum over b > a of U(a, b) x_b) / d_a for every column of y, with f
/// what the next ion's ground term passes on. Column by column of U: the products of each
/// solved population are added to the fluxes into the rows above it.
inline wide_matrix back_substitute(Eigen::MatrixXd const& M, wide_vector const& pivot, Eigen::Index m, long double c,
                                   Eigen::MatrixXd const& y, wide_matrix f) {
  wide_matrix x(m, y.cols());
  for (Eigen::Index r = 0; r < y.cols(); ++r)
    for (Eigen::Index a = m; a-- > 0;) {
      long double const x_a = (c * y(a, r) + f(a, r)) / pivot[a];
      x(a, r) = x_a;
      for (Eigen::Index i = 0; i < a; ++i) f(i, r) -= M(i, a) * x_a;
    }
  return x;
}

/// Off-diagonal entries of the block of one ion, A(b, a) = -dt S(a, b), for its m terms and,
/// with the coupling vectors given, the next ion's ground term (row and column m); the
/// diagonal is formed by the elimination. Returns 2^-64 times the total rate out of each of
/// these terms (of the next ground term, only its recombination rates), sums that no finite
/// rates overflow. The rate matrices are read down their columns, in the order they lie in
/// memory (they are too large to stay in cache between points); the transposed writes land
/// in cache.
inline Eigen::VectorXd fill(Eigen::MatrixXd& M, Eigen::MatrixXd const& R_ij, Eigen::MatrixXd const& R_ji,
                            Eigen::VectorXd const* R_ik, Eigen::VectorXd const* R_ki, double dt) {
  Eigen::Index const m = R_ij.rows(), n = m + (R_ik ? 1 : 0);
  M.resize(n, n);
  Eigen::VectorXd out = Eigen::VectorXd::Zero(n);
  for (Eigen::Index b = 0; b < m; ++b)
    for (Eigen::Index a = 0; a < m; ++a) {
      double const r = R_ij(a, b) + R_ji(a, b);
      M(b, a) = a == b ? 0.0 : -dt * r;
      out[a] += a == b ? 0.0 : 0x1p-64 * r;
    }
  if (R_ik) {
    M.row(m).setZero();
    M.col(m).setZero();
    M.row(m).head(R_ik->size()) = -dt * R_ik->transpose();  // term k -> next ground term
    M.col(m).head(R_ki->size()) = -dt * *R_ki;              // next ground term -> term k
    out.head(R_ik->size()) += 0x1p-64 * *R_ik;
    out[m] = (0x1p-64 * *R_ki).sum();
  }
  return out;
}

/// Eliminates the filled blocks of the ions in turn and substitutes back from the highest
/// ion down (each ion needs only the ground term of the ion above it); T is the type of the
/// slack, long double for the wide range.
template <class T>
inline std::vector<Eigen::VectorXd> substitute(std::vector<Eigen::MatrixXd>& M,
                                               std::vector<Eigen::VectorXd> const& n_ZK, scales const& r) {
  std::size_t const Z = M.size();
  T const c = std::ldexp(T(1), -r.e_c);
  std::vector<Eigen::VectorXd> x(Z);  // forward-substituted, then solved populations
  std::vector<vector_of<T>> pivot(Z);
  T s_carry = c;                      // the slack that the ion below passed on to this ion's ground term
  double y_carry = 0.0;               // and its population
  for (std::size_t z = 0; z < Z; ++z) {
    Eigen::Index const m = n_ZK[z].size(), n = M[z].rows();
    vector_of<T> s = vector_of<T>::Constant(n, c);
    Eigen::VectorXd y(n);
    if (r.e_p == 0) {
      y.head(m) = n_ZK[z];
    } else {
      for (Eigen::Index a = 0; a < m; ++a) y[a] = std::ldexp(n_ZK[z][a], -r.e_p);
    }
    if (m > 0) {
      s[0] = s_carry;
      y[0] += y_carry;
    }
    if (n > m) y[m] = 0.0;
    if constexpr (!std::is_same_v<T, double>) pivot[z].resize(n);
    eliminate<T>(M[z], m, s, y, &pivot[z]);
    s_carry = n > m ? s[m] : c;
    y_carry = n > m ? y[m] : 0.0;
    x[z] = y.head(m);
  }
  if constexpr (std::is_same_v<T, double>) {
    for (std::size_t z = Z; z-- > 0;) {
      Eigen::Index const m = x[z].size();
      if (M[z].rows() > m) x[z] -= M[z].col(m).head(m) * x[z + 1][0];
      M[z].topLeftCorner(m, m).triangularView<Eigen::Upper>().solveInPlace(x[z]);
    }
  } else {
    std::vector<wide_matrix> x_wide(Z);
    for (std::size_t z = Z; z-- > 0;) {
      Eigen::Index const m = x[z].size();
      wide_matrix f = wide_matrix::Zero(m, 1);
      if (M[z].rows() > m) f.col(0) = -M[z].col(m).head(m).template cast<long double>() * x_wide[z + 1](0, 0);
      x_wide[z] = back_substitute(M[z], pivot[z], m, c, x[z], std::move(f));
    }
    for (std::size_t z = 0; z < Z; ++z)
      for (Eigen::Index a = 0; a < x[z].size(); ++a) x[z][a] = static_cast<double>(std::ldexp(x_wide[z](a, 0), r.e_p));
  }
  return x;
}

/// Solves (I - Delta_t Q) p' = p for the stacked populations of the ions, without
/// forming the inverse; the caller has checked the shapes.
inline std::vector<Eigen::VectorXd> solve(std::vector<Eigen::VectorXd> const& n_ZK,
                                          std::vector<Eigen::MatrixXd> const& R_ij_ZKK,
                                          std::vector<Eigen::MatrixXd> const& R_ji_ZKK,
                                          std::vector<Eigen::VectorXd> const& R_ik_ZK,
                                          std::vector<Eigen::VectorXd> const& R_ki_ZK, double Delta_t) {
  std::size_t const Z = R_ij_ZKK.size();
  std::vector<Eigen::MatrixXd> M(Z);  // factorised block of each ion
  auto const block = [&](std::size_t z, double dt) {
    bool const coupled = z + 1 < R_ik_ZK.size() && R_ij_ZKK[z + 1].rows() > 0;
    return fill(M[z], R_ij_ZKK[z], R_ji_ZKK[z], coupled ? &R_ik_ZK[z] : nullptr, coupled ? &R_ki_ZK[z] : nullptr,
                dt);
  };
  // The blocks at Delta_t, the largest total rate out of a term and the largest population.
  double exit = 0.0, carried = 0.0, population = 0.0;
  Eigen::Index K = 0;
  for (std::size_t z = 0; z < Z; ++z) {
    Eigen::VectorXd out = block(z, Delta_t);
    Eigen::Index const m = R_ij_ZKK[z].rows();
    if (m > 0) out[0] += carried;  // the recombination rates out of this ground term
    carried = out.size() > m ? out[m] : 0.0;
    for (Eigen::Index a = 0; a < m; ++a) exit = std::max(exit, out[a]);
    for (Eigen::Index a = 0; a < m; ++a) population = std::max(population, std::abs(n_ZK[z][a]));
    K += m;
  }
  int const P = population > 0.0 && std::isfinite(population) ? bits(population) + bits(double(K)) : 0;
  scales const r = choose(Delta_t, exit, P);
  if (r.e_c > 0)
    for (std::size_t z = 0; z < Z; ++z) block(z, std::ldexp(Delta_t, -r.e_c));
  return r.wide ? substitute<long double>(M, n_ZK, r) : substitute<double>(M, n_ZK, r);
}

/// Whether Q is a generator to rounding: no negative rate off the diagonal, and every
/// column summing to zero within the rounding of its sum (as Q_KK forms it), so that
/// the columns of I - Delta_t Q sum to 1 exactly for any Delta_t.
inline bool generator(Eigen::MatrixXd const& Q) {
  Eigen::Index const K = Q.rows();
  double const rounding = 4.0 * double(K) * std::numeric_limits<double>::epsilon();
  for (Eigen::Index a = 0; a < K; ++a) {
    double sum = 0.0, size = 0.0;
    for (Eigen::Index b = 0; b < K; ++b) {
      double const q = Q(b, a);
      if (b != a && !(q >= 0.0)) return false;
      sum += q;
      size += std::abs(q);
    }
    if (!(std::abs(sum) <= rounding * size)) return false;
  }
  return true;
}

/// 2^-64 times the largest total rate out of a term of a generator: its largest sum of
/// the rates off the diagonal of a column.
inline double largest_exit(Eigen::MatrixXd const& Q) {
  double largest = 0.0;
  for (Eigen::Index a = 0; a < Q.cols(); ++a) {
    double out = 0.0;
    for (Eigen::Index b = 0; b < Q.rows(); ++b) out += b == a ? 0.0 : 0x1p-64 * Q(b, a);
    largest = std::max(largest, out);
  }
  return largest;
}

/// U^-1 L^-1 from the factors of A = L U held in one matrix (L unit lower triangular
/// below the diagonal, U on and above it). Given the long double pivots of the wide
/// range, of c A = L U: the back substitution in long double, (c A)^-1 never formed.
inline Eigen::MatrixXd inverse_of_factors(Eigen::MatrixXd const& LU, wide_vector const* pivot = nullptr,
                                          long double c = 1.0L) {
  Eigen::Index const K = LU.rows();
  // Forward substitution first, X = L^-1: column j of the identity is zero above row j,
  // and so is column j of X, so each panel of columns is solved from its own
  // diagonal row down (a third of the work of a full solve).
  Eigen::MatrixXd X = Eigen::MatrixXd::Zero(K, K);
  for (Eigen::Index j = 0; j < K; j += panel) {
    Eigen::Index const w = std::min(panel, K - j), h = K - j;
    auto Y = X.block(j, j, h, w);
    Y.topRows(w).setIdentity();
    LU.block(j, j, h, h).triangularView<Eigen::UnitLower>().solveInPlace(Y);
  }
  // Back substitution, X = U^-1 L^-1.
  if (!pivot) {
    LU.triangularView<Eigen::Upper>().solveInPlace(X);
    return X;
  }
  return back_substitute(LU, *pivot, K, c, X, wide_matrix::Zero(K, K)).cast<double>();
}

/// (I - Delta_t Q)^-1 of any square Q by an LU factorisation with partial pivoting:
/// pivoted A = L U, so A^-1 = U^-1 L^-1 Pi (Pi the row permutation).
inline Eigen::MatrixXd inverse(Eigen::MatrixXd const& Q_KK, double Delta_t) {
  Eigen::Index const K = Q_KK.rows();
  Eigen::PartialPivLU<Eigen::MatrixXd> const lu(Eigen::MatrixXd::Identity(K, K) - Delta_t * Q_KK);
  return inverse_of_factors(lu.matrixLU()) * lu.permutationP();
}

}  // namespace detail

/// Transition operator of one backward Euler step, P = (I - Delta_t Q)^-1 (in 1).
/// For a generator (non-negative rates, columns summing to zero) I - Delta_t Q is a
/// nonsingular M-matrix with unit column sums; it is factorised by the elimination of
/// the step, every pivot the column's slack plus the rates that leave it, and the
/// columns of the identity are substituted through the factors. No entry is formed as
/// a difference: P is non-negative, its columns sum to 1 to rounding and it stays
/// finite for any finite Delta_t >= 0 (in the wide range of the step where Delta_t
/// times a rate would overflow). Any other square Q is inverted by partial-pivot LU.
inline Eigen::MatrixXd P_KK(Eigen::MatrixXd const& Q_KK, double const& Delta_t) {
  if (Q_KK.rows() != Q_KK.cols())
    throw std::invalid_argument("balance_equation.P_KK: Q_KK is " + detail::shape(Q_KK) + " but must be square");
  math::arguments::time_step("balance_equation.P_KK", Delta_t);
  if (!detail::generator(Q_KK)) return detail::inverse(Q_KK, Delta_t);
  Eigen::Index const K = Q_KK.rows();
  // Each column of the identity has the total 1 (kappa = 1).
  detail::scales const r = detail::choose(Delta_t, detail::largest_exit(Q_KK), 0);
  // Off-diagonal entries A(b, a) = -Delta_t Q(b, a), times c; the diagonal is formed by
  // the elimination. Its factors have L <= 0 below the diagonal and U <= 0 above a
  // positive diagonal, so both substitutions only add.
  Eigen::MatrixXd M = -std::ldexp(Delta_t, -r.e_c) * Q_KK;
  M.diagonal().setZero();
  Eigen::VectorXd y = Eigen::VectorXd::Zero(K);
  if (!r.wide) {
    Eigen::VectorXd s = Eigen::VectorXd::Ones(K);
    detail::eliminate<double>(M, K, s, y, nullptr);
    return detail::inverse_of_factors(M);
  }
  long double const c = std::ldexp(1.0L, -r.e_c);
  detail::wide_vector s = detail::wide_vector::Constant(K, c), pivot(K);
  detail::eliminate<long double>(M, K, s, y, &pivot);
  return detail::inverse_of_factors(M, &pivot, c);
}

/// One backward Euler step of the populations of one element's ions: the solution
/// p' of (I - Delta_t Q) p' = p, split back into ions. It equals P_KK p_K in exact
/// arithmetic; it is computed by the elimination above instead, so that every
/// population keeps its own relative accuracy, none turns negative and the total is
/// conserved to rounding for any finite Delta_t >= 0.
inline std::vector<Eigen::VectorXd> n_t_plus_Delta_t_ZK(std::vector<Eigen::VectorXd> const& n_ZK,
                                                        std::vector<Eigen::MatrixXd> const& R_ij_ZKK,
                                                        std::vector<Eigen::MatrixXd> const& R_ji_ZKK,
                                                        std::vector<Eigen::VectorXd> const& R_ik_ZK,
                                                        std::vector<Eigen::VectorXd> const& R_ki_ZK,
                                                        double const& Delta_t) {
  detail::check_rates(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK);
  math::arguments::time_step("balance_equation.n_t_plus_Delta_t_ZK", Delta_t);
  std::string const where = "balance_equation.n_t_plus_Delta_t_ZK: ";
  if (n_ZK.size() != R_ij_ZKK.size())
    throw std::invalid_argument(where + "n_ZK has " + std::to_string(n_ZK.size()) + " ions but R_ij_ZKK has " +
                                std::to_string(R_ij_ZKK.size()));
  for (std::size_t z = 0; z < n_ZK.size(); ++z)
    if (n_ZK[z].size() != R_ij_ZKK[z].rows())
      throw std::invalid_argument(where + detail::at("n_ZK", z) + " has " + detail::count(n_ZK[z].size()) +
                                  " terms but " + detail::at("R_ij_ZKK", z) + " has " +
                                  detail::count(R_ij_ZKK[z].rows()));
  return detail::solve(n_ZK, R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK, Delta_t);
}

/// One step at every point of a spatial grid (only the length of x_X is used);
/// the points are independent and share Delta_t.
inline std::vector<std::vector<Eigen::VectorXd>> n_t_plus_Delta_t_XZK(
    Eigen::VectorXd const& x_X, std::vector<std::vector<Eigen::VectorXd>> const& n_t_XZK,
    std::vector<std::vector<Eigen::MatrixXd>> const& R_ij_XZKK,
    std::vector<std::vector<Eigen::MatrixXd>> const& R_ji_XZKK,
    std::vector<std::vector<Eigen::VectorXd>> const& R_ik_XZK,
    std::vector<std::vector<Eigen::VectorXd>> const& R_ki_XZK, double const& Delta_t) {
  char const* where = "balance_equation.n_t_plus_Delta_t_XZK";
  std::size_t const X = std::size_t(x_X.size());
  auto check = [&](std::size_t size, char const* name) {
    math::arguments::points(where, name, Eigen::Index(size), "x_X", x_X.size());
  };
  check(n_t_XZK.size(), "n_t_XZK");
  check(R_ij_XZKK.size(), "R_ij_XZKK");
  check(R_ji_XZKK.size(), "R_ji_XZKK");
  check(R_ik_XZK.size(), "R_ik_XZK");
  check(R_ki_XZK.size(), "R_ki_XZK");
  math::arguments::time_step(where, Delta_t);
  std::vector<std::vector<Eigen::VectorXd>> n(X);
  for (std::size_t x = 0; x < X; ++x) {
    try {
      n[x] = n_t_plus_Delta_t_ZK(n_t_XZK[x], R_ij_XZKK[x], R_ji_XZKK[x], R_ik_XZK[x], R_ki_XZK[x], Delta_t);
    } catch (std::invalid_argument const& e) {
      throw std::invalid_argument("balance_equation.n_t_plus_Delta_t_XZK: point " + std::to_string(x) + ": " +
                                  e.what());
    }
  }
  return n;
}

}  // namespace vemora::population::balance_equation
