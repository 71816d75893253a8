#include "../bindings.hpp"

namespace vemora::python {

void bind_hd_73583_teskar(py::module_&) {}

}  // namespace vemora::python
