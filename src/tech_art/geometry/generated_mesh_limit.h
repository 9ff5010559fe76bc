// The most vertices a mesh generator makes from its fields; larger requests are refused with an
// error, so that a mistyped field cannot exhaust memory.
#pragma once

namespace palvex::tech_art {

constexpr long long kMaxGeneratedVertices = 1'000'000;

}  // namespace palvex::tech_art
