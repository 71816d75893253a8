// Cooling rate of an element from its tabulated cooling efficiency:
//   L = N_A Lambda(T) N_e  in erg s-1 cm-3,
// with Lambda(T) in erg s-1 cm3 interpolated log-log in the table. Outside the
// table's temperature range the efficiency is held at the nearest end value
// (thermospheres lie mostly below the first tabulated temperature, 10^4 K).
#pragma once

#include "vemora/math/arguments.hpp"
#include "vemora/math/interp1d.hpp"
#include "vemora/transition/tables.hpp"

#include <Eigen/Dense>

namespace vemora::thermodynamics::cooling_rate_approximation {

/// Cooling rates in erg s-1 cm-3 at the points of N_e_X: Lambda_vs_T holds the
/// temperatures in K (row 0, in any order) and the efficiencies in erg s-1 cm3 (row 1),
/// T_X the temperatures in K, N_e_X the electron and N_A_X the element number
/// densities in cm-3.
inline Eigen::VectorXd L_X(Eigen::MatrixXd const& Lambda_vs_T, Eigen::VectorXd const& T_X, Eigen::VectorXd const& N_e_X,
                           Eigen::VectorXd const& N_A_X) {
  char const* name = "cooling_rate_approximation.L_X";
  math::arguments::pairs(name, "Lambda_vs_T", Lambda_vs_T.rows(), Lambda_vs_T.cols());
  Eigen::Index const X = N_e_X.size();
  math::arguments::points(name, "T_X", T_X.size(), "N_e_X", X);
  math::arguments::points(name, "N_A_X", N_A_X.size(), "N_e_X", X);
  math::arguments::temperatures(name, "T_X", T_X);
  math::arguments::densities(name, "N_e_X", N_e_X);
  // The table is read in ascending temperature, as the rate tables are: as stored, reversed
  // when stored descending, sorted by temperature (ties in stored order) when its temperatures
  // turn back. The stored data stay as they are.
  Eigen::Index const Y = Lambda_vs_T.cols();
  transition::tables::reading const r = transition::tables::order(Lambda_vs_T);
  Eigen::VectorXd T_Y(Y), Lambda_Y(Y);  // K; erg s-1 cm3
  transition::tables::in_order<Eigen::MatrixXd>{Lambda_vs_T, 0, r.o}.copy(T_Y.data(), Y);
  transition::tables::in_order<Eigen::MatrixXd>{Lambda_vs_T, 1, r.o}.copy(Lambda_Y.data(), Y);
  double const T_first = T_Y[0], T_last = T_Y[Y - 1];
  // Temperatures outside the table are read at its ends (NaN stays NaN).
  Eigen::VectorXd T(X);
  for (Eigen::Index x = 0; x < X; ++x) T[x] = T_X[x] < T_first ? T_first : T_X[x] > T_last ? T_last : T_X[x];
  Eigen::VectorXd const Lambda_T = math::interp1d::at_points<math::interp1d::log10xy_exp>(T_Y, Lambda_Y, T);
  Eigen::VectorXd L(X);
  for (Eigen::Index x = 0; x < X; ++x) L[x] = N_A_X[x] * Lambda_T[x] * N_e_X[x];
  return L;
}

}  // namespace vemora::thermodynamics::cooling_rate_approximation
