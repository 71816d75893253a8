// vemora.element.c_ii: singly ionized carbon, 77 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/c_ii.hpp"

namespace vemora::python {

namespace {

namespace c = vemora::element::c_ii;

// As in the other ions, each slot must line up with the matching ion_getters member. The n_K slot
// is nullptr and pairs with the nullptr getter below. A non-null title in that slot would never be
// read.
constexpr ion_titles titles = {
    "C II data by Gnat & Ferland 2012, Tayal 2008, the NIST Atomic Spectra Database, the Opacity Project TOPbase, the Coulomb approximation and the 77-term C II model-atom compilation.\n",
    "C II cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "C II effective collision strengths by Tayal 2008 (A&A 486, 629), interpolated onto 1000 K to 316230 K, and the 77-term C II model-atom compilation.",  // f_vs_T_KK
    "C II energies by the 77-term C II model-atom compilation.",  // E_K
    "C II oscillator strengths by the NIST Atomic Spectra Database, the Coulomb approximation (Bates & Damgaard 1949), the 77-term C II model-atom compilation\nand, for lines beyond one-electron jumps, class medians of the NIST ASD lines and of the model atom.",  // f_KK
    "C II photoionization cross sections by the Opacity Project, TOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    nullptr,  // n_K
    "C II statistical weights by the 77-term C II model-atom compilation.",  // g_K
};

}  // namespace

// Registers the C II submodule in define_ion's fixed order: docstring, Lambda_vs_T, f_vs_T_KK,
// E_K, the five constants, f_KK, sigma_vs_nu_K, g_K, then STRUCTURE. No n_K getter is registered.
void bind_c_ii(py::module_& m) {
  using getters = ion_getters<decltype(c::f_vs_T_KK()), decltype(c::sigma_vs_nu_K())>;
  // The pointer list must follow ion_getters member order exactly. Swapping two pointers of the
  // same type, for example E_K and g_K, still compiles but exposes the wrong table under a name.
  define_ion(
      m, titles,
      getters{&c::Lambda_vs_T, &c::f_vs_T_KK, &c::E_K, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun, &c::f_KK,
              &c::sigma_vs_nu_K, nullptr, &c::g_K},
             c::STRUCTURE_names);
}

}  // namespace vemora::python
