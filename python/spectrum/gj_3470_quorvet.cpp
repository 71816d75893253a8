#include "../bindings.hpp"

namespace vemora::python {

void bind_gj_3470_quorvet(py::module_&) {}

}  // namespace vemora::python
