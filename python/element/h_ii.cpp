/*
 * Registers vemora.element.h_ii through define_ion. Its sigma_vs_nu_K title and getter are both
 * nullptr, so define_ion skips that getter and never builds its docstring.
 */
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/h_ii.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::h_ii;

constexpr ion_titles titles = {
    "H II data by Gnat & Ferland (2012) and NIST ASD (Kramida et al.).\n",
    "H II cooling efficiency by Gnat & Ferland (2012).",  // Lambda_vs_T
    "H II effective collision strengths.",  // f_vs_T_KK
    "H II energies from NIST ASD (Kramida et al.).",  // E_K
    "H II oscillator strengths.",  // f_KK
    nullptr,  // sigma_vs_nu_K
    "H II principal quantum numbers from NIST ASD (Kramida et al.).",  // n_K
    "H II statistical weights from NIST ASD (Kramida et al.).",  // g_K
};

}  // namespace

// With a null cross-section pointer, S is spelled out as the 2 x 0 placeholder table type so that
// ion_getters can still be instantiated.
void bind_h_ii(py::module_& m) {
  using getters = ion_getters<decltype(ion::f_vs_T_KK()), std::vector<Eigen::Matrix<double, 2, 0>> const>;
  define_ion(m, titles,
             getters{&ion::Lambda_vs_T, &ion::f_vs_T_KK, &ion::E_K, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun,
                     &ion::f_KK, nullptr, &ion::n_K, &ion::g_K},
             ion::STRUCTURE_names);
}

}  // namespace vemora::python
