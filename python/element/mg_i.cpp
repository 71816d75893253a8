// vemora.element.mg_i: neutral magnesium, 70 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_i.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_i;

// The n_K title is nullptr to match the nullptr n_K getter below. The sigma_vs_nu_K title must
// stay non-null, because define_ion passes it to getter_doc whenever the cross-section getter is
// set.
constexpr ion_titles titles = {
    "Mg I data by Gnat & Ferland 2012, the CMFGEN Mg I atomic data (Hillier), the Opacity Project (Butler, Mendoza & Zeippen 1993; TOPbase) and the NIST Atomic Spectra Database.\n",
    "Mg I cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Mg I effective collision strengths by the CMFGEN Mg I atomic data (Hillier, 19 Apr 2023).",  // f_vs_T_KK
    "Mg I energies by the NIST Atomic Spectra Database.",  // E_K
    "Mg I oscillator strengths by the Opacity Project (Butler, Mendoza & Zeippen 1993) via the CMFGEN Mg I data,\nand the Coulomb approximation (Bates & Damgaard 1949) where those have no transition.",  // f_KK
    "Mg I photoionization cross sections by the Opacity Project,\nTOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    nullptr,  // n_K
    "Mg I statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_mg_i(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  // The braces initialise ion_getters positionally, so each pointer's position, not its name,
  // decides which docstring and axis block it receives.
  define_ion(
      m, titles,
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, nullptr, &mg::g_K},
             mg::STRUCTURE_names);
}

}  // namespace vemora::python
