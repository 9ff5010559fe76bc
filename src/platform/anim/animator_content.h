// How content files write an animator: the fields of an "Animator" component (its speed and its
// whole state machine: clips with their tracks, keys and events, states, triggers, parameters).
// docs/content.md shows an example. Problems are reported through the field reader with their JSON
// paths; an animator whose machine has problems is left without one. Depends on platform/assets.
#pragma once

#include "platform/assets/fields.h"
#include "platform/anim/animator.h"

namespace pv::anim {

void ReadAnimatorFields(Animator& animator, assets::FieldReader& fields);

}  // namespace pv::anim

template <>
struct pv::assets::EnumNames<pv::anim::Interpolation> {
  static constexpr std::pair<pv::anim::Interpolation, std::string_view> values[] = {
      {pv::anim::Interpolation::Linear, "Linear"}, {pv::anim::Interpolation::Smooth, "Smooth"}};
};

template <>
struct pv::assets::EnumNames<pv::anim::Property> {
  static constexpr std::pair<pv::anim::Property, std::string_view> values[] = {
      {pv::anim::Property::Position, "Position"},
      {pv::anim::Property::Rotation, "Rotation"},
      {pv::anim::Property::RotationQuaternion, "RotationQuaternion"},
      {pv::anim::Property::Scale, "Scale"},
      {pv::anim::Property::Active, "Active"}};
};
