// Logarithms and exponentials of many numbers at once, for the log-log tables and the
// rate integrals: the same bits on every processor and at every vector width.
//
// Each number is computed on its own by one fixed sequence of IEEE operations (no fused
// multiply-add, no C library call on the main path), so a lane of a 256-bit vector, a lane of
// a 128-bit vector and a lone double give the same result. The arrays take 256-bit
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

// The kernels are inlined into the loop that uses them, so that a 256-bit vector never
// crosses a call compiled without the instructions for it.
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

// One lane type: a double or a GCC vector of doubles, with its integer twin.
template <class D>
struct lane;

template <>
struct lane<double> {
  using bits = std::uint64_t;
  using mask = bool;
  static bits as_bits(double v) { return to_bits(v); }
  static double as_double(bits b) { return from_bits(b); }
  static double pick(mask m, double a, double b) { return m ? a : b; }
  static bits mask_bits(mask m) { return m ? ~bits(0) : bits(0); }
};

#if defined(__GNUC__)
#define VEMORA_ELEMENTARY_VECTORS 1
typedef double d2 __attribute__((vector_size(16)));
typedef std::uint64_t u2 __attribute__((vector_size(16)));
typedef std::int64_t m2 __attribute__((vector_size(16)));
typedef double d4 __attribute__((vector_size(32)));
typedef std::uint64_t u4 __attribute__((vector_size(32)));
typedef std::int64_t m4 __attribute__((vector_size(32)));

template <class D, class U, class M>
struct vector_lane {
  using bits = U;
  using mask = M;
  VEMORA_ELEMENTARY_INLINE static bits as_bits(D v) { return (U)v; }
  VEMORA_ELEMENTARY_INLINE static D as_double(bits b) { return (D)b; }
  VEMORA_ELEMENTARY_INLINE static D pick(mask m, D a, D b) { return m ? a : b; }
  VEMORA_ELEMENTARY_INLINE static bits mask_bits(mask m) { return (U)m; }
};
template <>
struct lane<d2> : vector_lane<d2, u2, m2> {};
template <>
struct lane<d4> : vector_lane<d4, u4, m4> {};
#endif

