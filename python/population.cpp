// vemora.population: NLTE balance equation, Boltzmann distribution, Saha ionization equation.
#include "bindings.hpp"
#include "registration.hpp"

#include "vemora/population/balance_equation.hpp"
#include "vemora/population/boltzmann_distribution.hpp"
#include "vemora/population/saha_ionization_equation.hpp"

namespace vemora::python {

namespace balance_doc {
// The docstrings sit in per-module namespaces because boltzmann_doc and saha_doc both define
// n_ZK_doc and n_XZK_doc. Each bind function brings in only its own set with a using-directive, so
// the names do not clash.
constexpr char S_KK_doc[] =
    "Builds single transitions rates matrix S from set of R matrices.\n"
    "\n"
    ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
    ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
    ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
    ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
    ":return: Single transitions rates matrix in s-1.\n";
constexpr char Q_KK_doc[] =
    "Builds single transitions rates matrix Q from S.\n"
    "\n"
    ":param S_KK: Transitions rates matrix in s-1.\n"
    ":return: Single transitions rates matrix in s-1.\n";
constexpr char P_KK_doc[] =
    "Calculates single transition operator using transition rates matrix.\n"
    "\n"
    ":param Q_KK: Transition rates matrix in s-1.\n"
    ":param Delta_t: Time difference in s.\n"
    ":return: Transition operator in s-1.\n";
// Per these docstrings, the steps form a chain. S_KK merges the four R rate sets into one matrix,
// Q_KK is built from S, and P_KK from Q and Delta_t. p_K flattens n_ZK, and p_t_plus_Delta_t_K
// applies P to p.
constexpr char p_t_plus_Delta_t_K_doc[] =
    "Calculates current electrons populations single vector using previous\n"
    "electrons populations single vector and single transition operator P.\n"
    "\n"
    ":param p_K: Previous electrons population in 1.\n"
    ":param P_KK: Transition operator in s-1.\n"
    ":return: Single electrons population vector in 1.\n";
constexpr char p_K_doc[] =
    "Builds single electrons population vector p_t from set of n_t vectors.\n"
    "\n"
    ":param n_ZK: Previous electrons population in 1.\n"
    ":return: Single electrons population vector in 1.\n";
// This entry takes the same four rate sets and Delta_t as the chain, together with the previous
// population n_ZK, in a single call.
constexpr char n_t_plus_Delta_t_ZK_doc[] =
    "Calculates NLTE electrons population using balance equation.\n"
    "\n"
    ":param n_ZK: Previous electrons population in 1.\n"
    ":param R_ij_ZKK: Excitation transitions rates in s-1.\n"
    ":param R_ji_ZKK: De-excitation transitions rates in s-1.\n"
    ":param R_ik_ZK: Ionization transitions rates in s-1.\n"
    ":param R_ki_ZK: Recombination transitions rates in s-1.\n"
    ":param Delta_t: Time difference in s.\n"
    ":return: Electrons population in 1.\n";
constexpr char n_t_plus_Delta_t_XZK_doc[] =
    "Calculates NLTE electrons population using balance equation across all\n"
    "spatial points.\n"
    "\n"
    ":param x_X: Any vector with shape corresponding to spatial points.\n"
    ":param n_t_XZK: Previous electrons population.\n"
    ":param R_ij_XZKK: Excitation transitions rates.\n"
    ":param R_ji_XZKK: De-excitation transitions rates.\n"
    ":param R_ik_XZK: Ionization transitions rates.\n"
    ":param R_ki_XZK: Recombination transitions rates.\n"
    ":param Delta_t: Time difference in s.\n"
    ":return: Electrons population in 1.\n";
}  // namespace balance_doc

// Registration order does not constrain callers, since each name becomes an independent module
// attribute. Callers that use the separate steps must still feed each result into the next.
void bind_balance_equation(py::module_& m) {
  namespace be = population::balance_equation;
  using namespace balance_doc;
  // The module docstring assigned here replaces any text the submodule had before.
  m.attr("__doc__") = "NLTE electrons population calculation using balance equation.\n";
  define(m, "Q_KK", &be::Q_KK, Q_KK_doc, py::arg("S_KK"));
  define(m, "P_KK", &be::P_KK, P_KK_doc, py::arg("Q_KK"), py::arg("Delta_t"));
  define(m, "p_t_plus_Delta_t_K", &be::p_t_plus_Delta_t_K, p_t_plus_Delta_t_K_doc, py::arg("p_K"), py::arg("P_KK"));
  define(m, "p_K", &be::p_K, p_K_doc, py::arg("n_ZK"));
  define(m, "S_KK", &be::S_KK, S_KK_doc, py::arg("R_ij_ZKK"), py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"),
         py::arg("R_ki_ZK"));
  define(m, "n_t_plus_Delta_t_ZK", &be::n_t_plus_Delta_t_ZK, n_t_plus_Delta_t_ZK_doc, py::arg("n_ZK"),
         py::arg("R_ij_ZKK"), py::arg("R_ji_ZKK"), py::arg("R_ik_ZK"), py::arg("R_ki_ZK"), py::arg("Delta_t"));
  // Per its docstring, x_X only conveys the spatial shape. The X-indexed populations and rate sets
  // are given per spatial point alongside it.
  define(m, "n_t_plus_Delta_t_XZK", &be::n_t_plus_Delta_t_XZK, n_t_plus_Delta_t_XZK_doc, py::arg("x_X"),
         py::arg("n_t_XZK"), py::arg("R_ij_XZKK"), py::arg("R_ji_XZKK"), py::arg("R_ik_XZK"), py::arg("R_ki_XZK"),
         py::arg("Delta_t"));
}

namespace boltzmann_doc {
// The three Boltzmann forms scale up step by step: n_K covers one term list at one T, n_ZK a set
// of elements, and n_XZK a temperature per spatial point.
constexpr char n_K_doc[] =
    "Calculates LTE electrons population using Boltzmann distribution.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param g_K: Statistical weights in 1.\n"
    ":param E_K: Energies in eV.\n"
    ":return: Electrons population in 1.\n";
constexpr char n_ZK_doc[] =
    "Calculates LTE electrons population using Boltzmann distribution.\n"
    "\n"
    ":param T: Temperature at coordinate x in K.\n"
    ":param g: Statistical weights in 1.\n"
    ":param E: Energies in eV.\n"
    ":return: Electrons population at point x in 1.\n";
constexpr char n_XZK_doc[] =
    "Calculates LTE electrons population using Boltzmann distribution.\n"
    "\n"
    ":param T_X: Temperatures in K.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Electrons population in 1.\n";
}  // namespace boltzmann_doc

// Keyword names come from the py::arg list below. The shape check rejects any other keyword with a
// short unexpected-keyword TypeError before any argument is converted.
void bind_boltzmann_distribution(py::module_& m) {
  namespace bd = population::boltzmann_distribution;
  using namespace boltzmann_doc;
  m.attr("__doc__") = "LTE electrons population calculation.";
  define(m, "n_K", &bd::n_K, n_K_doc, py::arg("T"), py::arg("g_K"), py::arg("E_K"));
  define(m, "n_ZK", &bd::n_ZK, n_ZK_doc, py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"));
  // n_XZK varies only the temperature by point; g_ZK and E_ZK are one set for all points.
  define(m, "n_XZK", &bd::n_XZK, n_XZK_doc, py::arg("T_X"), py::arg("g_ZK"), py::arg("E_ZK"));
}

namespace saha_doc {
// Sigma_Z, Pi_Z and Sigma_Pi are named helper quantities. N_Z and the n_ZK forms are the
// populations built from the same inputs.
constexpr char Sigma_Z_doc[] =
    "Saha equation helper function.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Helper quantities in 1.\n";
// The ratio N_z / N_{z + 1} carries units of cm3 because it has not yet been multiplied by an
// electron density. It needs no N_e argument.
constexpr char Phi_Z_doc[] =
    "Elements population relations N_z / N_{z + 1}.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Relative elements populations in cm3.\n";
// Pi_Z and Sigma_Pi take N_e in addition to the inputs of Phi_Z, so their results are
// dimensionless.
constexpr char Pi_Z_doc[] =
    "Saha equation helper function.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Helper quantities in 1.\n";
constexpr char Sigma_Pi_doc[] =
    "Saha equation helper function.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Helper quantity in 1.\n";
constexpr char N_Z_doc[] =
    "Calculates LTE elements population using Saha equation.\n"
    "\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Elements populations in 1.\n";
constexpr char n_ZK_doc[] =
    "Calculates LTE electrons population using Saha equation.\n"
    "\n"
    ":param n_ZK: Per element electrons populations in 1.\n"
    ":param T: Temperature in K.\n"
    ":param N_e: Electron number density in cm-3.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Electrons populations in 1.\n";
constexpr char n_XZK_doc[] =
    "Calculates LTE electrons population using Saha equation.\n"
    "\n"
    ":param n_XZK: Per element electrons populations in 1.\n"
    ":param T_X: Temperature in K.\n"
    ":param N_e_X: Electron number density in cm-3.\n"
    ":param I_Z: Ionization energies in eV.\n"
    ":param g_ZK: Statistical weights in 1.\n"
    ":param E_ZK: Energies in eV.\n"
    ":return: Electrons populations in 1.\n";
}  // namespace saha_doc

// Each Saha entry adds inputs step by step. Sigma_Z needs T, g_ZK and E_ZK; Phi_Z adds I_Z; Pi_Z,
// Sigma_Pi and N_Z add N_e; n_ZK also takes per-element electron populations.
void bind_saha_ionization_equation(py::module_& m) {
  namespace se = population::saha_ionization_equation;
  using namespace saha_doc;
  m.attr("__doc__") = "LTE elements population calculation.\n";
  define(m, "Sigma_Z", &se::Sigma_Z, Sigma_Z_doc, py::arg("T"), py::arg("g_ZK"), py::arg("E_ZK"));
  define(m, "Phi_Z", &se::Phi_Z, Phi_Z_doc, py::arg("T"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  define(m, "Pi_Z", &se::Pi_Z, Pi_Z_doc, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"),
         py::arg("E_ZK"));
  define(m, "Sigma_Pi", &se::Sigma_Pi, Sigma_Pi_doc, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"),
         py::arg("E_ZK"));
  // N_Z returns element populations in 1 from the same five inputs as the helpers.
  define(m, "N_Z", &se::N_Z, N_Z_doc, py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"), py::arg("E_ZK"));
  define(m, "n_ZK", &se::n_ZK, n_ZK_doc, py::arg("n_ZK"), py::arg("T"), py::arg("N_e"), py::arg("I_Z"), py::arg("g_ZK"),
         py::arg("E_ZK"));
  // Only the temperature and electron density vary by point, as T_X and N_e_X. The atomic data
  // I_Z, g_ZK and E_ZK stay one set for all points.
  define(m, "n_XZK", &se::n_XZK, n_XZK_doc, py::arg("n_XZK"), py::arg("T_X"), py::arg("N_e_X"), py::arg("I_Z"),
         py::arg("g_ZK"), py::arg("E_ZK"));
}

}  // namespace vemora::python
