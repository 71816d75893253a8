// The logarithms and exponentials of math/elementary.hpp:
//  - log10 gives the C library's log10 to the bit, for the abscissae of log-log tables
//    (frequencies, wavelengths, velocities, temperatures) and over the whole double range,
//    special values included;
//  - ln and 10^Y lie within one unit in the last place of a long-double reference;
//  - one number at a time, two-lane vectors and (where the processor has them) 256-bit
//    vectors give the same bits, for arrays of every length up to a few blocks and about
//    the chunks they are taken in.
// Prints the numbers compared; exits 1 at the first failure.
#include <vemora/math/elementary.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace elementary = vemora::math::elementary;
namespace detail = vemora::math::elementary::detail;

namespace {

int failures = 0;

void fail(char const* what, double x, double got, double want) {
  if (++failures <= 10) std::printf("%s(%.17g) = %.17g, expected %.17g\n", what, x, got, want);
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// Units in the last place of a against the reference r.
double ulps(double a, long double r) {
  double const rd = double(r);
  double const ulp = std::nextafter(std::fabs(rd), std::numeric_limits<double>::infinity()) - std::fabs(rd);
  return double(std::fabs(static_cast<long double>(a) - r) / ulp);
}

// Every path over x: the functions of one number, two lanes and the widest the processor has.
template <class F>
void paths(char const* what, std::vector<double> const& x, double (*one)(double),
           void (*many)(double const*, double*, Eigen::Index)) {
  Eigen::Index const n = Eigen::Index(x.size());
  std::vector<double> by_pairs(x.size()), by_many(x.size());
  detail::portable<F>(x.data(), by_pairs.data(), n);
  many(x.data(), by_many.data(), n);
  for (std::size_t i = 0; i < x.size(); ++i) {
    double const a = one(x[i]);
    if (!same(a, by_pairs[i]) || !same(a, by_many[i])) fail(what, x[i], by_many[i], a);
  }
}

}  // namespace

int main() {
  std::mt19937_64 random(20261215);
  long compared = 0;

  // Decades of the abscissae the rate integrals read, and the whole range of doubles.
  struct range {
    double lo, hi;
  } const ranges[] = {{1e13, 1e17}, {1.0, 1e5}, {1e2, 1e4}, {0.5, 2.0}, {0.99, 1.01},
                      {1e-300, 1e300}, {2.2250738585072014e-308, 1e-300}};
  for (range r : ranges) {
    std::uniform_real_distribution<double> u(std::log(r.lo), std::log(r.hi));
    std::vector<double> x(400000);
    for (double& v : x) v = std::exp(u(random));
    // Uniform grids, as the integrals lay them.
    for (std::size_t i = 0; i < 1000; ++i) x[i] = r.lo + (r.hi - r.lo) * double(i) / 999.0;
    for (double v : x) {
      double const got = elementary::log10(v), want = std::log10(v);
      if (!same(got, want)) fail("log10", v, got, want);
      double const g = elementary::ln(v);
      if (ulps(g, std::log(static_cast<long double>(v))) > 1.0) fail("ln", v, g, std::log(v));
    }
    paths<detail::log10_of>("log10", x, elementary::log10, elementary::log10);
    paths<detail::ln_of>("ln", x, elementary::ln, elementary::ln);
    compared += long(x.size());
  }

  // 10^Y over the exponents of cross sections, irradiances and distributions.
  std::uniform_real_distribution<double> Y(-300.0, 300.0);
  std::vector<double> e(400000);
  for (double& v : e) v = Y(random);
  for (double v : e) {
    double const got = elementary::exp10(v);
    long double const t = static_cast<long double>(v * vemora::math::elementary::detail::ln10);
    if (ulps(got, std::exp(t)) > 1.0) fail("exp10", v, got, double(std::exp(t)));
  }
  paths<detail::exp10_of>("exp10", e, elementary::exp10, elementary::exp10);
  compared += long(e.size());

  // Special values, alone and inside arrays of every length (each lane of a block).
  double const inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> const special = {0.0, -0.0, -1.0, inf, -inf, nan, 4.9406564584124654e-324, 2.2250738585072009e-308,
                                       2.2250738585072014e-308, 1.7976931348623157e308, 1.0, 2.0, 0.5, 1.375, 0.6875,
                                       1.0000000000000002, 0.99999999999999989, 1e-320, -1e-300, 700.0, -700.0,
                                       704.0, -760.0, 308.3, -330.0};
  for (double v : special) {
    if (!same(elementary::log10(v), std::log10(v))) fail("log10", v, elementary::log10(v), std::log10(v));
    if (!same(elementary::ln(v), std::log(v))) fail("ln", v, elementary::ln(v), std::log(v));
    double const want = std::exp(v * detail::ln10);
    if (!(same(elementary::exp10(v), want) || ulps(elementary::exp10(v), std::exp(static_cast<long double>(v * detail::ln10))) <= 1.0))
      fail("exp10", v, elementary::exp10(v), want);
  }
  for (std::size_t n = 0; n <= 11; ++n)
    for (std::size_t at = 0; at < special.size(); ++at) {
      std::vector<double> x(n, 3.7e14);
      if (n > 0) x[at % n] = special[at];
      paths<detail::log10_of>("log10", x, elementary::log10, elementary::log10);
      paths<detail::ln_of>("ln", x, elementary::ln, elementary::ln);
      paths<detail::exp10_of>("exp10", x, elementary::exp10, elementary::exp10);
      compared += long(n);
    }

  // Lengths about the chunks the arrays are taken in, with a special value near each end.
  for (std::size_t n : {511u, 512u, 513u, 1023u, 1026u, 1541u}) {
    std::uniform_real_distribution<double> u(std::log(1e13), std::log(1e17));
    std::vector<double> x(n);
    for (double& v : x) v = std::exp(u(random));
    x[1] = -2.0;
    x[n - 2] = nan;
    paths<detail::log10_of>("log10", x, elementary::log10, elementary::log10);
    paths<detail::ln_of>("ln", x, elementary::ln, elementary::ln);
    compared += long(n);
  }

  // A frequency and its wavelength: log10 of both from one reduction, the C library's bits,
  // also for wavelengths a few units in the last place from c / nu (held inside a range).
  for (double c : {2.99792458e17, 2.99792458e8, 1.0, 7.3e-200}) {
    for (range r : {range{1e13, 1e17}, range{1e-3, 1e3}, range{1e-300, 1e300}}) {
      std::uniform_real_distribution<double> u(std::log(r.lo), std::log(r.hi));
      std::vector<double> nu(20011), l(nu.size()), X_nu(nu.size()), X_l(nu.size());
      for (std::size_t i = 0; i < nu.size(); ++i) {
        nu[i] = std::exp(u(random));
        l[i] = c / nu[i];
        if (i % 7 == 0) l[i] = std::nextafter(l[i], i % 14 == 0 ? 0.0 : inf);
      }
      nu[3] = -1.0;
      nu[5] = inf;
      l[8] = nan;
      l[9] = 0.0;
      elementary::log10_reciprocal(c, nu.data(), l.data(), X_nu.data(), X_l.data(), Eigen::Index(nu.size()));
      std::vector<double> X_nu2(nu.size()), X_l2(nu.size());
      detail::reciprocal parts;
      if (detail::reciprocal_of(c, parts))
        detail::portable_reciprocal(parts, nu.data(), l.data(), X_nu2.data(), X_l2.data(), Eigen::Index(nu.size()));
      for (std::size_t i = 0; i < nu.size(); ++i) {
        if (!same(X_nu[i], std::log10(nu[i])) || !same(X_nu2[i], X_nu[i]))
          fail("log10_reciprocal nu", nu[i], X_nu[i], std::log10(nu[i]));
        if (!same(X_l[i], std::log10(l[i])) || !same(X_l2[i], X_l[i]))
          fail("log10_reciprocal l", l[i], X_l[i], std::log10(l[i]));
      }
      for (Eigen::Index n : {0, 1, 3, 5, 9}) {  // short arrays, one by one
        std::vector<double> a(std::size_t(n) + 1, -7.0), b(std::size_t(n) + 1, -7.0);
        elementary::log10_reciprocal(c, nu.data(), l.data(), a.data(), b.data(), n);
        for (Eigen::Index i = 0; i < n; ++i)
          if (!same(a[std::size_t(i)], X_nu[std::size_t(i)]) || !same(b[std::size_t(i)], X_l[std::size_t(i)]))
            fail("log10_reciprocal short", nu[std::size_t(i)], a[std::size_t(i)], X_nu[std::size_t(i)]);
        if (a[std::size_t(n)] != -7.0 || b[std::size_t(n)] != -7.0) fail("log10_reciprocal past the end", 0.0, a[std::size_t(n)], -7.0);
      }
      compared += 2 * long(nu.size());
    }
  }

  // In place.
  std::vector<double> x(37), y(37);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = y[i] = 1e15 + 1e12 * double(i);
  elementary::log10(y.data(), y.data(), Eigen::Index(y.size()));
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!same(y[i], std::log10(x[i]))) fail("log10 in place", x[i], y[i], std::log10(x[i]));

  std::printf("%ld numbers compared, %s processor path, %d failures\n", compared,
              detail::has_wide() ? "256-bit" : "two-lane", failures);
  return failures == 0 ? 0 : 1;
}
