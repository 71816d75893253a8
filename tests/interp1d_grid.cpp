// The log-log tables read on grids (math/interp1d.hpp, table::split_grid): the walk from
// interval to interval, with the points that follow in one interval read on its line
// held, gives, bit for bit, what each point gives alone, on tables with clustered nodes,
// repeated nodes (steps) and zero values, at points that ascend or descend, fall outside
// the table, on its nodes, at its last node, or are not numbers.
// Prints the cases compared; exits 1 at the first failure.
#include <vemora/math/interp1d.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace interp1d = vemora::math::interp1d;
using table = interp1d::table<interp1d::log10xy_exp>;

namespace {

int failures = 0;

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

// The points x (with X = log10 x) read on the table t as a grid and one by one.
void compare(char const* what, std::vector<double> const& x_Y, std::vector<double> const& y_Y,
             std::vector<double> const& x) {
  Eigen::Index const n = Eigen::Index(x_Y.size()), m = Eigen::Index(x.size());
  table const t(x_Y.data(), y_Y.data(), n);
  std::vector<double> X(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) X[i] = interp1d::log10xy_exp::X(x[i]);
  std::vector<double> a(x.size()), Y(x.size(), 0.5);
  t.split_grid(x.data(), X.data(), m, a.data(), Y.data());
  for (std::size_t i = 0; i < x.size(); ++i) {
    Eigen::Index c = 0;
    double Y_1 = 0.5;
    double const a_1 = t.split(x[i], X[i], c, Y_1);
    if (!same(a[i], a_1) || !same(Y[i], Y_1)) {
      if (++failures <= 10)
        std::printf("%s: at x = %.17g the grid gives %.17g 10^%.17g, the point alone %.17g 10^%.17g\n", what, x[i],
                    a[i], Y[i], a_1, Y_1);
    }
  }
  std::printf("%s: %zu points on %zu nodes\n", what, x.size(), x_Y.size());
}

// Points across and beyond the table: a grid, its nodes and their neighbours, and a NaN.
std::vector<double> points(std::vector<double> const& x_Y, std::mt19937_64& rng, bool descending) {
  double const lo = x_Y.front() * 0.8, hi = x_Y.back() * 1.2;
  std::vector<double> x;
  for (int i = 0; i < 3000; ++i) x.push_back(lo + (hi - lo) * i / 2999.0);
  std::uniform_int_distribution<std::size_t> node(0, x_Y.size() - 1);
  for (int i = 0; i < 300; ++i) {
    double const v = x_Y[node(rng)];
    x.push_back(v);
    x.push_back(std::nextafter(v, 0.0));
    x.push_back(std::nextafter(v, 1e300));
  }
  std::sort(x.begin(), x.end());
  if (descending) std::reverse(x.begin(), x.end());
  x.insert(x.begin() + 1000, std::numeric_limits<double>::quiet_NaN());
  return x;
}

}  // namespace

int main() {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  struct case_ {
    char const* what;
    std::vector<double> x, y;
  };
  std::vector<case_> cases;
  {  // evenly spaced in log
    case_ c{"geometric", {}, {}};
    for (int k = 0; k < 400; ++k) c.x.push_back(std::pow(10.0, 1.0 + 3.0 * k / 399.0));
    for (double v : c.x) c.y.push_back(1e-3 * std::pow(v, -2.0) * (1.5 + std::sin(v)));
    cases.push_back(c);
  }
  {  // clustered: most nodes in one narrow range, with zero values
    case_ c{"clustered", {}, {}};
    for (int k = 0; k < 20; ++k) c.x.push_back(100.0 + 900.0 * k / 19.0);
    for (int k = 0; k < 300; ++k) c.x.push_back(500.0 + 1e-3 * unit(rng));
    std::sort(c.x.begin(), c.x.end());
    for (std::size_t k = 0; k < c.x.size(); ++k) c.y.push_back(k % 7 == 3 ? 0.0 : 1.0 + unit(rng));
    cases.push_back(c);
  }
  {  // steps: repeated abscissae with different values
    case_ c{"steps", {}, {}};
    for (int k = 0; k < 200; ++k) {
      double const v = 10.0 * std::pow(1.05, k);
      c.x.push_back(v);
      if (k % 10 == 5) c.x.push_back(v);
    }
    for (std::size_t k = 0; k < c.x.size(); ++k) c.y.push_back(std::exp(-0.01 * double(k)) * (1.0 + unit(rng)));
    cases.push_back(c);
  }
  for (auto const& c : cases)
    for (bool descending : {false, true}) {
      std::string const name = std::string(c.what) + (descending ? ", descending points" : ", ascending points");
      compare(name.c_str(), c.x, c.y, points(c.x, rng, descending));
    }
  if (failures) {
    std::printf("%d failures\n", failures);
    return 1;
  }
  return 0;
}
