#include "../bindings.hpp"

namespace vemora::python {

void bind_fe_iii(py::module_&) {}

}  // namespace vemora::python
