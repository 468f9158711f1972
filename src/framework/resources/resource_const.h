#pragma once
#include <optional>
#include <string>

// The remote resource configuration. Nothing in this build fills it; its fields are kept so
// that the server list readers have their record.
struct ResourceJsonData {
  // Message box kinds as the UI framework numbers them (eProclamation).
  static constexpr int kProclamationBox = 3;

  std::string ClentVersion;
  std::string MinVersion;
  bool ChangeServer = false;
  std::string NewServerPath;
  std::string ResServer;  // comma-separated resource servers
  std::string ResFileMD5;
  std::string RreResServer;
  std::string PreResServer;  // comma-separated resource servers of the pre mode
  std::string PreResFileMD5;
  bool OpenUpdate = false;
  bool auditMode = false;
  std::string auditModeVer;
  std::string loginServer;
  bool openServer = false;
  std::string text;
  std::string openVersion;
  bool lockLogin = false;
  int boxType = kProclamationBox;
  std::string LockLoginText_CN;
  std::string LockLoginText_TW;
};

struct ResJsonParent {
  int code = 200;
  std::string message;
  std::optional<ResourceJsonData> data;
};

// Switches and constants of the resource layer. The switches are per world and start as
// shipped: every mode off but UpdateMode; an empty text stands for "not set".
class ResourceConst {
 public:
  static constexpr const char* ExtName = ".bundle";
  static constexpr const char* AssetDir = "StreamingAssets";

  static bool& UpdateDebugMode();
  static bool& DebugMode();
  static bool& PreMode();
  static bool& UpdateMode();
  static bool& ResourceBundleMode();
  static bool& testRes();
  static std::string& testResJson();
  static std::string& webUrl();
  static std::optional<ResJsonParent>& ResJson();

  static std::string DataPath();
  static std::optional<std::string> AppContentPath() { return std::nullopt; }
  // The digest of the resource list for the current mode; "" while no configuration is set.
  static std::string fileMD5();
  // webUrl followed by the platform's folder ("Android/", "PC/", "IOS/"; none elsewhere).
  static std::string WebUrl();
};
