#include "ui/start/support_settings.h"

#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "platform/engine/url.h"

namespace palvex {

PV_REGISTER_SETTINGS(SupportSettings, "SupportSettings");

}  // namespace palvex

// A support address the mail builder would refuse fails the content check, not a player's tap.
PV_REGISTER_SETTINGS_CHECK(palvex::SupportSettings, [](const palvex::SupportSettings& settings, pv::assets::CheckContext& context) {
  if (!pv::IsPlainMailAddress(settings.SupportEmail)) {
    context.Report(settings.assetPath(), "/fields/SupportEmail",
                   "not one plain mail address (local@domain: letters, digits and \"._+-\", no scheme or fields)");
  }
});
