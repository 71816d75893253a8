// The kernels of math/elementary.hpp, read by it twice: once for the processor the code is
// built for and once for processors with AVX2 (256-bit vectors), each time into a namespace
// of its own. Alone, this header reads math/elementary.hpp.
#ifndef VEMORA_ELEMENTARY_KERNELS
#include "vemora/math/elementary.hpp"
#else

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

#if VEMORA_ELEMENTARY_VECTORS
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

// a b - p exactly, where p is a b rounded and neither under- nor overflows: the error of
// the product. On 256-bit vectors by a fused multiply-add (the set of kernels for AVX2 runs
// only where the processor has it), elsewhere by Dekker's splitting into 26 and 27 bits (of
// a alone where b has at most 26 significant bits, short_b); both are exact, so they agree.
// The instruction is written out, so that the compiler is never allowed to fuse other
// products and sums of these kernels.
template <bool short_b = false, class D>
VEMORA_ELEMENTARY_INLINE D product_error(D a, D b, D p) {
#if VEMORA_ELEMENTARY_FUSED
  if constexpr (std::is_same<D, d4>::value) {
    D e = -p;
    __asm__("vfmadd231pd %[b], %[a], %[e]" : [e] "+x"(e) : [a] "x"(a), [b] "x"(b));
    return e;
  }
#endif
  D const as = a * 134217729.0;  // 2^27 + 1
  D const a_hi = as - (as - a), a_lo = a - a_hi;
  if constexpr (short_b) {
    return (a_hi * b - p) + a_lo * b;
  } else {
    D const bs = b * 134217729.0;
    D const b_hi = bs - (bs - b), b_lo = b - b_hi;
    return (((a_hi * b_hi - p) + a_hi * b_lo) + a_lo * b_hi) + a_lo * b_lo;
  }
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
  D const r_lo = product_error<true>(z, ic, p);
  D const r = p - 1.0;
  // ln(1 + r) - r to r^8, with r_lo to first order; the polynomial in pairs of terms
  // (Estrin's scheme), so that its roundings, each far below 2^-66, do not queue.
  D const r2 = r * r, r4 = r2 * r2;
  D const q = r2 * (((-0.5 + r * (1.0 / 3)) + r2 * (-0.25 + r * 0.2)) +
                    r4 * ((-1.0 / 6 + r * (1.0 / 7)) + r2 * -0.125));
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
  double y, m;
  split_decimal(x, y, m);
  return decimal(y, std::log(m));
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
  D const p = l * nu;
  D const p_lo = product_error(l, nu, p);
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

// Numbers the reductions cover.
template <class D>
VEMORA_ELEMENTARY_INLINE auto normal_positive(D x) { return (x >= smallest_normal) & (x <= largest_normal); }
template <class D>
VEMORA_ELEMENTARY_INLINE auto moderate(D t) { return (t >= -700.0) & (t <= 700.0); }

#if VEMORA_ELEMENTARY_VECTORS
// Appends to the list at (of length left) the points b + j of the lanes j of a vector whose
// bits are set in m, all lanes written at once (at holds room for a vector beyond left).
template <class D>
VEMORA_ELEMENTARY_INLINE void list_lanes(Eigen::Index* at, Eigen::Index& left, Eigen::Index b, int m) {
  constexpr int W = int(sizeof(D) / sizeof(double));
  typename lane<D>::bits v;
  std::memcpy(&v, lanes<W>.lane[m], sizeof v);
  v = v + std::uint64_t(b);
  std::memcpy(at + left, &v, sizeof v);
  left += lanes<W>.count[m];
}
#endif

// The functions by their tag: which numbers the reductions cover (regular), the reduction
// itself (many, with the lanes it rounds with certainty), and the C library's function.
template <class Tag>
struct of;
template <>
struct of<ln_of> {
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
template <>
struct of<log10_of> {
  template <class D>
  VEMORA_ELEMENTARY_INLINE static auto regular(D x) { return normal_positive(x); }
  static double library(double x) { return std::log10(x); }
  static double uncertain(double x) { return log10_by_library(x); }
  template <class D>
  VEMORA_ELEMENTARY_INLINE static D many(D x, typename lane<D>::mask& certain) { return log10_normal(x, certain); }
};
template <>
struct of<exp10_of> {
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

#endif
