// ToRemoteValue: a value of the cloud SDK's remote configuration read as the type of the field it
// fills. 32-bit integers are read as 64-bit ones and must fit; single floats are read as doubles
// and must fit; numbers are finite. Nothing when the value does not convert (a text for a number,
// a number out of the field's range).
// Depends on the SDK's ConfigValue.
#pragma once

#include <optional>

#include "platform/sdk/remote_config/remote_config_value.h"
#include "services/remote_config/remote_config_provider.h"

namespace palvex {

std::optional<RemoteValue> ToRemoteValue(const pv::sdk::ConfigValue& value, RemoteValueType type);

}  // namespace palvex
