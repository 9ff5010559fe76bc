#include "platform/render/gl_api.h"

namespace pv::render {

// WebGL 2's functions are linked into the page.
bool LoadGlFunctions(std::string&) { return true; }

}  // namespace pv::render
