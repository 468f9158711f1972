#pragma once
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/event_list.h"
#include "engine/routine/routine.h"
#include "engine/ui/text/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/bus/nhandle_attribute.h"
#include "progression/songs/song_manager.h"
#include "screens/screen_manager.h"
#include "screens/song_download_watch.h"
#include "ui/tween/h_play_tween.h"

class UI_GameFinishView;

// The result screen of an unbroken run: cups, the payout with the coin buff, the balance, hero
// or boss-gem progress, the luck draw; Next pays and prepares the next song's run.
class UI_GameFinishManager : public ScreenManager<UI_GameFinishManager, UI_GameFinishView> {
  ENGINE_OBJECT(UI_GameFinishManager, ScreenManager)

 public:
  static constexpr const char* kViewName = "UI_GameFinish";
  UI_GameFinishManager() { Install("UI/UI_GameFinish/UI_GameFinish", kViewName); }
};

class UI_GameFinishView : public H_UIFramework::ViewBase {
  ENGINE_OBJECT(UI_GameFinishView, H_UIFramework::ViewBase)

 public:
  // Seconds from the opening until Next shows.
  static constexpr float kNextDelay = 2.0f;

  // The current level's song.
  static SongManager::SongItemPtr GetNext();
  // The run's coins plus the coin buff's share, rounded half up.
  static int Payout();
  // The hero the finished song's random gate chose (-1 when none is saved).
  static int RandomHeroOf(const SongManager::SongItemPtr& song);

  void Fields(engine::FieldVisitor& v) override;
  engine::Routine Init(H_UIFramework::IViewManager* managerBase, uint32_t viewID) override;
  void OnOpenView(int param) override;
  void OnCloseView() override;
  void OnDestroy() override;
  static void RegisterNotificationHandlers(NHandleTable& t);

  void OnNextClick();
  // Makes the song present behind "UI_Loading2"; its download events bring the lobby back.
  void PlayGame(SongManager::SongItemPtr song);
  // For a template button: the next song after a song-unlock ad.
  void OnAdPlayClick();
  // Pays `coins` unless this opening paid already; true when it paid.
  bool PayOnce(int coins);
  bool paid() const { return paid_; }
  void UpdateState();
  static void RegisterMethods(engine::MethodTable& t);

  const SongManager::SongItemPtr& finishedSong() const { return finishedSong_; }

  engine::Ref<engine::Button> Next;
  engine::Ref<engine::Text> coinCount;
  engine::Ref<engine::Text> coinNumber;
  engine::Ref<HPlayTween> cup1;
  engine::Ref<HPlayTween> cup2;
  engine::Ref<HPlayTween> cup3;
  float animInterval = 1;
  engine::Ref<engine::AudioClip> cupAudio;
  engine::Ref<engine::AudioClip> effectAudio;
  engine::EventList<> onCupAnimFinish;
  // The song whose run Next is preparing; kept after a Next.
  SongManager::SongItemPtr currentItem;
  // The next fallback after a failed download; kept between results.
  int lastIndex = 0;
  bool isClose = false;

 private:
  void OnGameStart();
  void UpdateCoin();
  void DownloadCallback(SongManager::SongItemPtr song, std::string error);
  static void DownloadUpdateProgress(int done, int all);
  void SetNextShown(bool shown);
  engine::Routine ShowNextLater();
  engine::Routine CupRoutine(SongManager::SongItemPtr song);

  SongManager::SongItemPtr finishedSong_;
  bool paid_ = false;
  SongDownloadWatch download_;
  engine::Coroutine nextRoutine_;
  engine::Coroutine cupRoutine_;
};
