#pragma once

// Checks at start-up that the SDK's platform code is reachable: it writes one log line.
class ServerScriptTest {
 public:
  void TestMethod();
};
