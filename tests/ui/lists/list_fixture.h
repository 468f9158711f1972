/*
 * Shared scaffolding for the list tests: a cell that records its item, a fake owner that opens and
 * closes on demand, and a rig that assembles a working list. A test registers a cell template
 * under a path, builds a rig with the same path, sets the item count and refills. The list then
 * clones cells from the template and binds them, and the rig reads the bound indices back. The
 * objects live in the engine's world, and the rig holds plain pointers without destroying
 * anything.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/horizontal_layout_group.h"
#include "engine/ui/layout/vertical_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "framework/resources/h_resource_manager.h"
#include "support/engine_fixture.h"
#include "ui/lists/cyclane_horizontal_rect.h"
#include "ui/lists/cyclane_vertical_rect.h"
#include "ui/lists/list_owner.h"
#include "ui/lists/scroll_cell.h"
#include "ui/lists/sg_resource_manager.h"

namespace list_test {

// A cell that remembers the item it shows.
class RowCell : public engine::Behaviour, public IScrollCell {
  // ENGINE_OBJECT goes with an ENGINE_REGISTER in list_test_types.cpp; a new type here needs both.
  ENGINE_OBJECT(RowCell, engine::Behaviour)
  void Init() override { ++inits; }
  void ScrollCellIndex(int idx, const std::any&) override { index = idx; }
  // -1 marks a cell that shows no item, so a cell that was returned but still displayed would
  // stand out in Shown().
  void ScrollCellReturn() override { index = -1; }
  int index = -1;
  int inits = 0;
};

// Stands in for the widget that owns a list.
class FakeOwner : public engine::Behaviour, public IListOwner {
  ENGINE_OBJECT(FakeOwner, engine::Behaviour)
  Rank ownerRank() const override { return rank; }
  // The id is the size after adding, so ids start at 1 and the callback sits at id - 1. Opens and
  // closes are numbered separately.
  int RegisterOwnerOpen(H_Action<> cb) override { opens.push_back(cb); return static_cast<int>(opens.size()); }
  int RegisterOwnerClose(H_Action<> cb) override { closes.push_back(cb); return static_cast<int>(closes.size()); }
  // The slot is emptied rather than erased, because erasing would shift the later callbacks and
  // make their ids wrong. An unknown id makes at() throw.
  void UnregisterOwnerOpen(int id) override { opens.at(id - 1) = nullptr; }
  void UnregisterOwnerClose(int id) override { closes.at(id - 1) = nullptr; }
  void Open() { for (auto& cb : opens) if (cb) cb(); }
  void Close() { for (auto& cb : closes) if (cb) cb(); }
  Rank rank = Rank::Widget;
  std::vector<H_Action<>> opens, closes;
};

inline engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::New(name);
  engine::RectTransform* rt = engine::EnsureRectTransform(go);
  // The parent is set before the size, and false keeps the local values as they are. A null parent
  // leaves the rect at the root.
  if (parent) rt->SetParent(parent, false);
  rt->set_sizeDelta(size);
  return rt;
}

// A cell template registered under `path`, `size` large.
inline void RegisterCellTemplate(const std::string& path, engine::Vector2 size) {
  engine::RectTransform* rt = NewRect("CellTemplate", nullptr, size);
  rt->gameObject()->AddComponent<RowCell>();
  rt->gameObject()->SetActive(false);
  // The path must match the one given to ListRig, which uses it as the prefab name.
  HResourceManager::AddResoucrceCache(path, rt->gameObject());
}

// An open owner holding a list of `view` size whose content stacks cells along the list's axis.
template <class List>
struct ListRig {
  FakeOwner* owner = nullptr;
  List* list = nullptr;
  engine::RectTransform* content = nullptr;

  ListRig(const std::string& cellPath, engine::Vector2 view) {
    // Any list type other than CyclaneVerticalRect is laid out horizontally.
    constexpr bool vertical = std::is_same_v<List, CyclaneVerticalRect>;
    engine::RectTransform* root = NewRect("Widget", nullptr, view);
    owner = root->gameObject()->AddComponent<FakeOwner>();
    engine::RectTransform* listRect = NewRect("List", root, view);
    content = NewRect("Content", listRect, {0, 0});
    auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
    if constexpr (vertical) {
      // The content is stretched across the view's width and hangs from its top edge, so it grows
      // downwards and y = 0 means scrolled to the top.
      content->set_anchorMin({0, 1});
      content->set_anchorMax({1, 1});
      content->set_pivot({0.5f, 1});
      auto* group = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
      // The group leaves the cell heights alone, so they keep the template's size and the fitter
      // can add them up: six rows of 50 make the content 300 high.
      group->set_childControlHeight(false);
      group->set_childForceExpandHeight(false);
      fitter->set_verticalFit(engine::FitMode::PreferredSize);
    } else {
      // The same idea turned sideways: full height, fixed to the left edge, growing to the right.
      content->set_anchorMin({0, 0});
      content->set_anchorMax({0, 1});
      content->set_pivot({0, 0.5f});
      auto* group = content->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
      group->set_childControlWidth(false);
      group->set_childForceExpandWidth(false);
      fitter->set_horizontalFit(engine::FitMode::PreferredSize);
    }
    list = listRect->gameObject()->template AddComponent<List>();
    // The content and the prefab name are set before Init so that the list starts with them.
    // Opening comes last because it reaches just the callbacks registered by then.
    list->m_Content = content;
    list->prefabSource.prefabName = cellPath;
    list->Init(std::any{}, false, nullptr);
    owner->Open();
  }

  // Items bound to the shown cells, in display order.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int i = 0; i < list->GetChildCount(); ++i)
      out.push_back(list->GetChild(i)->gameObject()->template GetComponent<RowCell>()->index);
    return out;
  }
  bool Consecutive() const {
    std::vector<int> s = Shown();
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] != list->itemTypeStart + static_cast<int>(i)) return false;
    // The order alone would miss absent cells at the end, so the number shown must also match the
    // item range, whose end is exclusive. An empty list passes when start and end are equal.
    return static_cast<int>(s.size()) == list->itemTypeEnd - list->itemTypeStart;
  }
};

}  // namespace list_test
