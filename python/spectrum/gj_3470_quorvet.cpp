// vemora.spectrum.gj_3470_quorvet: the GJ 3470 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/gj_3470_quorvet.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "GJ 3470 XUV spectrum by the freckll GJ 3470 table (A. F. Al-Refaie) scaled to 4.91 " \
    "erg/cm^2/s below 912 A for the wavelengths below 1200 A, and the same table as tabulated " \
    "above 1200 A"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_gj_3470_quorvet(py::module_& m) {
  namespace s = vemora::spectrum::gj_3470_quorvet;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
