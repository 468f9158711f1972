#pragma once
#include <string>

namespace ZelkGameLibs {

// Asset-bundle path settings of the in-house library; the mode flags are per world.
class AssetBundleConfig {
 public:
  static constexpr const char* AssetBundlesFolderName = "AssetBundles";
  static constexpr const char* AssetBundleSuffix = "";
  static constexpr const char* AssetsFolderName = "AssetsPackage";
  static constexpr const char* kIsEditorMode = "IsEditorMode";
  static constexpr const char* kIsSimulateMode = "IsSimulateMode";

  // The working directory joined with "AssetBundles"; the folder is made when missing.
  static std::string AssetBundlesBuildOutputPath();

  // True while the stored int is not 0 (it starts at -1).
  static bool IsEditorMode();
  static void set_IsEditorMode(bool value);
  static bool IsSimulateMode();
  static void set_IsSimulateMode(bool value);

  static int& mIsEditorMode();
  static int& mIsSimulateMode();
};

}  // namespace ZelkGameLibs
