/*
 * Registers the line behaviour and exposes its two event lists as fields.
 */
#include "finish_lines/finishline_line.h"

#include "engine/core/fields.h"
ENGINE_REGISTER(Finishline_Line);

void Finishline_Line::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("onInit", onInit);
  v("onGameFinish", onGameFinish);
}
