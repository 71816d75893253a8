#include "bindings.hpp"

namespace vemora::python {

void bind_balance_equation(py::module_&) {}
void bind_boltzmann_distribution(py::module_&) {}
void bind_saha_ionization_equation(py::module_&) {}

}  // namespace vemora::python
