#pragma once
#include <string>
#include <vector>

namespace engine {

struct ContentProblem {
  std::string file;     // relative to the assets root: "Resources/Ui/Coin.prefab"
  std::string message;  // what was logged, or why the file could not be used
};

// Loads every file under <assetsRoot>/Resources (and the generated content's Resources beside
// it, its files named by their full path) with each loader of its extension and builds
// every scene under <assetsRoot>/Scenes (in the template space, so nothing wakes), and reports
// every error and warning that logged, and every file that no loader reads or that gives null.
std::vector<ContentProblem> CheckContentPack();

}  // namespace engine
