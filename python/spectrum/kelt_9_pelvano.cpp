// vemora.spectrum.kelt_9_pelvano: the KELT-9 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/kelt_9_pelvano.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "KELT-9 XUV spectrum by a Planck photosphere, reconstructed from a 10170 K black body of " \
    "2.362 Rsun (Gaudi et al. 2017) scaled to 4.47 erg/cm^2/s below 912 A and 1.6e7 erg/cm^2/s " \
    "at 1000-3000 A"
constexpr char module_doc[] = VEMORA_TITLE "\n"
    "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
    "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_kelt_9_pelvano(py::module_& m) {
  namespace s = vemora::spectrum::kelt_9_pelvano;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
