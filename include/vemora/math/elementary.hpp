// Logarithms and exponentials of many numbers at once, for the log-log tables and the
// rate integrals: the same bits on every processor and at every vector width.
//
// Each number is computed on its own by one fixed sequence of IEEE operations (no C library
// call on the main path, and no fused multiply-add but where its result is exact, the
// rounding error of a product, which the other paths form exactly by splitting), so a
// lane of a 256-bit vector, a lane of a 128-bit vector and a lone double give the same
// result. The arrays take 256-bit
// vectors where the processor has them (chosen at run time), 128-bit vectors otherwise.
//
//   ln x:     x = 2^k m, m in [sqrt(2)/2, sqrt(2)), f = m - 1, s = f / (2 + f),
//             ln(1 + f) = 2 atanh s by a polynomial in s^2 (Sun's fdlibm, within 1 ulp).
//   log10 x:  as the GNU C library forms it: x = 2^y m', m' in [1, 2) (in [1/2, 1) when
//             x < 1), log10 x = y log10(2) + ln(m') / ln(10), log10(2) in two parts, with
//             the C library's ln(m'). By its authors' analysis that lies within 0.518 ulp
//             of the exact value where |ln m'| > 1/16, and within 0.534 ulp elsewhere
//             (0.519 measured). Here ln(m') is formed to about 2^-66: m' = 2^k z, z in
//             [0.6875, 1.375), z = c (1 + r) with c the centre of one of 128 subintervals
//             (elementary_table.hpp), r formed exactly and |r| <= 2^-8,
//             ln m' = k ln 2 + ln c + ln(1 + r) by the series to r^8, in two parts.
//             Rounded, that is the C library's value wherever it lies farther from half a
//             unit in the last place than the C library's error exceeds it (0.018 or
//             0.034 ulp); elsewhere (about one number in twenty) the C library's ln(m') is
//             called and log10 formed from it as above. So the result is the C library's
//             log10 to the bit, as the abscissae of log-log lines need: a steep line
//             between close nodes amplifies any change of them.
//   exp t:    t = k ln 2 + r, |r| <= ln(2) / 2, exp r = 1 + 2 r / (2 - c(r)) by a
//             rational form in r^2 (fdlibm, within 1 ulp), and 2^k added to the exponent.
// Numbers outside the ranges these reductions cover (zero, negative, subnormal, inf,
// NaN; |t| > 700) take the C library's function, so every special value is its.
#pragma once

#include "vemora/math/elementary_table.hpp"

#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The kernels are inlined into the loop that uses them.
#if defined(__GNUC__)
#define VEMORA_ELEMENTARY_INLINE [[gnu::always_inline]] inline
#else
#define VEMORA_ELEMENTARY_INLINE inline
#endif

