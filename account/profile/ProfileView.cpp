/*
 * Runs the player's own profile screen. Start sends three independent requests, for collections,
 * the user record and achievements, and each answer fills its own part of the view; an answer may
 * come after the view is gone, so callbacks go through a Ref. The user record lives in the shared
 * data handler, and the level bar, the picture and later score events read it from there rather
 * than from a copy in the view. While a sub view is open the profile is hidden, and on return the
 * team name, picture and achievement are read again.
 */
#include "account/profile/ProfileView.h"

#include <algorithm>

#include "account/profile/AchievementCell.h"
#include "account/profile/AchievementController.h"
#include "account/profile/ProfilePicSelectionController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/Extensions.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Utils.h"
#include "cards/CollectionStatusViews.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

// Share of the level's points that fills the bar: 300 of 400 gives 0.75. A level without a
// positive end gives 0 instead of a division by zero, and the casts keep the division from
// truncating to whole numbers.
float ProfileLevelFill(int32_t xp, int32_t endXp) {
    if (endXp <= 0) return 0.0f;
    return static_cast<float>(xp) / static_cast<float>(endXp);
}

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.Get()) text->text = value;
}
void PlayTap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
// Null until the data handler holds a user record. The pointer leads into that handler's own
// storage, so callbacks ask again instead of keeping it across a request.
const UserDetailsResponseModel* Record() {
    SharedRoot* root = RootAccess::Root();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return nullptr;
    return &*root->dataHandler->userDataModel;
}
void HideScrollingText() {
    if (SceneHandler* handler = ShellRoot::GetSceneHandler())
        if (auto* bar = dynamic_cast<TopPanel*>(handler->topPanel.Get()))
            if (engine::Object* o = bar->go_TextScroll.Get()) o->SetActive(false);
}
}  // namespace

void ProfileView::Start() {
    VeltraBase::Start();
    gameManager = RootAccess::Instance();
    // Held until the user record arrives; the callback releases it before checking anything, so a
    // failed request or a closed view cannot leave the spinner up, and the else branch covers the
    // case of no request.
    SpinnerHold spinner = SpinnerHold::Take();
    if (SceneHandler* handler = ShellRoot::GetSceneHandler()) topPanel = handler->topPanel;
    engine::Ref<ProfileView> self(this);

    API::APIHandler::FindOrCreate()->GetAllCollectionForAlbumId(
        "all", "", "100", [self](bool ok, const std::vector<Collection>& list) {
            if (ok && self) self->ShowCollections(list);
            AnalyticsManager::FireActivity("myStatus");
            AnalyticsManager::FirePage("MYSTATUS");
        });

    if (gameManager && RootAccess::Of(gameManager)->dataHandler) {
        RootAccess::Of(gameManager)->dataHandler->GetUpdatedUserDetails([self, spinner](const UserDetailsResponseModel* record) mutable {
            spinner.Release();
            ProfileView* view = self.Get();
            if (!record || !view) return;
            SharedRoot* root = RootAccess::Of(view->gameManager);
            if (root && root->dataHandler) {
                // Stored before SetView, because the level bar and picture it draws read the
                // record through Record().
                root->dataHandler->userDataModel = *record;
                // Guards against a second subscription should this callback run again, which would
                // handle each score change twice.
                if (!view->scoreRegistered_) {
                    view->scoreRegistered_ = true;
                    view->scoreSubscription_ = root->dataHandler->OnScoreUpdate.Add(
                        [self](ScoreType kind, int32_t value, bool flag) {
                            if (self) self->OnScoreUpdate(kind, value, flag);
                        });
                }
            }
            if (SceneHandler* handler = ShellRoot::GetSceneHandler()) view->topPanel = handler->topPanel;
            view->SetView(*record);
        });
    } else {
        spinner.Release();
    }

    std::shared_ptr<AchievementController> controller = AchievementController::Current();
    API::APIHandler::FindOrCreate()->GetAchievementsList(
        [self](const std::optional<std::vector<AchievementCellData>>& list) {
            ProfileView* view = self.Get();
            if (!view) return;
            std::shared_ptr<AchievementController> owner = AchievementController::Current();
            AchievementCell* cell = nullptr;
            if (owner) {
                owner->SetList(list);
                if (!owner->achievementsList.empty() && view->achievementCellTrans)
                    cell = owner->GetAchivementObject(view->achievementCellTrans.Get());
            }
            // Also called with null, which shows the label for no achievements: that covers an
            // empty list and a missing controller.
            view->ShowAchievement(cell);
            // The scene is reported as loaded once the achievements answer, even if the other two
            // requests are still out.
            if (SceneHandler* handler = ShellRoot::GetSceneHandler()) handler->OnSceneLoaded();
        });
    // Taps are reported by activity key and rule index, so the handler finds the entry through the
    // controller and needs no pointer to the cell.
    if (controller)
        tapSubscription_ = controller->cellTapAction.Add([self](const std::string& key, int32_t rule) {
            if (self) self->AchievementCellTapAction(key, rule);
        });
}

