// The content validator: loads the project file and every scene, template and settings asset under
// an assets root, which checks every field and reference, and lists the problems found.
// Depends on Content.
#pragma once

#include <ostream>

#include "platform/assets/content.h"

namespace pv::assets {

// Every problem of the content under `content.root()`, each once, in file order.
Problems ValidateContent(Content& content);

// Writes each problem as "file: JSON path: message", one per line, to `out` and a summary line to
// `summary`; returns the exit code of the validator (1 when there is any problem, 0 otherwise).
int RunValidator(Content& content, std::ostream& out, std::ostream& summary);

}  // namespace pv::assets
