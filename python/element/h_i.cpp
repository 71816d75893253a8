#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/element/h_i.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::h_i;

constexpr char doc[] =
    "H I data by NIST ASD (Kramida et al.), Wiese & Fuhr (2009), Przybilla & Butler (2004) and Gnat & Ferland "
    "(2012).\n";
constexpr char Lambda_vs_T_doc[] =
    "H I cooling efficiency by Gnat & Ferland (2012).\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
    "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char f_vs_T_KK_doc[] =
    "H I effective collision strengths by Przybilla & Butler (2004).\n\n- Axis 0: Initial term (i-index).\n"
    "- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n"
    "  - Row 1: Effective collision strength in 1.\n- Axis 3: Bivariate pair index (column).\n";
constexpr char E_K_doc[] = "H I energies from NIST ASD (Kramida et al.).\n\n- Axis 0: Term.\n  - Energy in eV.\n";
constexpr char f_KK_doppler_doc[] =
    "H I oscillator strengths (Doppler profile) from NIST ASD (Wiese & Fuhr 2009).\n\n"
    "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n";
constexpr char f_KK_stark_doc[] =
    "H I oscillator strengths (Stark profile) from NIST ASD (Wiese & Fuhr 2009).\n\n"
    "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n";
constexpr char n_K_doc[] =
    "H I principal quantum numbers from NIST ASD (Kramida et al.).\n\n- Axis 0: Term.\n"
    "  - Principal quantum number in 1.\n";
constexpr char g_K_doc[] =
    "H I statistical weights from NIST ASD (Kramida et al.).\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n";

}  // namespace

void bind_h_i(py::module_& m) {
  m.doc() = doc;
  define_ion_getter_Lambda_vs_T(m, &ion::Lambda_vs_T, Lambda_vs_T_doc);
  define_ion_getter_f_vs_T_KK(m, &ion::f_vs_T_KK, f_vs_T_KK_doc);
  define_ion_getter_E_K(m, &ion::E_K, E_K_doc);
  define_ion_constants(m, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun);
  auto doppler = m.def_submodule("oscillator_strengths_doppler");
  define_ion_getter_f_KK(doppler, &ion::oscillator_strengths_doppler::f_KK, f_KK_doppler_doc);
  auto stark = m.def_submodule("oscillator_strengths_stark");
  define_ion_getter_f_KK(stark, &ion::oscillator_strengths_stark::f_KK, f_KK_stark_doc);
  define_ion_getter_n_K(m, &ion::n_K, n_K_doc);
  define_ion_getter_g_K(m, &ion::g_K, g_K_doc);
  using S = ion::STRUCTURE;
  define_ion_structure<S>(m, {{"LS_1", S::LS_1},   {"LS_2", S::LS_2},   {"LS_3", S::LS_3},   {"LS_4", S::LS_4},
                              {"LS_5", S::LS_5},   {"LS_6", S::LS_6},   {"LS_7", S::LS_7},   {"LS_8", S::LS_8},
                              {"LS_9", S::LS_9},   {"LS_10", S::LS_10}, {"LS_11", S::LS_11}, {"LS_12", S::LS_12},
                              {"LS_13", S::LS_13}, {"LS_14", S::LS_14}, {"LS_15", S::LS_15}, {"LS_16", S::LS_16},
                              {"LS_17", S::LS_17}, {"LS_18", S::LS_18}, {"LS_19", S::LS_19}});
}

}  // namespace vemora::python
