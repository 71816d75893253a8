// vemora.spectrum.kelt_9_pelvano: the KELT-9 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/kelt_9_pelvano.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::kelt_9_pelvano;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "KELT-9 XUV spectrum by a Planck photosphere at Teff = 10170 K and R = 2.362 Rsun (Gaudi et al. 2017)"
constexpr char module_doc[] = VEMORA_TITLE "\n"
    "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
    "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_kelt_9_pelvano(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
