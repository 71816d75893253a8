#include "../bindings.hpp"

namespace vemora::python {

void bind_mg_i(py::module_&) {}

}  // namespace vemora::python
