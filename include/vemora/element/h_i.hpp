// H I, neutral hydrogen, 19 terms: one per principal quantum number n = 1 to 19, the
// fine-structure levels of each n merged.
// Sources: term energies, ionization energy, statistical weights and principal quantum numbers:
//          NIST Atomic Spectra Database (Kramida, Ralchenko, Reader & NIST ASD Team; H I levels
//          of Kramida 2010, ADNDT 96, 586), J levels g-weighted to one term per n;
//          oscillator strengths: NIST ASD (Wiese & Fuhr 2009, JPCRD 38, 565), three significant
//          digits, n-averaged (hydrogenic); the lines are split into those given a Doppler
//          profile and those given a Stark profile (the Lyman-alpha value stands in both);
//          effective collision strengths (electron impact, n = 1 to 7): Przybilla & Butler 2004,
//          ApJ 609, 1181, table 3 (R-matrix results of Anderson et al. 2002, J. Phys. B 35, 1613);
//          cooling efficiency: Gnat & Ferland 2012, ApJS 199, 20 (ion-by-ion
//          cooling efficiencies), table 1A (column H{0}).
// Generated from those sources; change the data, not this file.
#pragma once

#include "vemora/element/table.hpp"

#include <Eigen/Dense>

#include <vector>

namespace vemora::element::h_i {

/// Terms of H I in table order: LS_n is the term of principal quantum number n.
enum class STRUCTURE : int {
    LS_1, LS_2, LS_3, LS_4, LS_5, LS_6, LS_7, LS_8, LS_9, LS_10,
    LS_11, LS_12, LS_13, LS_14, LS_15, LS_16, LS_17, LS_18, LS_19,
};

/// Name of every member of STRUCTURE, in term order: the names the Python enumeration shows.
inline constexpr table::member<STRUCTURE> STRUCTURE_names[] = {
    {"LS_1", STRUCTURE::LS_1},
    {"LS_2", STRUCTURE::LS_2},
    {"LS_3", STRUCTURE::LS_3},
    {"LS_4", STRUCTURE::LS_4},
    {"LS_5", STRUCTURE::LS_5},
    {"LS_6", STRUCTURE::LS_6},
    {"LS_7", STRUCTURE::LS_7},
    {"LS_8", STRUCTURE::LS_8},
    {"LS_9", STRUCTURE::LS_9},
    {"LS_10", STRUCTURE::LS_10},
    {"LS_11", STRUCTURE::LS_11},
    {"LS_12", STRUCTURE::LS_12},
    {"LS_13", STRUCTURE::LS_13},
    {"LS_14", STRUCTURE::LS_14},
    {"LS_15", STRUCTURE::LS_15},
    {"LS_16", STRUCTURE::LS_16},
    {"LS_17", STRUCTURE::LS_17},
    {"LS_18", STRUCTURE::LS_18},
    {"LS_19", STRUCTURE::LS_19},
};

namespace detail {
/// H I cooling efficiency at the shared temperatures (detail::T_Lambda) in erg s-1 cm3
/// (Gnat & Ferland 2012, column H{0}).
inline constexpr double Lambda[189] = {
    4.59e-24, 7.93e-24, 1.33e-23, 2.22e-23, 3.57e-23, 5.63e-23, 8.71e-23, 1.33e-22, 1.99e-22, 2.93e-22,
    4.24e-22, 6.07e-22, 8.53e-22, 1.18e-21, 1.62e-21, 2.19e-21, 2.92e-21, 3.84e-21, 5.00e-21, 6.43e-21,
    8.19e-21, 1.03e-20, 1.29e-20, 1.59e-20, 1.95e-20, 2.36e-20, 2.84e-20, 3.38e-20, 4.00e-20, 4.70e-20,
    5.48e-20, 6.36e-20, 7.32e-20, 8.38e-20, 9.54e-20, 1.08e-19, 1.22e-19, 1.36e-19, 1.51e-19, 1.68e-19,
    1.85e-19, 2.04e-19, 2.24e-19, 2.44e-19, 2.66e-19, 2.88e-19, 3.12e-19, 3.36e-19, 3.62e-19, 3.88e-19,
    4.13e-19, 4.40e-19, 4.67e-19, 4.94e-19, 5.23e-19, 5.52e-19, 5.81e-19, 6.10e-19, 6.39e-19, 6.68e-19,
    6.97e-19, 7.27e-19, 7.57e-19, 7.85e-19, 8.13e-19, 8.42e-19, 8.70e-19, 8.92e-19, 9.08e-19, 9.24e-19,
    9.39e-19, 9.53e-19, 9.67e-19, 9.80e-19, 9.92e-19, 1.00e-18, 1.02e-18, 1.03e-18, 1.04e-18, 1.04e-18,
    1.05e-18, 1.06e-18, 1.07e-18, 1.07e-18, 1.08e-18, 1.09e-18, 1.09e-18, 1.09e-18, 1.10e-18, 1.10e-18,
    1.10e-18, 1.10e-18, 1.10e-18, 1.10e-18, 1.10e-18, 1.10e-18, 1.09e-18, 1.09e-18, 1.09e-18, 1.08e-18,
    1.08e-18, 1.07e-18, 1.07e-18, 1.06e-18, 1.05e-18, 1.05e-18, 1.04e-18, 1.03e-18, 1.02e-18, 1.01e-18,
    1.00e-18, 9.95e-19, 9.85e-19, 9.75e-19, 9.65e-19, 9.54e-19, 9.44e-19, 9.33e-19, 9.21e-19, 9.10e-19,
    8.99e-19, 8.87e-19, 8.76e-19, 8.75e-19, 8.64e-19, 8.54e-19, 8.43e-19, 8.33e-19, 8.22e-19, 8.11e-19,
    8.00e-19, 7.90e-19, 7.79e-19, 7.68e-19, 7.58e-19, 7.47e-19, 7.37e-19, 7.26e-19, 7.15e-19, 7.05e-19,
    6.95e-19, 6.84e-19, 6.74e-19, 6.64e-19, 6.54e-19, 6.44e-19, 6.34e-19, 6.24e-19, 6.14e-19, 6.05e-19,
    5.95e-19, 5.86e-19, 5.76e-19, 5.67e-19, 5.58e-19, 5.49e-19, 5.40e-19, 5.31e-19, 5.22e-19, 5.14e-19,
    5.05e-19, 4.97e-19, 4.89e-19, 4.80e-19, 4.72e-19, 4.64e-19, 4.56e-19, 4.49e-19, 4.41e-19, 4.34e-19,
    4.26e-19, 4.19e-19, 4.12e-19, 4.05e-19, 3.98e-19, 3.91e-19, 3.84e-19, 3.77e-19, 3.71e-19, 3.64e-19,
    3.58e-19, 3.52e-19, 3.45e-19, 3.39e-19, 3.33e-19, 3.27e-19, 3.22e-19, 3.16e-19, 3.10e-19,
};

/// Term energy above the ground term, eV.
inline constexpr double E_K[19] = {
    0.0, 10.198830319537477, 12.087506215813217, 12.748539388262216,
    13.05450241198387, 13.220705128239013, 13.320919225857136, 13.385962029699083,
    13.43055516026361, 13.462452365859226, 13.486052690043485, 13.504002670645084,
    13.517971980104596, 13.529056198151366, 13.537998376064667, 13.545316899111853,
    13.551382306575816, 13.556465182786901, 13.560766816068242,
};
/// Principal quantum number n, 1.
inline constexpr double n_K[19] = {
    1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0,
    11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0,
};
/// Statistical weight 2 n^2, 1.
inline constexpr double g_K[19] = {
    2.0, 8.0, 18.0, 32.0, 50.0, 72.0, 98.0, 128.0, 162.0, 200.0,
    242.0, 288.0, 338.0, 392.0, 450.0, 512.0, 578.0, 648.0, 722.0,
};

/// Absorption oscillator strengths of the lines given a Doppler profile: {i, j, f}, f in 1.
inline constexpr table::entry f_KK_doppler[151] = {
    {0, 1, 0.416}, {0, 4, 0.0139}, {0, 5, 0.0078}, {0, 6, 0.00482}, {0, 7, 0.00318}, {0, 8, 0.00222},
    {0, 9, 0.00161}, {0, 10, 0.0012}, {0, 11, 0.00092}, {0, 12, 0.000723}, {0, 13, 0.000577}, {0, 14, 0.000468},
    {0, 15, 0.000385}, {0, 16, 0.000321}, {0, 17, 0.00027}, {0, 18, 0.000229}, {1, 10, 0.00284}, {1, 11, 0.00215},
    {1, 12, 0.00167}, {1, 13, 0.00132}, {1, 14, 0.00107}, {1, 15, 0.000875}, {1, 16, 0.000724}, {1, 17, 0.000608},
    {1, 18, 0.000515}, {2, 10, 0.005}, {2, 11, 0.00371}, {2, 12, 0.00284}, {2, 13, 0.00222}, {2, 14, 0.00177},
    {2, 15, 0.00144}, {2, 16, 0.00119}, {2, 17, 0.000988}, {2, 18, 0.000833}, {3, 7, 0.0323}, {3, 8, 0.0187},
    {3, 9, 0.012}, {3, 10, 0.00818}, {3, 11, 0.00589}, {3, 12, 0.00439}, {3, 13, 0.00338}, {3, 14, 0.00265},
    {3, 15, 0.00213}, {3, 16, 0.00173}, {3, 17, 0.00143}, {3, 18, 0.0012}, {4, 5, 1.23}, {4, 6, 0.207},
    {4, 7, 0.0745}, {4, 8, 0.0365}, {4, 9, 0.021}, {4, 10, 0.0134}, {4, 11, 0.00921}, {4, 12, 0.00664},
    {4, 13, 0.00495}, {4, 14, 0.00382}, {4, 15, 0.00301}, {4, 16, 0.00242}, {4, 17, 0.00198}, {4, 18, 0.00164},
    {5, 6, 1.09}, {5, 7, 0.234}, {5, 8, 0.0831}, {5, 9, 0.0403}, {5, 10, 0.0232}, {5, 11, 0.0148},
    {5, 12, 0.0101}, {5, 13, 0.00729}, {5, 14, 0.00545}, {5, 15, 0.0042}, {5, 16, 0.00332}, {5, 17, 0.00267},
    {5, 18, 0.00219}, {6, 7, 1.62}, {6, 8, 0.261}, {6, 9, 0.0916}, {6, 10, 0.0441}, {6, 11, 0.0253},
    {6, 12, 0.0161}, {6, 13, 0.011}, {6, 14, 0.00788}, {6, 15, 0.0059}, {6, 16, 0.00456}, {6, 17, 0.0036},
    {6, 18, 0.0029}, {7, 8, 1.81}, {7, 9, 0.288}, {7, 10, 0.1}, {7, 11, 0.0478}, {7, 12, 0.0272},
    {7, 13, 0.0173}, {7, 14, 0.0118}, {7, 15, 0.00845}, {7, 16, 0.00632}, {7, 17, 0.00487}, {7, 18, 0.00384},
    {8, 9, 2.0}, {8, 10, 0.314}, {8, 11, 0.108}, {8, 12, 0.0515}, {8, 13, 0.0292}, {8, 14, 0.0184},
    {8, 15, 0.0125}, {8, 16, 0.00898}, {8, 17, 0.00672}, {8, 18, 0.00518}, {9, 10, 1.66}, {9, 11, 0.316},
    {9, 12, 0.112}, {9, 13, 0.0538}, {9, 14, 0.0306}, {9, 15, 0.0193}, {9, 16, 0.0131}, {9, 17, 0.00942},
    {9, 18, 0.00703}, {10, 11, 1.8}, {10, 12, 0.342}, {10, 13, 0.12}, {10, 14, 0.0574}, {10, 15, 0.0325},
    {10, 16, 0.0205}, {10, 17, 0.0139}, {10, 18, 0.00993}, {11, 12, 1.94}, {11, 13, 0.367}, {11, 14, 0.129},
    {11, 15, 0.061}, {11, 16, 0.0344}, {11, 17, 0.0216}, {11, 18, 0.0146}, {12, 13, 2.08}, {12, 14, 0.392},
    {12, 15, 0.137}, {12, 16, 0.0646}, {12, 17, 0.0362}, {12, 18, 0.0227}, {13, 14, 2.23}, {13, 15, 0.417},
    {13, 16, 0.145}, {13, 17, 0.0681}, {13, 18, 0.0381}, {14, 15, 2.37}, {14, 16, 0.442}, {14, 17, 0.153},
    {14, 18, 0.0716}, {15, 16, 2.51}, {15, 17, 0.466}, {15, 18, 0.161}, {16, 17, 2.65}, {16, 18, 0.491},
    {17, 18, 2.8},
};
/// Absorption oscillator strengths of the lines given a Stark profile: {i, j, f}, f in 1.
inline constexpr table::entry f_KK_stark[21] = {
    {0, 1, 0.416}, {0, 2, 0.0791}, {0, 3, 0.029}, {1, 2, 0.641}, {1, 3, 0.119}, {1, 4, 0.0447},
    {1, 5, 0.0221}, {1, 6, 0.0127}, {1, 7, 0.00803}, {1, 8, 0.00543}, {1, 9, 0.00385}, {2, 3, 0.843},
    {2, 4, 0.151}, {2, 5, 0.0558}, {2, 6, 0.0277}, {2, 7, 0.016}, {2, 8, 0.0102}, {2, 9, 0.00698},
    {3, 4, 1.04}, {3, 5, 0.179}, {3, 6, 0.0654},
};

/// Temperatures of the effective collision strengths, K.
inline constexpr double T_Upsilon[12] = {2.5e3, 5e3, 7.5e3, 1e4, 1.5e4, 2e4, 2.5e4, 3e4, 4e4, 5e4, 6e4, 8e4};
/// Effective collision strengths, 1: twelve values (one per temperature) per pair n-n'.
inline constexpr double Upsilon[252] = {
    0.64, 0.698, 0.757, 0.809, 0.897, 0.978, 1.06, 1.15, 1.32, 1.51, 1.68, 2.02,  // 1-2
    0.22, 0.24, 0.25, 0.261, 0.288, 0.322, 0.359, 0.396, 0.464, 0.526, 0.579, 0.67,  // 1-3
    0.0993, 0.102, 0.11, 0.122, 0.151, 0.18, 0.206, 0.228, 0.266, 0.295, 0.318, 0.355,  // 1-4
    0.0492, 0.0584, 0.0717, 0.0858, 0.112, 0.133, 0.15, 0.164, 0.185, 0.201, 0.212, 0.229,  // 1-5
    0.0297, 0.0466, 0.0628, 0.0768, 0.0982, 0.114, 0.125, 0.133, 0.145, 0.153, 0.158, 0.165,  // 1-6
    0.0503, 0.0672, 0.0786, 0.0874, 0.1, 0.11, 0.116, 0.121, 0.127, 0.131, 0.134, 0.136,  // 1-7
    23.5, 27.8, 30.9, 33.8, 40.1, 47.1, 54.5, 62.0, 77.1, 91.4, 105.0, 129.0,  // 2-3
    10.7, 11.5, 12.3, 13.4, 16.2, 19.0, 21.8, 24.4, 28.9, 32.7, 36.0, 41.4,  // 2-4
    5.22, 5.9, 6.96, 8.15, 10.4, 12.3, 13.9, 15.2, 17.4, 19.0, 20.3, 22.3,  // 2-5
    2.91, 4.53, 6.06, 7.32, 9.17, 10.5, 11.4, 12.1, 13.1, 13.8, 14.4, 15.1,  // 2-6
    5.25, 7.26, 8.47, 9.27, 10.3, 10.8, 11.2, 11.4, 11.7, 11.8, 11.9, 11.9,  // 2-7
    150.0, 190.0, 228.0, 270.0, 364.0, 466.0, 570.0, 672.0, 866.0, 1.04e3, 1.19e3, 1.46e3,  // 3-4
    78.9, 90.1, 107.0, 126.0, 166.0, 203.0, 237.0, 268.0, 319.0, 362.0, 398.0, 453.0,  // 3-5
    41.3, 61.1, 82.1, 101.0, 131.0, 154.0, 172.0, 186.0, 208.0, 224.0, 236.0, 253.0,  // 3-6
    76.0, 107.0, 125.0, 137.0, 152.0, 161.0, 168.0, 172.0, 178.0, 181.0, 183.0, 185.0,  // 3-7
    590.0, 817.0, 1.07e3, 1.35e3, 1.93e3, 2.47e3, 2.96e3, 3.4e3, 4.14e3, 4.75e3, 5.25e3, 6.08e3,  // 4-5
    294.0, 421.0, 578.0, 736.0, 1.02e3, 1.26e3, 1.46e3, 1.64e3, 1.92e3, 2.15e3, 2.33e3, 2.61e3,  // 4-6
    479.0, 706.0, 856.0, 966.0, 1.11e3, 1.21e3, 1.29e3, 1.34e3, 1.41e3, 1.46e3, 1.5e3, 1.55e3,  // 4-7
    1.93e3, 2.91e3, 4e3, 5.04e3, 6.81e3, 8.2e3, 9.29e3, 1.02e4, 1.15e4, 1.26e4, 1.34e4, 1.49e4,  // 5-6
    1.95e3, 3.24e3, 4.2e3, 4.95e3, 6.02e3, 6.76e3, 7.29e3, 7.7e3, 8.26e3, 8.63e3, 8.88e3, 9.21e3,  // 5-7
    6.81e3, 1.17e4, 1.5e4, 1.73e4, 2.03e4, 2.21e4, 2.33e4, 2.41e4, 2.52e4, 2.6e4, 2.69e4, 2.9e4,  // 6-7
};
/// Pairs with data: {i, j, first temperature, first value, count}.
inline constexpr table::pair_table Upsilon_pairs[21] = {
    {0, 1, 0, 0, 12}, {0, 2, 0, 12, 12}, {0, 3, 0, 24, 12}, {0, 4, 0, 36, 12}, {0, 5, 0, 48, 12},
    {0, 6, 0, 60, 12}, {1, 2, 0, 72, 12}, {1, 3, 0, 84, 12}, {1, 4, 0, 96, 12}, {1, 5, 0, 108, 12},
    {1, 6, 0, 120, 12}, {2, 3, 0, 132, 12}, {2, 4, 0, 144, 12}, {2, 5, 0, 156, 12}, {2, 6, 0, 168, 12},
    {3, 4, 0, 180, 12}, {3, 5, 0, 192, 12}, {3, 6, 0, 204, 12}, {4, 5, 0, 216, 12}, {4, 6, 0, 228, 12},
    {5, 6, 0, 240, 12},
};
}  // namespace detail

/// Cooling efficiency: row 0 temperature in K, row 1 efficiency in erg s-1 cm3.
inline Eigen::Matrix<double, 2, 189> Lambda_vs_T() { return table::Lambda_vs_T(detail::Lambda); }

/// Effective collision strengths over temperature, [i][j] for lower term i, upper term j.
inline std::vector<std::vector<table::bivariate>> const f_vs_T_KK() {
  return table::nested(19, detail::Upsilon_pairs, detail::T_Upsilon, detail::Upsilon);
}
/// Term energies above the ground term in eV.
inline Eigen::VectorXd const E_K() { return table::vector(detail::E_K); }

// Ion constants.
inline double i() { return 0.0; }  // state of ionization, 1
inline double Z() { return 1.0; }  // atomic number, 1
inline double M() { return 1.0; }  // mass number, Da
inline double I() { return 13.598434599702; }  // ionization energy, eV
inline double A_H_sun() { return 1.0; }  // solar abundance by number relative to H, 1

namespace oscillator_strengths_doppler {
/// 19 x 19 absorption oscillator strengths of the Doppler-profile lines, (i, j) lower i, upper j.
inline Eigen::MatrixXd const f_KK() { return table::matrix(19, detail::f_KK_doppler); }
}  // namespace oscillator_strengths_doppler

namespace oscillator_strengths_stark {
/// 19 x 19 absorption oscillator strengths of the Stark-profile lines, (i, j) lower i, upper j.
inline Eigen::MatrixXd const f_KK() { return table::matrix(19, detail::f_KK_stark); }
}  // namespace oscillator_strengths_stark

/// Principal quantum numbers, 1.
inline Eigen::VectorXd const n_K() { return table::vector(detail::n_K); }
/// Statistical weights, 1.
inline Eigen::VectorXd const g_K() { return table::vector(detail::g_K); }

}  // namespace vemora::element::h_i
