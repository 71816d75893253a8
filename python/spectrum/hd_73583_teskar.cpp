// vemora.spectrum.hd_73583_teskar: the HD 73583 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/hd_73583_teskar.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 73583 spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. " \
    "2016), reconstructed from the K6 V dwarf HD 85512 scaled to 16 erg/cm^2/s below 912 A, " \
    "Flya=18.3 erg/cm^2/s, 332 erg/cm^2/s at 912-3000 A and 14 erg/cm^2/s/A at 10830 A"
// The summary repeats the title's scaling figures line by line (16, 18.3, 332 and 14), so a change
// to one should be made in both.
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
    "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
    "Flux at 10830 is 14 erg/cm^2/s/A\n";
// The title, a blank line and the shared photon-axis text from spectrum.hpp are joined into one
// literal at compile time.
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
// This is built the same way as the photon docstring, but with the energy-axis text.
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_hd_73583_teskar(py::module_& m) {
  namespace s = vemora::spectrum::hd_73583_teskar;
  // The three docstrings are passed in module, E, F order, matching the two function pointers that
  // follow.
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
