// vemora.spectrum.hat_p_11_ardomin: the HAT-P-11 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/hat_p_11_ardomin.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HAT-P-11 spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. " \
    "2016), reconstructed from the K6 V dwarf HD 85512 scaled to 15 erg/cm^2/s below 912 A, " \
    "Flya=6.5 erg/cm^2/s and 950 erg/cm^2/s at 1000-3000 A"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
    "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
    "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_hat_p_11_ardomin(py::module_& m) {
  namespace s = vemora::spectrum::hat_p_11_ardomin;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
