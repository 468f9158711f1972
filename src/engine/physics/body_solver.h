#pragma once
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/step_scene.h"

namespace engine {

// One fixed step of the rigidbodies of a scene: forces, integration, then a few rounds of joint
// and contact corrections, then sleeping and the write-back to the transforms.
class BodySolver {
 public:
  BodySolver(StepScene& scene, PairFilter filter) : scene_(scene), filter_(std::move(filter)) {}

  // Appends the solid contacts of the step to `touches`.
  void Step(float dt, Vector3 gravity, std::vector<BodyContact>& touches);

  static constexpr int kIterations = 4;
  static constexpr int kMaxSubsteps = 8;
  static constexpr float kFriction = 0.4f;
  static constexpr float kTimeToSleep = 0.5f;
  // A sleeping body struck faster than this wakes up; slower it holds like a static one.
  static constexpr float kWakeSpeed = 0.5f;
  // Slack around a moving collider when collecting what it may touch during a substep.
  static constexpr float kCandidateMargin = 0.25f;

 private:
  void ApplyMoves(float dt);
  int Substeps(float dt) const;
  void Integrate(float h);
  void SolveJoints();
  void FindCandidates(float h);
  void SolveContacts();
  void Wake(BodyState& b);
  void WakeTouched(int mover);
  void Refresh(int body);
  void Constrain(BodyState& b) const;
  void UpdateSleep(float dt);
  void WriteBack();
  bool Jointed(int a, int b) const;

  StepScene& scene_;
  PairFilter filter_;
  std::vector<int> dynamicEntries_;
  std::vector<std::vector<int>> bodyEntries_;
  std::vector<std::vector<int>> candidates_;  // per dynamic entry
  std::vector<Vector3> accel_, angAccel_;
  std::set<std::pair<int, int>> noCollide_;
  std::map<std::pair<int, int>, size_t> touchIndex_;
  std::vector<BodyContact>* touches_ = nullptr;
};

}  // namespace engine
