// A resource widget: an icon and a count of one currency of the wallet. ResourceWidgetDataProvider
// gives the icon ("<currency>_icon", lower case, from the sprite atlases; the blank placeholder
// when no atlas has it) and the count, and reports the chosen currency's count after every wallet
// change; ResourceWidgetView shows them, the count to the nearest whole number.
// Not bound or placed by the game itself. Depends on the canvas, core (sprite atlases), persistence.
#pragma once

#include <memory>
#include <string>

#include "core/sprite_atlases_container.h"
#include "persistence/base_user_profile_model.h"
#include "platform/assets/fields.h"
#include "platform/canvas/image.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

struct ResourceWidgetData {
  std::shared_ptr<const pv::canvas::Sprite> Icon;
  double Count = 0;
};

class ResourceWidgetView : public pv::Component {
 public:
  pv::Handle<pv::canvas::TextLabel> label;
  pv::Handle<pv::canvas::Image> icon;

  void Draw(const ResourceWidgetData& widgetData);
  void UpdateView(double count);

  void VisitFields(pv::assets::FieldReader& f) { f("label", label)("icon", icon); }
};

class ResourceWidgetDataProvider {
 public:
  using Inject = pv::di::Ctor<SpriteAtlasesContainer&, BaseUserProfileModel&>;
  ResourceWidgetDataProvider(SpriteAtlasesContainer& spriteAtlasesContainer, BaseUserProfileModel& userProfileModel);
  ~ResourceWidgetDataProvider();
  ResourceWidgetDataProvider(const ResourceWidgetDataProvider&) = delete;
  ResourceWidgetDataProvider& operator=(const ResourceWidgetDataProvider&) = delete;

  // With the count of the currency last asked for, after every wallet change.
  pv::Event<double> UpdateResource;

  ResourceWidgetData GetWidgetData(const std::string& resource);

 private:
  void OnWalletUpdated() { UpdateResource.Raise(userProfileModel_.GetCurrencyCount(currentResource_)); }

  SpriteAtlasesContainer& spriteAtlasesContainer_;
  BaseUserProfileModel& userProfileModel_;
  std::string currentResource_;
  pv::ConnectionId walletUpdated_;
};

}  // namespace palvex
