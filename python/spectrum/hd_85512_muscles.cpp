// vemora.spectrum.hd_85512_muscles: the HD 85512 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/hd_85512_muscles.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::hd_85512_muscles;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 85512 spectrum by MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. 2016)"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
    "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
    "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
    "Flya=6.4 erg/cm^2/s\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_hd_85512_muscles(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
