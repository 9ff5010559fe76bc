// Messages to named objects: a platform's native side (a Java or Objective-C bridge) reaches game
// code by sending a method name and one text to a scene object it knows by name. A component
// takes such messages by implementing MessageReceiver.
// Depends on the engine core.
#pragma once

#include <string>
#include <string_view>

namespace pv {

class Engine;

class MessageReceiver {
 public:
  virtual ~MessageReceiver() = default;
  // Returns whether the component knows `method`.
  virtual bool ReceiveMessage(std::string_view method, const std::string& argument) = 0;
};

// Delivers the message to every active, enabled MessageReceiver on the first active object named
// `objectName` (roots and children, the persistent scene first, then the loaded scenes in order).
// Returns false, and logs a warning, when no object of that name took the method.
bool SendMessage(Engine& engine, std::string_view objectName, std::string_view method, const std::string& argument);

}  // namespace pv
