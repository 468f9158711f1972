/*
 * Holds the per-state visuals of a control and the component that drives them. HSelectable maps
 * each enter, exit, down, up, select or deselect event to one SelectionState and hands it to its
 * GraphicItems, where transition decides which group of fields is read. No earlier state is kept,
 * so the last event wins.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/sprite.h"
#include "engine/core/fields.h"
#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/events/event_interfaces.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/widgets/selectable.h"

// One extra visual of a selectable: a tint, a sprite or an animator state per state.
struct GraphicItem {
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
  // ColorTint reads the colours, SpriteSwap the sprites and Animation the trigger names; None
  // leaves the target untouched.
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };

  void Fields(engine::FieldVisitor& v);
  // Takes the look at this moment as the normal look.
  void Init(engine::Selectable* owner);
  void SetState(SelectionState state);

  engine::Ref<engine::Graphic> targetGraphic;
  // Set by Init for Animation only, from the target graphic's own object.
  engine::Ref<engine::Animator> animator;
  // Set by Init for SpriteSwap only, and only if the target is an Image.
  engine::Ref<engine::Image> image;
  // Asked for interactable() at each SetState, so a change there shows at the next call.
  engine::Ref<engine::Selectable> selectable;
  Transition transition = Transition::ColorTint;
  // Despite the field names, these go to Animator::Play as states; no trigger is set.
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
  // normalSprite is not a visited field: Init captures it from the image.
  engine::Ref<engine::Sprite> normalSprite, highlightedSprite, pressedSprite, disabledSprite;
  // With ColorTint, Init overwrites this with the target's colour.
  engine::Color normalColor{1, 1, 1, 1};
  engine::Color highlightedColor{1, 1, 1, 1};
  engine::Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  engine::Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.5f};
};

// Extra per-state visuals for any selectable.
class HSelectable : public engine::Behaviour,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::ISelectHandler,
                    public engine::IDeselectHandler {
  ENGINE_OBJECT(HSelectable, engine::Behaviour)

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnPointerEnter(engine::PointerEventData&) override { SetState(GraphicItem::SelectionState::Highlighted); }
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerDown(engine::PointerEventData&) override { SetState(GraphicItem::SelectionState::Pressed); }
  void OnPointerUp(engine::PointerEventData&) override { SetState(GraphicItem::SelectionState::Highlighted); }
  void OnSelect(engine::BaseEventData&) override { SetState(GraphicItem::SelectionState::Highlighted); }
  void OnDeselect(engine::BaseEventData&) override { SetState(GraphicItem::SelectionState::Normal); }
  void SetState(GraphicItem::SelectionState state);

  engine::Ref<engine::Selectable> selectable;
  std::vector<GraphicItem> graphics;
};
