// N II, singly ionized nitrogen, one term (2s2 2p2 3P).
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion
//          cooling efficiencies), table 1G (column N{+});
//          ground term 2s2 2p2 3P (weight 9): NIST Atomic Spectra Database;
//          solar abundance: Lodders, Palme & Gail 2009 (log eps = 7.86).
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::n_ii {

/// Terms of N II: the ground term alone.
enum class STRUCTURE : int { LS_He_2s2_2p2_3P };

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_He_2s2_2p2_3P", STRUCTURE::LS_He_2s2_2p2_3P},
};

namespace detail {
/// N II cooling efficiency at the shared temperatures (detail::T_Lambda) in erg s-1 cm3
/// (Gnat & Ferland 2012, column N{+}).
inline constexpr double Lambda[189] = {
    9.82e-21, 1.06e-20, 1.14e-20, 1.22e-20, 1.30e-20, 1.39e-20, 1.48e-20, 1.57e-20, 1.67e-20, 1.77e-20,
    1.88e-20, 1.99e-20, 2.12e-20, 2.25e-20, 2.39e-20, 2.55e-20, 2.73e-20, 2.93e-20, 3.16e-20, 3.43e-20,
    3.73e-20, 4.09e-20, 4.50e-20, 4.98e-20, 5.52e-20, 6.16e-20, 6.89e-20, 7.73e-20, 8.68e-20, 9.76e-20,
    1.10e-19, 1.23e-19, 1.39e-19, 1.55e-19, 1.74e-19, 1.95e-19, 2.17e-19, 2.41e-19, 2.68e-19, 2.96e-19,
    3.26e-19, 3.59e-19, 3.93e-19, 4.30e-19, 4.68e-19, 5.08e-19, 5.50e-19, 5.94e-19, 6.39e-19, 6.86e-19,
    7.35e-19, 7.85e-19, 8.36e-19, 8.88e-19, 9.42e-19, 9.96e-19, 1.05e-18, 1.11e-18, 1.16e-18, 1.22e-18,
    1.28e-18, 1.34e-18, 1.40e-18, 1.45e-18, 1.51e-18, 1.57e-18, 1.63e-18, 1.69e-18, 1.74e-18, 1.80e-18,
    1.86e-18, 1.91e-18, 1.97e-18, 2.02e-18, 2.08e-18, 2.13e-18, 2.18e-18, 2.24e-18, 2.29e-18, 2.34e-18,
    2.39e-18, 2.43e-18, 2.48e-18, 2.52e-18, 2.57e-18, 2.61e-18, 2.65e-18, 2.69e-18, 2.73e-18, 2.76e-18,
    2.79e-18, 2.83e-18, 2.86e-18, 2.89e-18, 2.91e-18, 2.94e-18, 2.96e-18, 2.98e-18, 3.00e-18, 3.02e-18,
    3.04e-18, 3.05e-18, 3.06e-18, 3.07e-18, 3.08e-18, 3.09e-18, 3.09e-18, 3.09e-18, 3.09e-18, 3.09e-18,
    3.09e-18, 3.09e-18, 3.08e-18, 3.07e-18, 3.06e-18, 3.05e-18, 3.04e-18, 3.03e-18, 3.01e-18, 3.00e-18,
    2.98e-18, 2.96e-18, 2.94e-18, 2.94e-18, 2.93e-18, 2.91e-18, 2.89e-18, 2.87e-18, 2.85e-18, 2.83e-18,
    2.80e-18, 2.78e-18, 2.76e-18, 2.73e-18, 2.71e-18, 2.69e-18, 2.66e-18, 2.64e-18, 2.61e-18, 2.59e-18,
    2.56e-18, 2.53e-18, 2.51e-18, 2.48e-18, 2.46e-18, 2.43e-18, 2.40e-18, 2.38e-18, 2.35e-18, 2.32e-18,
    2.30e-18, 2.27e-18, 2.24e-18, 2.22e-18, 2.19e-18, 2.16e-18, 2.14e-18, 2.11e-18, 2.08e-18, 2.06e-18,
    2.03e-18, 2.01e-18, 1.98e-18, 1.96e-18, 1.93e-18, 1.90e-18, 1.88e-18, 1.86e-18, 1.83e-18, 1.81e-18,
    1.78e-18, 1.76e-18, 1.73e-18, 1.71e-18, 1.69e-18, 1.66e-18, 1.64e-18, 1.62e-18, 1.60e-18, 1.57e-18,
    1.55e-18, 1.53e-18, 1.51e-18, 1.49e-18, 1.47e-18, 1.45e-18, 1.43e-18, 1.41e-18, 1.39e-18,
};
}  // namespace detail

/// Cooling efficiency: row 0 temperature in K, row 1 efficiency in erg s-1 cm3.
inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return table::Lambda_vs_T(detail::Lambda); }

/// No collision data: one list holding one empty 2 x 0 table.
inline std::vector<std::vector<table::empty_bivariate>> const f_vs_T_KK() { return table::no_collision_strengths(); }
/// Energy of the ground term, 0 eV.
inline Eigen::VectorXd const E_K() { return table::ground_energy(); }

// Ion constants.
inline double i() { return 1.0; }  // state of ionization, 1
inline double Z() { return 7.0; }  // atomic number, 1
inline double M() { return 14.0; }  // mass number, Da
inline double I() { return 29.569395818476977; }  // ionization energy, eV
inline double A_H_sun() { return 7.24436e-05; }  // solar abundance by number relative to H, 1

/// A single term has no transitions: a 0 x 0 matrix.
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
/// No cross-section data: one empty 2 x 0 table.
inline std::vector<table::empty_bivariate> const sigma_vs_nu_K() { return table::no_cross_sections(); }
/// Principal quantum number of the ground term, 1.
inline Eigen::VectorXd const n_K() { return table::one(2.0); }
/// Statistical weight of the ground term, 1.
inline Eigen::VectorXd const g_K() { return table::one(9.0); }

}  // namespace vemora::element::n_ii
