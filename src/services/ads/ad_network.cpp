/*
 * Registers AdNetwork, whose virtual methods have their defaults in the header.
 */
#include "services/ads/ad_network.h"

ENGINE_REGISTER(AdNetwork);
