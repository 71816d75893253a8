#include "../bindings.hpp"

namespace vemora::python {

void bind_h_i(py::module_&) {}

}  // namespace vemora::python
