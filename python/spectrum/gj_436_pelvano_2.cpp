// vemora.spectrum.gj_436_pelvano_2: the GJ 436 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "spectrum.hpp"

#include "vemora/spectrum/gj_436_pelvano_2.hpp"

namespace vemora::python {

namespace {
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "GJ 436 XUV spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. " \
    "2016)"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
    "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_PHOTON_AXES;
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE ".\n\n" VEMORA_SPECTRUM_ENERGY_AXES;
#undef VEMORA_TITLE
}  // namespace

void bind_gj_436_pelvano_2(py::module_& m) {
  namespace s = vemora::spectrum::gj_436_pelvano_2;
  define_spectrum(m, module_doc, E_q_lambda_vs_lambda_doc, F_lambda_vs_lambda_doc, &s::E_q_lambda_vs_lambda,
                  &s::F_lambda_vs_lambda);
}

}  // namespace vemora::python
