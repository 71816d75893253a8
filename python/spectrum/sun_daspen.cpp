// vemora.spectrum.sun_daspen: the Solar EUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/sun_daspen.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "Solar EUV spectrum by the WHI 2008 quiet-Sun reference spectrum (Woods et al. 2009)"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "tabulated spectra photons/s/cm^2/Angtrem\n"
    "very low activity\n"
    "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
    "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
    "0.4 erg/cm^2/s at R=1 a.u.\n"
    "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
    "8.6 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_sun_daspen(py::module_& m) {
  namespace s = vemora::spectrum::sun_daspen;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
