/*
 * Holds the current language in memory and copies it to two preference keys when asked to remember
 * it. The culture functions read only the environment or their argument, not that choice.
 */
#include "platform/sdk/localization/localization.h"

#include <cstdlib>

namespace pv::sdk {

namespace {
constexpr const char* kNameKey = "localization.languageName";
constexpr const char* kCodeKey = "localization.languageCode";
}  // namespace

Localization::Localization(Prefs& prefs)
    : prefs_(prefs), current_{prefs.GetString(kNameKey, "english"), prefs.GetString(kCodeKey, "en")} {}

void Localization::SetCurrentLanguage(Language language, bool remember) {
  current_ = std::move(language);
  if (!remember) return;
  prefs_.SetString(kNameKey, current_.name);
  prefs_.SetString(kCodeKey, current_.code);
  prefs_.Save();
}

std::string CurrentCultureName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset; the first one with text decides.
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));  // "hi_IN.UTF-8" -> "hi_IN"
    // "C.UTF-8" is already cut to "C" here, so it is neutral too.
    if (locale == "C" || locale == "POSIX") return "";
    for (char& c : locale) {
      if (c == '_') c = '-';
    }
    return locale;
  }
  return "";
}

std::string ParentCultureName(std::string_view culture) {
  size_t dash = culture.rfind('-');
  // Only the last part goes: "zh-Hant-TW" gives "zh-Hant".
  return dash == std::string_view::npos ? "" : std::string(culture.substr(0, dash));
}

}  // namespace pv::sdk