// a + b = s + e exactly (Knuth's two-sum).
template <class D>
VEMORA_ELEMENTARY_INLINE void two_sum(D a, D b, D& s, D& e) {
  s = a + b;
  D const bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// x as a double from a small non-negative integer held in the low bits.
template <class D, class U>
VEMORA_ELEMENTARY_INLINE D small_integer(U u) {
  using L = lane<D>;
  return L::as_double(u | to_bits(two_52)) - two_52;
}

// ln of m2^dk, m in [1, 2), dk an integer held as a double (fdlibm's reduction and remainder).
template <class D>
VEMORA_ELEMENTARY_INLINE D ln_mantissa(D m, D dk) {
  using L = lane<D>;
  auto const halve = m >= sqrt_2;
  D const x = L::pick(halve, m * 0.5, m);
  dk = dk + L::pick(halve, D{} + 1.0, D{} + 0.0);
  D const f = x - 1.0;
  D const s = f / (2.0 + f);
  D const z = s * s, w = z * z;
  D const t1 = w * (Lg2 + w * (Lg4 + w * Lg6));
  D const t2 = z * (Lg1 + w * (Lg3 + w * (Lg5 + w * Lg7)));
  D const R = t2 + t1;
  D const hfsq = 0.5 * f * f;
  D const near = dk * ln2_hi - ((hfsq - (s * (hfsq + R) + dk * ln2_lo)) - f);
  D const far = dk * ln2_hi - ((s * (f - R) - dk * ln2_lo) - f);
  return L::pick((m >= near_lo) & (m < near_hi), near, far);
}

// Binary exponent e - 1023 of a positive normal x, as a double, and its mantissa in [1, 2).
template <class D>
VEMORA_ELEMENTARY_INLINE void split(D x, D& k, D& m) {
  using L = lane<D>;
  auto const b = L::as_bits(x);
  k = (L::as_double((b >> 52) | to_bits(4503599627370496.0)) - 4503599627370496.0) - 1023.0;  // 2^52 + e, less 2^52
  m = L::as_double((b & mantissa_bits) | one_bits);
}

template <class D>
VEMORA_ELEMENTARY_INLINE D ln_normal(D x) {
  D k, m;
  split(x, k, m);
  return ln_mantissa(m, k);
}

// Field t of the reduction table at the indices i, built lane by lane in registers.
template <class D, class U>
VEMORA_ELEMENTARY_INLINE D column(double const* t, U i) {
  if constexpr (std::is_same<D, double>::value) {
    return t[i];
#if VEMORA_ELEMENTARY_VECTORS
  } else if constexpr (sizeof(D) == 2 * sizeof(double)) {
    return D{t[i[0]], t[i[1]]};
  } else {
    return D{t[i[0]], t[i[1]], t[i[2]], t[i[3]]};
#endif
  }
}

// Whether h + rest (rest within about 2^-66 + tolerance of the exact value) rounds to h as
// the C library's ln certainly does: rest stays farther from half an ulp of h than the
// C library's error exceeds it (0.018 ulp where |h| > 1/16, 0.034 ulp elsewhere), and h
// is not a power of 2 (where the ulp below is half the one above).
template <class D>
VEMORA_ELEMENTARY_INLINE typename lane<D>::mask rounds_certainly(D h, D rest, double tolerance) {
  using L = lane<D>;
  using U = typename L::bits;
  U const hb = L::as_bits(h);
  D const ulp = L::as_double((hb & exponent_bits) - (std::uint64_t(52) << 52));
  D const abs_rest = L::as_double(L::as_bits(rest) & ~sign_bit);
  D const margin = L::pick(ulp > 0x1p-57, D{} + 0.482, D{} + 0.466);  // ulp > 2^-57: |h| >= 1/16
  return (abs_rest + tolerance <= margin * ulp) & ((hb & mantissa_bits) != std::uint64_t(0)) & (h != 0.0);
}

// ln m' for m' in [1/2, 2) as h + rest, within about 2^-66.
template <class D>
VEMORA_ELEMENTARY_INLINE void ln_reduced(D m, D& h, D& rest) {
  using L = lane<D>;
  using U = typename L::bits;
  U const im = L::as_bits(m);
  U const t = im - off_bits;                                    // m = 2^k z, z in [0.6875, 1.375)
  U const i = (t >> 45) & std::uint64_t(127);                   // z's subinterval
  D const k = small_integer<D>((t + (std::uint64_t(2) << 52)) >> 52) - 2.0;  // -1, 0 or 1
  D const z = L::as_double(im - (t & (std::uint64_t(0xfff) << 52)));
  // r = z inv_c - 1 exactly as r + r_lo: inv_c has 26 bits, z splits into 26 + 27.
  D const ic = column<D>(inv_c, i);
  D const p = z * ic;
  D const zs = z * 134217729.0;                                 // 2^27 + 1
  D const z_hi = zs - (zs - z), z_lo = z - z_hi;
  D const r_lo = (z_hi * ic - p) + z_lo * ic;
  D const r = p - 1.0;
  // ln(1 + r) - r to r^8, with r_lo to first order.
  D const q = r * r * (-0.5 + r * (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7 + r * -0.125))))));
  D const w = k * ln2_hi + column<D>(ln_c_hi, i);                // exact
  D const s = w + r;                                            // |w| >= |r| or w = 0: the error is exact
  D const e = r - (s - w);
  D const lo = e + ((column<D>(ln_c_lo, i) + k * ln2_lo) + ((r_lo - r * r_lo) + q));
  h = s + lo;
  rest = lo - (h - s);
}

