#pragma once
#include <any>
#include <memory>

#include "framework/core/h_action.h"
#include "framework/core/mono_singleton.h"
#include "framework/core/platform_move_ctrl.h"

namespace ZelkGameLibs {

// The drag input manager: each physics step its move control reads the engine's pointer input
// and reports horizontal drags.
class InputManager : public MonoSingleton<InputManager> {
  ENGINE_OBJECT(ZelkGameLibs::InputManager, ZelkGameLibs::MonoSingleton<ZelkGameLibs::InputManager>)

  void Start() override { CheckMoveCtrl(); }
  void FixedUpdate() override;
  void OnDestroy() override { Super::OnDestroy(); }

  void SetDragHandler(H_Action<float> handler);
  void SetInputEnable(bool enable) { isInputEnable = enable; }
  void ResetLastPosition();
  // A dispatched message whose data is a bool.
  void ModifyInputState(const std::any& data);
  void CheckMoveCtrl();

  bool isInputEnable = true;
  float maxMoveLen = 0;
  H_Action<float> dragHandler;
  std::unique_ptr<IPlatformMoveCtrl> platformMoveCtrl;
};

}  // namespace ZelkGameLibs
