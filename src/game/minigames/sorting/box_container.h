// BoxContainer: the settings asset listing the box templates, one per colour; Get(type) is the
// first template whose root BoxView has that colour. The colours are read from the templates'
// own BoxView fields once, on the first Get.
// Depends on platform/assets and BoxView.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/minigames/sorting/box_type.h"
#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template.h"

namespace palvex {

class BoxContainer : public pv::assets::SettingsAsset {
 public:
  std::vector<std::shared_ptr<const pv::assets::Template>> boxes;

  // The template of a colour, or nullptr when none has it.
  const pv::assets::Template* Get(BoxType type) const;
  // The colour a template's root BoxView is set to; None when it has no BoxView.
  static BoxType TypeOf(const pv::assets::Template& box);

  void VisitFields(pv::assets::FieldReader& f) { f("boxes", boxes); }

 private:
  mutable std::map<BoxType, const pv::assets::Template*> byType_;
  mutable bool indexed_ = false;
};

}  // namespace palvex
