// vemora.spectrum.sun_korvith: the Solar XUV 9 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/sun_korvith.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::sun_korvith;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "Solar XUV 9 spectrum by the Hinteregger et al. 1981 SC#21REFW reference spectrum with the EUV81 scaling"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "tabulated spectra photons/s/cm^2/dlambda.\n"
    "F(10.7)=148\n"
    "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
    "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_sun_korvith(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
