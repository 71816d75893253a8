// vemora.spectrum.gj_3470_quorvet: the GJ 3470 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/gj_3470_quorvet.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::gj_3470_quorvet;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "GJ 3470 XUV spectrum by the freckll GJ 3470 table scaled to its XUV energy below 1200 A and the freckll GJ 3470 table as tabulated above 1200 A"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_gj_3470_quorvet(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
