// vemora.element.mg_iii: doubly ionized magnesium, one term (a one-term ion with placeholder
// transition tables and a real cooling efficiency).
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_iii.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_iii;

constexpr char module_doc[] = "Mg III data by Gnat & Ferland 2012 and the NIST Atomic Spectra Database.\n";
constexpr char Lambda_vs_T_doc[] =
    "Mg III cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).\n\n"
    "- Axis 0: Bivariate data (row).\n  - 0: Temperature in K.\n  - 1: Cooling efficiency in erg s-1 cm3.\n"
    "- Axis 1: Bivariate pair index (column).\n";
constexpr char f_vs_T_KK_doc[] =
    "Mg III effective collision strengths.\n\n"
    "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n- Axis 2: Bivariate data (row).\n"
    "  - Row 0: Temperature in K.\n  - Row 1: Effective collision strength in 1.\n"
    "- Axis 3: Bivariate pair index (column).\n";
constexpr char E_K_doc[] =
    "Mg III energies from the NIST Atomic Spectra Database.\n\n- Axis 0: Term.\n  - Energy in eV.\n";
constexpr char f_KK_doc[] =
    "Mg III oscillator strengths.\n\n"
    "- Axis 0: Initial term (i-index).\n- Axis 1: Final term (j-index).\n  - Oscillator strength in 1.\n";
constexpr char sigma_vs_nu_K_doc[] =
    "Mg III photoionization cross sections.\n\n"
    "- Axis 0: Initial term (i-index).\n- Axis 1: Bivariate data (row)\n  - Row 0: Frequency in s-1.\n"
    "  - Row 1: Cross section in cm2.\n- Axis 2: Bivariate pair index (column).\n";
constexpr char g_K_doc[] =
    "Mg III statistical weights from the NIST Atomic Spectra Database.\n\n- Axis 0: Term.\n"
    "  - Statistical weight in 1.\n";

}  // namespace

void bind_mg_iii(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  using members = std::vector<std::pair<char const*, mg::STRUCTURE>>;
  define_ion_without_n_K(
      m, {module_doc, Lambda_vs_T_doc, f_vs_T_KK_doc, E_K_doc, f_KK_doc, sigma_vs_nu_K_doc, g_K_doc},
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, &mg::g_K},
      members{
          {"LS_Ne_1S", mg::LS_Ne_1S},
      });
}

}  // namespace vemora::python
