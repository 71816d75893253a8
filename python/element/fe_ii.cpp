#include "../bindings.hpp"

namespace vemora::python {

void bind_fe_ii(py::module_&) {}

}  // namespace vemora::python
