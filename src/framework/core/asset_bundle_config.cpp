/*
 * Supplies the asset-bundle output folder and two mode switches. The setters and getters both go
 * through the int references into the current world's ModeFlags.
 */
#include "framework/core/asset_bundle_config.h"

#include "framework/core/game_utility.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "framework/core/world_local.h"

namespace ZelkGameLibs {
namespace {
// The initial -1 means not set yet and reads as true, because the getters only test for non-zero.
struct ModeFlags {
  int editor = -1;
  int simulate = -1;
};
ModeFlags& Flags() { return framework::WorldLocal<ModeFlags>(); }
}  // namespace

std::string AssetBundleConfig::AssetBundlesBuildOutputPath() {
  std::error_code ec;
  // If the working directory cannot be read, current_path returns an empty path instead of
  // throwing, leaving the relative folder name.
  std::filesystem::path path = std::filesystem::current_path(ec) / AssetBundlesFolderName;
  GameUtility::CheckDirAndCreateWhenNeeded(path.string());
  return path.string();
}

int& AssetBundleConfig::mIsEditorMode() { return Flags().editor; }
int& AssetBundleConfig::mIsSimulateMode() { return Flags().simulate; }
bool AssetBundleConfig::IsEditorMode() { return mIsEditorMode() != 0; }
void AssetBundleConfig::set_IsEditorMode(bool value) { mIsEditorMode() = value ? 1 : 0; }
bool AssetBundleConfig::IsSimulateMode() { return mIsSimulateMode() != 0; }
void AssetBundleConfig::set_IsSimulateMode(bool value) { mIsSimulateMode() = value ? 1 : 0; }

}  // namespace ZelkGameLibs
