#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/h_i.hpp"

namespace vemora::python {

namespace {

namespace ion = vemora::element::h_i;

// Each title below becomes the first sentence of a getter docstring. getter_doc appends to it the
// axis block from ion.hpp that every ion shares.
constexpr char doc[] = "H I data by NIST ASD (Kramida et al.), Wiese & Fuhr (2009), Przybilla & Butler (2004) and Gnat & Ferland (2012).\n";
constexpr char Lambda_vs_T_title[] = "H I cooling efficiency by Gnat & Ferland (2012).";
constexpr char f_vs_T_KK_title[] = "H I effective collision strengths by Przybilla & Butler (2004).";
constexpr char E_K_title[] = "H I energies from NIST ASD (Kramida et al.).";
// The Doppler and Stark titles both pair with axes::f_KK, so their docstrings differ only in this
// sentence.
constexpr char f_KK_doppler_title[] = "H I oscillator strengths (Doppler profile) from NIST ASD (Wiese & Fuhr 2009).";
constexpr char f_KK_stark_title[] = "H I oscillator strengths (Stark profile) from NIST ASD (Wiese & Fuhr 2009).";
constexpr char n_K_title[] = "H I principal quantum numbers from NIST ASD (Kramida et al.).";
constexpr char g_K_title[] = "H I statistical weights from NIST ASD (Kramida et al.).";

}  // namespace

void bind_h_i(py::module_& m) {
  // pybind11's doc() sets the module's __doc__ attribute, the same one define_ion assigns through
  // m.attr.
  m.doc() = doc;
  define_ion_getter_Lambda_vs_T(m, &ion::Lambda_vs_T, getter_doc(Lambda_vs_T_title, axes::Lambda_vs_T).c_str());
  define_ion_getter_f_vs_T_KK(m, &ion::f_vs_T_KK, getter_doc(f_vs_T_KK_title, axes::f_vs_T_KK).c_str());
  define_ion_getter_E_K(m, &ion::E_K, getter_doc(E_K_title, axes::E_K).c_str());
  define_ion_constants(m, &ion::i, &ion::Z, &ion::M, &ion::I, &ion::A_H_sun);
  // The oscillator-strength getter is registered only in the two child submodules, never on h_i
  // itself.
  auto doppler = m.def_submodule("oscillator_strengths_doppler");
  define_ion_getter_f_KK(doppler, &ion::oscillator_strengths_doppler::f_KK, getter_doc(f_KK_doppler_title, axes::f_KK).c_str());
  auto stark = m.def_submodule("oscillator_strengths_stark");
  define_ion_getter_f_KK(stark, &ion::oscillator_strengths_stark::f_KK, getter_doc(f_KK_stark_title, axes::f_KK).c_str());
  define_ion_getter_n_K(m, &ion::n_K, getter_doc(n_K_title, axes::n_K).c_str());
  define_ion_getter_g_K(m, &ion::g_K, getter_doc(g_K_title, axes::g_K).c_str());
  // STRUCTURE is registered last, matching the order define_ion uses for the other ions.
  define_ion_structure(m, ion::STRUCTURE_names);
}

}  // namespace vemora::python
