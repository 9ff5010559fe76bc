/*
 * Registers what a shop screen needs with the container: its controller and model, the unlock
 * manager, and the pools of pages and list elements. The fields are checked first, so a missing
 * one fails here by name.
 */
#include "common_modules/shop/shop_dependency_installer.h"

#include <stdexcept>
#include <string>

#include "common_modules/shop/shop_controller.h"
#include "common_modules/shop/shop_showroom_page.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"

namespace palvex {

namespace {
void Require(bool set, const char* field) {
  if (!set) throw std::runtime_error(std::string("ShopDependencyInstaller::InstallBindings(): the field '") + field + "' is not set");
}
}  // namespace

void ShopDependencyInstaller::InstallBindings(pv::di::DiContainer& container) {
  // These come before the bindings because the lines below dereference all three fields.
  Require(bool(objectPoolHolder), "objectPoolHolder");
  Require(bool(shopListElementTemplate), "shopListElementTemplate");
  Require(bool(shopShowroomPageTemplate), "shopShowroomPageTemplate");
  // Transient: each request gets its own controller and model, while UnlockManager is one for all.
  container.Bind<ShopController>().AsTransient();
  container.Bind<ShopModel>().AsTransient();
  container.Bind<UnlockManager>().AsSingle();
  container.Bind<pv::Transform>().WithId("object_pool_go").FromInstance(objectPoolHolder->transform());
  // The pool receives its template as an asset path, not as the template object.
  container.Bind<ShopShowroomPage::ObjectPool>().AsSingle().WithArguments(pv::di::PoolSettings{
      .initialSize = shopShowroomPagePoolInitSize, .templatePath = shopShowroomPageTemplate->assetPath(), .holder = objectPoolHolder});
  container.Bind<ShopListElement::Pool>().AsSingle().WithArguments(pv::di::PoolSettings{
      .initialSize = shopListElementPoolInitSize, .templatePath = shopListElementTemplate->assetPath(), .holder = objectPoolHolder});
  container.Bind<ShopListElement::Factory>().AsSingle();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ShopDependencyInstaller, "ShopDependencyInstaller");
