#pragma once
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace H_UIFramework {

class ViewBase;

// What UIManager drives a screen manager through. Managers are engine objects (not scene
// objects) so that the type registry can find and make them and their handler tables bind.
class IViewManager : public engine::Object {
  ENGINE_OBJECT(H_UIFramework::IViewManager, engine::Object)

  // Registers the manager (UIManager::AddVM) in its first step.
  virtual engine::Routine Init() = 0;
  virtual uint32_t viewID() const = 0;
  virtual void ShowView(uint32_t viewID, int param) = 0;
  virtual void HideView(uint32_t viewID, bool isMemoryRelease) = 0;
  // Creates and initialises the view unless it exists or is being created.
  virtual engine::Routine PreLoad(uint32_t viewID) = 0;
  virtual void UnloadView(uint32_t viewID) = 0;
  virtual void LockControl(uint32_t viewID) = 0;
  virtual void UnLockControl(uint32_t viewID) = 0;
  // Null while the view is not created.
  virtual ViewBase* GetView(uint32_t viewID) = 0;
  virtual void SetUICommonParam(uint32_t viewID, const std::string& key,
                                const std::string& param) = 0;
  virtual std::string GetUICommonParam(uint32_t viewID, const std::string& key,
                                       const std::string& defauleParam) = 0;
};

}  // namespace H_UIFramework
