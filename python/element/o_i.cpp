#include "../bindings.hpp"

namespace vemora::python {

void bind_o_i(py::module_&) {}

}  // namespace vemora::python
