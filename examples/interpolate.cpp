// The library from C++ alone: log-log interpolation of an effective collision
// strength table, as the collisional rates use it.
#include <vemora/math/interp1d_log10xy.hpp>

#include <iostream>

int main() {
  Eigen::VectorXd T_Y(3), Upsilon_Y(3);  // temperatures in K, collision strengths in 1
  T_Y << 2.5e3, 1e4, 4e4;
  Upsilon_Y << 0.2, 0.4, 0.6;
  std::cout << vemora::math::interp1d_log10xy::f(T_Y, Upsilon_Y, 5e3) << "\n";
}
