#pragma once
#include <any>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/method_arg.h"
#include "engine/scene/transform.h"
#include "ui/lists/scroll_cell.h"

// Logs an array source asked for an element it does not hold.
void LogOutOfRange(int idx, int size);

// Binds an item index to a cell of a recycling list.
class CyclaneDataSource {
 public:
  virtual ~CyclaneDataSource() = default;
  virtual void ProvideData(engine::Transform* transform, int idx, const std::any& sourceData) = 0;
};

// Hands the index to the cell's IScrollCell, or by the message "ScrollCellIndex" when the cell
// has none. The cell component of each object is looked up once.
class CyclaneSendIndexSource : public CyclaneDataSource {
 public:
  // Shared by every list of the current world.
  static const std::shared_ptr<CyclaneSendIndexSource>& Instance();

  void ProvideData(engine::Transform* transform, int idx, const std::any& sourceData) override;

  // Instance id -> the object's cell, null when it has none; never cleared.
  std::unordered_map<int, IScrollCell*> cellCache;
};

// Sends each cell its element by the message "ScrollCellContent".
template <class T>
class CyclaneArraySource : public CyclaneDataSource {
 public:
  explicit CyclaneArraySource(std::vector<T> objects) : objectsToFill(std::move(objects)) {}

  void ProvideData(engine::Transform* transform, int idx, const std::any&) override {
    if (!transform) return;
    if (idx < 0 || idx >= static_cast<int>(objectsToFill.size())) {
      LogOutOfRange(idx, static_cast<int>(objectsToFill.size()));
      return;
    }
    transform->gameObject()->SendMessage("ScrollCellContent", engine::MethodArg(objectsToFill[idx]));
  }

  std::vector<T> objectsToFill;
};

