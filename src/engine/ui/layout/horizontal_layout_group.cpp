/*
 * Registers the row group; its layout passes are inline in the header.
 */
#include "engine/ui/layout/horizontal_layout_group.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup);

}  // namespace engine