// x = 2^y m' as the C library's log10 splits a positive normal x: m' in [1, 2), in
// [1/2, 1) when x < 1.
template <class D>
VEMORA_ELEMENTARY_INLINE void split_decimal(D x, D& y, D& m) {
  using L = lane<D>;
  using U = typename L::bits;
  U const ix = L::as_bits(x);
  D const e = small_integer<D>(ix >> 52) - 1023.0;
  auto const below_1 = e < 0.0;
  y = L::pick(below_1, e + 1.0, e);
  m = L::as_double((ix & mantissa_bits) | (one_bits - (L::mask_bits(below_1) & (std::uint64_t(1) << 52))));
}

// log10 x from y and ln m', as the C library forms it.
template <class D>
VEMORA_ELEMENTARY_INLINE D decimal(D y, D ln_m) {
  D const v = y * log10_2_lo + inv_ln10 * ln_m;
  return v + y * log10_2_hi;
}

// The same with the C library's ln of the mantissa, for the numbers whose rounding is
// not certain.
inline double log10_by_library(double x) {
  std::uint64_t const ix = to_bits(x);
  double const e = double(int(ix >> 52)) - 1023.0;
  bool const below_1 = e < 0.0;
  double const y = below_1 ? e + 1.0 : e;
  double const m = from_bits((ix & mantissa_bits) | (below_1 ? one_bits - (std::uint64_t(1) << 52) : one_bits));
  double const v = y * log10_2_lo + inv_ln10 * std::log(m);
  return v + y * log10_2_hi;
}

// log10 x for a positive normal x, as the C library forms it from ln of its mantissa.
template <class D>
VEMORA_ELEMENTARY_INLINE D log10_normal(D x, typename lane<D>::mask& certain) {
  D y, m, h, rest;
  split_decimal(x, y, m);
  ln_reduced(m, h, rest);
  certain = rounds_certainly(h, rest, 0x1p-66);
  return decimal(y, h);
}

// log10 nu and log10 l of positive normal numbers with l = c / nu rounded (l nu = c (1 + eps)
// exactly): ln m'_l follows from ln m'_nu, ln m'_c (c = 2^y_c m'_c, given as y_c, h_c +
// rest_c) and eps, with no reduction of its own,
//   ln m'_l = (y_c - y_nu - y_l) ln 2 + ln m'_c - ln m'_nu + eps,
// to about 2^-65; certain as for log10_normal.
template <class D>
VEMORA_ELEMENTARY_INLINE void log10_reciprocal(D nu, D l, double c, double inv_c_, double y_c, double h_c, double rest_c,
                                               D& X_nu, typename lane<D>::mask& certain_nu, D& X_l,
                                               typename lane<D>::mask& certain_l) {
  D y_nu, m_nu, h_nu, rest_nu, y_l, m_l;
  split_decimal(nu, y_nu, m_nu);
  ln_reduced(m_nu, h_nu, rest_nu);
  certain_nu = rounds_certainly(h_nu, rest_nu, 0x1p-66);
  X_nu = decimal(y_nu, h_nu);
  split_decimal(l, y_l, m_l);
  // l nu - c exactly (Dekker's product: both split into 26 + 27 bits), as eps = (l nu - c) / c.
  D const ls = l * 134217729.0, ns = nu * 134217729.0;
  D const l_hi = ls - (ls - l), l_lo = l - l_hi, n_hi = ns - (ns - nu), n_lo = nu - n_hi;
  D const p = l * nu;
  D const p_lo = (((l_hi * n_hi - p) + l_hi * n_lo) + l_lo * n_hi) + l_lo * n_lo;
  D const eps = ((p - c) + p_lo) * inv_c_;
  D const J = (y_c - y_nu) - y_l;  // -2 to 2
  D s1, e1, s2, e2;
  two_sum(J * ln2_hi, D{} + h_c, s1, e1);
  two_sum(s1, -h_nu, s2, e2);
  D const lo = (e1 + e2) + (((J * ln2_lo + rest_c) - rest_nu) + eps);
  D const h = s2 + lo;
  D const rest = lo - (h - s2);
  using L = lane<D>;
  D const abs_eps = L::as_double(L::as_bits(eps) & ~sign_bit);
  certain_l = rounds_certainly(h, rest, 0x1p-64) & (abs_eps <= 0x1p-40);  // ln(1 + eps) = eps to 2^-81
  X_l = decimal(y_l, h);
}

