/*
 * Registers the vertical group type; its behaviour is in the headers.
 */
#include "engine/ui/layout/vertical_layout_group.h"

namespace engine {

ENGINE_REGISTER(VerticalLayoutGroup);

}  // namespace engine
