#include "../bindings.hpp"

namespace vemora::python {

void bind_hd_189733_pelvano(py::module_&) {}

}  // namespace vemora::python
