// vemora.spectrum.hd_85512_muscles: the HD 85512 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/hd_85512_muscles.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 85512 spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. " \
    "2016)"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
    "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
    "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
    "Flya=6.4 erg/cm^2/s\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_hd_85512_muscles(py::module_& m) {
  namespace s = vemora::spectrum::hd_85512_muscles;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
