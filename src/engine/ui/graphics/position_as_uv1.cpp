/*
 * Copies positions as they stand when it runs, so vertices moved by a later modifier keep the
 * earlier values.
 */
#include "engine/ui/graphics/position_as_uv1.h"

namespace engine {

ENGINE_REGISTER(PositionAsUV1);

void PositionAsUV1::ModifyMesh(VertexHelper& vh) {
  if (!isActiveAndEnabled()) return;
  UIVertex v;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    vh.PopulateUIVertex(v, i);
    v.uv1 = Vector4(v.position.x, v.position.y, 0, 0);
    vh.SetUIVertex(v, i);
  }
}

}  // namespace engine
