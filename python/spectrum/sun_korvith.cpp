#include "../bindings.hpp"

namespace vemora::python {

void bind_sun_korvith(py::module_&) {}

}  // namespace vemora::python
