/*
 * Adds VIP time, starts in-app billing, and reads and claims the daily bonus, mostly by sending a
 * request and finishing in its reply. Both daily bonus calls write the same dailyRewardStatus and
 * raise OnDailyBonusChanged after a successful reply, so listeners get the current state from
 * either one. Replies that touch the root object hold a Ref to it and test that Ref first. The
 * pop-up entry does no work of its own and hands its arguments to a hook.
 */
#include "app/root/GameManager.h"
#include "app/util/SpinnerHold.h"
#include "model/store/StoreRecords.h"
#include "app/vip/VIPNotices.h"

#include "app/root/FeatureHooks.h"
#include <chrono>
#include <utility>
#include <cctype>
#include "app/analytics/AnalyticsManager.h"
#include "app/screens/SceneHandler.h"
#include "app/billing/Purchase.h"
#include "app/screens/ShellRoot.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "net/ShellHooks.h"
#include "net/TokenFiles.h"

// The root object's VIP time, in-app purchase start, daily bonus and the
// store pop-up it opens through the store's entry.

void GameManager::EnableVIP(int32_t vipExpiryTime) {
    // vipExpiryTime is a length of time in seconds, not a date. It is split into parts for
    // StartVIPTime, which takes the days after the seconds: 93784 gives 1 day, 2 hours, 3 minutes
    // and 4 seconds. Zero or negative lengths grant nothing.
    if (vipExpiryTime <= 0 || !vipManager) return;
    const int32_t days = vipExpiryTime / 86400;
    const int32_t hours = (vipExpiryTime % 86400) / 3600;
    const int32_t minutes = (vipExpiryTime % 3600) / 60;
    const int32_t secs = vipExpiryTime % 60;
    vipManager->StartVIPTime(hours, minutes, secs, days, true);
    // What a grant adds depends on the reply's stamps; the backend's end of the window is the truth.
    vipManager->CheckUserVIP();
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    // The time has already been granted here, so a missing canvas or engine costs only the pop-up.
    if (!handler || !handler->topCanvas || !eng) return;
    if (auto prefab = eng->GetResources().Load<engine::Prefab>(VIPPopUp::kPrefab))
        engine::Instantiate(*prefab, handler->topCanvas.Get());
}

// The callback may run before this returns: with true when billing is already up, with false when
// there is no token or API handler. Otherwise it waits for the item list. An empty callback is
// allowed.
void GameManager::InitializeIAP(std::function<void(bool)> callback) {
    Purchase* purchase = Purchase::Instance();
    if (purchase && purchase->IsInitialized()) {
        if (callback) callback(true);
        return;
    }
    if (!API::TokenFiles::HasToken() || !apiHandler) {
        if (callback) callback(false);
        return;
    }
    // The reply captures only the callback and looks up Purchase again, so it does not depend on
    // this object still being alive.
    apiHandler->GetAllIAPItems(true, [callback](bool ok, const std::vector<IAPBundle>& bundles) {
        // A billing started with no products would refuse every purchase for the
        // run; without the list it is left for the next store opening to start.
        if (!ok) {
            if (callback) callback(false);
            return;
        }
        std::vector<InAppPurchaseModel> list;
        for (const IAPBundle& bundle : bundles)
            if (!bundle.app_bundle.empty()) list.push_back({bundle.app_bundle, bundle.item_id, bundle.product_type});
        Purchase* store = Purchase::Instance();
        // Without the wrapper there is no store to start: report it so the launch goes on.
        if (!store) {
            if (callback) callback(false);
            return;
        }
        // From here Initialize receives the callback and the result is its to report; calling it
        // here as well would answer the caller twice.
        store->Initialize(std::move(list), callback);
    });
}

void GameManager::CallDailyBonusRemainingTimeAPI() {
    if (!apiHandler) return;
    engine::Ref<GameManager> self(this);
    apiHandler->GetDailyRewardsRemainingTime(
        [self](bool ok, const RemainingHours& left, int32_t reward, const std::string& type) {
            if (!ok || !self) return;
            DailyRewardsStatus status;
            status.remainingTime = left;
            status.reward_value = reward;
            status.reward_type = type;
            // The claim opens only when no hours, minutes or whole second remain: 0 h 0 m 0 s
            // opens it, 0 h 1 m 0 s does not.
            status.isClaimOn = left.h <= 0 && left.m <= 0 && left.s < 1;
            self->dailyRewardStatus = status;
            self->OnDailyBonusChanged.Raise(*self->dailyRewardStatus);
        });
}

// Claims the bonus and answers through one of the two functions: callback with the updated status,
// or failed. Either may be empty.
void GameManager::CallDailyBonusUpdateAPI(std::function<void(const DailyRewardsStatus&)> callback,
                                          std::function<void()> failed) {
    if (!apiHandler) {
        if (failed) failed();
        return;
    }
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    SpinnerHold spinner = SpinnerHold::Take(handler ? handler->topCanvas.Get() : nullptr);
    engine::Ref<GameManager> self(this);
    apiHandler->UpdateDailyRewards(
        true, std::function<void(bool, const RemainingHours&, int32_t, const std::string&)>(
                  [self, callback, failed, spinner](bool ok, const RemainingHours& left, int32_t reward,
                                                    const std::string& type) mutable {
                      // Released before the result is looked at, so success and failure both end
                      // the spinner.
                      spinner.Release();
                      // A claim that went through is also reported as failed when the root object
                      // is gone, because there is no status left to update.
                      if (!ok || !self) {
                          if (failed) failed();
                          return;
                      }
                      // A claim can be answered before any remaining-time reply has filled the
                      // status, so an empty one is created before its fields are set.
                      if (!self->dailyRewardStatus) self->dailyRewardStatus = DailyRewardsStatus{};
                      self->dailyRewardStatus->remainingTime = left;
                      // Set to false whatever time the reply carries, because the bonus has just
                      // been taken. The next remaining-time reply works it out afresh.
                      self->dailyRewardStatus->isClaimOn = false;
                      self->dailyRewardStatus->reward_value = reward;
                      // What the backend credited, so the device adds the same kind.
                      if (!type.empty()) self->dailyRewardStatus->reward_type = type;
                      self->OnDailyBonusChanged.Raise(*self->dailyRewardStatus);
                      if (callback) callback(*self->dailyRewardStatus);
                  }));
}

void GameManager::SetLocalNotificationForRewards(float time) {
    // The first non-negative time is kept. If totalsecounds is negative, a call with 3600 stores
    // 3600 and a later call with 60 changes nothing.
    if (totalsecounds < 0) totalsecounds = time;
}

void GameManager::SendContestRankAnalytics() {
    if (user_rank <= 0) return;
    AnalyticsManager::FireUserSeasonalPosition(user_rank);
    // Clearing the rank makes each stored value go out once; another call sends nothing until a
    // new positive rank is set.
    user_rank = 0;
}

void GameManager::ShowPopUp(const std::string& collection_id, bool isChaseCard, EPackType packType,
                            engine::Object* parent, std::function<void()> callback, CoverType _coverType) {
    // Without a showPackPopUp hook nothing opens and the callback is not run, so callers must not
    // count on it as a completion signal.
    if (FeatureHooks* hooks = &FeatureHooks::Current(); hooks && hooks->showPackPopUp)
        hooks->showPackPopUp(*this, collection_id, isChaseCard, packType, parent, std::move(callback), _coverType);
}
