// Temperature grid shared by every cooling-efficiency table (Lambda_vs_T), in K:
// 189 points from 1e4 K to 1e8 K, three significant digits; the grid of the ion-by-ion
// cooling efficiencies of Gnat & Ferland 2012, ApJS 199, 20 (Tables 1A-1Z).
// Generated from that source; change the data, not this file.
#pragma once

namespace vemora::element::detail {

/// Temperatures of the cooling-efficiency tables in K.
inline constexpr double T_Lambda[189] = {
    1.00e4, 1.05e4, 1.10e4, 1.16e4, 1.22e4, 1.28e4, 1.34e4, 1.41e4, 1.48e4, 1.55e4,
    1.63e4, 1.71e4, 1.80e4, 1.89e4, 1.99e4, 2.09e4, 2.20e4, 2.31e4, 2.43e4, 2.56e4,
    2.69e4, 2.83e4, 2.98e4, 3.14e4, 3.30e4, 3.47e4, 3.65e4, 3.84e4, 4.04e4, 4.26e4,
    4.48e4, 4.71e4, 4.96e4, 5.22e4, 5.49e4, 5.78e4, 6.08e4, 6.40e4, 6.74e4, 7.09e4,
    7.46e4, 7.86e4, 8.27e4, 8.70e4, 9.16e4, 9.64e4, 1.02e5, 1.07e5, 1.12e5, 1.18e5,
    1.24e5, 1.31e5, 1.38e5, 1.45e5, 1.53e5, 1.61e5, 1.69e5, 1.78e5, 1.88e5, 1.98e5,
    2.08e5, 2.19e5, 2.30e5, 2.42e5, 2.55e5, 2.69e5, 2.83e5, 2.98e5, 3.13e5, 3.30e5,
    3.47e5, 3.66e5, 3.85e5, 4.05e5, 4.26e5, 4.49e5, 4.72e5, 4.97e5, 5.23e5, 5.51e5,
    5.80e5, 6.10e5, 6.43e5, 6.76e5, 7.12e5, 7.49e5, 7.89e5, 8.30e5, 8.74e5, 9.20e5,
    9.69e5, 1.02e6, 1.07e6, 1.13e6, 1.19e6, 1.25e6, 1.32e6, 1.39e6, 1.46e6, 1.54e6,
    1.62e6, 1.70e6, 1.79e6, 1.89e6, 1.99e6, 2.09e6, 2.20e6, 2.32e6, 2.44e6, 2.57e6,
    2.70e6, 2.84e6, 2.99e6, 3.15e6, 3.32e6, 3.49e6, 3.68e6, 3.87e6, 4.07e6, 4.29e6,
    4.51e6, 4.75e6, 5.00e6, 5.01e6, 5.25e6, 5.50e6, 5.75e6, 6.03e6, 6.31e6, 6.61e6,
    6.92e6, 7.24e6, 7.59e6, 7.94e6, 8.32e6, 8.71e6, 9.12e6, 9.55e6, 1.00e7, 1.05e7,
    1.10e7, 1.15e7, 1.20e7, 1.26e7, 1.32e7, 1.38e7, 1.45e7, 1.51e7, 1.58e7, 1.66e7,
    1.74e7, 1.82e7, 1.91e7, 2.00e7, 2.09e7, 2.19e7, 2.29e7, 2.40e7, 2.51e7, 2.63e7,
    2.75e7, 2.88e7, 3.02e7, 3.16e7, 3.31e7, 3.47e7, 3.63e7, 3.80e7, 3.98e7, 4.17e7,
    4.37e7, 4.57e7, 4.79e7, 5.01e7, 5.25e7, 5.50e7, 5.75e7, 6.03e7, 6.31e7, 6.61e7,
    6.92e7, 7.24e7, 7.59e7, 7.94e7, 8.32e7, 8.71e7, 9.12e7, 9.55e7, 1.00e8,
};

}  // namespace vemora::element::detail
