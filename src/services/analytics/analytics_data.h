// AnalyticsData: the saved record that makes the install events happen once per installation: the
// time of the first launch and whether "bi_install" and "bi_install_aso" have been sent. The
// read-only properties are written to the file under their own names too, and never read back.
// Depends on persistence (SaveableBase) and date_time_extensions.h.
#pragma once

#include <cstdint>

#include "persistence/saveable_base.h"
#include "services/analytics/date_time_extensions.h"

namespace palvex {

class AnalyticsData final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::AnalyticsData";

  AnalyticsData() : SaveableBase(kTypeName) {}

  std::int64_t InstallTime() const { return _installTime; }
  bool IsInstallTracked() const { return isInstallTracked; }
  bool IsInstallAsoTracked() const { return isInstallAsoTracked; }

  // Marks the event as sent: once the events collector has it.
  void SetInstallTracked() { isInstallTracked = true; }
  void SetInstallAsoTracked() { isInstallAsoTracked = true; }

  // The first launch: now, nothing sent yet. A loaded file's "installTime" then replaces it.
  void InitDefaultData() override {
    _installTime = analytics::DateTimeExtensions::NowUnixWithMillis();
    isInstallTracked = false;
    isInstallAsoTracked = false;
  }
  void Serialize(Archive& archive) override {
    archive.Member("installTime", _installTime);
    archive.Member("isInstallTracked", isInstallTracked);
    archive.Member("isInstallAsoTracked", isInstallAsoTracked);
    archive.WriteOnlyMember("InstallTime", _installTime);
    archive.WriteOnlyMember("IsInstallTracked", isInstallTracked);
    archive.WriteOnlyMember("IsInstallAsoTracked", isInstallAsoTracked);
  }

 private:
  std::int64_t _installTime = 0;
  bool isInstallTracked = false;
  bool isInstallAsoTracked = false;
};

}  // namespace palvex
