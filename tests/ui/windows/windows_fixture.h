// A headless engine with content in a temporary assets folder, a canvas whose "Windows" element
// holds the views, and a UI scope with the window system installed. Tests write the view
// templates they need before calling Build().
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/test_engine.h"
#include "platform/assets/container_content.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/container.h"
#include "platform/engine/scene.h"
#include "platform/tasks/scheduler.h"
#include "ui/windows/windows_system_installer.h"

namespace palvex::testing {

class WindowsTest : public ::testing::Test {
 protected:
  WindowsTest() {
    pv::tasks::Attach(t.engine());
    Write("project.json", R"({"scenes": ["Ui"]})");
    content = &t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), assets.path()));
    t->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(*content));
    pv::Scene& scene = t->scenes().activeScene();
    pv::SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<pv::canvas::Canvas>();
    windowsRoot = &pv::canvas::RectOf(scene.CreateObject("Windows", &canvas.transform()));
    windowsRoot->Stretch();
  }
  ~WindowsTest() override { scope.End(); }

  void Write(const std::string& file, const std::string& text) {
    std::filesystem::create_directories((assets.path() / file).parent_path());
    std::ofstream(assets.path() / file) << text;
  }
  // A template whose root carries the view component `viewType` (and `extra` components, JSON).
  void WriteView(const std::string& file, const std::string& viewType, const std::string& extra = "") {
    Write(file, R"({"kind": "template", "root": {"name": ")" + viewType + R"(", "components": [{"type": "RectTransform"}, {"type": ")" +
                    viewType + "\"}" + (extra.empty() ? "" : ", " + extra) + "]}}");
  }
  // Installs the window system over the view templates listed in settings/Views.json.
  void Build(const std::string& viewFiles) {
    Write("settings/Views.json", R"({"kind": "settings", "type": "WindowsViewContainer", "fields": {"appViews": [)" +
                                     viewFiles + "]}}");
    installer.windowsViewContainer = content->LoadSettings<WindowsViewContainer>("settings/Views.json");
    installer.viewsRoot = pv::HandleOf(*windowsRoot);
    scope.SetHierarchy(t->scenes().activeScene());
    pv::di::Installer* installers[] = {&installer};
    scope.Build(installers);
  }

  pv::testing::TempDir assets;
  pv::testing::TestEngine t;
  pv::assets::Content* content = nullptr;
  pv::canvas::RectTransform* windowsRoot = nullptr;
  WindowsSystemInstaller installer;
  pv::di::DiContainer scope{"Ui"};
};

}  // namespace palvex::testing
