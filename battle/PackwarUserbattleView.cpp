/*
 * Drives the landing tab of the battle screen by asking the server for the user's pending battle
 * and turning the answer into a countdown, a summary or an enabled start button. Showing the view,
 * an application pause event and an expired countdown all lead to the same fetch. Its outcome
 * lives in isBattleEnabled, isPendingBattle and freePackTime, which Update and the start button
 * read. Round records of an ended battle are rebuilt from the player's side before they are handed
 * to the summary popup. The classes at the end open and close the rows of a user list.
 */
#include "battle/PackwarUserbattleView.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/UIManager.h"
#include "app/util/Timer.h"
#include "app/vip/VIPManager.h"
#include "battle/BattleRoomController.h"
#include "battle/BattleRules.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarsViewController.h"
#include "app/screens/PackWarsTutorial.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "model/battle/BattleRecords.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "store/StoreCellKit.h"

using StoreCellKit::Loc;
using StoreCellKit::Upper;

namespace {
std::string BattleDrivenFrom() { return "StartBattle"; }
void SetDrivenFrom(const std::string& from) {
    if (PackwarsViewController* screen = PackwarsViewController::instance()) screen->battleDivenFrom = from;
}
}  // namespace

void PackwarUserbattleView::Start() {
    VeltraBase::Start();
    AnalyticsManager::FirePage("PackBattle_Battle");
    AnalyticsManager::FireActivity("PackBattle");
}

BPLeader* PackwarUserbattleView::OwnLeaderRow(bool percent) {
    SharedRoot* root = RootAccess::Root();
    if (!root) return nullptr;
    return percent ? &root->userLWin : &root->userL;
}

void PackwarUserbattleView::SetVipUpdate(std::function<void()> update) {
    if (SharedRoot* root = RootAccess::Root())
        if (VIPManager* vip = root->vipManager.Get()) vip->buttonVIPUpdate = std::move(update);
}

void PackwarUserbattleView::OnEnable() {
    engine::Ref<PackwarUserbattleView> self(this);
    // The fetch waits kPendingDelay seconds; until its answer the label reads Loading and
    // isBattleEnabled is false, so a tap on start does nothing. The handle in the callback covers
    // a view destroyed during the wait.
    Invoke("FetchPendingbattleinfo", kPendingDelay, [self] {
        if (self) self->FetchPendingbattleinfo();
    });
    SetLabel("Loading");
    isBattleEnabled = false;
    if (SharedRoot* root = RootAccess::Root())
        if (VIPManager* vip = root->vipManager.Get())
            vip->buttonVIPUpdate = [self] {
                if (PackwarUserbattleView* view = self.Get()) view->ConvertToVIP(ShellRoot::IsVIPEnabled(), true);
            };
}

void PackwarUserbattleView::OnDisable() {
    if (SharedRoot* root = RootAccess::Root())
        if (VIPManager* vip = root->vipManager.Get()) vip->buttonVIPUpdate = nullptr;
    CancelInvoke("UpdateBattleTimer");
    CancelInvoke("ChangeToBattle");
    // Invokes are cancelled by name. OnEnable and UpdateBattleTimer schedule the fetch under this
    // same name, so one cancel covers both.
    CancelInvoke("FetchPendingbattleinfo");
}

// The flag is ignored: going into the pause and coming back both ask again, since a countdown may
// have run out in between.
void PackwarUserbattleView::OnApplicationPause(bool) { FetchPendingbattleinfo(); }

void PackwarUserbattleView::SetLabel(const std::string& key) { StoreCellKit::Write(BattleStatus, Upper(Loc(key))); }

void PackwarUserbattleView::ShowProgress(bool on) {
    StoreCellKit::SetShown(battleProgress, on);
    StoreCellKit::SetShown(timerLogo, on);
}

// The handle is cleared here and not left to the timer's destruction, because Update takes a
// non-null freePackTime as a running battle and would keep the start button off.
void PackwarUserbattleView::DestroyCountdown() {
    if (Timer* timer = freePackTime.Get()) timer->DestroyTime();
    freePackTime = engine::Ref<Timer>();
}

// The state in which a battle can be started. It is also the fallback when there is no API handler
// or a request fails, so the view does not stay on Loading.
void PackwarUserbattleView::Ready() {
    isPendingBattle = false;
    SetDrivenFrom(BattleDrivenFrom());
    SetLabel("StartPackBattle");
    isBattleEnabled = true;
    ShowProgress(false);
}

