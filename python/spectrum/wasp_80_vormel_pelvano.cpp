/*
 * Registers nothing; the submodule object passed in is left unchanged.
 */
#include "../bindings.hpp"

namespace vemora::python {

void bind_wasp_80_vormel_pelvano(py::module_&) {}

}  // namespace vemora::python
