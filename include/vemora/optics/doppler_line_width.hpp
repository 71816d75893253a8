// Doppler (thermal) width of a spectral line.
#pragma once

#include "vemora/math/arguments.hpp"

#include <Eigen/Dense>

#include <cmath>

namespace vemora::optics::doppler_line_width {

/// Doppler line width Delta_nu_D = nu_ij sqrt(2 k_B T / (m c^2)) in s-1 at every
/// temperature of T_X (K), for an emitter of mass m_i (Da) and a line centre nu_ij (s-1).
/// A gas at T = 0 has no thermal width; a negative temperature is refused, and so is a
/// mass that is not positive (the width divides by it).
inline Eigen::VectorXd Delta_nu_D_X(Eigen::VectorXd const& T_X, double const& m_i, double const& nu_ij) {
  math::arguments::temperatures_from_zero("doppler_line_width.Delta_nu_D_X", "T_X", T_X);
  math::arguments::mass("doppler_line_width.Delta_nu_D_X", "m_i", m_i, "Da");
  constexpr double two_k_B = 0.00017234666524;  // 2 k_B, eV/K (k_B = 8.617333262e-5 eV/K)
  constexpr double m_u_c2 = 938270000.0;        // rest energy of one mass unit, eV (proton, five digits)
  double const w = m_u_c2 * m_i;                // m c^2, eV
  Eigen::VectorXd Delta_nu_D(T_X.size());
  for (Eigen::Index x = 0; x < T_X.size(); ++x) Delta_nu_D[x] = std::sqrt(T_X[x] * two_k_B / w) * nu_ij;
  return Delta_nu_D;
}

}  // namespace vemora::optics::doppler_line_width
