// Localization: the stand-in for the phone's localization package. It knows the current language
// (a name and a code), starting with the one the player chose last time, else English. Switching
// may remember the choice for later runs (in the preferences) or last only for this run.
// Not here: translated texts. Depends on the engine's preferences.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/prefs.h"

namespace pv::sdk {

struct Language {
  std::string name;  // "english"
  std::string code;  // "en"
  bool operator==(const Language&) const = default;
};

class Localization {
 public:
  explicit Localization(Prefs& prefs);

  const Language& currentLanguage() const { return current_; }
  // Switches the language; with `remember` it is also the language of the next runs.
  void SetCurrentLanguage(Language language, bool remember);

 private:
  Prefs& prefs_;
  Language current_;
};

// The culture of this process, from the locale environment (LC_ALL, LC_MESSAGES, LANG) in the
// form "hi-IN"; "" for the neutral C or POSIX locale.
std::string CurrentCultureName();
// The culture a culture belongs to: "hi" for "hi-IN", "" for a neutral culture such as "hi".
std::string ParentCultureName(std::string_view culture);

}  // namespace pv::sdk
