#include "../bindings.hpp"

namespace vemora::python {

void bind_n_i(py::module_&) {}

}  // namespace vemora::python
