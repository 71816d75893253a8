// vemora.element.mg_ii: singly ionized magnesium, 43 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_ii.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_ii;

constexpr ion_titles titles = {
    "Mg II data by Gnat & Ferland 2012, the Opacity Project TOPbase, the NIST Atomic Spectra Database and the 43-term Mg II model-atom compilation.\n",
    "Mg II cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Mg II effective collision strengths by the 43-term Mg II model-atom compilation (1000 K to 30000 K).",  // f_vs_T_KK
    "Mg II energies by the NIST Atomic Spectra Database.",  // E_K
    "Mg II oscillator strengths by the 43-term Mg II model-atom compilation.",  // f_KK
    "Mg II photoionization cross sections by the Opacity Project, TOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    nullptr,  // n_K
    "Mg II statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_mg_ii(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  using members = std::vector<std::pair<char const*, mg::STRUCTURE>>;
  define_ion(
      m, titles,
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, nullptr, &mg::g_K},
      members{
          {"LS_Ne_3s_2S", mg::LS_Ne_3s_2S},
          {"LS_Ne_3p_2Po", mg::LS_Ne_3p_2Po},
          {"LS_Ne_4s_2S", mg::LS_Ne_4s_2S},
          {"LS_Ne_3d_2D", mg::LS_Ne_3d_2D},
          {"LS_Ne_4p_2Po2", mg::LS_Ne_4p_2Po2},
          {"LS_Ne_4p_2Po4", mg::LS_Ne_4p_2Po4},
          {"LS_Ne_5s_2S", mg::LS_Ne_5s_2S},
          {"LS_Ne_4d_2D", mg::LS_Ne_4d_2D},
          {"LS_Ne_4f_2Fo", mg::LS_Ne_4f_2Fo},
          {"LS_Ne_5p_2Po", mg::LS_Ne_5p_2Po},
          {"LS_Ne_6s_2S", mg::LS_Ne_6s_2S},
          {"LS_Ne_5d_2D", mg::LS_Ne_5d_2D},
          {"LS_Ne_5f_2Fo", mg::LS_Ne_5f_2Fo},
          {"LS_Ne_5g_2G", mg::LS_Ne_5g_2G},
          {"LS_Ne_6p_2Po", mg::LS_Ne_6p_2Po},
          {"LS_Ne_7s_2S", mg::LS_Ne_7s_2S},
          {"LS_Ne_6d_2D", mg::LS_Ne_6d_2D},
          {"LS_Ne_6f_2Fo", mg::LS_Ne_6f_2Fo},
          {"LS_Ne_6g_2G", mg::LS_Ne_6g_2G},
          {"LS_Ne_6h_2Ho", mg::LS_Ne_6h_2Ho},
          {"LS_Ne_7p_2Po", mg::LS_Ne_7p_2Po},
          {"LS_Ne_8s_2S", mg::LS_Ne_8s_2S},
          {"LS_Ne_7d_2D", mg::LS_Ne_7d_2D},
          {"LS_Ne_7f_2Fo", mg::LS_Ne_7f_2Fo},
          {"LS_Ne_7g_2G", mg::LS_Ne_7g_2G},
          {"LS_Ne_7h_Ne_7i", mg::LS_Ne_7h_Ne_7i},
          {"LS_Ne_8p_2Po", mg::LS_Ne_8p_2Po},
          {"LS_Ne_9s_2S", mg::LS_Ne_9s_2S},
          {"LS_Ne_8d_2D", mg::LS_Ne_8d_2D},
          {"LS_Ne_8f_2Fo", mg::LS_Ne_8f_2Fo},
          {"LS_Ne_8g_2G", mg::LS_Ne_8g_2G},
          {"LS_Ne_8h_Ne_8i", mg::LS_Ne_8h_Ne_8i},
          {"LS_Ne_9p_2Po", mg::LS_Ne_9p_2Po},
          {"LS_Ne_10s_2S", mg::LS_Ne_10s_2S},
          {"LS_Ne_9d_2D", mg::LS_Ne_9d_2D},
          {"LS_Ne_9f_2Fo", mg::LS_Ne_9f_2Fo},
          {"LS_Ne_9g_Ne_9i", mg::LS_Ne_9g_Ne_9i},
          {"LS_Ne_10p_2Po", mg::LS_Ne_10p_2Po},
          {"LS_Ne_10d_2D", mg::LS_Ne_10d_2D},
          {"LS_Ne_10f_2Fo", mg::LS_Ne_10f_2Fo},
          {"LS_Ne_10g_2G", mg::LS_Ne_10g_2G},
          {"LS_Ne_10h_Ne_10i", mg::LS_Ne_10h_Ne_10i},
          {"LS_Ne_11g_2G", mg::LS_Ne_11g_2G},
      });
}

}  // namespace vemora::python
