/*
 * Registers the O II submodule in the same way as O I. The docstring table and the ion's getter
 * pointers and term names are handed to define_ion.
 */
#include "../bindings.hpp"
#include "ion.hpp"
#include "sources.hpp"

#include "vemora/element/o_ii.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::o_ii;

// Entries built from VEMORA_NIST_ASD span two lines in the docstring, because that macro puts the
// database name and its address on separate lines.
constexpr ion_titles titles = {
    "O II data by " VEMORA_OXYGEN_SOURCES ".\n",
    "O II cooling efficiency by Gnat & Ferland (2012).",  // Lambda_vs_T
    "O II effective collision strengths.",  // f_vs_T_KK
    "O II energies from " VEMORA_NIST_ASD ".",  // E_K
    "O II oscillator strengths.",  // f_KK
    "O II photoionization cross sections.",  // sigma_vs_nu_K
    "O II principal quantum numbers from " VEMORA_NIST_ASD,  // n_K
    "O II statistical weights from " VEMORA_NIST_ASD ".",  // g_K
};

}  // namespace

void bind_o_ii(py::module_& m) {
  using getters = ion_getters<decltype(ion::f_vs_T_KK()), decltype(ion::sigma_vs_nu_K())>;
  // The getter pointers match O I's order, so the titles line up with the same getters.
  define_ion(m, titles,
             getters{&ion::Lambda_vs_T, &ion::f_vs_T_KK, &ion::E_K, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun,
                     &ion::f_KK, &ion::sigma_vs_nu_K, &ion::n_K, &ion::g_K},
             ion::STRUCTURE_names);
}

}  // namespace vemora::python
