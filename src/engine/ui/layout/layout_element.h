/*
 * Declares a component that supplies fixed layout sizes for its rect, or asks the parent group to
 * skip it. It measures nothing itself: the getters return stored values, and layout code reads
 * them through the two interfaces. Each setter, and each enable, disable or parent change, leads
 * to SetDirty so that the layout is computed again.
 */
#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/layout/layout_interfaces.h"

namespace engine {

// Overrides the layout sizes of its rect (values below 0 are unset), or takes it out of its
// group's layout.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
  ENGINE_OBJECT(LayoutElement, Behaviour)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnTransformParentChanged() override { SetDirty(); }

  bool ignoreLayout() const override { return ignoreLayout_; }
  void set_ignoreLayout(bool v) { Set(ignoreLayout_, v); }
  float minWidth() const override { return minWidth_; }
  void set_minWidth(float v) { Set(minWidth_, v); }
  float minHeight() const override { return minHeight_; }
  void set_minHeight(float v) { Set(minHeight_, v); }
  float preferredWidth() const override { return preferredWidth_; }
  void set_preferredWidth(float v) { Set(preferredWidth_, v); }
  float preferredHeight() const override { return preferredHeight_; }
  void set_preferredHeight(float v) { Set(preferredHeight_, v); }
  float flexibleWidth() const override { return flexibleWidth_; }
  void set_flexibleWidth(float v) { Set(flexibleWidth_, v); }
  float flexibleHeight() const override { return flexibleHeight_; }
  void set_flexibleHeight(float v) { Set(flexibleHeight_, v); }
  int layoutPriority() const override { return layoutPriority_; }
  void set_layoutPriority(int v) { Set(layoutPriority_, v); }

  // Nothing to compute, as the sizes are plain fields; the interface still needs both methods.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}

 private:
  // Writing an equal value returns early, which saves a needless rebuild. The field and the value
  // must have the same type for T to be deduced.
  template <class T>
  void Set(T& field, T value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }
  void SetDirty();

  bool ignoreLayout_ = false;
  // The -1 defaults count as unset, so a new element overrides no size until one is assigned; 0 is
  // a real value.
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine
