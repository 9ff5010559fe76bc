// What mesh batching copies from the source meshes besides positions, normals and triangles.
// Content writes it as a record: {"Colors": true, "UV0": true, "UV1": false,
// "Pivots": {"Write": true, "UVIndex": 1}}.
// Depends on the content field reader.
#pragma once

#include <string>

#include "platform/assets/fields.h"

namespace palvex::tech_art {

struct PivotsSettings {
  bool Write = false;  // write each source object's pivot into a UV channel of its vertices
  int UVIndex = 0;     // that channel

  void VisitFields(pv::assets::FieldReader& f) { f("Write", Write)("UVIndex", UVIndex); }
};

struct BatchSettings {
  bool Colors = false;  // copy vertex colours (white for meshes that have none)
  bool UV0 = true;      // copy UV channel 0
  bool UV1 = false;     // copy UV channel 1
  PivotsSettings Pivots;

  void VisitFields(pv::assets::FieldReader& f) { f("Colors", Colors)("UV0", UV0)("UV1", UV1)("Pivots", Pivots); }

  // What keeps the merged meshes' UV channels from filling in order (0, 1, 2, ...), or "" when
  // nothing does: UV1 needs UV0, and the pivot channel must be the one after the copied ones.
  std::string Problem() const;
};

}  // namespace palvex::tech_art
