/*
 * The decision is split in two: the platform is tested while bindings are installed, the culture
 * only in Initialize, so an iOS device in another language still gets the step, which then does
 * nothing.
 */
#include "core/boot/hindi_localization_on_ios_fix.h"

#include "platform/engine/engine.h"

namespace palvex {

void HindiLocalizationOnIOSFix::Initialize() {
  if (pv::sdk::ParentCultureName(cultureName_) == "hi") localization_.SetCurrentLanguage({"hindi", "hi"}, false);
}

void HindiLocalizationOnIOSFixInstaller::InstallBindings(pv::di::DiContainer& container) {
  if (pv::Engine::Current().device().platform() != "iOS") return;
  container.Bind<HindiLocalizationOnIOSFix>()
      .ToInterfaces()
      .AsSingle()
      .WithArguments(std::ref(localization_), pv::sdk::CurrentCultureName());
}

}  // namespace palvex
