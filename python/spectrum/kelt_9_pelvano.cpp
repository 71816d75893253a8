#include "../bindings.hpp"

namespace vemora::python {

void bind_kelt_9_pelvano(py::module_&) {}

}  // namespace vemora::python
