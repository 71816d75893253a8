// vemora.element.fe_ii: singly ionized iron, 89 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/fe_ii.hpp"

namespace vemora::python {

namespace {

namespace fe = vemora::element::fe_ii;

// Adjacent string literals are joined at compile time, so the module and f_vs_T_KK titles each
// stay one char const*. The sigma_vs_nu_K title names no source, yet define_ion still registers
// that getter because its pointer below is non-null.
constexpr ion_titles titles = {
    "Fe II data by Gnat & Ferland 2012, the NIST Atomic Spectra Database,\n"
    "Tayal & Zatsarinny 2018, Verner et al. 1999, the CMFGEN Fe II atomic data (Hillier; Zhang & Pradhan 1995)\n"
    "and the Coulomb approximation (Bates & Damgaard 1949).\n",
    "Fe II cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Fe II effective collision strengths by Verner et al. 1999 (ApJS 120, 101) and\n"
    "the CMFGEN Fe II atomic data (Hillier, 10 Sep 2016; Zhang & Pradhan 1994, 1995).",  // f_vs_T_KK
    "Fe II energies by the NIST Atomic Spectra Database.",  // E_K
    "Fe II oscillator strengths by Tayal & Zatsarinny 2018, Verner et al. 1999 and the Coulomb approximation (Bates & Damgaard 1949).",  // f_KK
    "Fe II photoionization cross sections.",  // sigma_vs_nu_K
    "Fe II principal quantum numbers by the NIST Atomic Spectra Database.",  // n_K
    "Fe II statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

// Registers Fe II with all optional getters, in the same order as Fe I. Only the docstring titles
// and the source of the tables differ.
void bind_fe_ii(py::module_& m) {
  using getters = ion_getters<decltype(fe::f_vs_T_KK()), decltype(fe::sigma_vs_nu_K())>;
  // F and S come from Fe II's own getters, so this define_ion call instantiates with types that
  // may differ from Fe I's.
  define_ion(m, titles,
             getters{&fe::Lambda_vs_T, &fe::f_vs_T_KK, &fe::E_K, &fe::i, &fe::Z, &fe::M, &fe::I, &fe::A_H_sun,
                     &fe::f_KK, &fe::sigma_vs_nu_K, &fe::n_K, &fe::g_K},
             fe::STRUCTURE_names);
}

}  // namespace vemora::python
