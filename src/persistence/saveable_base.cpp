#include "persistence/saveable_base.h"

#include <stdexcept>

#include "platform/engine/json_parse.h"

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
  pv::JsonError error;
  std::optional<Json> root = pv::ParseJson<Json>(text, kSaveJsonDepth, error);
  if (!root) throw std::runtime_error((error.path.empty() ? "" : error.path + ": ") + error.message);
  if (!root->is_object()) throw std::runtime_error("the file does not hold a JSON object");
  ReadProblems problems;
  // A file without "$type" is read (the file name says which record it is); another type is damage.
  if (auto type = root->find(kTypeMember); type != root->end() && !(type->is_string() && *type == typeName_)) {
    detail::Reject(problems, std::string(kTypeMember), std::string(typeName_));
  }
  Archive reader = Archive::Reader(*root, problems);
  Serialize(reader);
  reader.NoteUnknownMembers();
  return problems;
}

}  // namespace palvex