void PackwarUserbattleView::SetData(int32_t rankValue, int32_t won, int32_t lostIn, int32_t dcnt,
                                    PackwarsViewController*) {
    ShowProgress(false);
    // Callers pass b_cnt minus wins, that is, all battles not won, with the draw count beside it:
    // 10 battles with 6 wins arrive as 4. LostOf settles the losses from these two numbers.
    const int32_t lost = BattleRules::LostOf(lostIn, dcnt);
    StoreCellKit::Write(rank, std::to_string(rankValue));
    StoreCellKit::Write(battleWon, std::to_string(won));
    StoreCellKit::Write(battleLost, std::to_string(lost));
    SharedRoot* root = RootAccess::Root();
    if (root && root->dataHandler && root->dataHandler->userDataModel) {
        const UserDetailsResponseModel& user = *root->dataHandler->userDataModel;
        // Both of the root's own rows get the same identity and counts; the percentage is written
        // only to userLWin, after the loop.
        for (BPLeader* row : {&root->userL, &root->userLWin}) {
            row->_id = row->user_id = user.user_id;  // the leaderboards name the own row by it
            row->nick_name = user.nick_name;
            row->profile_picture = user.profile_picture;
            row->battle.wins = won;
            row->battle.rnk = rankValue;
            // The battle count is rebuilt from the wins and the settled losses, so it agrees with
            // the two numbers shown, and is not the server's b_cnt.
            row->battle.b_cnt = won + lost;
        }
        root->userLWin.battle.w_p = BattleRules::WinPercentage(won, lost);
    }
    AnalyticsManager::FireUserBattlePackInfo(rankValue, won, lost);
}

// Asks for the pending battle and settles the view from the answer. The old countdown goes first,
// otherwise Update would write its time over the Loading label while the request is out.
void PackwarUserbattleView::FetchPendingbattleinfo() {
    DestroyCountdown();
    SetLabel("Loading");
    isBattleEnabled = false;
    pendingHold_ = SpinnerHold::Take();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        pendingHold_.Release();
        Ready();
        return;
    }
    // Enabling and pausing can send two requests close together. If number 1 answers after number
    // 2 was sent, it is dropped before it touches pendingHold_, because that hold by then belongs
    // to request 2.
    const int serial = ++pendingSerial_;
    engine::Ref<PackwarUserbattleView> self(this);
    api->FetchPendingBattleInfo([self, serial](bool ok, const InfoBattle& reply) {
        PackwarUserbattleView* view = self.Get();
        if (!view || serial != view->pendingSerial_) return;
        // From here on each branch has to release pendingHold_, or the spinner stays up after the
        // answer.
        if (!ok) {
            view->pendingHold_.Release();
            view->Ready();
            return;
        }
        if (SharedRoot* root = RootAccess::Root()) root->battlePackCount = reply.count;
        const BattleInfo& data = reply.data;
        // The status picks the branch: any text other than "ended" means a battle is still
        // running, "ended" brings its rounds along, and an empty status falls through to the
        // battle id below.
        if (!data.status.empty() && data.status != "ended") {
            view->isPendingBattle = true;
            view->startTimeStamp = reply.timestamp;
            view->endTime = data.ended_at;
            // Both moments come from the reply, so the countdown's start value is not taken from a
            // device clock reading here.
            view->ts = BattleRules::RemainingSeconds(view->startTimeStamp, view->endTime);
            view->DestroyCountdown();
            view->freePackTime = engine::Ref<Timer>(Timer::Createtimer(static_cast<float>(view->ts), [self] {
                if (self) self->UpdateBattleTimer();
            }, kCountdownName));
            // A user with a running battle counts as having finished the tutorial. The key is
            // stored as its own value.
            platform::PlayerPrefs::SetString(PackWarsTutorial::tutorialCompleteKey, PackWarsTutorial::tutorialCompleteKey);
            view->pendingHold_.Release();
            return;
        }
        if (data.status == "ended") {
            view->UpdateuserRanks();
            // An ended battle without round rows has nothing to sum up, so the store opens in
            // place of this view.
            if (!data.cards_distributed.empty()) {
                view->ShowSummaryScreen(data, false);
            } else if (PackwarsViewController* screen = PackwarsViewController::instance()) {
                screen->ShowStore();
                view->GetObject()->SetActive(false);
            }
            view->Ready();
            view->pendingHold_.Release();
            return;
        }
        // With an id but no status the rounds need a request of their own. GetSummary takes
        // summaryHold_ before pendingHold_ is released on the next line, so the spinner is held
        // across the change from one request to the other.
        if (!data._id.empty()) view->GetSummary(data._id, false);
        view->pendingHold_.Release();
        SetDrivenFrom(BattleDrivenFrom());
        view->SetLabel("StartPackBattle");
        view->isBattleEnabled = true;
    });
}

// The countdown has the last word: while a timer exists, each frame rewrites the label and turns
// isBattleEnabled off, whatever other methods set in between. Without a timer a pending battle
// shows no progress, as during a new fetch.
void PackwarUserbattleView::Update() {
    if (Timer* timer = freePackTime.Get()) {
        StoreCellKit::Write(BattleStatus, timer->GetFormatedText());
        isBattleEnabled = false;
        ShowProgress(true);
    } else if (isPendingBattle) {
        ShowProgress(false);
    }
}

