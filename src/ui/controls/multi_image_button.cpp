/*
 * Registers MultiImageButton and MultiImageToggle, which are written wholly in their header.
 */
#include "ui/controls/multi_image_button.h"

ENGINE_REGISTER(MultiImageButton);
ENGINE_REGISTER(MultiImageToggle);
