// vemora.spectrum.hd_209458_vormel: the HD 209458 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/hd_209458_vormel.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 209458 XUV spectrum by X-exoplanets (Sanz-Forcada et al. 2011) below 1200 A and the " \
    "freckll HD 209458 table above"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
    "Flya=21 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_hd_209458_vormel(py::module_& m) {
  namespace s = vemora::spectrum::hd_209458_vormel;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
