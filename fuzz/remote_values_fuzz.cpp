// Remote values: any text as the kept values of the last run (the file the remote-configuration
// service reads at start-up, as it would hold a server's answer), then every value read as every
// field type the game's configuration has. Never crashes or hangs; a number converts only when
// it fits the field (a float field never gets infinity from a finite double too large for it).
#include <cmath>

#include "fuzz_support.h"
#include "platform/sdk/remote_config/remote_config_service.h"
#include "services/remote_config/remote_value_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path file = palvex::fuzz::Scratch() / "RemoteConfig" / "activated.json";
  palvex::fuzz::WriteFile(file, palvex::fuzz::Text(data, size));
  pv::sdk::RemoteConfigService service({.activatedFile = file});
  using palvex::RemoteValueType;
  for (const std::string& key : service.Keys()) {
    pv::sdk::ConfigValue value = service.GetValue(key);
    (void)value.AsString();
    for (RemoteValueType type : {RemoteValueType::String, RemoteValueType::Int32, RemoteValueType::Int64,
                                 RemoteValueType::Float, RemoteValueType::Double, RemoteValueType::Bool}) {
      std::optional<palvex::RemoteValue> converted = palvex::ToRemoteValue(value, type);
      if (converted && type == RemoteValueType::Float && std::isinf(std::get<float>(*converted)) &&
          !std::isinf(value.AsDouble().value_or(0))) {
        palvex::fuzz::Broken("a finite value became an infinite float: " + key);
      }
    }
  }
  return 0;
}
