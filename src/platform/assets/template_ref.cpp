/*
 * Loads the template a reference names through the content it was made with; an empty reference
 * throws instead.
 */
#include "platform/assets/template_ref.h"

#include <stdexcept>

#include "platform/assets/content.h"

namespace pv::assets {

std::shared_ptr<const Template> TemplateRef::Load() const {
  if (!content_) throw std::logic_error("TemplateRef::Load(): the reference names no template");
  return content_->LoadTemplate(assetPath_);
}

}  // namespace pv::assets
