// Module entry: `import vemora` on CPython 3.14. pybind11's multi-phase definition
// checks the interpreter version, runs the module body once per interpreter (a
// second import finds the initialised module in its cache) and turns failures
// into ImportError. The module does not support multiple interpreters and makes
// no claim to run without the interpreter lock.
#include "bindings.hpp"

namespace py = pybind11;
using namespace vemora::python;

namespace {

using binder = void (*)(py::module_&);
// An entry ties one Python submodule name to the function that fills that submodule. The constexpr
// arrays in bind_module list these pairs for each area.
struct entry {
  char const* name;
  // Every binder takes the freshly made, still empty submodule and defines its functions and
  // __doc__ on it.
  binder bind;
};

/// Creates the area submodule and, in order, each of its submodules, filling each
/// right after it is made.
template <std::size_t N>
py::module_ area(py::module_& parent, char const* name, entry const (&subs)[N]) {
  // The area module, for example vemora.math, is created and attached to the parent before any of
  // its children exist.
  py::module_ a = parent.def_submodule(name);
  // Submodules are created and filled in the order of the array. If a binder throws, the later
  // entries are never made, and the exception leaves the module body.
  for (entry const& e : subs) {
    py::module_ s = a.def_submodule(e.name);
    // s can go out of scope here because def_submodule has already attached it as an attribute of
    // a, and that attribute keeps it alive.
    e.bind(s);
  }
  // Every call in bind_module discards the returned handle. The area stays reachable as an
  // attribute of the parent.
  return a;
}

// Called once from the PYBIND11_MODULE body, so each area and submodule below is built eagerly at
// import time.
void bind_module(py::module_& m) {
  m.attr("__doc__") = "Statistical equilibrium (LTE and NLTE) calculation header-only library.";

  // Each string is the exact attribute name Python code uses, for example vemora.element.fe_ii.
  // Nothing checks a name against its binder, so a mismatched pair would put the wrong functions
  // under a name.
  static constexpr entry element[] = {
      {"c_i", bind_c_i},     {"c_ii", bind_c_ii},     {"c_iii", bind_c_iii}, {"fe_i", bind_fe_i},
      {"fe_ii", bind_fe_ii}, {"fe_iii", bind_fe_iii}, {"h_i", bind_h_i},     {"h_ii", bind_h_ii},
      {"mg_i", bind_mg_i},   {"mg_ii", bind_mg_ii},   {"mg_iii", bind_mg_iii}, {"n_i", bind_n_i},
      {"n_ii", bind_n_ii},   {"o_i", bind_o_i},       {"o_ii", bind_o_ii}};
  // Areas are built in the order listed, each finished before the next begins.
  area(m, "element", element);

  // Each name here is a submodule of its own, for example vemora.math.trapezoid, and not a
  // function on vemora.math.
  static constexpr entry math[] = {{"cauchy_lorentz_distribution", bind_cauchy_lorentz_distribution},
                                   {"interp1d_linear", bind_interp1d_linear},
                                   {"interp1d_log10x", bind_interp1d_log10x},
                                   {"interp1d_log10xy", bind_interp1d_log10xy},
                                   {"interp1d_log10y", bind_interp1d_log10y},
                                   {"interp1d_nearest", bind_interp1d_nearest},
                                   {"maxwell_boltzmann_distribution", bind_maxwell_boltzmann_distribution},
                                   {"normal_distribution", bind_normal_distribution},
                                   {"trapezoid", bind_trapezoid},
                                   {"voigt_function_tasitsiomi", bind_voigt_function_tasitsiomi},
                                   {"voigt_function", bind_voigt_function},
                                   {"voigt_profile", bind_voigt_profile}};
  area(m, "math", math);

  static constexpr entry optics[] = {{"absorption_coefficient", bind_absorption_coefficient},
                                     {"doppler_line_width", bind_doppler_line_width},
                                     {"natural_line_width", bind_natural_line_width},
                                     {"optical_depth", bind_optical_depth}};
  area(m, "optics", optics);

  static constexpr entry population[] = {{"balance_equation", bind_balance_equation},
                                         {"boltzmann_distribution", bind_boltzmann_distribution},
                                         {"saha_ionization_equation", bind_saha_ionization_equation}};
  area(m, "population", population);

  static constexpr entry spectrum[] = {{"gj_436_pelvano_2", bind_gj_436_pelvano_2},
                                       {"gj_436_pelvano", bind_gj_436_pelvano},
                                       {"gj_3470_quorvet", bind_gj_3470_quorvet},
                                       {"hat_p_11_ardomin", bind_hat_p_11_ardomin},
                                       {"hd_73583_teskar", bind_hd_73583_teskar},
                                       {"hd_85512_muscles", bind_hd_85512_muscles},
                                       {"hd_189733_pelvano", bind_hd_189733_pelvano},
                                       {"hd_209458_pelvano", bind_hd_209458_pelvano},
                                       {"hd_209458_vormel", bind_hd_209458_vormel},
                                       {"kelt_9_pelvano", bind_kelt_9_pelvano},
                                       {"sun_daspen", bind_sun_daspen},
                                       {"sun_korvith", bind_sun_korvith},
                                       {"wasp_80_vormel_pelvano", bind_wasp_80_vormel_pelvano}};
  area(m, "spectrum", spectrum);

  static constexpr entry thermodynamics[] = {{"cooling_function", bind_cooling_function},
                                             {"cooling_rate_approximation", bind_cooling_rate_approximation},
                                             {"cooling_rate", bind_cooling_rate},
                                             {"heating_rate", bind_heating_rate}};
  area(m, "thermodynamics", thermodynamics);

  // The radiative_recombination and three_body_recombination entries bind the submodules that get
  // R_ZK and R_XZK.
  static constexpr entry transition[] = {{"collisional_deexcitation", bind_collisional_deexcitation},
                                         {"collisional_excitation", bind_collisional_excitation},
                                         {"collisional_ionization", bind_collisional_ionization},
                                         {"photoexcitation_lorentz", bind_photoexcitation_lorentz},
                                         {"photoionization", bind_photoionization},
                                         {"radiative_recombination", bind_radiative_recombination},
                                         {"spontaneous_emission", bind_spontaneous_emission},
                                         {"three_body_recombination", bind_three_body_recombination}};
  area(m, "transition", transition);
}

}  // namespace

// The first argument, vemora, must match the built extension's file name, because CPython looks
// for the PyInit_vemora entry point it generates.
PYBIND11_MODULE(vemora, m, py::multiple_interpreters::not_supported()) { bind_module(m); }
