// vemora.spectrum.hd_209458_pelvano: the HD 209458 XUV 9 spectrum at 1 au, photon and energy forms.
#include "../bindings.hpp"
#include "../registration.hpp"

#include "vemora/spectrum/hd_209458_pelvano.hpp"

namespace vemora::python {

namespace {
namespace s = vemora::spectrum::hd_209458_pelvano;
// Title line: the title, "by", the credit of the data sources.
#define VEMORA_TITLE "HD 209458 XUV 9 spectrum by X-exoplanets (Sanz-Forcada et al. 2011) below 1200 A and the freckll HD 209458 table above, with a 6065 K photosphere beyond 9000 A"
// Adjacent string literals join the title macro with the summary lines at compile time, so the
// module docstring starts with the same title as both function docstrings below.
constexpr char module_doc[] = VEMORA_TITLE ".\n"
    "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
    "Flya=21 erg/cm^2/s at R=1 a.u.\n"
    "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n";
// The photon-form docstring spells out its axes inline: row 0 is wavelength in A, row 1 is photon
// irradiance in s-1 cm-2 A-1, and columns index the pairs.
constexpr char E_q_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in A.\n  - 1: Spectral irradiance in s-1 cm-2 "
    "A-1.\n- Axis 1: Bivariate pair index (column).\n";
// The energy form is documented in nm and W m-2 nm-1, unlike the A-based photon form above.
constexpr char F_lambda_vs_lambda_doc[] = VEMORA_TITLE
    ".\n\n- Axis 0: Bivariate data (row).\n  - 0: Wavelength in nm.\n  - 1: Spectral irradiance in W m-2 "
    "nm-1.\n- Axis 1: Bivariate pair index (column).\n";
#undef VEMORA_TITLE
}  // namespace

void bind_hd_209458_pelvano(py::module_& m) {
  // py::str copies the char array into a Python string that becomes the module's __doc__.
  m.attr("__doc__") = py::str(module_doc);
  // Each docstring is paired here with the function it describes under a fixed Python name.
  define(m, "E_q_lambda_vs_lambda", &s::E_q_lambda_vs_lambda, E_q_lambda_vs_lambda_doc);
  define(m, "F_lambda_vs_lambda", &s::F_lambda_vs_lambda, F_lambda_vs_lambda_doc);
}

}  // namespace vemora::python
