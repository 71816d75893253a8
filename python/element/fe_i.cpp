// vemora.element.fe_i: neutral iron, 239 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/fe_i.hpp"

namespace vemora::python {

namespace {

namespace fe = vemora::element::fe_i;

constexpr ion_titles titles = {
    "Fe I data by Gnat & Ferland 2012, the NIST Atomic Spectra Database, the Opacity Project (Bautista 1997) and the Coulomb, van Regemorter and hydrogenic approximations.\n",
    "Fe I cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Fe I effective collision strengths by the van Regemorter approximation (1962) from the oscillator strengths,\nand a constant collision strength where the terms share no line.",  // f_vs_T_KK
    "Fe I energies by the NIST Atomic Spectra Database.",  // E_K
    "Fe I oscillator strengths by the NIST Atomic Spectra Database (Kramida et al.),\nand the Coulomb approximation (Bates & Damgaard 1949) where it has no line.",  // f_KK
    "Fe I photoionization cross sections by the Opacity Project (Bautista 1997, A&AS 122, 167),\nand the hydrogenic (Kramers) approximation where it has no table.",  // sigma_vs_nu_K
    "Fe I principal quantum numbers by the NIST Atomic Spectra Database.",  // n_K
    "Fe I statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_fe_i(py::module_& m) {
  using getters = ion_getters<decltype(fe::f_vs_T_KK()), decltype(fe::sigma_vs_nu_K())>;
  // Unlike the carbon and magnesium ions, the eleventh slot is fe::n_K rather than nullptr. That
  // slot is what makes define_ion register the principal quantum numbers.
  define_ion(
      m, titles,
      getters{&fe::Lambda_vs_T, &fe::f_vs_T_KK, &fe::E_K, &fe::i, &fe::Z, &fe::M, &fe::I, &fe::A_H_sun, &fe::f_KK,
              &fe::sigma_vs_nu_K, &fe::n_K, &fe::g_K},
             fe::STRUCTURE_names);
}

}  // namespace vemora::python
