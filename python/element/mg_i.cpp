// vemora.element.mg_i: neutral magnesium, 70 terms.
#include "../bindings.hpp"
#include "ion.hpp"

#include "vemora/element/mg_i.hpp"

namespace vemora::python {

namespace {

namespace mg = vemora::element::mg_i;

constexpr ion_titles titles = {
    "Mg I data by Gnat & Ferland 2012, the CMFGEN Mg I atomic data (Hillier), the Opacity Project (Butler, Mendoza & Zeippen 1993; TOPbase) and the NIST Atomic Spectra Database.\n",
    "Mg I cooling efficiency by Gnat & Ferland 2012 (ApJS 199, 20).",  // Lambda_vs_T
    "Mg I effective collision strengths by the CMFGEN Mg I atomic data (Hillier, 19 Apr 2023).",  // f_vs_T_KK
    "Mg I energies by the NIST Atomic Spectra Database.",  // E_K
    "Mg I oscillator strengths by the Opacity Project (Butler, Mendoza & Zeippen 1993) via the CMFGEN Mg I data,\nand the Coulomb approximation (Bates & Damgaard 1949) where those have no transition.",  // f_KK
    "Mg I photoionization cross sections by the Opacity Project,\nTOPbase (Cunto et al. 1993).",  // sigma_vs_nu_K
    nullptr,  // n_K
    "Mg I statistical weights by the NIST Atomic Spectra Database.",  // g_K
};

}  // namespace

void bind_mg_i(py::module_& m) {
  using getters = ion_getters<decltype(mg::f_vs_T_KK()), decltype(mg::sigma_vs_nu_K())>;
  using members = std::vector<std::pair<char const*, mg::STRUCTURE>>;
  define_ion(
      m, titles,
      getters{&mg::Lambda_vs_T, &mg::f_vs_T_KK, &mg::E_K, &mg::i, &mg::Z, &mg::M, &mg::I, &mg::A_H_sun, &mg::f_KK,
              &mg::sigma_vs_nu_K, nullptr, &mg::g_K},
      members{
          {"LS_Ne_3s2_1S", mg::LS_Ne_3s2_1S},
          {"LS_Ne_3s_2S_3p_3Po0", mg::LS_Ne_3s_2S_3p_3Po0},
          {"LS_Ne_3s_2S_3p_3Po1", mg::LS_Ne_3s_2S_3p_3Po1},
          {"LS_Ne_3s_2S_3p_3Po2", mg::LS_Ne_3s_2S_3p_3Po2},
          {"LS_Ne_3s_2S_3p_1Po", mg::LS_Ne_3s_2S_3p_1Po},
          {"LS_Ne_3s_2S_4s_3S", mg::LS_Ne_3s_2S_4s_3S},
          {"LS_Ne_3s_2S_4s_1S", mg::LS_Ne_3s_2S_4s_1S},
          {"LS_Ne_3s_2S_3d_1D", mg::LS_Ne_3s_2S_3d_1D},
          {"LS_Ne_3s_2S_4p_3Po", mg::LS_Ne_3s_2S_4p_3Po},
          {"LS_Ne_3s_2S_3d_3D", mg::LS_Ne_3s_2S_3d_3D},
          {"LS_Ne_3s_2S_4p_1Po", mg::LS_Ne_3s_2S_4p_1Po},
          {"LS_Ne_3s_2S_5s_3S", mg::LS_Ne_3s_2S_5s_3S},
          {"LS_Ne_3s_2S_5s_1S", mg::LS_Ne_3s_2S_5s_1S},
          {"LS_Ne_3s_2S_4d_1D", mg::LS_Ne_3s_2S_4d_1D},
          {"LS_Ne_3s_2S_4d_3D", mg::LS_Ne_3s_2S_4d_3D},
          {"LS_Ne_3s_2S_5p_3Po", mg::LS_Ne_3s_2S_5p_3Po},
          {"LS_Ne_3s_2S_4f", mg::LS_Ne_3s_2S_4f},
          {"LS_Ne_3s_2S_5p_1Po", mg::LS_Ne_3s_2S_5p_1Po},
          {"LS_Ne_3s_2S_6s_3S", mg::LS_Ne_3s_2S_6s_3S},
          {"LS_Ne_3s_2S_6s_1S", mg::LS_Ne_3s_2S_6s_1S},
          {"LS_Ne_3s_2S_5d_1D", mg::LS_Ne_3s_2S_5d_1D},
          {"LS_Ne_3s_2S_5d_3D", mg::LS_Ne_3s_2S_5d_3D},
          {"LS_Ne_3s_2S_6p_3Po", mg::LS_Ne_3s_2S_6p_3Po},
          {"LS_Ne_3s_2S_5f", mg::LS_Ne_3s_2S_5f},
          {"LS_Ne_3s_2S_6p_1Po", mg::LS_Ne_3s_2S_6p_1Po},
          {"LS_Ne_3s_2S_5g", mg::LS_Ne_3s_2S_5g},
          {"LS_Ne_3p2_3P", mg::LS_Ne_3p2_3P},
          {"LS_Ne_3s_2S_7s_3S", mg::LS_Ne_3s_2S_7s_3S},
          {"LS_Ne_3s_2S_7s_1S", mg::LS_Ne_3s_2S_7s_1S},
          {"LS_Ne_3s_2S_6d_1D", mg::LS_Ne_3s_2S_6d_1D},
          {"LS_Ne_3s_2S_6d_3D", mg::LS_Ne_3s_2S_6d_3D},
          {"LS_Ne_3s_2S_7p_3Po", mg::LS_Ne_3s_2S_7p_3Po},
          {"LS_Ne_3s_2S_6f", mg::LS_Ne_3s_2S_6f},
          {"LS_Ne_3s_2S_7p_1Po", mg::LS_Ne_3s_2S_7p_1Po},
          {"LS_Ne_3s_2S_6g", mg::LS_Ne_3s_2S_6g},
          {"LS_Ne_3s_2S_6h_Ho", mg::LS_Ne_3s_2S_6h_Ho},
          {"LS_Ne_3s_2S_8s_3S", mg::LS_Ne_3s_2S_8s_3S},
          {"LS_Ne_3s_2S_7d_1D", mg::LS_Ne_3s_2S_7d_1D},
          {"LS_Ne_3s_2S_8s_1S", mg::LS_Ne_3s_2S_8s_1S},
          {"LS_Ne_3s_2S_7d_3D", mg::LS_Ne_3s_2S_7d_3D},
          {"LS_Ne_3s_2S_8p_3Po", mg::LS_Ne_3s_2S_8p_3Po},
          {"LS_Ne_3s_2S_7f", mg::LS_Ne_3s_2S_7f},
          {"LS_Ne_3s_2S_8p_1Po", mg::LS_Ne_3s_2S_8p_1Po},
          {"LS_Ne_3s_2S_7g", mg::LS_Ne_3s_2S_7g},
          {"LS_Ne_3s_2S_7h_Ho", mg::LS_Ne_3s_2S_7h_Ho},
          {"LS_Ne_3s_2S_7i_I", mg::LS_Ne_3s_2S_7i_I},
          {"LS_Ne_3s_2S_9s_3S", mg::LS_Ne_3s_2S_9s_3S},
          {"LS_Ne_3s_2S_8d_1D", mg::LS_Ne_3s_2S_8d_1D},
          {"LS_Ne_3s_2S_9s_1S", mg::LS_Ne_3s_2S_9s_1S},
          {"LS_Ne_3s_2S_8d_3D", mg::LS_Ne_3s_2S_8d_3D},
          {"LS_Ne_3s_2S_9p_3Po", mg::LS_Ne_3s_2S_9p_3Po},
          {"LS_Ne_3s_2S_8f", mg::LS_Ne_3s_2S_8f},
          {"LS_Ne_3s_2S_9p_1Po", mg::LS_Ne_3s_2S_9p_1Po},
          {"LS_Ne_3s_2S_8g", mg::LS_Ne_3s_2S_8g},
          {"LS_Ne_3s_2S_8h_Ho", mg::LS_Ne_3s_2S_8h_Ho},
          {"LS_Ne_3s_2S_8i", mg::LS_Ne_3s_2S_8i},
          {"LS_Ne_3s_2S_8k", mg::LS_Ne_3s_2S_8k},
          {"LS_Ne_3s_2S_10s_3S", mg::LS_Ne_3s_2S_10s_3S},
          {"LS_Ne_3s_2S_9d_1D", mg::LS_Ne_3s_2S_9d_1D},
          {"LS_Ne_3s_2S_10s_1S", mg::LS_Ne_3s_2S_10s_1S},
          {"LS_Ne_3s_2S_9d_3D", mg::LS_Ne_3s_2S_9d_3D},
          {"LS_Ne_3s_2S_9f", mg::LS_Ne_3s_2S_9f},
          {"LS_Ne_3s_2S_10p_1Po", mg::LS_Ne_3s_2S_10p_1Po},
          {"LS_Ne_3s_2S_9g", mg::LS_Ne_3s_2S_9g},
          {"LS_Ne_3s_2S_9h_Ho", mg::LS_Ne_3s_2S_9h_Ho},
          {"LS_Ne_3s_2S_9i_I", mg::LS_Ne_3s_2S_9i_I},
          {"LS_Ne_3s_2S_9k_Ko", mg::LS_Ne_3s_2S_9k_Ko},
          {"LS_Ne_3s_2S_9l_L", mg::LS_Ne_3s_2S_9l_L},
          {"LS_Ne_3s_2S_10d_Ne_3s_2S_15f", mg::LS_Ne_3s_2S_10d_Ne_3s_2S_15f},
          {"LS_Ne_3s_2S_16p_Ne_3s_2S_59p", mg::LS_Ne_3s_2S_16p_Ne_3s_2S_59p},
      });
}

}  // namespace vemora::python
