#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/net/server_probe.h"
#include "framework/net/text_map.h"

namespace framework::net {

// The statics of NetworkTools, one set per world.
struct NetworkToolsState {
  std::vector<std::string> urlArray;
  std::shared_ptr<ProbeState> probe;  // shared with the checks of the last probe
  std::string platformPre;
  int timeOut = 5000;
  TextMap postDic, fileDic;
  bool postIng = false;
};

// Null when no world is current (a worker thread).
NetworkToolsState* CurrentNetworkToolsState();
NetworkToolsState& NetworkToolsStatics();
// timeOut of the current world, or its first value where there is none.
int CurrentTimeOut();

}  // namespace framework::net
