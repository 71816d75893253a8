// vemora.spectrum.gj_436_pelvano: the GJ 436 XUV spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/gj_436_pelvano.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::gj_436_pelvano;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "GJ 436 XUV spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. 2016)"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_gj_436_pelvano(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
