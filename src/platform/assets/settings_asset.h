// Base of every settings asset: a typed, editor-set data record loaded from a JSON file and
// cached by its asset path. A settings type registers once (registry.h) and lists its fields in
// `void VisitFields(pv::assets::FieldReader&)`. Depends on nothing.
#pragma once

#include <string>

namespace pv::assets {

class SettingsAsset {
 public:
  virtual ~SettingsAsset() = default;
  // The file it was loaded from, relative to the assets root.
  const std::string& assetPath() const { return assetPath_; }

 private:
  friend class Content;
  std::string assetPath_;
};

}  // namespace pv::assets
