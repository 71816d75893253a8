#include "bindings.hpp"

namespace vemora::python {

void bind_collisional_deexcitation(py::module_&) {}
void bind_collisional_excitation(py::module_&) {}
void bind_collisional_ionization(py::module_&) {}
void bind_photoexcitation_lorentz(py::module_&) {}
void bind_photoionization(py::module_&) {}
void bind_radiative_recombination(py::module_&) {}
void bind_spontaneous_emission(py::module_&) {}
void bind_three_body_recombination(py::module_&) {}

}  // namespace vemora::python