template <class D>
VEMORA_ELEMENTARY_INLINE D exp_reduced(D t) {
  using L = lane<D>;
  D const shifted = t * inv_ln2 + round_shift;
  D const kd = shifted - round_shift;
  auto const k = L::as_bits(shifted) - to_bits(round_shift);  // the same integer, in the low bits
  D const hi = t - kd * ln2_hi, lo = kd * ln2_lo;
  D const r = hi - lo;
  D const rr = r * r;
  D const c = r - rr * (P1 + rr * (P2 + rr * (P3 + rr * (P4 + rr * P5))));
  D const y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
  return L::as_double(L::as_bits(y) + (k << 52));
}

inline double const smallest_normal = from_bits(0x0010000000000000ULL);
inline double const largest_normal = from_bits(0x7fefffffffffffffULL);

// The functions of a lone double, and the C library's for what the reductions leave out
// or cannot round with certainty.
template <class D>
VEMORA_ELEMENTARY_INLINE auto normal_positive(D x) { return (x >= smallest_normal) & (x <= largest_normal); }
template <class D>
VEMORA_ELEMENTARY_INLINE auto moderate(D t) { return (t >= -700.0) & (t <= 700.0); }

struct ln_of {
  template <class D>
  VEMORA_ELEMENTARY_INLINE static auto regular(D x) { return normal_positive(x); }
  static double library(double x) { return std::log(x); }
  static double uncertain(double x) { return std::log(x); }
  template <class D>
  VEMORA_ELEMENTARY_INLINE static D many(D x, typename lane<D>::mask& certain) {
    certain = typename lane<D>::mask{} == typename lane<D>::mask{};  // always
    return ln_normal(x);
  }
};
struct log10_of {
  template <class D>
  VEMORA_ELEMENTARY_INLINE static auto regular(D x) { return normal_positive(x); }
  static double library(double x) { return std::log10(x); }
  static double uncertain(double x) { return log10_by_library(x); }
  template <class D>
  VEMORA_ELEMENTARY_INLINE static D many(D x, typename lane<D>::mask& certain) { return log10_normal(x, certain); }
};
struct exp10_of {
  template <class D>
  VEMORA_ELEMENTARY_INLINE static auto regular(D Y) { return moderate(Y * ln10); }
  static double library(double Y) { return std::exp(Y * ln10); }
  static double uncertain(double Y) { return library(Y); }
  template <class D>
  VEMORA_ELEMENTARY_INLINE static D many(D Y, typename lane<D>::mask& certain) {
    certain = typename lane<D>::mask{} == typename lane<D>::mask{};  // always
    return exp_reduced(Y * ln10);
  }
};

template <class F>
inline double one(double x) {
  if (!F::regular(x)) return F::library(x);
  bool certain;
  double const y = F::template many<double>(x, certain);
  return certain ? y : F::uncertain(x);
}

// F(x) from the C library, for the numbers the reductions leave out or cannot round
// with certainty.
template <class F>
inline double redo(double x) {
  return F::regular(x) ? F::uncertain(x) : F::library(x);
}

