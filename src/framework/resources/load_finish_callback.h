#pragma once
#include "engine/core/delegate.h"

// The completion callback of an asynchronous load: the loaded asset, T being the kind asked
// for (LoadFinishCallBack<AssetBundle> is the bundle form, which nothing uses).
template <class T>
using LoadFinishCallBack = engine::Delegate<void(T*)>;
