/*
 * Runs the coin claim of the store's free-coins panel and passes its banner, video and close taps
 * on. A claim moves through callbacks: fetch a fresh user record, work out its balance, ask the
 * user, send the claim, then store the returned score and start the coin flight. The claiming_
 * flag spans that whole chain, so a path that stops early has to go through EndClaim or the button
 * stays disabled. Callbacks hold the view in an engine::Ref and test it before use, as the panel
 * may be gone when an answer arrives.
 */
#include "store/TapJoyView.h"

#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/UIManager.h"
#include "app/util/SpinnerHold.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "net/APIHandler.h"
#include "store/AdsHelper.h"
#include "store/CoinsMovingAnimation.h"

namespace {
constexpr int kBottomFlight = 2;

DataHandler* Data() {
    SharedRoot* root = RootAccess::Root();
    return root ? root->dataHandler.get() : nullptr;
}

AdsHelper* Ads() { return AdsHelper::Of(RootAccess::Root()); }
}  // namespace

// The two balances are not added up: 25 and 40 give 25, while 0 and 40 give 40.
int32_t TapJoyView::ClaimableBalance(const UserDetailsResponseModel& record) {
    if (record.score.tap_joy_balence > 0) return record.score.tap_joy_balence;
    if (record.adColony_balence > 0) return record.adColony_balence;
    return 0;
}

void TapJoyView::ShowBanner() {
    if (AdsHelper* ads = Ads()) ads->ShowBanner();
}

// The result outlives the video: OnClaimed reads it to name the source in analytics. Without an
// ads helper the previous value stays.
void TapJoyView::ShowVideo() {
    if (AdsHelper* ads = Ads()) isAdColony = ads->ShowVideo();
}

void TapJoyView::CloseButtonAction() {
    if (UIManager* ui = UIManager::Instance()) ui->BackToPreviousScreen();
}

void TapJoyView::ClaimTapJoyCoins() {
    DataHandler* data = Data();
    if (claiming_ || !data) return;
    // Set before the request goes out, so a second tap returns at the check above instead of
    // starting another claim.
    claiming_ = true;
    if (engine::Button* button = claimButton.Get()) button->interactable = false;
    SpinnerHold spinner = SpinnerHold::Take();
    engine::Ref<TapJoyView> self(this);
    data->GetUpdatedUserDetails([self, spinner](const UserDetailsResponseModel* record) mutable {
        // Released before the view is tested, so the spinner goes away even if the panel has
        // closed meanwhile.
        spinner.Release();
        if (self) self->OnRecord(record);
    });
}

void TapJoyView::EndClaim() {
    claiming_ = false;
    if (engine::Button* button = claimButton.Get()) button->interactable = true;
}

void TapJoyView::OnRecord(const UserDetailsResponseModel* record) {
    UIManager* ui = UIManager::Instance();
    if (!record || !ui || !ui->alertViewController) {
        EndClaim();
        return;
    }
    LocalizationManager& text = LocalizationManager::Instance();
    const int32_t balance = ClaimableBalance(*record);
    if (balance <= 0) {
        ui->alertViewController->CreateAlert(text.GetText("message"), text.GetText("NoRewards") + text.GetText("WatchAVideo"),
                                             AlertType::Information, {text.GetText("Ok")}, nullptr);
        EndClaim();
        return;
    }
    engine::Ref<TapJoyView> self(this);
    ui->alertViewController->CreateAlert(
        text.GetText("message"),
        text.GetText("youhave") + " " + std::to_string(balance) + " " + text.GetText("coinsreadytoclaim"),
        AlertType::Confirmation, {text.GetText("No"), text.GetText("Yes")}, [self](bool yes) {
            if (!self) return;
            if (!yes) {
                self->EndClaim();
                return;
            }
            // The claim stays marked as running after Yes; OnClaimed ends it, whatever the answer.
            API::APIHandler::FindOrCreate()->ClaimTapJoyCurrency(true, [self](bool ok, const Score& score) {
                if (self) self->OnClaimed(ok, score);
            });
        });
}

void TapJoyView::OnClaimed(bool ok, const Score& score) {
    // Comes before the early returns so that a refused claim frees the button too.
    EndClaim();
    DataHandler* data = Data();
    // A refused claim changes nothing; the client has shown why.
    if (!ok || !data) return;
    const char* source = isAdColony ? "Adcolony" : "TapJoy";
    AnalyticsManager::FireAnalyticsEvent(isAdColony ? "Adcolony" : "Tapjoy", {{"type", "claim"}});
    // Read before the record is replaced below, or the difference would be 0: 3000 held and 3040
    // returned logs 40.
    const int32_t before = data->userDataModel ? data->userDataModel->score.coins : 0;
    AnalyticsManager::FireAnalyticsEvent("CoinsAcquisition", {{"Amount", score.coins - before}, {"Source", source}});
    if (data->userDataModel) {
        // Edits a copy, so the fields other than the score carry over unchanged.
        UserDetailsResponseModel record = *data->userDataModel;
        record.score = score;
        data->SetLocalUserDetails(std::move(record));
    }
    data->AddLocalUserScore(ScoreType::Coins, 0, false);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    // Only the animation is left from here; the new score is already stored, so stopping loses no
    // coins.
    if (!handler || !handler->topCanvas || !eng) return;
    auto prefab = eng->GetResources().Load<engine::Prefab>(CoinsMovingAnimation::kPrefab);
    engine::Object* flight = prefab ? engine::Instantiate(*prefab, handler->topCanvas.Get()) : nullptr;
    engine::Object* rewards = flight ? flight->Find(CoinsMovingAnimation::kChild) : nullptr;
    if (auto* coins = rewards ? rewards->GetComponent<CoinsMovingAnimation>() : nullptr) coins->SetAnimationType(kBottomFlight);
}
