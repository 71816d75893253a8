#include "../bindings.hpp"

namespace vemora::python {

void bind_h_ii(py::module_&) {}

}  // namespace vemora::python
