#include "../bindings.hpp"

namespace vemora::python {

void bind_hd_209458_vormel(py::module_&) {}

}  // namespace vemora::python
