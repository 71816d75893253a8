#include "../bindings.hpp"

namespace vemora::python {

void bind_hat_p_11_ardomin(py::module_&) {}

}  // namespace vemora::python
