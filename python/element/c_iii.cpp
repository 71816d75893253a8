#include "../bindings.hpp"

namespace vemora::python {

void bind_c_iii(py::module_&) {}

}  // namespace vemora::python
