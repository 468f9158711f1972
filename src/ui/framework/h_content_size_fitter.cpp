/*
 * Registers the fitter type with the engine; its behaviour is inherited unchanged.
 */
#include "ui/framework/h_content_size_fitter.h"

ENGINE_REGISTER(HContentSizeFitter);
