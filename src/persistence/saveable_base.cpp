#include "persistence/saveable_base.h"

#include <stdexcept>

namespace palvex {

std::string SaveableBase::SerializeData() const {
  Json root = Json::object();
  root.emplace(std::string(kTypeMember), typeName_);
  Archive writer = Archive::Writer(root);
  // Writing never changes the record; Serialize is shared with reading, hence not const.
  const_cast<SaveableBase*>(this)->Serialize(writer);
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

ReadProblems SaveableBase::PopulateData(std::string_view text) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    throw std::runtime_error(e.what());
  }
  if (!root.is_object()) throw std::runtime_error("the file does not hold a JSON object");
  // The root's "$type" is not checked: the file name already says which record it is.
  ReadProblems problems;
  Archive reader = Archive::Reader(root, problems);
  Serialize(reader);
  return problems;
}

}  // namespace palvex
