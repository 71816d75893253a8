// vemora.spectrum.hd_73583_teskar: the HD 73583 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/hd_73583_teskar.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::hd_73583_teskar;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 73583 spectrum by reconstruction from the MUSCLES (France et al. 2016; Youngblood et al. 2016; Loyd et al. 2016) spectrum of the K6 dwarf HD 85512 scaled to the band energies below"
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
    "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
    "Flux at 10830 is 14 erg/cm^2/s/A\n";
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_hd_73583_teskar(py::module_& m) {
  m.attr("__doc__") = py::str(module_doc);
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
