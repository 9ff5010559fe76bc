// RemotePropertyMeta: one row of a remote configuration's key table: the remote key (`name`) and
// the field it fills (`info`, a pointer whose type is the field's type). A configuration lists its
// rows in declaration order; that is the order in which the fields are filled.
// Depends on remote_config_provider.h.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "services/remote_config/remote_config_provider.h"

namespace palvex {

// The alternatives follow RemoteValueType.
using RemoteField = std::variant<std::string*, std::int32_t*, std::int64_t*, float*, double*, bool*>;

struct RemotePropertyMeta {
  std::string name;
  RemoteField info;

  RemoteValueType type() const { return RemoteValueType(info.index()); }
};

}  // namespace palvex