// Copes with being called while time is left, when it only keeps the progress shown, and at the
// end, when the timer is gone or at zero.
void PackwarUserbattleView::UpdateBattleTimer() {
    Timer* timer = freePackTime.Get();
    if (!timer || timer->currenttime <= 0) {
        pendingHold_ = SpinnerHold::Take();  // up until the next pending answer
        engine::Ref<PackwarUserbattleView> self(this);
        Invoke("FetchPendingbattleinfo", 0.5f, [self] {
            if (self) self->FetchPendingbattleinfo();
        });
        // After expiry the fetch goes out at 0.5 s and Ready follows at 1.0 s, whether or not the
        // answer has come. A later answer still applies its own state on top.
        Invoke("ChangeToBattle", 1.0f, [self] {
            if (self) self->ChangeToBattle();
        });
    } else {
        ShowProgress(true);
    }
}

void PackwarUserbattleView::ChangeToBattle() { Ready(); }

void PackwarUserbattleView::OnStartTapAction() {
    // Both flags are tested because they change separately: isBattleEnabled is off during loading,
    // and isPendingBattle is on while the server reports a battle under way.
    if (!isBattleEnabled || isPendingBattle) return;
    PackwarsViewController* screen = PackwarsViewController::instance();
    if (!screen) return;
    screen->ShowStore();
    AnalyticsManager::FireAnalyticsEvent("StartPackBattle");
    GetObject()->SetActive(false);
}

void PackwarUserbattleView::UpdateuserRanks() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<PackwarUserbattleView> self(this);
    api->UserBattlesHistory([self](bool ok, const BattleHistory& reply) {
        PackwarUserbattleView* view = self.Get();
        // On failure the figures already shown are left as they are.
        if (!ok || !view) return;
        const MyHistory& b = reply.data.battle;
        view->SetData(b.rnk, b.wins, b.b_cnt - b.wins, b.d_cnt, PackwarsViewController::instance());
    });
}

// Fetches the rounds of one battle and shows them. canPlayAgain is only carried through to the
// popup; a failed request ends in Ready.
void PackwarUserbattleView::GetSummary(const std::string& battleId, bool canPlayAgain) {
    summaryHold_ = SpinnerHold::Take();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) {
        summaryHold_.Release();
        Ready();
        return;
    }
    engine::Ref<PackwarUserbattleView> self(this);
    api->BattleSummary(battleId, [self, canPlayAgain](bool ok, const InfoBattle& reply) {
        PackwarUserbattleView* view = self.Get();
        if (!view) return;
        if (ok) {
            view->ShowSummaryScreen(reply.data, canPlayAgain);
            view->UpdateuserRanks();
            view->summaryHold_.Release();
            return;
        }
        view->summaryHold_.Release();
        view->Ready();
    });
}

// Turns the server's rows into rounds seen from the player's side. The room is disconnected first,
// since a battle being summed up needs no connection.
void PackwarUserbattleView::ShowSummaryScreen(const BattleInfo& data, bool canPlayAgain) {
    if (BattleRoomController* room = BattleRoomManager::roomController()) room->Disconnect();
    WarDetails war;
    // Without user data the id stays empty, and a round that carries a winner's id then reads as
    // lost.
    std::string userId;
    if (SharedRoot* root = RootAccess::Root())
        if (root->dataHandler && root->dataHandler->userDataModel) userId = root->dataHandler->userDataModel->user_id;
    for (const CardsDistributed& row : data.cards_distributed) {
        // A winner id of "0" marks a draw. For user "7", a row with wid "7" gives the player w_cim
        // and Won, wid "9" gives l_cim and Loss, and wid "0" gives w_cim and Draw.
        const bool draw = row.wid == "0";
        const bool won = !draw && row.wid == userId;
        // The player's side reads the winning columns unless the round was lost.
        const bool playerWins = draw || won;
        Card player, opponent;
        player.thmb_img = playerWins ? row.w_cim : row.l_cim;
        opponent.thmb_img = playerWins ? row.l_cim : row.w_cim;
        // The two attribute names are common to both sides; only the values swap. The player's
        // pair comes first, then the opponent's, and both must follow the same choice as the
        // pictures above.
        war.RoundStatus(player, opponent, ParameterFromName(row.aone), ParameterFromName(row.atwo),
                        playerWins ? row.w_aone_v : row.l_aone_v, playerWins ? row.w_atwo_v : row.l_atwo_v,
                        playerWins ? row.l_aone_v : row.w_aone_v, playerWins ? row.l_atwo_v : row.w_atwo_v,
                        draw ? EBattleStatus::Draw : won ? EBattleStatus::Won : EBattleStatus::Loss);
    }
    // With no rounds nothing opens, and lastSummary and summariesShown keep describing the
    // previous summary.
    if (war.rounds.empty()) return;
    lastSummary = war;
    ++summariesShown;
    // A callback set on the view takes precedence; the game controller is asked only when none is
    // set.
    if (showBattleSummery) showBattleSummery(war, canPlayAgain);
    else if (PackwarsViewController* screen = PackwarsViewController::instance())
        if (PackwarGameController* game = screen->gameController.Get()) game->ShowBattleSummery(war, canPlayAgain);
}

