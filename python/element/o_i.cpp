// vemora.element.o_i: neutral oxygen, 51 terms.
#include "../bindings.hpp"
#include "ion.hpp"
#include "sources.hpp"

#include "vemora/element/o_i.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::o_i;

// The first entry is the module text, led by the shared oxygen source list and ending in a
// newline. Each later entry describes the data getter named in its trailing comment.
constexpr ion_titles titles = {
    "O I data by " VEMORA_OXYGEN_SOURCES ".\n",
    "O I cooling efficiency by Gnat & Ferland (2012).",  // Lambda_vs_T
    "O I effective collision strengths by Barklem (2007) and Barklem's O+e data to 1e5 K (transformed\nfrom collision rate coefficients).",  // f_vs_T_KK
    "O I energies by NIST ASD (Kramida et al.) levels averaged over each LS term.",  // E_K
    "O I oscillator strengths by published LS multiplet values.",  // f_KK
    "O I photoionization cross sections by the Opacity Project,\nTOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    "O I principal quantum numbers by NIST ASD (Kramida et al.).",  // n_K
    "O I statistical weights by NIST ASD (Kramida et al.).",  // g_K
};

}  // namespace

// getters is instantiated with the return types of the collision-strength and cross-section
// getters. The two table-shaped results therefore keep whatever container types the ion header
// gives them.
void bind_o_i(py::module_& m) {
  using getters = ion_getters<decltype(ion::f_vs_T_KK()), decltype(ion::sigma_vs_nu_K())>;
  define_ion(m, titles,
             getters{&ion::Lambda_vs_T, &ion::f_vs_T_KK, &ion::E_K, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun,
                     &ion::f_KK, &ion::sigma_vs_nu_K, &ion::n_K, &ion::g_K},
             ion::STRUCTURE_names);
}

}  // namespace vemora::python
