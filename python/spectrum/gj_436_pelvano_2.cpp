#include "../bindings.hpp"

namespace vemora::python {

void bind_gj_436_pelvano_2(py::module_&) {}

}  // namespace vemora::python
