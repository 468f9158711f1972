#pragma once

namespace engine {

class GameObject;
class Scene;
class Transform;

// Copies a hierarchy with its component fields into `scene` under `parent`, keeping the names
// (a nested template becomes part of the object being built). References inside the copied
// subtree point into the copy. Waking is left to the caller (World::SuspendAwake).
GameObject* CloneHierarchy(GameObject* source, Transform* parent, Scene* scene);

}  // namespace engine
