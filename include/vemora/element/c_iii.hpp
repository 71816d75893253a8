// C III, doubly ionized carbon (beryllium-like), one term.
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion cooling efficiencies,
//            Table 1F, column C2+), on the shared 189-point temperature grid;
//          ground term 2s2 1S (energy 0, weight 1) and ionization energy: NIST Atomic Spectra Database.
// A single term has no transitions: the collision, oscillator-strength and cross-section tables
// are the empty placeholders of a one-term ion.
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::c_iii {

/// The single term of C III.
enum class STRUCTURE : int {
  LS_He_2s2_1S = 0,
};

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_He_2s2_1S", STRUCTURE::LS_He_2s2_1S},
};

/// State of ionization in 1.
inline double i() { return 2.0; }
/// Atomic number in 1.
inline double Z() { return 6.0; }
/// Mass number in 1 (mass in Da).
inline double M() { return 12.0; }
/// Ionization energy in eV.
inline double I() { return 47.8881366396517; }
/// Solar abundance of carbon relative to hydrogen, in 1.
inline double A_H_sun() { return 0.000316228; }

namespace detail {

/// Cooling efficiency on the shared temperature grid, erg s-1 cm3.
inline constexpr double Lambda[189] = {
    5.33e-22, 7.34e-22, 9.94e-22, 1.34e-21, 1.77e-21, 2.31e-21, 2.99e-21, 3.83e-21,
    4.87e-21, 6.12e-21, 7.64e-21, 9.47e-21, 1.17e-20, 1.43e-20, 1.74e-20, 2.11e-20,
    2.54e-20, 3.05e-20, 3.64e-20, 4.33e-20, 5.13e-20, 6.04e-20, 7.08e-20, 8.28e-20,
    9.61e-20, 1.11e-19, 1.28e-19, 1.46e-19, 1.67e-19, 1.89e-19, 2.12e-19, 2.38e-19,
    2.66e-19, 2.95e-19, 3.25e-19, 3.57e-19, 3.91e-19, 4.26e-19, 4.61e-19, 4.98e-19,
    5.35e-19, 5.73e-19, 6.11e-19, 6.49e-19, 6.88e-19, 7.26e-19, 7.65e-19, 8.02e-19,
    8.39e-19, 8.76e-19, 9.12e-19, 9.48e-19, 9.83e-19, 1.02e-18, 1.05e-18, 1.08e-18,
    1.11e-18, 1.14e-18, 1.17e-18, 1.2e-18, 1.23e-18, 1.26e-18, 1.28e-18, 1.31e-18,
    1.33e-18, 1.36e-18, 1.38e-18, 1.4e-18, 1.42e-18, 1.44e-18, 1.46e-18, 1.48e-18,
    1.49e-18, 1.51e-18, 1.52e-18, 1.54e-18, 1.55e-18, 1.57e-18, 1.58e-18, 1.59e-18,
    1.6e-18, 1.61e-18, 1.62e-18, 1.63e-18, 1.64e-18, 1.64e-18, 1.65e-18, 1.65e-18,
    1.66e-18, 1.66e-18, 1.66e-18, 1.67e-18, 1.67e-18, 1.67e-18, 1.67e-18, 1.67e-18,
    1.67e-18, 1.66e-18, 1.66e-18, 1.66e-18, 1.65e-18, 1.65e-18, 1.64e-18, 1.64e-18,
    1.63e-18, 1.62e-18, 1.61e-18, 1.6e-18, 1.6e-18, 1.59e-18, 1.58e-18, 1.56e-18,
    1.55e-18, 1.54e-18, 1.53e-18, 1.51e-18, 1.5e-18, 1.48e-18, 1.47e-18, 1.45e-18,
    1.43e-18, 1.41e-18, 1.4e-18, 1.4e-18, 1.38e-18, 1.37e-18, 1.35e-18, 1.33e-18,
    1.32e-18, 1.3e-18, 1.29e-18, 1.27e-18, 1.26e-18, 1.24e-18, 1.23e-18, 1.21e-18,
    1.19e-18, 1.18e-18, 1.16e-18, 1.15e-18, 1.13e-18, 1.12e-18, 1.1e-18, 1.09e-18,
    1.07e-18, 1.06e-18, 1.04e-18, 1.03e-18, 1.02e-18, 1e-18, 9.88e-19, 9.74e-19,
    9.61e-19, 9.47e-19, 9.34e-19, 9.21e-19, 9.08e-19, 8.95e-19, 8.82e-19, 8.7e-19,
    8.57e-19, 8.45e-19, 8.33e-19, 8.21e-19, 8.1e-19, 7.98e-19, 7.87e-19, 7.75e-19,
    7.64e-19, 7.54e-19, 7.43e-19, 7.32e-19, 7.22e-19, 7.12e-19, 7.01e-19, 6.91e-19,
    6.82e-19, 6.72e-19, 6.62e-19, 6.53e-19, 6.44e-19, 6.35e-19, 6.26e-19, 6.17e-19,
    6.08e-19, 6e-19, 5.92e-19, 5.83e-19, 5.75e-19,
};

}  // namespace detail

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return table::Lambda_vs_T(detail::Lambda); }
inline std::vector<std::vector<table::empty_bivariate>> const f_vs_T_KK() { return table::no_collision_strengths(); }
inline Eigen::VectorXd const E_K() { return table::ground_energy(); }
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
inline std::vector<table::empty_bivariate> const sigma_vs_nu_K() { return table::no_cross_sections(); }
inline Eigen::VectorXd const g_K() { return table::one(1.0); }

}  // namespace vemora::element::c_iii
