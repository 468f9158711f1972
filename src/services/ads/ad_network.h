#pragma once
#include <string>

#include "engine/scene/behaviour.h"

// The game's ad network: the ad policy drives full-screen ads only through it. The base answers
// "ready" and does nothing else; AdMax wraps the ad mediation SDK.
class AdNetwork : public engine::Behaviour {
  ENGINE_OBJECT(AdNetwork, engine::Behaviour)

 public:
  enum class BANNER_STATUS { LOADING = 0, LOADED = 1, SHOWED = 2, HIDE = 3, FAILED = 4 };

  virtual bool isInitialized() const { return initialized; }
  virtual void init() {}
  virtual bool isAdVideoAvailable() { return true; }
  virtual void cacheAdVideo() {}
  virtual void showAdVideo() {}
  virtual void cacheAdVideo(const std::string& /*placement*/) {}
  virtual bool isAdVideoAvailable(const std::string& /*placement*/) { return true; }
  virtual void showAdVideo(const std::string& /*placement*/) {}
  virtual bool isInterstitialVideoAvailable() { return true; }
  virtual bool isInterstitialVideoAvailable_New() { return true; }
  virtual void cacheInterstitialVideo() {}
  virtual void showInterstitialVideo() {}
  virtual void showInterstitialVideo_New() {}
  virtual bool isInterstitialVideoAvailable(const std::string& /*placement*/) { return true; }
  virtual void cacheInterstitialVideo(const std::string& /*placement*/) {}
  virtual void showInterstitialVideo(const std::string& /*placement*/) {}
  virtual void loadBanner() {}
  virtual void showBanner() {}
  virtual void hideBanner() {}
  virtual void showDebugView() {}

  BANNER_STATUS bannerStatus = BANNER_STATUS::LOADING;
  // The SDK reported its initialisation.
  bool initialized = false;
};
