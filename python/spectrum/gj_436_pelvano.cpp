#include "../bindings.hpp"

namespace vemora::python {

void bind_gj_436_pelvano(py::module_&) {}

}  // namespace vemora::python
