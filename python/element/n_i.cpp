// vemora.element.n_i: neutral nitrogen, 59 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/n_i.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::n_i;

constexpr ion_titles titles = {
    "N I data by Gnat & Ferland (2012), Tayal (2006),\n"
    "NIST ASD (Kramida et al.), the Opacity Project (TOPbase, Cunto et al. 1993),\n"
    "the van Regemorter, Allen, Coulomb and Rydberg-series approximations\n"
    "and Lodders et al. (2009).\n",
    "N I cooling efficiency by Gnat & Ferland (2012).",  // Lambda_vs_T
    "N I effective collision strengths by Tayal (2006) and the van Regemorter and Allen approximations (transformed\nfrom collision rate coefficients).",  // f_vs_T_KK
    "N I energies by NIST ASD (Kramida et al.) levels averaged over each term.",  // E_K
    "N I oscillator strengths by NIST ASD (Kramida et al.) with Coulomb, class-median and Rydberg-series fills.",  // f_KK
    "N I photoionization cross sections by the Opacity Project and TOPbase (Cunto et al. 1993)\n"
    "(http://cdsweb.u-strasbg.fr/topbase/topbase.html).",  // sigma_vs_nu_K
    "N I principal quantum numbers by NIST ASD (Kramida et al.).",  // n_K
    "N I statistical weights by NIST ASD (Kramida et al.).",  // g_K
};

}  // namespace

void bind_n_i(py::module_& m) {
  using getters = ion_getters<decltype(ion::f_vs_T_KK()), decltype(ion::sigma_vs_nu_K())>;
  // STRUCTURE_names is passed as an array reference, so define_ion deduces both the enumeration
  // type E and the term count N from it.
  define_ion(m, titles,
             getters{&ion::Lambda_vs_T, &ion::f_vs_T_KK, &ion::E_K, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun,
                     &ion::f_KK, &ion::sigma_vs_nu_K, &ion::n_K, &ion::g_K},
             ion::STRUCTURE_names);
}

}  // namespace vemora::python
