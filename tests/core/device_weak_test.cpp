/*
 * Checks the path from a device's operating system string to its frame rate: the API level is read
 * from the text, the level decides whether the device is weak, and that picks 30 or 60 frames per
 * second. The parameterised test walks the whole path for one device at a time. The plain test at
 * the end feeds the parser alone with awkward strings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/test_engine.h"
#include "core/is_device_weak_checker.h"
#include "core/quality_controller.h"
#include "platform/engine/log.h"

namespace palvex {
namespace {

struct DeviceCase {
  const char* platform;
  const char* os;
  // Empty when no level can be read, which leads to 60 frames per second.
  std::optional<int> level;
  int frameRate;
};

class DeviceWeakTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceWeakTest, TheAndroidApiLevelAloneChoosesThirtyOrSixtyFramesPerSecond) {
  const DeviceCase& c = GetParam();
  pv::testing::TestEngine engine;
  engine->device().SetPlatform(c.platform);
  engine->device().SetOperatingSystem(c.os);
  // Has to exist before ApiLevelOf runs, as the level is logged during that call.
  pv::LogCapture log;

  std::optional<int> level = IsDeviceWeakChecker::ApiLevelOf(engine->device());
  EXPECT_EQ(level, c.level);
  // The `&&` keeps an empty optional from being dereferenced and makes such a device not weak.
  // Level 26 gives weak and 30, level 27 gives not weak and 60.
  bool weak = level && IsDeviceWeakChecker::CheckAndroidDevice(*level);
  EXPECT_EQ(QualityController::TargetFrameRateFor(weak), c.frameRate);
  if (c.level) {
    EXPECT_TRUE(log.Contains("Android API level - " + std::to_string(*c.level)));
  }
}

// The weak limit lies between 26 and 27, so both sides are listed. "API- 24" has a space among its
// three characters and still gives 24.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceWeakTest,
    ::testing::Values(DeviceCase{"Android", "Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)", 26, 30},
                      DeviceCase{"Android", "Android OS 8.1.0 / API-27 (OPM1.171019.011/4448085)", 27, 60},
                      DeviceCase{"Android", "Android OS 10 / API-29 (QKQ1.190910.002/V11.0.9.0)", 29, 60},
                      DeviceCase{"Android", "Android OS 7.0 / API- 24 (NRD90M)", 24, 30},
                      DeviceCase{"Android", "Android OS 14 / API-34", 34, 60},
                      DeviceCase{"Android", "Android OS without a level", std::nullopt, 60},
                      DeviceCase{"Android", "Android OS / API-xyz", std::nullopt, 60},
                      // A kernel version is no API level: outside Android the device is not weak.
                      DeviceCase{"Linux", "Linux 4.19.0-18-amd64", std::nullopt, 60},
                      DeviceCase{"Linux", "Linux 6.18.44", std::nullopt, 60}));

TEST(IsDeviceWeakChecker, ReadsTheThreeCharactersAfterTheFirstDash) {
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("API-26 (x-99)"), 26);
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("API-100"), 100);
  // Only "100" of "1000" is read, so a fourth digit is dropped. Two dashes in a row give no level,
  // not -26.
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("API-1000"), 100);
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("API-"), std::nullopt);
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("API--26"), std::nullopt);
  EXPECT_EQ(IsDeviceWeakChecker::ReadAndroidApiLevel("no dash"), std::nullopt);
}

}  // namespace
}  // namespace palvex
