#include "persistence/saveable_base.h"

#include <stdexcept>

#include "platform/engine/json_parse.h"

namespace palvex {

namespace {

// "/_inventoryItems/coins" as the archive names members: "_inventoryItems.coins".
std::string MemberPath(const std::string& pointer) {
  std::string path;
  for (std::size_t i = 0; i < pointer.size(); ++i) {
    char c = pointer[i];
    if (c == '/') {
      if (i != 0) path += '.';
    } else if (c == '~' && i + 1 < pointer.size()) {
      path += pointer[++i] == '1' ? '/' : '~';
    } else {
      path += c;
    }
  }
  return path;
}

}  // namespace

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
  std::vector<std::string> repeated;
  std::optional<Json> root = pv::ParseJson<Json>(text, kSaveJsonDepth, error, &repeated);
  if (!root) throw std::runtime_error((error.path.empty() ? "" : error.path + ": ") + error.message);
  if (!root->is_object()) throw std::runtime_error("the file does not hold a JSON object");
  ReadProblems problems;
  // Only the last value of a repeated name is read: the earlier one would vanish unnoticed.
  for (const std::string& pointer : repeated) problems.push_back(MemberPath(pointer) + ": a repeated name; its earlier value is not read");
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
