// vemora.transition, recombination rates.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/transition/radiative_recombination.hpp"
#include "vemora/transition/three_body_recombination.hpp"

namespace vemora::python {

namespace {

namespace radiative_recombination_docs {
// Each docs string becomes the text Python shows through help(). The parameter names listed in
// these strings match the py::arg names given in the bind functions below, so renaming an argument
// there means editing its string here as well.
constexpr char const module[] =
    "Radiative recombination transition.\n";
constexpr char const R_ZK[] =
    "Radiative recombination transition rates calculation using LTE.\n"
    "\n"
    ":param R_ZK: Photoionization rates in s-1.\n"
    ":param T: Temperature in K.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Transition rates in s-1.\n";
// This differs from R_ZK only in its first argument name and in taking T_X, several temperatures,
// where R_ZK takes a single T.
constexpr char const R_XZK[] =
    "Radiative recombination transition rates calculation using LTE.\n"
    "\n"
    ":param R_XZK: Photoionization rates in s-1.\n"
    ":param T_X: Temperatures in K.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Transition rates in s-1.\n";
}  // namespace radiative_recombination_docs

namespace three_body_recombination_docs {
constexpr char const module[] =
    "Three-body recombination transition.\n";
constexpr char const R_ZK[] =
    "Three-body recombination transition rates calculation using LTE.\n"
    "\n"
    ":param R_ZK: Photoionization rates in s-1.\n"
    ":param T: Temperature in K.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Transition rates in s-1.\n";
constexpr char const R_XZK[] =
    "Three-body recombination transition rates calculation using LTE.\n"
    "\n"
    ":param R_XZK: Photoionization rates in s-1.\n"
    ":param T_X: Temperatures in K.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Transition rates in s-1.\n";
}  // namespace three_body_recombination_docs

}  // namespace

// vemora.cpp creates vemora.transition.radiative_recombination and passes it in as m, so
// everything defined here lands on that submodule and not on the top-level module.
void bind_radiative_recombination(py::module_& m) {
  namespace rr = transition::radiative_recombination;
  namespace doc = radiative_recombination_docs;
  // This replaces the submodule's __doc__ with the short module text.
  m.doc() = doc::module;
  // The five py::arg names become the Python keyword names, taken in order, for the parameters of
  // rr::R_ZK.
  define(m, "R_ZK", &rr::R_ZK, doc::R_ZK, py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  define(m, "R_XZK", &rr::R_XZK, doc::R_XZK, py::arg("R_XZK"), py::arg("T_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
}

// This mirrors the radiative binding: the submodule vemora.transition.three_body_recombination
// arrives as m and receives its own docstring and the same two function names.
void bind_three_body_recombination(py::module_& m) {
  namespace tb = transition::three_body_recombination;
  namespace doc = three_body_recombination_docs;
  m.doc() = doc::module;
  // The names R_ZK and R_XZK also appear in the radiative submodule, but they do not clash,
  // because each pair is an attribute of its own submodule.
  define(m, "R_ZK", &tb::R_ZK, doc::R_ZK, py::arg("R_ZK"), py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  define(m, "R_XZK", &tb::R_XZK, doc::R_XZK, py::arg("R_XZK"), py::arg("T_X"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
}

}  // namespace vemora::python
