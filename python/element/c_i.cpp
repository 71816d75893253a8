// vemora.element.c_i: neutral carbon, 158 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/c_i.hpp"

namespace vemora::python {

namespace {

namespace c = vemora::element::c_i;

// The entries follow the field order of ion_titles. The n_K title is nullptr because the n_K
// getter passed below is also nullptr, so define_ion skips that getter and never hands this title
// to getter_doc. The trailing newline on the module string separates it from anything pybind11
// appends to the docstring.
constexpr ion_titles titles = {
    "C I data by Gnat & Ferland 2012, CHIANTI (Wang, Zatsarinny & Bartschat 2013), the NIST Atomic Spectra Database, the Opacity Project (TOPbase) and the van Regemorter and Coulomb approximations.\n",
    "C I cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "C I effective collision strengths by CHIANTI (Wang, Zatsarinny & Bartschat 2013) among the 38 lowest terms,\nand the van Regemorter approximation towards the 4p, 4d and 5s terms.",  // f_vs_T_KK
    "C I energies by the NIST Atomic Spectra Database.",  // E_K
    "C I oscillator strengths by the NIST Atomic Spectra Database, the Coulomb approximation (Bates & Damgaard 1949)\nwhere it has no line and, for the 4s - nf lines, the class median of the NIST ASD lines.",  // f_KK
    "C I photoionization cross sections by the Opacity Project, TOPbase (Cunto et al. 1993),\nresonance-averaged from 2p4p up (Allende Prieto, Hubeny & Lambert 2003)",  // sigma_vs_nu_K
    nullptr,  // n_K
    "C I statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_c_i(py::module_& m) {
  using getters = ion_getters<decltype(c::f_vs_T_KK()), decltype(c::sigma_vs_nu_K())>;
  // F and S are taken from the return types of c::f_vs_T_KK and c::sigma_vs_nu_K. If the element
  // header changes those types, the ion_getters instantiation changes to match instead of breaking
  // the brace initialisation.
  define_ion(m, titles,
             getters{&c::Lambda_vs_T, &c::f_vs_T_KK, &c::E_K, &c::i, &c::Z, &c::M, &c::I, &c::A_H_sun, &c::f_KK,
                     &c::sigma_vs_nu_K, nullptr, &c::g_K},
             c::STRUCTURE_names);
}

}  // namespace vemora::python