// Brings the landing tab back in its Loading state with the start button off. The fetch scheduled
// by OnEnable is what leads out of that state.
void PackwarUserbattleView::CloseBattlePopUp(engine::Object* popup) {
    if (popup) engine::Destroy(popup);
    if (UIManager* ui = UIManager::Instance()) ui->DismissAllSubviews();
    if (PackwarsViewController* screen = PackwarsViewController::instance())
        if (engine::Object* bar = screen->GetObject()->Find("TabBar_Buttons_Panel")) bar->SetActive(true);
    GetObject()->SetActive(true);
    SetLabel("Loading");
    isBattleEnabled = false;
    ShowProgress(false);
}

void PackwarUserbattleView::DestoryMe() { GetObject()->SetActive(false); }

void PackwarUserbattleView::CreateCard(const std::string& thumbnailUrl, engine::Object* parent, bool isPlayer,
                                       bool enableButtonAction) {
    if (!cardTemplate || !parent) return;
    engine::Object* copy = engine::Instantiate(cardTemplate, parent);
    if (!copy) return;
    copy->SetActive(true);
    // Only the player's own card can be tapped, and only if the caller allows it. The opponent's
    // card also keeps the template's picture, because the method returns before the download.
    if (auto* button = copy->GetComponent<engine::Button>()) button->interactable = isPlayer && enableButtonAction;
    if (!isPlayer || thumbnailUrl.empty()) return;
    // The cache name is the part after the last slash: "a/b/c.png" is stored as "c.png", and a
    // text without a slash is used whole.
    const size_t slash = thumbnailUrl.find_last_of('/');
    const std::string name = slash == std::string::npos ? thumbnailUrl : thumbnailUrl.substr(slash + 1);
    engine::Ref<engine::Object> held(copy);
    ShellRoot::DownloadFile(thumbnailUrl, "/Cards", name, [held](std::shared_ptr<const engine::Sprite> sprite) {
        engine::Object* card = held.Get();
        if (!card || !sprite) return;
        if (auto* image = card->GetComponent<engine::Image>()) image->sprite = sprite;
    });
}

// ---- the expandable rows ----

void PackWarUserDetailsView::UserItemTapAction(PackWarUserItem* row) {
    if (row) StartRoutine(Toggle(engine::Ref<PackWarUserItem>(row)));
}

// Opens or closes one row. While a row is open, a tap on any row only closes the open one; the
// next tap opens. prevUserCell therefore holds the single open row or null.
engine::Routine PackWarUserDetailsView::Toggle(engine::Ref<PackWarUserItem> row) {
    co_await engine::EndOfFrame();
    PackWarUserItem* tapped = row.Get();
    if (!tapped) co_return;
    // TapAction may have shown the info earlier in the frame; it is hidden here so that only the
    // branch below decides.
    if (engine::Object* info = tapped->UserInfo.Get()) info->SetActive(false);
    auto heightOf = [](const engine::Ref<engine::RectTransform>& r) { return r ? r->sizeDelta.y : 0.0f; };
    if (PackWarUserItem* open = prevUserCell.Get()) {
        // Takes off what opening added: a cell of 80 with an info part of 120 grows to 200 and
        // comes back to 80. This holds only while the info height stays the same in between.
        if (engine::RectTransform* cell = open->userCellTrans.Get()) cell->sizeDelta.y -= heightOf(open->userInfoTrans);
        if (engine::Object* info = open->UserInfo.Get()) info->SetActive(false);
        if (engine::RectTransform* arrow = open->arrow.Get()) arrow->localEulerAngles.z = 0;
        prevUserCell = engine::Ref<PackWarUserItem>();
        co_return;
    }
    if (engine::RectTransform* cell = tapped->userCellTrans.Get()) cell->sizeDelta.y += heightOf(tapped->userInfoTrans);
    if (engine::Object* info = tapped->UserInfo.Get()) info->SetActive(true);
    if (engine::RectTransform* arrow = tapped->arrow.Get()) arrow->localEulerAngles.z = -90;
    prevUserCell = row;
}

// Shows the info without making room for it; the cell's height and the arrow are the work of
// Toggle.
void PackWarUserItem::TapAction() {
    if (engine::Object* info = UserInfo.Get()) info->SetActive(true);
}
