/*
 * Looks up the name of an ad purpose by its integer value.
 */
#include "services/ads/ad_type.h"

std::string AdTypeName(AdType type) {
  return engine::EnumNameOf(engine::EnumNames<AdType>(), static_cast<int>(type));
}
