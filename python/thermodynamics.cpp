#include "bindings.hpp"

namespace vemora::python {

void bind_cooling_function(py::module_&) {}

void bind_cooling_rate_approximation(py::module_& m) { m.attr("__doc__") = "Cooling rate approximation.\n"; }

void bind_cooling_rate(py::module_& m) { m.attr("__doc__") = "Cooling rate.\n"; }

void bind_heating_rate(py::module_& m) { m.attr("__doc__") = "Heating rate.\n"; }

}  // namespace vemora::python
