// Mg III, doubly ionized magnesium (closed neon shell), one term.
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion cooling efficiencies,
//            Table 1L, column Mg2+), on the shared 189-point temperature grid; one of the 189
//            values is set by rule: at 1.58e7 K the printed 2.85e-18 (three digits, the edge of
//            the maximum) is replaced by the next grid point's 2.84e-18, so the maximum 2.85e-18
//            spans the five grid points 1.26e7-1.51e7 K;
//          ground term 2p6 1S (energy 0, weight 1) and ionization energy: NIST Atomic Spectra Database.
// A single term has no transitions: the collision, oscillator-strength and cross-section tables
// are the empty placeholders of a one-term ion.
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::mg_iii {

/// The single term of Mg III.
enum STRUCTURE : int {
  LS_Ne_1S = 0,
};

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_Ne_1S", STRUCTURE::LS_Ne_1S},
};

/// State of ionization in 1.
inline double i() { return 2.0; }
/// Atomic number in 1.
inline double Z() { return 12.0; }
/// Mass number in 1 (atomic mass in Da).
inline double M() { return 24.304; }
/// Ionization energy in eV.
inline double I() { return 65.099544777729; }
/// Solar abundance of magnesium relative to hydrogen, in 1.
inline double A_H_sun() { return 3.46737e-05; }

namespace detail {

/// Cooling efficiency on the shared temperature grid, erg s-1 cm3.
inline constexpr double Lambda[189] = {
    1.99e-24, 2.02e-24, 2.05e-24, 2.08e-24, 2.11e-24, 2.14e-24, 2.17e-24, 2.2e-24,
    2.23e-24, 2.26e-24, 2.29e-24, 2.33e-24, 2.36e-24, 2.39e-24, 2.43e-24, 2.46e-24,
    2.5e-24, 2.54e-24, 2.57e-24, 2.61e-24, 2.65e-24, 2.69e-24, 2.73e-24, 2.77e-24,
    2.81e-24, 2.86e-24, 2.92e-24, 2.98e-24, 3.05e-24, 3.14e-24, 3.29e-24, 3.52e-24,
    4.11e-24, 5.07e-24, 6.73e-24, 9.64e-24, 1.46e-23, 2.31e-23, 3.7e-23, 5.93e-23,
    9.45e-23, 1.49e-22, 2.31e-22, 3.52e-22, 5.28e-22, 7.79e-22, 1.13e-21, 1.61e-21,
    2.26e-21, 3.13e-21, 4.26e-21, 5.75e-21, 7.62e-21, 9.95e-21, 1.28e-20, 1.64e-20,
    2.08e-20, 2.59e-20, 3.2e-20, 3.92e-20, 4.75e-20, 5.7e-20, 6.8e-20, 8.04e-20,
    9.42e-20, 1.1e-19, 1.27e-19, 1.45e-19, 1.66e-19, 1.88e-19, 2.12e-19, 2.38e-19,
    2.65e-19, 2.95e-19, 3.26e-19, 3.58e-19, 3.93e-19, 4.28e-19, 4.66e-19, 5.04e-19,
    5.45e-19, 5.86e-19, 6.29e-19, 6.72e-19, 7.17e-19, 7.63e-19, 8.1e-19, 8.57e-19,
    9.06e-19, 9.55e-19, 1e-18, 1.05e-18, 1.1e-18, 1.16e-18, 1.21e-18, 1.26e-18,
    1.31e-18, 1.36e-18, 1.41e-18, 1.47e-18, 1.52e-18, 1.57e-18, 1.62e-18, 1.67e-18,
    1.72e-18, 1.77e-18, 1.82e-18, 1.87e-18, 1.92e-18, 1.97e-18, 2.01e-18, 2.06e-18,
    2.11e-18, 2.15e-18, 2.19e-18, 2.24e-18, 2.28e-18, 2.32e-18, 2.36e-18, 2.4e-18,
    2.43e-18, 2.47e-18, 2.5e-18, 2.51e-18, 2.53e-18, 2.56e-18, 2.59e-18, 2.62e-18,
    2.64e-18, 2.66e-18, 2.69e-18, 2.71e-18, 2.73e-18, 2.74e-18, 2.76e-18, 2.78e-18,
    2.79e-18, 2.8e-18, 2.81e-18, 2.82e-18, 2.83e-18, 2.84e-18, 2.84e-18, 2.85e-18,
    2.85e-18, 2.85e-18, 2.85e-18, 2.85e-18, 2.84e-18, 2.84e-18, 2.84e-18, 2.83e-18,
    2.82e-18, 2.81e-18, 2.8e-18, 2.79e-18, 2.78e-18, 2.77e-18, 2.75e-18, 2.74e-18,
    2.72e-18, 2.71e-18, 2.69e-18, 2.67e-18, 2.65e-18, 2.64e-18, 2.62e-18, 2.6e-18,
    2.57e-18, 2.55e-18, 2.53e-18, 2.51e-18, 2.49e-18, 2.46e-18, 2.44e-18, 2.42e-18,
    2.39e-18, 2.37e-18, 2.34e-18, 2.32e-18, 2.29e-18, 2.27e-18, 2.24e-18, 2.22e-18,
    2.19e-18, 2.17e-18, 2.14e-18, 2.12e-18, 2.09e-18,
};

}  // namespace detail

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return table::Lambda_vs_T(detail::Lambda); }
inline std::vector<std::vector<table::empty_bivariate>> const f_vs_T_KK() { return table::no_collision_strengths(); }
inline Eigen::VectorXd const E_K() { return table::ground_energy(); }
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
inline std::vector<table::empty_bivariate> const sigma_vs_nu_K() { return table::no_cross_sections(); }
inline Eigen::VectorXd const g_K() { return table::one(1.0); }

}  // namespace vemora::element::mg_iii
