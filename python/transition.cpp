// vemora.transition, collisional rates: de-excitation, excitation, ionization.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/transition/collisional_deexcitation.hpp"
#include "vemora/transition/collisional_excitation.hpp"
#include "vemora/transition/collisional_ionization.hpp"

namespace vemora::python {

namespace {

namespace collisional_deexcitation_docs {
// The deexcitation functions take collisional excitation rates as input (R_ij, R_KK, ...), so
// callers run the collisional_excitation functions first and pass their output here.
constexpr char const module[] =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n";
// Single-transition form: scalars only, with the pair described by g_i, g_j and the energy gap
// E_ij.
constexpr char const R_x_z_ji[] =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param R_ij: Collisional excitation rate in s-1.\n"
    ":param g_i: Statistical weight of term i in 1.\n"
    ":param g_j: Statistical weight of term j in 1.\n"
    ":param E_ij: Energy differenece between terms i and j in eV.\n"
    ":return: Transition rate in s-1.\n";
// The K forms need g_K and E_K listed in the same ascending-energy order, e.g. E_K = [0, 10.2,
// 12.1] eV with g_K given for those three terms in that order; R_KK indexes the same terms.
constexpr char const R_KK[] =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param R_KK: Collisional excitation rate in s-1.\n"
    ":param g_K: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies!\n"
    ":param E_K: Energies in eV.\n"
    "Must be sorted in ascending order!\n"
    ":return: Transitions rates in s-1.\n";
// Z forms stack several elements; sorting is required within each element, not across elements.
constexpr char const R_ZKK[] =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param R_ZKK: Collisional excitation rates in s-1.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":return: Transitions rates in s-1.\n";
// Only the temperature varies per point: T_X replaces T, while g_ZK and E_ZK stay shared by all
// points.
constexpr char const R_XZKK[] =
    "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
    "distribution).\n"
    "\n"
    ":param T_X: Temperatures in K.\n"
    ":param R_XZKK: Collisional excitation rates in s-1.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":return: Transitions rates in s-1.\n";
}  // namespace collisional_deexcitation_docs

namespace collisional_excitation_docs {
// Every excitation shape takes the electron density N_e (or N_e_X) alongside temperature and term
// data.
constexpr char const module[] =
    "Collisional excitation transitions rates using Regemorter formula.\n";
// f_vs_T is a bivariate table: temperatures 5e3 and 1e4 K with strengths 0.3 and 0.4 give [[5e3,
// 1e4], [0.3, 0.4]], row 0 the abscissa and one column per pair.
constexpr char const R_ij[] =
    "Collisional excitation transitions rate using Regemorter formula.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param g_i: Statistical weight of term i in 1.\n"
    ":param E_ij: Energy differenece between terms i and j in eV.\n"
    ":param f_vs_T: Effective collision strengths.\n"
    "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
    "Effective collision strength in 1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies!\n"
    ":return: Transitions rate in s-1.\n";
// This text states outright that axis 0 of g_K and E_K is the term, which is what the K suffix
// marks throughout these names.
constexpr char const R_KK[] =
    "Collisional excitation transitions rates using Regemorter formula.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param g_K: Statistical weights in 1.\n"
    "Axis 0: Term.\n"
    "Must be sorted in ascending order over energies!\n"
    ":param E_K: Energies in eV.\n"
    "Axis 0: Term.\n"
    "Must be sorted in ascending order!\n"
    ":param f_vs_T_KK: Effective collision strengths.\n"
    "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
    "Effective collision strength in 1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies!\n"
    ":return: Transitions rates in s-1.\n";
// The element forms reuse the same bivariate layout for each collision-strength table.
constexpr char const R_ZKK[] =
    "Collisional excitation transitions rates using Regemorter formula.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":param f_vs_T_ZKK: Effective collision strengths.\n"
    "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
    "Effective collision strength in 1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies!\n"
    ":return: Transitions rates in s-1.\n";
// Both T_X and N_e_X vary per point; term data and collision strengths are shared across points.
constexpr char const R_XZKK[] =
    "Collisional excitation transitions rates using Regemorter formula.\n"
    "\n"
    ":param T_X: Temperature in K.\n"
    ":param N_e_X: Electron number densities in cm-3.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    "Must be sorted in ascending order over energies per element!\n"
    ":param E_ZK: Energies in eV.\n"
    "Must be sorted in ascending order per element!\n"
    ":param f_vs_T_ZKK: Effective collision strengths.\n"
    "Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:\n"
    "Effective collision strength in 1.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over energies!\n"
    ":return: Transitions rates in s-1.\n";
}  // namespace collisional_excitation_docs

namespace collisional_ionization_docs {
// Ionization inputs are velocity-based: both tables are tabulated over km s-1.
constexpr char const module[] =
    "Collisional ionization transition.\n";
// The two velocity tables are passed separately, each sorted ascending; f_vs_v is in km-1 s, the
// inverse of its abscissa's units.
constexpr char const R_ik[] =
    "Collisional ionization transition rate.\n"
    "\n"
    ":param sigma_vs_v: Collisional ionization cross section.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
    "section in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param f_vs_v: Velocities distribution.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
    "distribution in km-1 s.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param v_ij: Velocity corresponding to line center in km s-1.\n"
    ":param N_e: Electrons number density in cm-3.\n"
    ":return: Transition rates in s-1.\n";
// In R_K only the cross sections and line-centre velocities gain a K axis; f_vs_v and N_e stay
// shared by all terms.
constexpr char const R_K[] =
    "Collisional ionization transition rates.\n"
    "\n"
    ":param sigma_vs_v_K: Collisional ionization cross section.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
    "section in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param f_vs_v: Velocities distribution.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
    "distribution in km-1 s.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param v_K: Velocities corresponding to line centers in km s-1.\n"
    ":param N_e: Electrons number density in cm-3.\n"
    ":return: Transition rates in s-1.\n";
// R_ZK extends the same split to several elements.
constexpr char const R_ZK[] =
    "Collisional ionization transition rate.\n"
    "\n"
    ":param sigma_vs_v_ZK: Collisional ionization cross section.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
    "section in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param f_vs_v: Velocities distribution.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
    "distribution in km-1 s.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
    ":param N_e: Electrons number density in cm-3.\n"
    ":return: Transition rates in s-1.\n";
// Per-point variation enters only through N_e_X; there is no separate coordinate argument, and
// cross sections and the velocity distribution are shared across points.
constexpr char const R_XZK[] =
    "Collisional ionization transition rate.\n"
    "\n"
    ":param sigma_vs_v_ZK: Collisional ionization cross section.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross\n"
    "section in cm2.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param f_vs_v: Velocities distribution.\n"
    "Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities\n"
    "distribution in km-1 s.\n"
    "Axis 1: Bivariate pair index (column).\n"
    "Must be sorted in ascending order over velocities.\n"
    ":param v_ZK: Velocities corresponding to line centers in km s-1.\n"
    ":param N_e_X: Electrons number densities in cm-3.\n"
    ":return: Transition rates in s-1.\n";
}  // namespace collisional_ionization_docs

}  // namespace

// Each binder sets its module text, then registers four shapes of one rate, from a single
// transition to per-point, per-element arrays.
void bind_collisional_deexcitation(py::module_& m) {
  namespace cd = transition::collisional_deexcitation;
  namespace doc = collisional_deexcitation_docs;
  // m.doc() sets the same __doc__ attribute that the spectrum and thermodynamics binders write
  // through m.attr.
  m.doc() = doc::module;
  // Keyword names pair with R_x_z_ji's parameters by position, so this list must stay in its
  // parameter order.
  define(m, "R_x_z_ji", &cd::R_x_z_ji, doc::R_x_z_ji, py::arg("T"), py::arg("R_ij"), py::arg("g_i"), py::arg("g_j"), py::arg("E_ij"));
  // Argument R_KK shares its name with the function; Python callers pass it as R_KK=... without
  // clash.
  define(m, "R_KK", &cd::R_KK, doc::R_KK, py::arg("T"), py::arg("R_KK"), py::arg("g_K"), py::arg("E_K"));
  define(m, "R_ZKK", &cd::R_ZKK, doc::R_ZKK, py::arg("T"), py::arg("R_ZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
  // T_X replaces T; the other keywords match R_ZKK.
  define(m, "R_XZKK", &cd::R_XZKK, doc::R_XZKK, py::arg("T_X"), py::arg("R_XZKK"), py::arg("g_ZK"), py::arg("E_ZK"));
}

void bind_collisional_excitation(py::module_& m) {
  namespace ce = transition::collisional_excitation;
  namespace doc = collisional_excitation_docs;
  m.doc() = doc::module;
  // f_vs_T comes last, after the scalar term data.
  define(m, "R_ij", &ce::R_ij, doc::R_ij, py::arg("T"), py::arg("N_e"), py::arg("g_i"), py::arg("E_ij"), py::arg("f_vs_T"));
  define(m, "R_KK", &ce::R_KK, doc::R_KK, py::arg("T"), py::arg("N_e"), py::arg("g_K"), py::arg("E_K"), py::arg("f_vs_T_KK"));
  define(m, "R_ZKK", &ce::R_ZKK, doc::R_ZKK, py::arg("T"), py::arg("N_e"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("f_vs_T_ZKK"));
  // Both plasma inputs gain the _X suffix here, the only excitation shape that varies per point.
  define(m, "R_XZKK", &ce::R_XZKK, doc::R_XZKK, py::arg("T_X"), py::arg("N_e_X"), py::arg("g_ZK"), py::arg("E_ZK"), py::arg("f_vs_T_ZKK"));
}

void bind_collisional_ionization(py::module_& m) {
  namespace ci = transition::collisional_ionization;
  namespace doc = collisional_ionization_docs;
  m.doc() = doc::module;
  // Tables come first and scalars last, the reverse of the excitation binders.
  define(m, "R_ik", &ci::R_ik, doc::R_ik, py::arg("sigma_vs_v"), py::arg("f_vs_v"), py::arg("v_ij"), py::arg("N_e"));
  define(m, "R_K", &ci::R_K, doc::R_K, py::arg("sigma_vs_v_K"), py::arg("f_vs_v"), py::arg("v_K"), py::arg("N_e"));
  define(m, "R_ZK", &ci::R_ZK, doc::R_ZK, py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"), py::arg("v_ZK"), py::arg("N_e"));
  // N_e_X is the last argument and the only one marked per point.
  define(m, "R_XZK", &ci::R_XZK, doc::R_XZK, py::arg("sigma_vs_v_ZK"), py::arg("f_vs_v"), py::arg("v_ZK"), py::arg("N_e_X"));
}

}  // namespace vemora::python
