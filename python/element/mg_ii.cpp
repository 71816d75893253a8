#include "../bindings.hpp"

namespace vemora::python {

void bind_mg_ii(py::module_&) {}

}  // namespace vemora::python