void ProfileView::OnDestroy() {
    scoreSubscription_.Remove();
    tapSubscription_.Remove();
    VeltraBase::OnDestroy();
}

// Takes the list by value to sort it. Listing order comes first and the name breaks ties: (2, B),
// (1, Z), (2, A) becomes (1, Z), (2, A), (2, B). It counts on being called once per view, as Start
// does, since rows are only added.
void ProfileView::ShowCollections(std::vector<Collection> list) {
    std::stable_sort(list.begin(), list.end(), [](const Collection& a, const Collection& b) {
        if (a.ord_of_listing != b.ord_of_listing) return a.ord_of_listing < b.ord_of_listing;
        return a.nm < b.nm;
    });
    collectionList = list;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(_collectionCell) : nullptr;
    if (!prefab || !achievementsScroll) return;
    for (const Collection& c : collectionList) {
        engine::Object* row = engine::Instantiate(*prefab, achievementsScroll.Get());
        if (auto* details = row ? row->GetComponent<CollectionDetails>() : nullptr) details->SetCollectionCellData(c);
    }
}

void ProfileView::ShowAchievement(AchievementCell* cell) {
    singleAchievementCell = cell;
    if (engine::Object* none = noAchievementsObject.Get()) none->SetActive(cell == nullptr);
}

void ProfileView::SetView(const UserDetailsResponseModel& record) {
    UpdateLevelBar();
    SetText(cardsCountText, std::to_string(record.score.cards));
    SetText(coinsCountText, Utils::CoinText(record.score.coins));
    SetText(playerNameText, platform::Text::ToUpper(record.nick_name));
    SetText(xpCountText, std::to_string(record.score.xp_points));
    SetText(achievementCountText, std::to_string(record.achievement));
    SetText(teamNameText, platform::Text::ToUpper(record.fav_team));
    SetText(levelNumber, std::to_string(record.score.level));
    SetText(tradeCountText, std::to_string(record.score.trades));
    ShowPicture(record.profile_picture);
    HideScrollingText();
}

void ProfileView::ShowPicture(const std::string& url) {
    const UserDetailsResponseModel* record = Record();
    // An empty address or a missing record keeps the picture already shown; the nickname passed on
    // comes from the record.
    if (url.empty() || !gameManager || !record) return;
    engine::Ref<engine::Image> image = profilePic;
    RootAccess::Of(gameManager)->GetProfilePic(url, true, record->nick_name, [image](std::shared_ptr<engine::Sprite> sprite) {
        if (engine::Image* i = image.Get(); i && sprite) i->sprite = sprite;
    });
}

// The level's end points come back through a callback, so the player's points are read again
// there: if experience rose from 300 to 320 meanwhile, the bar is drawn for 320.
void ProfileView::UpdateLevelBar() {
    const UserDetailsResponseModel* record = Record();
    if (!record || !gameManager || !RootAccess::Of(gameManager)->dataHandler) return;
    engine::Ref<engine::Image> bar = levelProgressBar;
    RootAccess::Of(gameManager)->dataHandler->GetLevelDetails(record->score.level, [bar](const LevelsDetail* details) {
        engine::Image* image = bar.Get();
        const UserDetailsResponseModel* now = Record();
        if (!image || !details || !now) return;
        image->fillAmount = ProfileLevelFill(now->score.xp_points, details->end_xp);
        image->color = platform::Text::ParseHtmlColor(details->clr).value_or(engine::Color{0, 0, 0, 0});
    });
}

// Cards, level and coins show the value sent with the event. Experience and achievements ignore it
// and read the stored record, which therefore has to be updated before the event is raised.
void ProfileView::OnScoreUpdate(ScoreType kind, int32_t value, bool) {
    const UserDetailsResponseModel* record = Record();
    switch (kind) {
        case ScoreType::Cards: SetText(cardsCountText, std::to_string(value)); break;
        case ScoreType::Level: SetText(levelNumber, std::to_string(value)); break;
        case ScoreType::Coins: SetText(coinsCountText, Utils::CoinText(value)); break;
        case ScoreType::Xp:
            UpdateLevelBar();
            if (record) SetText(xpCountText, std::to_string(record->score.xp_points));
            break;
        case ScoreType::Achievements:
            if (record) SetText(achievementCountText, std::to_string(record->achievement));
            break;
        default: break;
    }
}

