/*
 * Answers with constants: not initialised, and a status of 0.
 */
#include "run/boot/iosatt.h"

ENGINE_REGISTER(IOSATT);

bool IOSATT::inited() { return false; }
int IOSATT::curStatus() { return 0; }
