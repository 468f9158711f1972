#pragma once
#include <string>

namespace ZelkGameLibs {

class BuildUtils {
 public:
  static constexpr const char* ManifestBundleName = "AssetBundles";
  static constexpr const char* ChannelNameFileName = "channel_name.bytes";
  static constexpr const char* AppVersionFileName = "app_version.bytes";
  static constexpr const char* ResVersionFileName = "res_version.bytes";
  static constexpr const char* NoticeVersionFileName = "notice_version.bytes";
  static constexpr const char* AssetBundlesSizeFileName = "assetbundls_size.bytes";
  static constexpr const char* UpdateNoticeFileName = "update_notice.bytes";

  // True when `targetVersion` ("major.minor.patch") is newer than `sourceVersion`; fewer than
  // three parts, or a part that is not an integer (logged), gives false.
  static bool CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion);
};

}  // namespace ZelkGameLibs
