#pragma once
#include "engine/core/enum_names.h"
#include "engine/ui/events/base_raycaster.h"

namespace engine {

class Canvas;
class Graphic;

enum class BlockingObjects { None, TwoD, ThreeD, All };
ENGINE_ENUM_NAMES(BlockingObjects, {"None", 0}, {"TwoD", 1}, {"ThreeD", 2}, {"All", 3});

// Ray-tests the graphics of its canvas (and of nested canvases without a raycaster of their
// own): enabled raycast targets that are drawn, whose rect holds the point and whose
// filters (masks, canvas groups, custom) let it through.
class GraphicRaycaster : public BaseRaycaster {
  ENGINE_OBJECT(GraphicRaycaster, BaseRaycaster)

  void Fields(FieldVisitor& v) override;
  void Awake() override;

  bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
  void set_ignoreReversedGraphics(bool v) { ignoreReversedGraphics_ = v; }
  // Only None: nothing but graphics blocks the ray here.
  BlockingObjects blockingObjects() const { return blockingObjects_; }
  void set_blockingObjects(BlockingObjects b);

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  const ICanvasCamera* eventCamera() const override;
  Canvas* canvas() const;

 private:
  bool ignoreReversedGraphics_ = true;
  BlockingObjects blockingObjects_ = BlockingObjects::None;
};

}  // namespace engine
