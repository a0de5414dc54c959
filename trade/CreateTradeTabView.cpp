/*
 * Starts a direct or an open trade from a tab and tells listeners when a closing sub-view hands
 * back a trade. Both starts require a registered user who owns at least one card; the direct one
 * opens the friend picker, the open one opens the compose screen and initializes it. While
 * enabled, the tab also follows the user's VIP state through a callback on the VIP manager.
 */
#include "trade/CreateTradeTabView.h"

#include <string>

#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/Extensions.h"
#include "app/vip/VIPManager.h"
#include "engine/Object.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeSession.h"

namespace {
VIPManager* Vip() {
    SharedRoot* root = RootAccess::Root();
    return root ? root->vipManager.Get() : nullptr;
}
}  // namespace

void CreateTradeTabView::Start() {
    VeltraBase::Start();
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler && root->dataHandler->userDataModel) userDataModel = *root->dataHandler->userDataModel;
}

// Applies the present VIP state at once and follows later changes through the callback. The second
// argument tells the two apart: false for this first call, true for an update.
void CreateTradeTabView::OnEnable() {
    VIPManager* vip = Vip();
    if (!vip) return;
    engine::Ref<CreateTradeTabView> self(this);
    vip->buttonVIPUpdate = [self] {
        // The manager is looked up again on each call instead of being captured, so the callback
        // holds no pointer that could outlive it.
        VIPManager* v = Vip();
        if (self && v) self->ConvertToVIP(v->isUserVIPEnabled, true);
    };
    ConvertToVIP(vip->isUserVIPEnabled, false);
}

// The callback is taken back so that a disabled tab no longer reacts to VIP changes; OnEnable sets
// it again and catches up with the state.
void CreateTradeTabView::OnDisable() {
    if (VIPManager* vip = Vip()) vip->buttonVIPUpdate = nullptr;
}

void CreateTradeTabView::OnDismissedSubviews(const std::any& data) {
    VeltraBase::OnDismissedSubviews(data);
    if (OnSuccessfulTradeCreatEvent.Empty()) return;
    // The data may hold the trade behind a shared pointer or by value. any_cast on a pointer gives
    // null for another type instead of throwing, so other data, or an empty shared pointer, raises
    // no event.
    if (const auto* shared = std::any_cast<std::shared_ptr<TradeResponse>>(&data); shared && *shared)
        OnSuccessfulTradeCreatEvent.Raise(**shared);
    else if (const auto* trade = std::any_cast<TradeResponse>(&data))
        OnSuccessfulTradeCreatEvent.Raise(*trade);
}

// An unregistered user gets an alert that explains the refusal; without a root the answer is a
// silent no.
bool CreateTradeTabView::MayCompose() {
    SharedRoot* root = RootAccess::Root();
    if (!root) return false;
    if (!root->IsRegisteredUser()) {
        root->CreateOnboardingAlert(tradesession::Upper("Warning"),
                                    StringExtensions::EndSentence(tradesession::Upper("OnlyRegisteredUsers")), false);
        return false;
    }
    return true;
}

void CreateTradeTabView::OnDirectTradeCreate() {
    if (!MayCompose()) return;
    tradesession::PlaySound(ESoundEffect::button_tap);
    // The live record: cards bought or traded since the tab started count.
    if (tradesession::UserCardCount() > 0) {
        if (SharedRoot* root = RootAccess::Root()) root->CreateSubView(kFriendPickerPrefab, 0, std::nullopt, true);
        return;
    }
    if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController)
        ui->alertViewController->CreateAlert(tradesession::Upper("Information"), tradesession::Text("NocardstocreateTrade"),
                                             AlertType::Information, {tradesession::Upper("Ok")}, [](bool) {});
}

void CreateTradeTabView::OnOpenTradeCreate() {
    tradesession::PlaySound(ESoundEffect::button_tap);
    if (!MayCompose()) return;
    if (tradesession::UserCardCount() <= 0) {
        if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController)
            ui->alertViewController->CreateAlert(tradesession::Upper("Information"),
                                                 tradesession::Text("NocardstocreateTrade"), AlertType::Information,
                                                 {tradesession::Upper("Ok")}, [](bool) {});
        return;
    }
    SharedRoot* root = RootAccess::Root();
    // The sub-view is created without view data, so the partner and trade type reach it through
    // Initialize below. If the panel or its component is missing, nothing more is done.
    engine::Object* panel = root ? root->CreateSubView(TradeCreateViewController::kPrefab, 0, std::nullopt, true) : nullptr;
    auto* compose = panel ? panel->GetComponent<TradeCreateViewController>() : nullptr;
    if (!compose) return;
    std::shared_ptr<BidUserDetails> partner;
    // The partner is optional. Without a "friend_id" entry, or when it is not a string, the
    // pointer stays null and the trade opens without one. When it is there, only the user id is
    // filled in.
    if (const OptionalTable& data = ViewData(); data) {
        auto it = data->find("friend_id");
        if (it != data->end())
            if (const auto* id = std::any_cast<std::string>(&it->second)) {
                partner = std::make_shared<BidUserDetails>();
                partner->user_info.user_id = *id;
            }
    }
    compose->Initialize(partner, ETradeType::Open);
}
