/*
 * Tints a set of graphics, or swaps their material, against a recorded baseline. UpdateColor takes
 * the baseline, keyed by instance ID, and Apply and Reset work from those maps rather than from
 * the graphics list, so a change to the list counts only once UpdateColor has run.
 */
#include "ui/controls/graphic_color_add.h"

#include "engine/scene/game_object.h"

ENGINE_REGISTER(GraphicColorAdd);

void GraphicColorAdd::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("graphics", graphics);
  v("SetMatValue", SetMatValue);
  v("replaceMaterial", replaceMaterial);
  v("color", color);
}

void GraphicColorAdd::RegisterMethods(engine::MethodTable& t) {
  t.Add("Add", &GraphicColorAdd::Add);
  t.Add("Apply", &GraphicColorAdd::Apply);
  t.Add("Reset", &GraphicColorAdd::Reset);
  t.Add("UpdateColor", &GraphicColorAdd::UpdateColor);
}

void GraphicColorAdd::UpdateColor() {
  graphicDic.clear();
  colorDic.clear();
  matDic.clear();
  for (const auto& ref : graphics) {
    engine::Graphic* graphic = ref.get();
    if (!graphic) continue;
    const int id = graphic->GetInstanceID();
    graphicDic[id] = graphic;
    colorDic[id] = graphic->color();
    matDic[id] = graphic->material();
  }
}

void GraphicColorAdd::Add() {
  graphics.clear();
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true))
    graphics.emplace_back(graphic);
  UpdateColor();
}

// The tint multiplies the recorded colour, not the current one, so calling Apply again does not
// compound it.
void GraphicColorAdd::Apply() {
  for (auto& [id, ref] : graphicDic) {
    engine::Graphic* graphic = ref.get();
    if (!graphic) continue;
    if (SetMatValue)
      graphic->set_material(replaceMaterial.get());
    else
      graphic->set_color(colorDic[id] * color);
  }
}

// SetMatValue is read afresh here, so it has to be as it was at Apply for the right property to be
// put back.
void GraphicColorAdd::Reset() {
  for (auto& [id, ref] : graphicDic) {
    engine::Graphic* graphic = ref.get();
    if (!graphic) continue;
    if (SetMatValue)
      graphic->set_material(matDic[id].get());
    else
      graphic->set_color(colorDic[id]);
  }
}
