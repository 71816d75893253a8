#include "../bindings.hpp"

namespace vemora::python {

void bind_sun_daspen(py::module_&) {}

}  // namespace vemora::python
