/*
 * Both Vibrate overloads go through PlayVibration, which checks the switch, then the time since
 * the last play, and only then reaches the device. They differ in the period and in the timestamp
 * they use, so single and looped vibrations do not throttle each other. All of it works on one
 * state object kept by the current engine.
 */
#include "game/levels/haptic_broker.h"

#include <memory>

#include "platform/engine/engine.h"

namespace palvex {
namespace {

struct BrokerState : pv::Subsystem {
  bool vibrationDisabled = false;
  double lastSingleVibration = 0;
  double lastVibrationInLoop = 0;
  bool activeAnything = false;
};

BrokerState& State(pv::Engine& engine) {
  if (auto* state = engine.FindSubsystem<BrokerState>()) return *state;
  return engine.AddSubsystem(std::make_unique<BrokerState>());
}

// `lastVibration` picks which timestamp of the state is compared and updated.
void PlayVibration(pv::sdk::HapticType type, double period, double BrokerState::*lastVibration) {
  pv::Engine& engine = pv::Engine::Current();
  BrokerState& state = State(engine);
  if (state.vibrationDisabled) return;
  double now = engine.time().time;
  // With period 0.5 and a play at 10.0, a request at 10.3 is dropped without moving the timestamp,
  // so one at 10.5 plays.
  if (now - state.*lastVibration < period) return;
  state.*lastVibration = now;
  pv::sdk::Haptics::Get(engine).Play(type);
  state.activeAnything = true;
}

}  // namespace

bool HapticBroker::VibrationDisabled() { return State(pv::Engine::Current()).vibrationDisabled; }

void HapticBroker::SetVibrationDisabled(bool disabled) { State(pv::Engine::Current()).vibrationDisabled = disabled; }

void HapticBroker::Vibrate(pv::sdk::HapticType type) {
  PlayVibration(type, pv::Engine::Current().time().deltaTime, &BrokerState::lastSingleVibration);
}

void HapticBroker::Vibrate(pv::sdk::HapticType type, double period) {
  PlayVibration(type, period, &BrokerState::lastVibrationInLoop);
}

void HapticBroker::CancelAll() {
  pv::Engine& engine = pv::Engine::Current();
  if (State(engine).activeAnything) pv::sdk::Haptics::Get(engine).CancelAll();
}

}  // namespace palvex
