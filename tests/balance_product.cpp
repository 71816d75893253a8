// The trailing update of the balance step's elimination gives the same bits on every
// path: one entry at a time, vectors of two lanes, and (where the processor has them)
// 256-bit vectors, on blocks of every remainder of the tiles. Prints the number of
// blocks compared; exits 1 at the first difference.
#include <vemora/population/balance_equation.hpp>

#include <cstdio>
#include <cstring>
#include <random>

int main() {
  namespace product = vemora::population::balance_equation::detail::product;
  std::mt19937_64 random(20261214);
  // Entries of both signs over many decades, as the rates of an elimination.
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0), decade(-12.0, 12.0);
  int blocks = 0;
  for (Eigen::Index rows = 0; rows <= 19; ++rows)
    for (Eigen::Index cols = 0; cols <= 9; ++cols)
      for (Eigen::Index w : {0, 1, 5, 16}) {
        // U on top (w rows), L below it (w columns) and C beside L, as blocks of one matrix.
        Eigen::Index const ld = w + rows + 3;
        Eigen::MatrixXd M(ld, w + cols + 2);
        for (double& m : M.reshaped()) m = mantissa(random) * std::pow(10.0, decade(random));
        Eigen::MatrixXd by_entry = M, by_pairs = M, by_fours = M;
        product::entries(&by_entry(w, w), &by_entry(w, 0), &by_entry(0, w), 0, rows, 0, cols, w, ld);
        product::portable(&by_pairs(w, w), &by_pairs(w, 0), &by_pairs(0, w), rows, cols, w, ld);
        product::wide(&by_fours(w, w), &by_fours(w, 0), &by_fours(0, w), rows, cols, w, ld);
        std::size_t const bytes = std::size_t(M.size()) * sizeof(double);
        if (std::memcmp(by_entry.data(), by_pairs.data(), bytes) != 0 ||
            std::memcmp(by_entry.data(), by_fours.data(), bytes) != 0) {
          std::printf("paths differ: rows %ld, cols %ld, w %ld\n", long(rows), long(cols), long(w));
          return 1;
        }
        ++blocks;
      }
  std::printf("%d blocks, the same bits on every path (256-bit vectors %s)\n", blocks,
              product::has_wide() ? "used" : "not available");
  return 0;
}
