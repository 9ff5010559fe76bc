// WindowsViewContainer: the view templates of the windows (a settings asset), found by the class of
// the view on each template's root. Initialize() indexes them: a second template of one view class
// is logged and the first kept; asking for a class none has is logged and gives nothing.
// Depends on platform/assets.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template.h"

namespace palvex {

class WindowsViewContainer : public pv::assets::SettingsAsset {
 public:
  std::vector<std::shared_ptr<const pv::assets::Template>> appViews;

  void Initialize();
  // The template whose view is exactly T, or nullptr (logged).
  template <typename T>
  std::shared_ptr<const pv::assets::Template> GetView() const {
    return GetView(typeid(T));
  }
  std::shared_ptr<const pv::assets::Template> GetView(std::type_index viewType) const;

  // The class of the window view on the template's root, or typeid(void) when it has none.
  static std::type_index ViewTypeOf(const pv::assets::Template& view);

  void VisitFields(pv::assets::FieldReader& f) { f("appViews", appViews); }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<const pv::assets::Template>> views;
};

}  // namespace palvex
