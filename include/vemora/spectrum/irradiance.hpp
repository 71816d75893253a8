// The two forms of a tabulated stellar spectrum at 1 au, built from its constant arrays
// (wavelength in A, photon spectral irradiance in s-1 cm-2 A-1) on every call:
// the photon form as stored, and the energy form in nm and W m-2 nm-1.
#pragma once

#include <Eigen/Core>

namespace vemora::spectrum::irradiance {

/// Angstrom to nm, applied as a multiplication.
inline constexpr double nm_per_A = 0.1;

/// h c 1e14 = (6.62607015e-34 J s * 299792458 m s-1) * 1e14 (CODATA 2018 exact constants): photon
/// irradiance in s-1 cm-2 A-1 times this over the wavelength in nm gives W m-2 nm-1
/// (1e4 for cm-2 to m-2, 10 for A-1 to nm-1, 1e9 for the wavelength in nm instead of m).
inline constexpr double hc_1e14 = 1.9864458571489286e-11;

/// Photon form of the first N stored columns: row 0 the wavelengths in A, row 1 the photon
/// spectral irradiances in s-1 cm-2 A-1, column c the stored pair c. No arithmetic.
template <int N>
inline Eigen::Matrix<double, 2, N> photon(double const* lambda, double const* E_q_lambda) {
  Eigen::Matrix<double, 2, N> Q;
  for (int c = 0; c < N; ++c) {
    Q(0, c) = lambda[c];
    Q(1, c) = E_q_lambda[c];
  }
  return Q;
}

/// Energy form from the photon form Q, column by column: F(0, c) = Q(0, c) * 0.1 in nm and
/// F(1, c) = (hc_1e14 / F(0, c)) * Q(1, c) in W m-2 nm-1, in this order of operations.
/// A zero photon irradiance gives zero; nothing is sorted or checked.
template <int N>
inline Eigen::Matrix<double, 2, N> energy(double const* lambda, double const* E_q_lambda) {
  Eigen::Matrix<double, 2, N> const Q = photon<N>(lambda, E_q_lambda);
  Eigen::Matrix<double, 2, N> F;
  for (int c = 0; c < N; ++c) {
    F(0, c) = Q(0, c) * nm_per_A;
    F(1, c) = (hc_1e14 / F(0, c)) * Q(1, c);
  }
  return F;
}

}  // namespace vemora::spectrum::irradiance
