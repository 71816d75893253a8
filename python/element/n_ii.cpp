/*
 * Registers nothing, so the N II submodule it receives stays empty.
 */
#include "../bindings.hpp"

namespace vemora::python {

void bind_n_ii(py::module_&) {}

}  // namespace vemora::python
