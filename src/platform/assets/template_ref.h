// A template named by a field and loaded on its first use: for long lists of which the game uses
// one entry at a time (levels), so that loading the list does not load and check every file in it.
// Reading the field checks the path (inside the assets folder, naming a file); the file itself is
// checked when first loaded, and with every other file by the content check of each start and by
// the validator.
// Depends on Content.
#pragma once

#include <memory>
#include <string>

namespace pv::assets {

class Content;
class Template;

class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(Content& content, std::string assetPath) : content_(&content), assetPath_(std::move(assetPath)) {}

  const std::string& assetPath() const { return assetPath_; }
  explicit operator bool() const { return content_ != nullptr; }
  // The template, loaded (and cached by the content) on the first call; throws ContentError with
  // the file's problems, std::logic_error when the reference is empty.
  std::shared_ptr<const Template> Load() const;

 private:
  Content* content_ = nullptr;  // the engine's content, which outlives everything it loads
  std::string assetPath_;
};

}  // namespace pv::assets
