/*
 * Registers the two test behaviours in one source file, so including the fixture header elsewhere
 * does not repeat it.
 */
#include "list_fixture.h"

namespace list_test {
ENGINE_REGISTER(RowCell);
ENGINE_REGISTER(FakeOwner);
}  // namespace list_test
