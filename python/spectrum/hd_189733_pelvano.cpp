// vemora.spectrum.hd_189733_pelvano: the HD 189733 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/hd_189733_pelvano.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::hd_189733_pelvano;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 189733 XUV spectrum by Bourrier et al. 2020 below 912 A and the freckll HD 189733 table above"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
    "In VUV 1072 erg/cm^2/s at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_hd_189733_pelvano(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
