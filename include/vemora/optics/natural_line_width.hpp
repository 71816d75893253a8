// Natural (Lorentz) width of a spectral line.
#pragma once

namespace vemora::optics::natural_line_width {

/// Natural line width Delta_nu_L = A_ji / (2 pi) in s-1 from the spontaneous
/// emission rate A_ji in s-1.
inline double Delta_nu_L(double const& A_ji) {
  constexpr double two_pi = 6.283185307179586;
  return A_ji / two_pi;
}

}  // namespace vemora::optics::natural_line_width
