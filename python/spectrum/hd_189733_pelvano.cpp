// vemora.spectrum.hd_189733_pelvano: the HD 189733 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/hd_189733_pelvano.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 189733 XUV spectrum by Bourrier et al. 2020 below 912 A and the freckll HD 189733 table " \
    "above"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
    "In VUV 1072 erg/cm^2/s at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_hd_189733_pelvano(py::module_& m) {
  namespace s = vemora::spectrum::hd_189733_pelvano;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
