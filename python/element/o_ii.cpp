#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/element/o_ii.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::o_ii;

constexpr char doc[] = "O II data by Gnat & Ferland (2012), NIST ASD (Kramida et al.) and Lodders et al. (2009).\n";
constexpr char Lambda_vs_T_doc[] =
    "O II cooling efficiency by Gnat & Ferland (2012).\n\n- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n"
    "  - 1: Cooling efficiency in erg s-1 cm3.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char f_vs_T_KK_doc[] =
    "O II effective collision strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
    "- Axis 2: Bivariate data (row).\n  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
    "- Axis 3: Bivariate pair index (column).\n";
constexpr char E_K_doc[] = "O II energies from NIST ASD (Kramida et al.).\n\n- Axis 0: Term.\n  - Energy in eV.\n";
constexpr char f_KK_doc[] =
    "O II oscillator strengths.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n"
    "  - Oscillator strength in 1.\n";
constexpr char sigma_vs_nu_K_doc[] =
    "O II photoionization cross sections.\n\n- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n"
    "  - Row 0: Frequency in s-1.\n  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n";
constexpr char n_K_doc[] =
    "O II principal quantum numbers from NIST ASD (Kramida et al.)\n\n- Axis 0: Term.\n"
    "  - Principal quantum number in 1.\n";
constexpr char g_K_doc[] =
    "O II statistical weights from NIST ASD (Kramida et al.).\n\n- Axis 0: Term.\n  - Statistical weight in 1.\n";

}  // namespace

void bind_o_ii(py::module_& m) {
  m.doc() = doc;
  define_ion_getter_Lambda_vs_T(m, &ion::Lambda_vs_T, Lambda_vs_T_doc);
  define_ion_getter_f_vs_T_KK(m, &ion::f_vs_T_KK, f_vs_T_KK_doc);
  define_ion_getter_E_K(m, &ion::E_K, E_K_doc);
  define_ion_constants(m, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun);
  define_ion_getter_f_KK(m, &ion::f_KK, f_KK_doc);
  define_ion_getter_sigma_vs_nu_K(m, &ion::sigma_vs_nu_K, sigma_vs_nu_K_doc);
  define_ion_getter_n_K(m, &ion::n_K, n_K_doc);
  define_ion_getter_g_K(m, &ion::g_K, g_K_doc);
  define_ion_structure<ion::STRUCTURE>(m, {{"LS_He_2s2_2p3_4S", ion::STRUCTURE::LS_He_2s2_2p3_4S}});
}

}  // namespace vemora::python
