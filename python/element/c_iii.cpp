// vemora.element.c_iii: doubly ionized carbon, one term (a one-term ion with placeholder
// transition tables and a real cooling efficiency).
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/c_iii.hpp"

namespace vemora::python {

namespace {

namespace c = vemora::element::c_iii;

constexpr ion_titles titles = {
    "C III data by Gnat & Ferland 2012 and the NIST Atomic Spectra Database.\n",
    "C III cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "C III effective collision strengths.",  // f_vs_T_KK
    "C III energies from the NIST Atomic Spectra Database.",  // E_K
    "C III oscillator strengths.",  // f_KK
    "C III photoionization cross sections.",  // sigma_vs_nu_K
    nullptr,  // n_K
    "C III statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_c_iii(py::module_& m) {
  using getters = ion_getters<decltype(c::f_vs_T_KK()), decltype(c::sigma_vs_nu_K())>;
  define_ion(
      m, titles,
      getters{&c::Lambda_vs_T, &c::f_vs_T_KK, &c::E_K, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun, &c::f_KK,
              &c::sigma_vs_nu_K, nullptr, &c::g_K},
             c::STRUCTURE_names);
}

}  // namespace vemora::python
