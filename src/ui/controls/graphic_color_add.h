#pragma once
#include <map>
#include <vector>

#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphics/graphic.h"

// Tints a set of graphics by one colour (or swaps in one material) and puts them back as they
// were recorded.
class GraphicColorAdd : public engine::Behaviour {
  ENGINE_OBJECT(GraphicColorAdd, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override { UpdateColor(); }
  // Takes every graphic on the object and below it, inactive ones included.
  void Add();
  void Apply();
  void Reset();
  // Records each graphic's colour and material as they are now.
  void UpdateColor();
  static void RegisterMethods(engine::MethodTable& t);

  std::vector<engine::Ref<engine::Graphic>> graphics;
  std::map<int, engine::Ref<engine::Graphic>> graphicDic;
  std::map<int, engine::Color> colorDic;
  std::map<int, engine::Ref<engine::Object>> matDic;
  bool SetMatValue = false;
  engine::Ref<engine::Material> replaceMaterial;
  engine::Color color = engine::Color::white();
};