namespace vemora::math::elementary {

namespace detail {

inline constexpr double ln2_hi = 6.93147180369123816490e-01;     // 0x3fe62e42fee00000
inline constexpr double ln2_lo = 1.90821492927058770002e-10;     // 0x3dea39ef35793c76
inline constexpr double inv_ln2 = 1.44269504088896338700e+00;    // 0x3ff71547652b82fe
inline constexpr double inv_ln10 = 4.34294481903251816668e-01;   // 0x3fdbcb7b1526e50e
inline constexpr double log10_2_hi = 3.01029995663611771306e-01; // 0x3fd34413509f6000
inline constexpr double log10_2_lo = 3.69423907715893078616e-13; // 0x3d59fef311f12b36
inline constexpr double ln10 = 2.302585092994045684;             // ln 10, as the log forms use it

// ln(1 + f) = 2 atanh s, s = f / (2 + f): coefficients of the remainder in s^2.
inline constexpr double Lg1 = 6.666666666666735130e-01, Lg2 = 3.999999999940941908e-01,
                        Lg3 = 2.857142874366239149e-01, Lg4 = 2.222219843214978396e-01,
                        Lg5 = 1.818357216161805012e-01, Lg6 = 1.531383769920937332e-01,
                        Lg7 = 1.479819860511658591e-01;
// exp r = 1 + 2 r / (2 - c), c = r - r^2 P(r^2).
inline constexpr double P1 = 1.66666666666666019037e-01, P2 = -2.77777777770155933842e-03,
                        P3 = 6.61375632143793436117e-05, P4 = -1.65339022054652515390e-06,
                        P5 = 4.13813679705723846039e-08;

inline constexpr std::uint64_t mantissa_bits = 0x000fffffffffffffULL;
inline constexpr std::uint64_t exponent_bits = 0x7ff0000000000000ULL;
inline constexpr std::uint64_t sign_bit = 0x8000000000000000ULL;
inline constexpr std::uint64_t off_bits = 0x3fe6000000000000ULL;  // 0.6875
inline constexpr double two_52 = 4503599627370496.0;
inline constexpr std::uint64_t one_bits = 0x3ff0000000000000ULL;  // 1.0
inline constexpr double round_shift = 6755399441055744.0;          // 1.5 * 2^52: adding it rounds to an integer

inline double from_bits(std::uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}
inline std::uint64_t to_bits(double d) {
  std::uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

// Thresholds on the mantissa m in [1, 2) (as doubles with the exponent of 1):
// m >= sqrt_2 is halved into [sqrt(2)/2, 1); on [near_lo, near_hi) the remainder is
// added in the form of fdlibm that keeps f^2 / 2 apart.
inline double const sqrt_2 = from_bits(0x3ff6a09c00000000ULL);
inline double const near_lo = from_bits(0x3ff6147a00000000ULL);
inline double const near_hi = from_bits(0x3ff6b85200000000ULL);

inline double const smallest_normal = from_bits(0x0010000000000000ULL);
inline double const largest_normal = from_bits(0x7fefffffffffffffULL);

#if defined(__GNUC__)
#define VEMORA_ELEMENTARY_VECTORS 1
typedef double d2 __attribute__((vector_size(16)));
typedef std::uint64_t u2 __attribute__((vector_size(16)));
typedef std::int64_t m2 __attribute__((vector_size(16)));
typedef double d4 __attribute__((vector_size(32)));
typedef std::uint64_t u4 __attribute__((vector_size(32)));
typedef std::int64_t m4 __attribute__((vector_size(32)));
#endif

// The functions, by tag.
struct ln_of {};
struct log10_of {};
struct exp10_of {};

// The lanes of a vector of W lanes whose bits are set in a mask m, in order, and how
// many: the lanes a vector leaves to the C library, listed without a branch on each.
template <int W>
struct lanes_of {
  std::uint64_t lane[1 << W][W];
  unsigned char count[1 << W];
  constexpr lanes_of() : lane{}, count{} {
    for (int m = 0; m < (1 << W); ++m)
      for (int j = 0; j < W; ++j)
        if (m >> j & 1) lane[m][count[m]++] = std::uint64_t(j);
  }
};
template <int W>
inline constexpr lanes_of<W> lanes{};

}  // namespace detail

// The kernels for the processor the code is built for, and for AVX2 where the compiler can
// build for it beside (chosen at run time). 256-bit vectors pass between functions of the
// second set only.
#define VEMORA_ELEMENTARY_KERNELS 1
namespace detail::built {
#include "vemora/math/elementary_kernels.hpp"
}  // namespace detail::built
#if VEMORA_ELEMENTARY_VECTORS && defined(__x86_64__)
#pragma GCC push_options
#pragma GCC target("avx2")
#if !defined(__clang__)
#define VEMORA_ELEMENTARY_FUSED 1  // the fused multiply-add written out, where GCC builds this set for AVX2
#endif
namespace detail::avx2 {
#include "vemora/math/elementary_kernels.hpp"
}  // namespace detail::avx2
#undef VEMORA_ELEMENTARY_FUSED
#pragma GCC pop_options
#endif
#undef VEMORA_ELEMENTARY_KERNELS

namespace detail {

template <class F>
inline double one(double x) {
  using K = built::of<F>;
  if (!K::regular(x)) return K::library(x);
  bool certain;
  double const y = K::template many<double>(x, certain);
  return certain ? y : K::uncertain(x);
}

// F(x) from the C library, for the numbers the reductions leave out or cannot round
// with certainty.
template <class F>
inline double redo(double x) {
  using K = built::of<F>;
  return K::regular(x) ? K::uncertain(x) : K::library(x);
}

// y[i] = F(x[i]) for i in [0, n), in blocks of W lanes, each checked at once by the sign
// bits of its mask (bits), the last few one by one. In chunks: first the vectors, with
// the list of the lanes they leave to the C library, then those lanes (few, and taken
// together, so that their branches and calls do not break into the vectors). In place
// (y == x) is allowed.
#define VEMORA_ELEMENTARY_BLOCKS(K, D, W, bits)                                  \
  constexpr Eigen::Index chunk = 512;                                         \
  double out[chunk];                                                          \
  Eigen::Index at[chunk + W];                                                 \
  Eigen::Index i = 0;                                                         \
  for (; i + W <= n; i += chunk) {                                            \
    Eigen::Index const m = std::min(chunk, (n - i) / W * W);                  \
    Eigen::Index left = 0;                                                    \
    for (Eigen::Index b = 0; b < m; b += W) {                                 \
      D v;                                                                    \
      std::memcpy(&v, x + i + b, sizeof v);                                   \
      typename K::lane<D>::mask ok;                                           \
      D const r = K::of<F>::many(v, ok);                                      \
      int const undone = bits((D)(ok & K::of<F>::regular(v))) ^ ((1 << W) - 1); \
      K::list_lanes<D>(at, left, b, undone);                                     \
      std::memcpy(out + b, &r, sizeof r);                                     \
    }                                                                         \
    for (Eigen::Index k = 0; k < left; ++k) out[at[k]] = redo<F>(x[i + at[k]]); \
    std::memcpy(y + i, out, std::size_t(m) * sizeof(double));                 \
    if (m < chunk) {                                                          \
      i += m;                                                                 \
      break;                                                                  \
    }                                                                         \
  }                                                                           \
  for (; i < n; ++i) y[i] = one<F>(x[i]);

#if VEMORA_ELEMENTARY_VECTORS && defined(__x86_64__)
/// 256-bit vectors, chosen at run time where the processor has them.
template <class F>
__attribute__((target("avx2"))) inline void wide(double const* x, double* y, Eigen::Index n) {
  VEMORA_ELEMENTARY_BLOCKS(avx2, d4, 4, __builtin_ia32_movmskpd256)
}
/// Whether the processor has them (AVX2, and the fused multiply-add that comes with it).
inline bool has_wide() { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); }
/// 128-bit vectors, which every x86-64 processor has.
template <class F>
inline void portable(double const* x, double* y, Eigen::Index n) {
  VEMORA_ELEMENTARY_BLOCKS(built, d2, 2, __builtin_ia32_movmskpd)
}
#else
template <class F>
inline void wide(double const* x, double* y, Eigen::Index n) {
  for (Eigen::Index i = 0; i < n; ++i) y[i] = one<F>(x[i]);
}
inline bool has_wide() { return false; }
template <class F>
inline void portable(double const* x, double* y, Eigen::Index n) {
  wide<F>(x, y, n);
}
#endif
#undef VEMORA_ELEMENTARY_BLOCKS

// log10 of nu[i] and l[i] = c / nu[i] for i in [0, n), as the arrays above: in chunks,
// the vectors first, then the lanes left to the C library.
struct reciprocal {
  double c, inv_c, y_c, h_c, rest_c;
};
#define VEMORA_ELEMENTARY_PAIRS(K, D, W, bits)                                       \
  constexpr Eigen::Index chunk = 512;                                             \
  Eigen::Index at_nu[chunk + W], at_l[chunk + W];                                 \
  Eigen::Index i = 0;                                                             \
  for (; i + W <= n; i += chunk) {                                                \
    Eigen::Index const m = std::min(chunk, (n - i) / W * W);                      \
    Eigen::Index left_nu = 0, left_l = 0;                                         \
    for (Eigen::Index b = 0; b < m; b += W) {                                     \
      D v, w;                                                                     \
      std::memcpy(&v, nu + i + b, sizeof v);                                      \
      std::memcpy(&w, l + i + b, sizeof w);                                       \
      D X_v, X_w;                                                                 \
      typename K::lane<D>::mask ok_v, ok_w;                                       \
      K::log10_reciprocal(v, w, r.c, r.inv_c, r.y_c, r.h_c, r.rest_c, X_v, ok_v, X_w, ok_w); \
      auto const regular = K::of<log10_of>::regular(v) & K::of<log10_of>::regular(w); \
      int const full = (1 << W) - 1;                                              \
      K::list_lanes<D>(at_nu, left_nu, i + b, bits((D)(ok_v & regular)) ^ full);     \
      K::list_lanes<D>(at_l, left_l, i + b, bits((D)(ok_w & regular)) ^ full);       \
      std::memcpy(X_nu + i + b, &X_v, sizeof X_v);                                \
      std::memcpy(X_l + i + b, &X_w, sizeof X_w);                                 \
    }                                                                             \
    for (Eigen::Index k = 0; k < left_nu; ++k) X_nu[at_nu[k]] = redo<log10_of>(nu[at_nu[k]]); \
    for (Eigen::Index k = 0; k < left_l; ++k) X_l[at_l[k]] = redo<log10_of>(l[at_l[k]]); \
    if (m < chunk) {                                                              \
      i += m;                                                                     \
      break;                                                                      \
    }                                                                             \
  }                                                                               \
  for (; i < n; ++i) {                                                            \
    X_nu[i] = one<log10_of>(nu[i]);                                               \
    X_l[i] = one<log10_of>(l[i]);                                                 \
  }

#if VEMORA_ELEMENTARY_VECTORS && defined(__x86_64__)
__attribute__((target("avx2"))) inline void wide_reciprocal(reciprocal const& r, double const* nu, double const* l,
                                                            double* X_nu, double* X_l, Eigen::Index n) {
  VEMORA_ELEMENTARY_PAIRS(avx2, d4, 4, __builtin_ia32_movmskpd256)
}
inline void portable_reciprocal(reciprocal const& r, double const* nu, double const* l, double* X_nu, double* X_l,
                                Eigen::Index n) {
  VEMORA_ELEMENTARY_PAIRS(built, d2, 2, __builtin_ia32_movmskpd)
}
#else
inline void wide_reciprocal(reciprocal const&, double const* nu, double const* l, double* X_nu, double* X_l,
                            Eigen::Index n) {
  for (Eigen::Index i = 0; i < n; ++i) {
    X_nu[i] = one<log10_of>(nu[i]);
    X_l[i] = one<log10_of>(l[i]);
  }
}
inline void portable_reciprocal(reciprocal const& r, double const* nu, double const* l, double* X_nu, double* X_l,
                                Eigen::Index n) {
  wide_reciprocal(r, nu, l, X_nu, X_l, n);
}
#endif
#undef VEMORA_ELEMENTARY_PAIRS

// The parts of c that log10_reciprocal reads; none for a c that is not positive normal.
inline bool reciprocal_of(double c, reciprocal& r) {
  if (!built::normal_positive(c)) return false;
  double m;
  built::split_decimal(c, r.y_c, m);
  built::ln_reduced(m, r.h_c, r.rest_c);
  r.c = c;
  r.inv_c = 1.0 / c;
  return true;
}

template <class F>
inline void many(double const* x, double* y, Eigen::Index n) {
  if (n >= 4 && has_wide())
    wide<F>(x, y, n);
  else
    portable<F>(x, y, n);
}

}  // namespace detail

/// Natural logarithm, within 1 ulp.
inline double ln(double x) { return detail::one<detail::ln_of>(x); }
/// Decimal logarithm, within about 1 ulp.
inline double log10(double x) { return detail::one<detail::log10_of>(x); }
/// 10^Y as exp(Y ln 10): the rounding of the product grows with |Y| (3e-15 relative at
/// Y = -20, 6e-14 at |Y| = 300).
inline double exp10(double Y) { return detail::one<detail::exp10_of>(Y); }

/// The same over arrays, y[i] = f(x[i]) for i in [0, n), bit for bit as one by one;
/// y may be x.
inline void ln(double const* x, double* y, Eigen::Index n) { detail::many<detail::ln_of>(x, y, n); }
inline void log10(double const* x, double* y, Eigen::Index n) { detail::many<detail::log10_of>(x, y, n); }
inline void exp10(double const* Y, double* y, Eigen::Index n) { detail::many<detail::exp10_of>(Y, y, n); }

/// log10 nu[i] into X_nu[i] and log10 l[i] into X_l[i] for i in [0, n), where l[i] is
/// c / nu[i] rounded, or within a few units in the last place of it (a wavelength and its
/// frequency): the same bits as log10 of each, in about two thirds of the time, as the
/// logarithm of l follows from that of nu. The arrays must not overlap.
inline void log10_reciprocal(double c, double const* nu, double const* l, double* X_nu, double* X_l, Eigen::Index n) {
  detail::reciprocal r;
  if (!detail::reciprocal_of(c, r)) {
    log10(nu, X_nu, n);
    log10(l, X_l, n);
  } else if (n >= 4 && detail::has_wide()) {
    detail::wide_reciprocal(r, nu, l, X_nu, X_l, n);
  } else {
    detail::portable_reciprocal(r, nu, l, X_nu, X_l, n);
  }
}

}  // namespace vemora::math::elementary
