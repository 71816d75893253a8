// vemora.element.fe_iii: doubly ionized iron, one term (a one-term ion with placeholder
// transition tables and a real cooling efficiency).
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/fe_iii.hpp"

namespace vemora::python {

namespace {

namespace fe = vemora::element::fe_iii;

constexpr ion_titles titles = {
    "Fe III data by Gnat & Ferland 2012 (ApJS 199, 20)\nand the NIST Atomic Spectra Database.\n",
    "Fe III cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Fe III effective collision strengths.",  // f_vs_T_KK
    "Fe III energies from the NIST Atomic Spectra Database.",  // E_K
    "Fe III oscillator strengths.",  // f_KK
    "Fe III photoionization cross sections.",  // sigma_vs_nu_K
    "Fe III principal quantum numbers from the NIST Atomic Spectra Database\n(ground configuration 3d6).",  // n_K
    "Fe III statistical weights from the NIST Atomic Spectra Database\n(ground term 3d6 5D).",  // g_K
};

}  // namespace

void bind_fe_iii(py::module_& m) {
  using getters = ion_getters<decltype(fe::f_vs_T_KK()), decltype(fe::sigma_vs_nu_K())>;
  define_ion(m, titles,
             getters{&fe::Lambda_vs_T, &fe::f_vs_T_KK, &fe::E_K, &fe::i, &fe::Z, &fe::M, &fe::I, &fe::A_H_sun,
                     &fe::f_KK, &fe::sigma_vs_nu_K, &fe::n_K, &fe::g_K},
             fe::STRUCTURE_names);
}

}  // namespace vemora::python
