/*
 * Looks up a currency's icon and count in one call, then keeps reporting that currency as the
 * wallet changes. The view draws whatever it is handed and skips a label or image that isn't set.
 */
#include "ui/screens/resource_widget.h"

#include <cctype>
#include <cmath>

#include "platform/assets/registry.h"

namespace palvex {

PV_REGISTER_COMPONENT(ResourceWidgetView, "ResourceWidgetView");

void ResourceWidgetView::Draw(const ResourceWidgetData& widgetData) {
  if (icon) icon->sprite = widgetData.Icon;
  UpdateView(widgetData.Count);
}

void ResourceWidgetView::UpdateView(double count) {
  // Halves round away from zero: 2.5 shows as "3".
  if (label) label->SetText(std::to_string(std::llround(count)));
}

ResourceWidgetDataProvider::ResourceWidgetDataProvider(SpriteAtlasesContainer& spriteAtlasesContainer,
                                                       BaseUserProfileModel& userProfileModel)
    : spriteAtlasesContainer_(spriteAtlasesContainer),
      userProfileModel_(userProfileModel),
      walletUpdated_(userProfileModel.OnWalletUpdated.Subscribe([this] { OnWalletUpdated(); })) {}

// The model may outlive the provider: the subscription goes with it.
ResourceWidgetDataProvider::~ResourceWidgetDataProvider() { userProfileModel_.OnWalletUpdated.Unsubscribe(walletUpdated_); }

ResourceWidgetData ResourceWidgetDataProvider::GetWidgetData(const std::string& resource) {
  // Remembered for the wallet handler, so a later call for another currency redirects the updates
  // too.
  currentResource_ = resource;
  std::string iconName = resource + "_icon";
  // "Gold" becomes "gold_icon", while the count is looked up under the name as given. The cast
  // matters because tolower is undefined for negative char values.
  for (char& c : iconName) c = char(std::tolower(static_cast<unsigned char>(c)));
  return {spriteAtlasesContainer_.GetSprite(iconName), userProfileModel_.GetCurrencyCount(resource)};
}

}  // namespace palvex
