/*
 * Checks how a group player picks the tweens it drives and when it reports the end. The fixture
 * puts three event members on one owner, and both they and the player write into one shared list
 * of strings, so a single comparison covers which members ran, in what order, and when the
 * player's own event came. Later tests change where members are collected from, or add a value
 * tween that gives the group a real length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tween_fixture.h"
#include "ui/tween/h_play_tween.h"
#include "ui/tween/h_tween_event.h"
#include "ui/tween/h_tween_position.h"

namespace uitween_test {
namespace {

class HPlayTweenTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    owner = engine::GameObject::New("strip");
    for (int group : {0, 1, 1}) AddEventMember(owner, group);
  }
  HTweenEvent* AddEventMember(engine::GameObject* on, int group) {
    auto* member = on->AddComponent<HTweenEvent>();
    member->tweenGroup = group;
    // The tag joins a running number and the group, so the third member of SetUp is "2:g1". The
    // suffix tells the call apart: > is forward, < is backward and | is pause.
    const std::string tag = std::to_string(members++) + ":g" + std::to_string(group);
    member->onPlayForward.AddListener([this, tag] { calls.push_back(tag + ">"); });
    member->onPlayBackward.AddListener([this, tag] { calls.push_back(tag + "<"); });
    member->onPause.AddListener([this, tag] { calls.push_back(tag + "|"); });
    return member;
  }
  HPlayTween* Player() {
    auto* play = owner->AddComponent<HPlayTween>();
    play->onPlayForward.AddListener([this](int g) { calls.push_back("forward" + std::to_string(g)); });
    play->onPlayBackward.AddListener([this](int g) { calls.push_back("backward" + std::to_string(g)); });
    play->OnFinish.AddListener([this] { calls.push_back("finish"); });
    return play;
  }
  engine::GameObject* owner = nullptr;
  int members = 0;
  std::vector<std::string> calls;
};

TEST_F(HPlayTweenTest, PlaysEveryMemberOfTheGroupAndKeepsTheGroup) {
  HPlayTween* play = Player();
  play->PlayBackward(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:g1<", "2:g1<", "backward1"}));
  calls.clear();
  // No group is passed here, so group 1 from the backward play is used again. The player adds its
  // own entry after those of its members, and adds none for a pause.
  play->PlayForward();
  play->Pause();
  EXPECT_EQ(calls, (std::vector<std::string>{"1:g1>", "2:g1>", "forward1", "1:g1|", "2:g1|"}));
}

TEST_F(HPlayTweenTest, AGroupWithoutMembersPlaysTheFirstMember) {
  HPlayTween* play = Player();
  play->PlayForward(7);
  EXPECT_TRUE(log->Contains(engine::LogType::Info, "strip::没有找到相同值,默认播放第一顺位"));
  // Member 0 belongs to group 0, yet the player's event still carries the requested 7.
  EXPECT_EQ(calls, (std::vector<std::string>{"0:g0>", "forward7"}));
}

TEST_F(HPlayTweenTest, ChildrenAndListedTargetsFeedTheMembers) {
  engine::GameObject* child = engine::GameObject::New("child");
  child->transform()->SetParent(owner->transform(), false);
  AddEventMember(child, 1);
  engine::GameObject* other = engine::GameObject::New("other");
  AddEventMember(other, 1);

  // The owner is inactive while the player is added, because members are gathered on waking and
  // the search options must be set before that.
  owner->SetActive(false);
  HPlayTween* fromChildren = Player();
  fromChildren->isGetTweenOnChild = true;
  owner->SetActive(true);  // wakes now, with the child search set
  // Three members on the owner plus one on the child; the separate object is not searched.
  EXPECT_EQ(fromChildren->Tweens.size(), 4u);

  owner->SetActive(false);
  HPlayTween* listed = Player();
  listed->tweenTarget = {engine::Ref<engine::GameObject>(other)};
  owner->SetActive(true);
  // Listed targets replace the owner's own members, so the size is one and not four.
  ASSERT_EQ(listed->Tweens.size(), 1u);
  calls.clear();
  listed->PlayForward(1);
  // Numbering runs across objects: the owner has 0 to 2, the child 3, and this one 4.
  EXPECT_EQ(calls.front(), "4:g1>");
}

TEST_F(HPlayTweenTest, FinishEventWaitsForTheLongestValueTween) {
  auto* slow = owner->AddComponent<HTweenPosition>();
  slow->tweenGroup = 1;
  slow->delay = 0.25f;
  slow->duration = 0.5f;
  owner->SetActive(false);
  HPlayTween* play = Player();
  play->callOnPlayFinish = true;
  owner->SetActive(true);
  play->PlayForward(1);
  calls.clear();
  // The group lasts 0.25 s of delay plus 0.5 s of duration, 0.75 s in all. Nothing may be raised
  // by 0.5 s, and the finish must have come by 1 s.
  Seconds(0.5);
  EXPECT_TRUE(calls.empty());
  Seconds(0.5);
  EXPECT_EQ(calls, std::vector<std::string>{"finish"});
  EXPECT_FALSE(log->Contains(engine::LogType::Error, "CallTime是0"));
}

TEST_F(HPlayTweenTest, FinishTimeOfZeroIsAnErrorAndFinishesAtOnce) {
  HPlayTween* play = Player();
  play->callOnPlayFinish = true;
  // Group 1 holds only event members here, which add no time, so the finish is raised inside this
  // call without any frame being stepped.
  play->PlayForward(1);
  EXPECT_TRUE(log->Contains(engine::LogType::Error, "CallTime是0"));
  EXPECT_EQ(calls.back(), "finish");
}

}  // namespace
}  // namespace uitween_test
