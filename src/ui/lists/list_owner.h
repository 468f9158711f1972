#pragma once
#include "framework/core/h_action.h"

namespace engine {
class GameObject;
}

// What a list needs of the widget, child panel or view that owns it: open and close events
// with numbered registrations. The screen bases implement it; a list picks the nearest widget,
// failing that the nearest panel, failing that the nearest view.
class IListOwner {
 public:
  enum class Rank { Widget = 0, Panel = 1, View = 2 };

  virtual ~IListOwner() = default;
  virtual Rank ownerRank() const = 0;
  virtual int RegisterOwnerOpen(H_Action<> callback) = 0;
  virtual int RegisterOwnerClose(H_Action<> callback) = 0;
  virtual void UnregisterOwnerOpen(int id) = 0;
  virtual void UnregisterOwnerClose(int id) = 0;
};

// The owner of a list on `go` or its ancestors, by the rank order above; null when none.
IListOwner* FindListOwner(engine::GameObject* go);
