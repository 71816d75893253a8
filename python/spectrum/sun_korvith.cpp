// vemora.spectrum.sun_korvith: the Solar XUV 9 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/sun_korvith.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "Solar XUV 9 spectrum by Hinteregger et al. 1981 (SC#21REFW with the EUV81 scaling at F10.7 " \
    "= 148) scaled to 4.466 erg/cm^2/s"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "tabulated spectra photons/s/cm^2/dlambda.\n"
    "F(10.7)=148\n"
    "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_sun_korvith(py::module_& m) {
  namespace s = vemora::spectrum::sun_korvith;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