// y[i] = F(x[i]) for i in [0, n), in blocks of W lanes, each checked at once by the sign
// bits of its mask (bits), the last few one by one. In chunks: first the vectors, then
// the list of the lanes they leave to the C library, gathered without a branch on each,
// then those lanes (few, and taken together, so that their branches and calls do not
// break into the vectors). In place (y == x) is allowed.
#define VEMORA_ELEMENTARY_BLOCKS(D, W, bits)                                  \
  constexpr Eigen::Index chunk = 512;                                         \
  double out[chunk];                                                          \
  unsigned char done[chunk / W];                                              \
  Eigen::Index at[chunk];                                                     \
  Eigen::Index i = 0;                                                         \
  for (; i + W <= n; i += chunk) {                                            \
    Eigen::Index const m = std::min(chunk, (n - i) / W * W);                  \
    for (Eigen::Index b = 0; b < m; b += W) {                                 \
      D v;                                                                    \
      std::memcpy(&v, x + i + b, sizeof v);                                   \
      typename lane<D>::mask ok;                                              \
      D const r = F::many(v, ok);                                             \
      done[b / W] = (unsigned char)bits((D)(ok & F::regular(v)));             \
      std::memcpy(out + b, &r, sizeof r);                                     \
    }                                                                         \
    Eigen::Index left = 0;                                                    \
    for (Eigen::Index b = 0; b < m; b += W)                                   \
      for (int j = 0; j < W; ++j) {                                           \
        at[left] = b + j;                                                     \
        left += (done[b / W] >> j & 1) ^ 1;                                   \
      }                                                                       \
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
  VEMORA_ELEMENTARY_BLOCKS(d4, 4, __builtin_ia32_movmskpd256)
}
inline bool has_wide() { return __builtin_cpu_supports("avx2"); }
/// 128-bit vectors, which every x86-64 processor has.
template <class F>
inline void portable(double const* x, double* y, Eigen::Index n) {
  VEMORA_ELEMENTARY_BLOCKS(d2, 2, __builtin_ia32_movmskpd)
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
#define VEMORA_ELEMENTARY_PAIRS(D, W, bits)                                       \
  constexpr Eigen::Index chunk = 512;                                             \
  Eigen::Index at_nu[chunk], at_l[chunk];                                         \
  Eigen::Index i = 0;                                                             \
  for (; i + W <= n; i += chunk) {                                                \
    Eigen::Index const m = std::min(chunk, (n - i) / W * W);                      \
    Eigen::Index left_nu = 0, left_l = 0;                                         \
    for (Eigen::Index b = 0; b < m; b += W) {                                     \
      D v, w;                                                                     \
      std::memcpy(&v, nu + i + b, sizeof v);                                      \
      std::memcpy(&w, l + i + b, sizeof w);                                       \
      D X_v, X_w;                                                                 \
      typename lane<D>::mask ok_v, ok_w;                                          \
      log10_reciprocal(v, w, r.c, r.inv_c, r.y_c, r.h_c, r.rest_c, X_v, ok_v, X_w, ok_w); \
      auto const regular = log10_of::regular(v) & log10_of::regular(w);           \
      int const done_v = bits((D)(ok_v & regular)), done_w = bits((D)(ok_w & regular)); \
      std::memcpy(X_nu + i + b, &X_v, sizeof X_v);                                \
      std::memcpy(X_l + i + b, &X_w, sizeof X_w);                                 \
      for (int j = 0; j < W; ++j) {                                               \
        at_nu[left_nu] = i + b + j;                                               \
        left_nu += (done_v >> j & 1) ^ 1;                                         \
        at_l[left_l] = i + b + j;                                                 \
        left_l += (done_w >> j & 1) ^ 1;                                          \
      }                                                                           \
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
  VEMORA_ELEMENTARY_PAIRS(d4, 4, __builtin_ia32_movmskpd256)
}
inline void portable_reciprocal(reciprocal const& r, double const* nu, double const* l, double* X_nu, double* X_l,
                                Eigen::Index n) {
  VEMORA_ELEMENTARY_PAIRS(d2, 2, __builtin_ia32_movmskpd)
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
  if (!normal_positive(c)) return false;
  double m;
  split_decimal(c, r.y_c, m);
  ln_reduced(m, r.h_c, r.rest_c);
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
