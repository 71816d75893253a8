#include "../bindings.hpp"

namespace vemora::python {

void bind_c_ii(py::module_&) {}

}  // namespace vemora::python
