#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/screens/VeltraBase.h"
#include "app/util/SpinnerHold.h"
#include "model/battle/BattleRecords.h"
#include "model/battle/WarDetails.h"
#include "engine/Handle.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Object;
struct Prefab;
class RectTransform;
class Text;
}  // namespace engine
struct BattleInfo;
class PackwarsViewController;
class Timer;

// Tab 0 of the battle screen: the user's rank, wins and losses, the running
// battle's countdown, the summary of one that ended, and the start button
// that opens the battle-pack store.
class PackwarUserbattleView : public VeltraBase {
public:
    static constexpr const char* kCountdownName = "freepack296";
    static constexpr float kPendingDelay = 2.0f;

    static const layout::DeclaredParts& Parts();
    // The root object's own leaderboard rows (wins, percentage) this view fills; null without a root.
    static BPLeader* OwnLeaderRow(bool percent);
    // The VIP timer's one screen callback, set by the battle tab on show and cleared when it goes.
    static void SetVipUpdate(std::function<void()> update);

    engine::Ref<engine::Text> rank, battleWon, battleLost, BattleStatus;
    engine::Ref<engine::Object> battleProgress, timerLogo;
    std::shared_ptr<const engine::Prefab> cardTemplate;  // a card thumbnail with its button
    bool isBattleEnabled = false;
    bool isPendingBattle = false;
    double startTimeStamp = 0;
    double endTime = 0;
    int64_t ts = 0;  // seconds left of the running battle
    engine::Ref<Timer> freePackTime;
    // Opens the summary popup of the round records; the battle fills it.
    std::function<void(const WarDetails&, bool canPlayAgain)> showBattleSummery;
    WarDetails lastSummary;  // the summary last handed on
    int summariesShown = 0;

    void SetData(int32_t rankValue, int32_t won, int32_t lost, int32_t dcnt, PackwarsViewController* packwarController);
    void GetSummary(const std::string& battleId, bool canPlayAgain);
    void FetchPendingbattleinfo();
    void UpdateuserRanks();
    void ShowSummaryScreen(const BattleInfo& data, bool canPlayAgain);
    void OnStartTapAction();
    void CloseBattlePopUp(engine::Object* popup);
    void ChangeToBattle();
    void UpdateBattleTimer();
    void DestoryMe();
    void CreateCard(const std::string& thumbnailUrl, engine::Object* parent, bool isPlayer, bool enableButtonAction);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void SetLabel(const std::string& key);
    void Ready();
    void ShowProgress(bool on);
    void DestroyCountdown();
    // The reply of the pending-battle request in flight; an older one is dropped.
    int pendingSerial_ = 0;
    SpinnerHold pendingHold_, summaryHold_;  // each from its request until the answer
};

// An expandable list of user rows: one row open at a time.
class PackWarUserItem;
class PackWarUserDetailsView : public engine::Behaviour {
public:
    engine::Ref<PackWarUserItem> prevUserCell;
    void UserItemTapAction(PackWarUserItem* row);

private:
    engine::Routine Toggle(engine::Ref<PackWarUserItem> row);
};

class PackWarUserItem : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> userCellTrans, userInfoTrans;
    engine::Ref<engine::Object> UserInfo;
    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::Text> playerName, rankText, noOfcardsWinText, noOfcardsLostText, winPercenText;
    void TapAction();
};
