#include "bindings.hpp"

namespace vemora::python {

void bind_absorption_coefficient(py::module_&) {}
void bind_doppler_line_width(py::module_& m) { m.attr("__doc__") = "Doppler line width.\n"; }

void bind_natural_line_width(py::module_& m) { m.attr("__doc__") = "Natural line width.\n"; }

void bind_optical_depth(py::module_&) {}

}  // namespace vemora::python
