// ShopDependencyInstaller: the shop's scene services, installed beside a ShopSettingsInstaller in
// the scope that holds shop views: ShopController and ShopModel (transient: each view gets its own),
// UnlockManager (single: shared by every view), the pool holder as the Transform "object_pool_go",
// the pool of showroom pages and the pool of icons behind ShopListElement::Factory. Pooled objects
// are made from the two templates and wait, inactive, under the holder.
// The game that installs the shop binds its own IUnlockService's and IRewardManager as well.
// Depends on the shop's controller, model, pages and icons, platform/di.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/di/installer.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class ShopDependencyInstaller : public pv::di::InstallerComponent {
 public:
  pv::Handle<pv::SceneObject> objectPoolHolder;
  std::shared_ptr<const pv::assets::Template> shopListElementTemplate;   // root or a child has a ShopListElement
  std::shared_ptr<const pv::assets::Template> shopShowroomPageTemplate;  // root or a child has a ShopShowroomPage
  int shopShowroomPagePoolInitSize = 0;
  int shopListElementPoolInitSize = 0;

  void InstallBindings(pv::di::DiContainer& container) override;

  void VisitFields(pv::assets::FieldReader& f) {
    f("objectPoolHolder", objectPoolHolder)("shopListElementTemplate", shopListElementTemplate);
    f("shopShowroomPageTemplate", shopShowroomPageTemplate)("shopShowroomPagePoolInitSize", shopShowroomPagePoolInitSize);
    f("shopListElementPoolInitSize", shopListElementPoolInitSize);
  }
};

}  // namespace palvex
