// Lets an editor-set field be a blend factor, written by its name ("OneMinusSrcAlpha"), for
// components that choose how a FromProperties shader blends.
// Depends on shader.h and the content enum-name hook (not the content code).
#pragma once

#include "platform/assets/enum_names.h"
#include "platform/render/shader.h"

template <>
struct pv::assets::EnumNames<pv::render::BlendFactor> {
  using B = pv::render::BlendFactor;
  static constexpr std::pair<B, std::string_view> values[] = {
      {B::Zero, "Zero"}, {B::One, "One"}, {B::SrcColor, "SrcColor"}, {B::OneMinusSrcColor, "OneMinusSrcColor"},
      {B::SrcAlpha, "SrcAlpha"}, {B::OneMinusSrcAlpha, "OneMinusSrcAlpha"}, {B::DstColor, "DstColor"},
      {B::OneMinusDstColor, "OneMinusDstColor"}, {B::DstAlpha, "DstAlpha"}, {B::OneMinusDstAlpha, "OneMinusDstAlpha"}};
};
