/*
 * Caches the Image of its own object on waking and overrides its sprite with spiteB; spiteA is
 * only registered as a field.
 */
#include "screens/lobby/ab_image.h"

ENGINE_REGISTER(ABImage);

void ABImage::Fields(engine::FieldVisitor& v) {
  Super::Fields(v);
  v("spiteA", spiteA);
  v("spiteB", spiteB);
}

void ABImage::Awake() {
  image = GetComponent<engine::Image>();
  if (engine::Image* i = image.get()) i->set_overrideSprite(spiteB.get());
}
