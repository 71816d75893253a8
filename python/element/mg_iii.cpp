// vemora.element.mg_iii: doubly ionized magnesium, one term (a one-term ion with placeholder
// transition tables and a real cooling efficiency).
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_iii.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_iii;

constexpr ion_titles titles = {
    "Mg III data by Gnat & Ferland 2012 and the NIST Atomic Spectra Database.\n",
    "Mg III cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Mg III effective collision strengths.",  // f_vs_T_KK
    "Mg III energies from the NIST Atomic Spectra Database.",  // E_K
    "Mg III oscillator strengths.",  // f_KK
    "Mg III photoionization cross sections.",  // sigma_vs_nu_K
    nullptr,  // n_K
    "Mg III statistical weights from the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_mg_iii(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  define_ion(
      m, titles,
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, nullptr, &mg::g_K},
             mg::STRUCTURE_names);
}

}  // namespace vemora::python
