/*
 * Registers the label type, which adds no behaviour of its own.
 */
#include "ui/controls/tmp_text_ui.h"

ENGINE_REGISTER(TMPTextUI);