void ProfileView::OnEditAction() {
    // Guests get a notice and no picker; the tap sound plays just for registered users.
    if (!ShellRoot::IsRegisteredUser()) {
        ShellRoot::CreateOnboardingAlert(platform::Text::ToUpper(LocalizationManager::Instance().GetText("Warning")),
                                         StringExtensions::EndSentence(platform::Text::ToUpper(LocalizationManager::Instance().GetText("OnlyRegisteredUsers"))),
                                         false);
        return;
    }
    PlayTap();
    OnProfilePicAction();
}

void ProfileView::OnProfilePicAction() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(ProfilePicSelectionController::kPrefab) : nullptr;
    // Checked before anything is created, so a missing canvas or prefab leaves no half-opened
    // picker behind.
    if (!handler || !handler->topCanvas || !prefab) return;
    engine::Object* picker = engine::Instantiate(*prefab, handler->topCanvas.Get());
    auto* controller = picker ? picker->GetComponentInChildren<ProfilePicSelectionController>(true) : nullptr;
    if (!controller) return;
    const UserDetailsResponseModel* record = Record();
    // The picker hangs from the top canvas, not from this view, and may outlast it.
    engine::Ref<ProfileView> self(this);
    controller->SetDefaultProfilePic(record ? record->profile_picture : "", [self](const std::string& url) {
        if (self) self->ChangeImage(url);
    });
}

// Changes only the shown picture, not the record; OnRemoveLastSubView later draws whatever the
// record holds.
void ProfileView::ChangeImage(const std::string& url) {
    engine::Debug::Log("profile picture: " + url);
    if (profilePic) ShowPicture(url);
}

void ProfileView::OnSeeAllTapAction() {
    PlayTap();
    if (UIManager* ui = UIManager::Instance()) ui->CreateSubScreen(kAchievementsPrefab, 2, std::nullopt, true);
}

void ProfileView::AchievementCellTapAction(const std::string& activityKey, int32_t ruleIndex) {
    std::shared_ptr<AchievementController> controller = AchievementController::Current();
    auto entry = controller ? controller->Find(activityKey) : nullptr;
    // With 3 rules the indexes 0 to 2 pass; an unknown key or another index changes nothing.
    if (!entry || ruleIndex < 0 || static_cast<size_t>(ruleIndex) >= entry->rules.size()) return;
    // Changes the controller's entry itself, so a later ReloadAchievement works from the claimed
    // state.
    entry->rules[static_cast<size_t>(ruleIndex)].can_claim = false;
    entry->rules[static_cast<size_t>(ruleIndex)].achieved = true;
}

void ProfileView::OnAddSubView() {
    VeltraBase::OnAddSubView();
    if (engine::Object* o = userProfile.Get()) o->SetActive(false);
}

void ProfileView::OnRemoveLastSubView() {
    VeltraBase::OnRemoveLastSubView();
    if (engine::Object* o = userProfile.Get()) o->SetActive(true);
    // Team name and picture have no case in OnScoreUpdate, so a change made while a sub view was
    // open is picked up here.
    const UserDetailsResponseModel* record = Record();
    SetText(teamNameText, record ? platform::Text::ToUpper(record->fav_team) : "");
    if (record) ShowPicture(record->profile_picture);
    ReloadAchievement();
}

// With an empty list the old cell goes and the label appears. Otherwise the existing cell is kept
// and refilled from the entry with the same activity key; with no cell or no such entry the view
// stays as it is.
void ProfileView::ReloadAchievement() {
    std::shared_ptr<AchievementController> controller = AchievementController::Current();
    if (!controller || controller->achievementsList.empty()) {
        if (AchievementCell* old = singleAchievementCell.Get()) engine::Destroy(old->GetObject());
        ShowAchievement(nullptr);
        return;
    }
    AchievementCell* cell = singleAchievementCell.Get();
    if (!cell) return;
    auto entry = cell->dataModel ? controller->Find(cell->dataModel->activity_key) : nullptr;
    if (!entry) return;
    // The strip is built again from the controller's entry.
    if (cell->content)
        for (size_t i = cell->content->GetObject()->ChildCount(); i-- > 0;)
            engine::Destroy(cell->content->GetObject()->GetChild(i));
    cell->OnLoad(entry, nullptr);
}
