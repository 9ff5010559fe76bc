// ContentStage: a test fixture with a headless engine whose content comes from files the test
// writes (Write), and instances of the templates among them (Instantiate). Header only; the test
// links palvex_assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/test_engine.h"
#include "platform/assets/content.h"

namespace pv::testing {

class ContentStage : public ::testing::Test {
 protected:
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = root.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  SceneObject& Instantiate(const std::string& path) { return content.Instantiate(*content.LoadTemplate(path)); }

  TestEngine engine;
  TempDir root;
  assets::Content& content = engine->AddSubsystem(std::make_unique<assets::Content>(engine.engine(), root.path()));
};

}  // namespace pv::testing
