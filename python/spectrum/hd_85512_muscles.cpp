#include "../bindings.hpp"

namespace vemora::python {

void bind_hd_85512_muscles(py::module_&) {}

}  // namespace vemora::python
