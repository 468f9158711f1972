#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class Graphic;

// Clips the graphics below to the shape of the graphic on its object; ray tests outside that
// graphic's rect miss. With showMaskGraphic off the mask graphic itself is not drawn.
class Mask : public Behaviour, public ICanvasRaycastFilter {
  ENGINE_OBJECT(Mask, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  bool showMaskGraphic() const { return showMaskGraphic_; }
  void set_showMaskGraphic(bool v);
  Graphic* graphic() const;
  bool MaskEnabled() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, const ICanvasCamera* cam) const override;

 private:
  void DirtyGraphics();
  bool showMaskGraphic_ = true;
};

}  // namespace engine
