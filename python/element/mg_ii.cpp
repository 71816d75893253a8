// vemora.element.mg_ii: singly ionized magnesium, 43 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_ii.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_ii;

// Each string fills the ion_titles field of the same position. Only the nullptr n_K entry is
// skipped, since its getter below is nullptr too.
constexpr ion_titles titles = {
    "Mg II data by Gnat & Ferland 2012, the Opacity Project TOPbase, the NIST Atomic Spectra Database and the 43-term Mg II model-atom compilation.\n",
    "Mg II cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Mg II effective collision strengths by the 43-term Mg II model-atom compilation (1000 K to 30000 K).",  // f_vs_T_KK
    "Mg II energies by the NIST Atomic Spectra Database.",  // E_K
    "Mg II oscillator strengths by the 43-term Mg II model-atom compilation.",  // f_KK
    "Mg II photoionization cross sections by the Opacity Project, TOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    nullptr,  // n_K
    "Mg II statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

// Registers the Mg II submodule in define_ion's order. The sigma_vs_nu_K getter is included and
// the n_K getter is left out.
void bind_mg_ii(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  // S is deduced from mg::sigma_vs_nu_K, so this ion's cross-section table type reaches
  // define_ion_getter_sigma_vs_nu_K unchanged.
  define_ion(
      m, titles,
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, nullptr, &mg::g_K},
             mg::STRUCTURE_names);
}

}  // namespace vemora::python
