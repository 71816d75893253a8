#include "../bindings.hpp"

namespace vemora::python {

void bind_mg_iii(py::module_&) {}

}  // namespace vemora::python
