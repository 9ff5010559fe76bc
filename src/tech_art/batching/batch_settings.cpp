/*
 * Checks that the chosen UV channels leave no gap.
 */
#include "tech_art/batching/batch_settings.h"

namespace palvex::tech_art {

std::string BatchSettings::Problem() const {
  if (UV1 && !UV0) return "UV1 needs UV0: UV channels fill in order";
  // With UV1 alone ruled out above, the number of copied channels is also the first free index:
  // UV0 alone gives 1.
  const int next = int(UV0) + int(UV1);
  if (Pivots.Write && Pivots.UVIndex != next) {
    return "Pivots.UVIndex is " + std::to_string(Pivots.UVIndex) + ", but the next free UV channel is " +
           std::to_string(next);
  }
  return {};
}

}  // namespace palvex::tech_art
