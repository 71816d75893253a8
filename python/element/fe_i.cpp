#include "../bindings.hpp"

namespace vemora::python {

void bind_fe_i(py::module_&) {}

}  // namespace vemora::python
