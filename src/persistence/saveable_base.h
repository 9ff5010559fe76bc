// SaveableBase: the base of every saved record. A record lists its members once, in
// Serialize(Archive&), under their JSON names and in file order; InitDefaultData() resets them.
// SerializeData() gives the record's file text: two-space indented JSON, "$type" first on every
// object, doubles with a fraction (1.0), text that is not valid UTF-8 written with replacement
// characters (it never throws on it).
// Does not: touch files (DataContainer does) or version its format.
// Depends on persistence/json_archive.h.
#pragma once

#include <string>
#include <string_view>

#include "persistence/json_archive.h"

namespace palvex {

class SaveableBase {
 public:
  virtual ~SaveableBase() = default;

  // Resets the record's members to their defaults; the base version does nothing.
  virtual void InitDefaultData() {}
  // Writes or reads the record's members through the archive, in file order.
  virtual void Serialize(Archive& archive) = 0;

  // The record as the text of its save file.
  std::string SerializeData() const;
  // Nesting a record file may have: far more than any record needs, far less than any stack.
  static constexpr std::size_t kSaveJsonDepth = 64;

  // Sets the members found in `text` into this record; members absent from it keep their
  // values. Throws std::runtime_error when the text is not a JSON object (or nests deeper than
  // kSaveJsonDepth, or holds a number beyond double range; the message says where). Returns the
  // members that were present but could not be read (they keep their values too), unknown
  // members and a "$type" naming another record among them.
  ReadProblems PopulateData(std::string_view text);

  // The record's full class name, as its "$type" and in messages ("palvex::UserData").
  std::string_view typeName() const { return typeName_; }

 protected:
  explicit SaveableBase(std::string_view typeName) : typeName_(typeName) {}
  SaveableBase(const SaveableBase&) = default;
  SaveableBase& operator=(const SaveableBase&) = default;

 private:
  std::string_view typeName_;
};

}  // namespace palvex
