// GJ 436 XUV spectrum, at 1 au.
// The first 908 columns of the two-range GJ 436 table, whose arrays it shares: MUSCLES spectrum
// of GJ 436 (M2.5 V), the sunbather code's binned table GJ436_binned, averaged to photons per A
// over 1 A bins [k, k+1) and scaled to 0.86 erg cm-2 s-1 below 912 A (factor 1.029 below 700 A) and an H I
// photoionization rate of 9.5e-6 s-1 at 0.0291 au (factor 1.07 at 700-912 A).
// Columns held at fixed values (photons s-1 cm-2 A-1): 5.49944 A: 85151.36068; 912.4995 A: 15400000.0.
// Row 0: wavelength in A; row 1: photon spectral irradiance in s-1 cm-2 A-1 at 1 au.
#pragma once

#include "vemora/spectrum/gj_436_pelvano_2.hpp"
#include "vemora/spectrum/irradiance.hpp"

namespace vemora::spectrum::gj_436_pelvano {

namespace detail {
inline constexpr int N = 908;  // columns: 1 A steps from 5.49944 A to 912.4995 A
inline constexpr double const* lambda = gj_436_pelvano_2::detail::lambda;  // wavelength, A
inline constexpr double const* E_q_lambda = gj_436_pelvano_2::detail::E_q_lambda;  // s-1 cm-2 A-1
static_assert(lambda[N - 1] == 912.4995 && lambda[N] == 908.0, "the 1 A range ends at column 907");
}  // namespace detail

/// Photon spectral irradiance against wavelength, as stored: row 0 in A, row 1 in s-1 cm-2 A-1.
inline Eigen::Matrix<double, 2, detail::N> E_q_lambda_vs_lambda() {
  return irradiance::photon<detail::N>(detail::lambda, detail::E_q_lambda);
}

/// Energy spectral irradiance against wavelength: row 0 in nm, row 1 in W m-2 nm-1.
inline Eigen::Matrix<double, 2, detail::N> F_lambda_vs_lambda() {
  return irradiance::energy<detail::N>(detail::lambda, detail::E_q_lambda);
}

}  // namespace vemora::spectrum::gj_436_pelvano
