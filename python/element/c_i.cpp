#include "../bindings.hpp"

namespace vemora::python {

void bind_c_i(py::module_&) {}

}  // namespace vemora::python
