// A list follows the nearest widget, else panel, else view above it.
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"
#include "ui/framework/child_panel_base.h"
#include "ui/framework/ui_widget_base.h"
#include "ui/framework/view_base.h"
#include "ui/lists/list_owner.h"

namespace {

using H_UIFramework::ChildPanelBase;

using H_UIFramework::ViewBase;

class ListOwnerTest : public testing_support::EngineTest {};

TEST_F(ListOwnerTest, TheNearestWidgetThenPanelThenViewOwnsTheList) {
  engine::GameObject* view = engine::GameObject::New("View");
  auto* viewBase = view->AddComponent<ViewBase>();
  engine::GameObject* panel = engine::GameObject::New("Panel");
  panel->transform()->SetParent(view->transform(), false);
  auto* panelBase = panel->AddComponent<ChildPanelBase>();
  engine::GameObject* listGo = engine::GameObject::New("List");
  listGo->transform()->SetParent(panel->transform(), false);

  // The chain is list, panel, view. With no widget in it the panel wins over the view. The cast
  // gives the interface part of the component, the same pointer type the lookup returns.
  EXPECT_EQ(FindListOwner(listGo), static_cast<IListOwner*>(panelBase));
  auto* widgetBase = view->AddComponent<UIWidgetBase>();  // a widget higher up still wins
  EXPECT_EQ(FindListOwner(listGo), static_cast<IListOwner*>(widgetBase));
  // DestroyImmediate takes effect at once, so the next lookup cannot still find the component.
  // With the widget and the panel gone, the view is what remains.
  engine::Object::DestroyImmediate(widgetBase);
  engine::Object::DestroyImmediate(panelBase);
  EXPECT_EQ(FindListOwner(listGo), static_cast<IListOwner*>(viewBase));
  // An object with no owner above it gives null, so callers must be ready for a list without an
  // owner.
  EXPECT_EQ(FindListOwner(engine::GameObject::New("Alone")), nullptr);
}

TEST_F(ListOwnerTest, OwnerRegistrationsUseTheOwnersNumberedTables) {
  auto* panel = engine::GameObject::New("Panel")->AddComponent<ChildPanelBase>();
  IListOwner* owner = panel;
  int opens = 0;
  int a = owner->RegisterOwnerOpen([&] { ++opens; });
  int b = owner->RegisterOwnerClose([] {});
  EXPECT_GT(a, 0);
  // Separate counters for the two tables would give both first registrations the same number.
  EXPECT_NE(a, b);  // one counter per owner
  owner->UnregisterOwnerOpen(a);
  owner->UnregisterOwnerClose(b);
}

}  // namespace
