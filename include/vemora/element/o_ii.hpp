// O II, singly ionized oxygen, one term (2s2 2p3 4S).
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion
//          cooling efficiencies), table 1H (column O{+});
//          ground term 2s2 2p3 4S (weight 4) and ionization energy: NIST Atomic Spectra Database;
//          solar abundance: Lodders, Palme & Gail 2009 (log eps = 8.73).
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::o_ii {

/// Terms of O II: the ground term alone.
enum class STRUCTURE : int { LS_He_2s2_2p3_4S };

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_He_2s2_2p3_4S", STRUCTURE::LS_He_2s2_2p3_4S},
};

namespace detail {
/// O II cooling efficiency at the shared temperatures (detail::T_Lambda) in erg s-1 cm3
/// (Gnat & Ferland 2012, column O{+}).
inline constexpr double Lambda[189] = {
    3.88e-21, 4.56e-21, 5.31e-21, 6.16e-21, 7.07e-21, 8.07e-21, 9.15e-21, 1.03e-20, 1.16e-20, 1.29e-20,
    1.43e-20, 1.58e-20, 1.73e-20, 1.90e-20, 2.06e-20, 2.24e-20, 2.42e-20, 2.60e-20, 2.80e-20, 3.00e-20,
    3.21e-20, 3.43e-20, 3.66e-20, 3.91e-20, 4.17e-20, 4.45e-20, 4.76e-20, 5.09e-20, 5.45e-20, 5.85e-20,
    6.29e-20, 6.77e-20, 7.30e-20, 7.89e-20, 8.54e-20, 9.26e-20, 1.01e-19, 1.09e-19, 1.19e-19, 1.30e-19,
    1.41e-19, 1.54e-19, 1.68e-19, 1.84e-19, 2.01e-19, 2.19e-19, 2.39e-19, 2.60e-19, 2.83e-19, 3.07e-19,
    3.34e-19, 3.62e-19, 3.92e-19, 4.23e-19, 4.57e-19, 4.92e-19, 5.29e-19, 5.68e-19, 6.08e-19, 6.49e-19,
    6.93e-19, 7.37e-19, 7.84e-19, 8.31e-19, 8.80e-19, 9.30e-19, 9.81e-19, 1.03e-18, 1.09e-18, 1.14e-18,
    1.19e-18, 1.25e-18, 1.30e-18, 1.36e-18, 1.41e-18, 1.47e-18, 1.52e-18, 1.58e-18, 1.63e-18, 1.69e-18,
    1.74e-18, 1.80e-18, 1.85e-18, 1.91e-18, 1.96e-18, 2.01e-18, 2.06e-18, 2.11e-18, 2.16e-18, 2.21e-18,
    2.25e-18, 2.30e-18, 2.34e-18, 2.39e-18, 2.43e-18, 2.47e-18, 2.51e-18, 2.54e-18, 2.58e-18, 2.61e-18,
    2.65e-18, 2.68e-18, 2.71e-18, 2.73e-18, 2.76e-18, 2.78e-18, 2.80e-18, 2.82e-18, 2.84e-18, 2.86e-18,
    2.87e-18, 2.88e-18, 2.90e-18, 2.90e-18, 2.91e-18, 2.92e-18, 2.92e-18, 2.92e-18, 2.92e-18, 2.92e-18,
    2.92e-18, 2.92e-18, 2.91e-18, 2.91e-18, 2.91e-18, 2.90e-18, 2.89e-18, 2.88e-18, 2.87e-18, 2.86e-18,
    2.85e-18, 2.84e-18, 2.82e-18, 2.81e-18, 2.79e-18, 2.78e-18, 2.76e-18, 2.75e-18, 2.73e-18, 2.71e-18,
    2.69e-18, 2.67e-18, 2.65e-18, 2.63e-18, 2.61e-18, 2.59e-18, 2.57e-18, 2.55e-18, 2.53e-18, 2.51e-18,
    2.48e-18, 2.46e-18, 2.44e-18, 2.42e-18, 2.39e-18, 2.37e-18, 2.35e-18, 2.33e-18, 2.30e-18, 2.28e-18,
    2.26e-18, 2.23e-18, 2.21e-18, 2.19e-18, 2.17e-18, 2.14e-18, 2.12e-18, 2.10e-18, 2.07e-18, 2.05e-18,
    2.03e-18, 2.01e-18, 1.98e-18, 1.96e-18, 1.94e-18, 1.92e-18, 1.90e-18, 1.88e-18, 1.85e-18, 1.83e-18,
    1.81e-18, 1.79e-18, 1.77e-18, 1.75e-18, 1.73e-18, 1.71e-18, 1.69e-18, 1.67e-18, 1.65e-18,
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
inline double Z() { return 8.0; }  // atomic number, 1
inline double M() { return 16.0; }  // mass number, Da
inline double I() { return 35.12112; }  // ionization energy, eV
inline double A_H_sun() { return 0.000537032; }  // solar abundance by number relative to H, 1

/// A single term has no transitions: a 0 x 0 matrix.
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
/// No cross-section data: one empty 2 x 0 table.
inline std::vector<table::empty_bivariate> const sigma_vs_nu_K() { return table::no_cross_sections(); }
/// Principal quantum number of the ground term, 1.
inline Eigen::VectorXd const n_K() { return table::one(2.0); }
/// Statistical weight of the ground term, 1.
inline Eigen::VectorXd const g_K() { return table::one(4.0); }

}  // namespace vemora::element::o_ii
