#include "../bindings.hpp"

namespace vemora::python {

void bind_o_ii(py::module_&) {}

}  // namespace vemora::python
