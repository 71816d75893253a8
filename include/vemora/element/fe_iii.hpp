// Fe III, doubly ionized iron, one term.
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion cooling efficiencies,
//            Table 1Z, column Fe2+), on the shared 189-point temperature grid;
//          ground term 3d6 5D (weight (2S+1)(2L+1) = 25, n = 3) and ionization energy: NIST Atomic
//            Spectra Database.
// A single term has no transitions: the collision, oscillator-strength and cross-section tables
// are the empty placeholders of a one-term ion.
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::fe_iii {

/// The single term of Fe III.
enum STRUCTURE : int {
  LS_Ar_3d6_5D = 0,
};

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_Ar_3d6_5D", STRUCTURE::LS_Ar_3d6_5D},
};

/// State of ionization in 1.
inline double i() { return 2.0; }
/// Atomic number in 1.
inline double Z() { return 26.0; }
/// Mass number in 1 (atomic mass in Da).
inline double M() { return 55.845; }
/// Ionization energy in eV.
inline double I() { return 30.59894486405585; }
/// Solar abundance of iron relative to hydrogen, in 1.
inline double A_H_sun() { return 3.01995e-05; }

namespace detail {

/// Cooling efficiency on the shared temperature grid, erg s-1 cm3.
inline constexpr double Lambda[189] = {
    1.22e-20, 1.29e-20, 1.37e-20, 1.45e-20, 1.54e-20, 1.63e-20, 1.72e-20, 1.82e-20,
    1.92e-20, 2.02e-20, 2.13e-20, 2.24e-20, 2.36e-20, 2.49e-20, 2.63e-20, 2.78e-20,
    2.95e-20, 3.14e-20, 3.35e-20, 3.59e-20, 3.87e-20, 4.19e-20, 4.55e-20, 4.97e-20,
    5.44e-20, 5.98e-20, 6.59e-20, 7.27e-20, 8.03e-20, 8.86e-20, 9.79e-20, 1.08e-19,
    1.19e-19, 1.31e-19, 1.45e-19, 1.59e-19, 1.74e-19, 1.9e-19, 2.08e-19, 2.26e-19,
    2.46e-19, 2.66e-19, 2.88e-19, 3.11e-19, 3.36e-19, 3.61e-19, 3.88e-19, 4.16e-19,
    4.45e-19, 4.76e-19, 5.07e-19, 5.41e-19, 5.76e-19, 6.11e-19, 6.49e-19, 6.88e-19,
    7.28e-19, 7.7e-19, 8.13e-19, 8.58e-19, 9.04e-19, 9.51e-19, 1e-18, 1.05e-18,
    1.1e-18, 1.16e-18, 1.21e-18, 1.27e-18, 1.32e-18, 1.38e-18, 1.44e-18, 1.5e-18,
    1.56e-18, 1.62e-18, 1.69e-18, 1.75e-18, 1.82e-18, 1.88e-18, 1.95e-18, 2.01e-18,
    2.08e-18, 2.14e-18, 2.21e-18, 2.27e-18, 2.34e-18, 2.4e-18, 2.46e-18, 2.53e-18,
    2.59e-18, 2.65e-18, 2.71e-18, 2.77e-18, 2.83e-18, 2.88e-18, 2.94e-18, 2.99e-18,
    3.04e-18, 3.09e-18, 3.14e-18, 3.19e-18, 3.23e-18, 3.27e-18, 3.31e-18, 3.35e-18,
    3.39e-18, 3.42e-18, 3.45e-18, 3.48e-18, 3.51e-18, 3.53e-18, 3.56e-18, 3.58e-18,
    3.6e-18, 3.61e-18, 3.63e-18, 3.64e-18, 3.65e-18, 3.66e-18, 3.67e-18, 3.67e-18,
    3.68e-18, 3.68e-18, 3.68e-18, 3.68e-18, 3.68e-18, 3.68e-18, 3.67e-18, 3.67e-18,
    3.66e-18, 3.65e-18, 3.65e-18, 3.64e-18, 3.63e-18, 3.62e-18, 3.6e-18, 3.59e-18,
    3.58e-18, 3.56e-18, 3.55e-18, 3.53e-18, 3.52e-18, 3.5e-18, 3.48e-18, 3.47e-18,
    3.45e-18, 3.43e-18, 3.41e-18, 3.39e-18, 3.37e-18, 3.35e-18, 3.33e-18, 3.31e-18,
    3.29e-18, 3.27e-18, 3.24e-18, 3.22e-18, 3.2e-18, 3.18e-18, 3.16e-18, 3.13e-18,
    3.11e-18, 3.09e-18, 3.07e-18, 3.04e-18, 3.02e-18, 3e-18, 2.97e-18, 2.95e-18,
    2.93e-18, 2.9e-18, 2.88e-18, 2.86e-18, 2.84e-18, 2.81e-18, 2.79e-18, 2.77e-18,
    2.74e-18, 2.72e-18, 2.7e-18, 2.68e-18, 2.66e-18, 2.63e-18, 2.61e-18, 2.59e-18,
    2.57e-18, 2.54e-18, 2.52e-18, 2.5e-18, 2.48e-18,
};

}  // namespace detail

inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return table::Lambda_vs_T(detail::Lambda); }
inline std::vector<std::vector<table::empty_bivariate>> const f_vs_T_KK() { return table::no_collision_strengths(); }
inline Eigen::VectorXd const E_K() { return table::ground_energy(); }
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
inline std::vector<table::empty_bivariate> const sigma_vs_nu_K() { return table::no_cross_sections(); }
inline Eigen::VectorXd const n_K() { return table::one(3.0); }
inline Eigen::VectorXd const g_K() { return table::one(25.0); }

}  // namespace vemora::element::fe_iii
