// H II, ionized hydrogen, one term (the bare proton).
// Sources: cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion
//          cooling efficiencies), table 1A (column H{+});
//          the bare nucleus: one term, energy 0, weight 1, no further ionization stage.
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::h_ii {

/// Terms of H II: the ground term alone.
enum class STRUCTURE : int { LS_1 };

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_1", STRUCTURE::LS_1},
};

namespace detail {
/// H II cooling efficiency at the shared temperatures (detail::T_Lambda) in erg s-1 cm3
/// (Gnat & Ferland 2012, column H{+}).
inline constexpr double Lambda[189] = {
    6.26e-25, 6.37e-25, 6.47e-25, 6.57e-25, 6.68e-25, 6.78e-25, 6.89e-25, 7.00e-25, 7.11e-25, 7.22e-25,
    7.33e-25, 7.45e-25, 7.56e-25, 7.68e-25, 7.80e-25, 7.92e-25, 8.04e-25, 8.16e-25, 8.29e-25, 8.41e-25,
    8.53e-25, 8.66e-25, 8.79e-25, 8.91e-25, 9.06e-25, 9.20e-25, 9.35e-25, 9.50e-25, 9.65e-25, 9.80e-25,
    9.96e-25, 1.01e-24, 1.03e-24, 1.04e-24, 1.06e-24, 1.07e-24, 1.09e-24, 1.10e-24, 1.12e-24, 1.14e-24,
    1.15e-24, 1.17e-24, 1.18e-24, 1.20e-24, 1.22e-24, 1.23e-24, 1.25e-24, 1.27e-24, 1.29e-24, 1.31e-24,
    1.33e-24, 1.35e-24, 1.37e-24, 1.39e-24, 1.41e-24, 1.43e-24, 1.45e-24, 1.47e-24, 1.49e-24, 1.51e-24,
    1.53e-24, 1.55e-24, 1.57e-24, 1.59e-24, 1.61e-24, 1.63e-24, 1.65e-24, 1.67e-24, 1.70e-24, 1.72e-24,
    1.75e-24, 1.77e-24, 1.80e-24, 1.83e-24, 1.86e-24, 1.89e-24, 1.92e-24, 1.94e-24, 1.97e-24, 2.00e-24,
    2.03e-24, 2.06e-24, 2.09e-24, 2.13e-24, 2.16e-24, 2.19e-24, 2.22e-24, 2.25e-24, 2.29e-24, 2.32e-24,
    2.35e-24, 2.39e-24, 2.43e-24, 2.48e-24, 2.53e-24, 2.57e-24, 2.62e-24, 2.67e-24, 2.72e-24, 2.77e-24,
    2.82e-24, 2.87e-24, 2.92e-24, 2.98e-24, 3.03e-24, 3.09e-24, 3.14e-24, 3.20e-24, 3.26e-24, 3.31e-24,
    3.37e-24, 3.43e-24, 3.50e-24, 3.56e-24, 3.63e-24, 3.72e-24, 3.80e-24, 3.88e-24, 3.97e-24, 4.06e-24,
    4.15e-24, 4.24e-24, 4.33e-24, 4.34e-24, 4.42e-24, 4.51e-24, 4.59e-24, 4.68e-24, 4.77e-24, 4.86e-24,
    4.96e-24, 5.05e-24, 5.15e-24, 5.24e-24, 5.34e-24, 5.44e-24, 5.54e-24, 5.65e-24, 5.75e-24, 5.88e-24,
    6.01e-24, 6.14e-24, 6.28e-24, 6.42e-24, 6.56e-24, 6.70e-24, 6.85e-24, 7.00e-24, 7.15e-24, 7.30e-24,
    7.46e-24, 7.62e-24, 7.78e-24, 7.94e-24, 8.10e-24, 8.27e-24, 8.44e-24, 8.60e-24, 8.77e-24, 8.94e-24,
    9.11e-24, 9.28e-24, 9.45e-24, 9.62e-24, 9.82e-24, 1.00e-23, 1.02e-23, 1.04e-23, 1.06e-23, 1.08e-23,
    1.10e-23, 1.12e-23, 1.14e-23, 1.16e-23, 1.18e-23, 1.20e-23, 1.22e-23, 1.23e-23, 1.25e-23, 1.26e-23,
    1.28e-23, 1.29e-23, 1.31e-23, 1.32e-23, 1.33e-23, 1.34e-23, 1.35e-23, 1.36e-23, 1.37e-23,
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
inline double Z() { return 1.0; }  // atomic number, 1
inline double M() { return 1.0; }  // mass number, Da
inline double I() { return 0.0; }  // ionization energy, eV (no further stage)
inline double A_H_sun() { return 1.0; }  // solar abundance by number relative to H, 1

/// A single term has no transitions: a 0 x 0 matrix.
inline Eigen::MatrixXd const f_KK() { return table::no_oscillator_strengths(); }
/// Principal quantum number of the ground term, 1.
inline Eigen::VectorXd const n_K() { return table::one(1.0); }
/// Statistical weight of the ground term, 1.
inline Eigen::VectorXd const g_K() { return table::one(1.0); }

}  // namespace vemora::element::h_ii
