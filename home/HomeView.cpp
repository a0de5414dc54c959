/*
 * Runs the home screen: it draws the player's record, keeps the score figures current, and starts
 * the banner panel and either the first-run tour or the sign-up prompt. Start subscribes to score
 * and daily-bonus changes, draws the stored record if there is one, then requests a fresh one.
 * OnUserRecord takes that reply, stores it in the shared data handler and only then redraws,
 * because the level bar and the tour decision read the stored copy. Replies can arrive late, so
 * most callbacks hold a Ref to the view and test it before use.
 */
#include "home/HomeView.h"


#include "home/HomeTour.h"
#include "home/ADSBannersView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/DataHandler.h"
#include "home/HomeInsertViewController.h"
#include "app/root/ShellRoot.h"
#include "app/util/Utils.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/NavigationController.h"
#include "app/deeplinks/NotificationManager.h"
#include "app/sound/PlaySoundManager.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/hunt/HuntRecords.h"
#include "net/APIHandler.h"
#include "platform/PlayerPrefs.h"
#include "platform/text/Text.h"
#include "store/AdsHelper.h"
#include "store/RewardData.h"
#include "app/vip/VIPManager.h"
#include "trade/HomeTradeViewController.h"
#include "ui/Artwork.h"

namespace {
// The string is a function-local static, so the key outlives the view that fetched it and is empty
// until the first successful settings reply.
std::string& HeldCardHunterKey() {
    static std::string key;
    return key;
}
std::string Upper(const std::string& text) { return platform::Text::ToUpper(text); }
// Checks the request once a frame and then hands over its asset. Both parameters are taken by
// value, so the suspended routine owns them after the caller has returned. The asset can be null,
// and that is passed on for the callback to test.
engine::Routine AwaitPrefab(std::shared_ptr<engine::ResourceRequest<engine::Prefab>> request,
                            std::function<void(std::shared_ptr<const engine::Prefab>)> done) {
    while (!request->IsDone()) co_await engine::NextFrame();
    std::shared_ptr<const engine::Prefab> prefab = request->asset;
    if (done) done(std::move(prefab));
}
// A reference that isn't set, or whose text is gone, is skipped, so callers needn't check each
// label first.
void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->text = value;
}
}  // namespace

const std::string& HomeView::CardHunterKey() { return HeldCardHunterKey(); }

// Prefers the view's own scene handler and falls back to the shell's. Without either it returns
// null, which callers pass to Instantiate as the parent.
engine::Object* HomeView::TopCanvas() const {
    SceneHandler* handler = GetSceneHandler() ? GetSceneHandler() : ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

void HomeView::Awake() {
    VeltraBase::Awake();
    RegisterMessage("DownloadCardHunterSettings", [this](const std::any&) { DownloadCardHunterSettings(); });
}

void HomeView::Start() {
    VeltraBase::Start();
    AnalyticsManager::FirePage("HOME");
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "Home"}});
    SceneHandler* handler = GetSceneHandler() ? GetSceneHandler() : ShellRoot::GetSceneHandler();
    // Fills in the navigation stack's top panel only when it has none, so a panel already set
    // there is kept.
    if (UIManager* ui = UIManager::Instance())
        if (NavigationController* stack = ui->UINatigationController(); stack && !stack->topPanel && handler)
            ui->SetNavigationalTopPanel(handler->topPanel.Get());
    SharedRoot* root = RootAccess::Root();
    // Later methods reach the root through this handle with RootAccess::Of, and have to cope with
    // getting null back.
    gameManager = RootAccess::Held();
    // A data handler assigned beforehand wins over the root's.
    if (!dataHandler && root) dataHandler = root->dataHandler;
    engine::Ref<HomeView> self(this);
    if (dataHandler) {
        scoreSub_ = dataHandler->OnScoreUpdate.Add([self](ScoreType kind, int32_t value, bool flag) {
            if (self) self->UpdateScore(kind, value, flag);
        });
    }
    if (root) {
        // The root object announces every received or claimed bonus; the panel follows
        // only while Home is the main screen on show.
        dailyBonusSub_ = root->OnDailyBonusChanged.Add([self](const DailyRewardsStatus& status) {
            if (self && ShellRoot::IsHomeCurrent()) self->SetRewardsPanel(status);
        });
    }
    // Taken before the user record is requested, because OnUserRecord is what releases it.
    spinner_ = SpinnerHold::Take();
    // A status that came in before the subscription above would not be announced again by it, so
    // the stored one is shown here.
    if (root && root->dailyRewardStatus) SetRewardsPanel(*root->dailyRewardStatus);
    if (root && root->vipManager) root->vipManager->CheckUserVIP();
    if (root) root->CallDailyBonusRemainingTimeAPI();
    // Shows the stored figures at once; the reply to the request below overwrites them.
    if (dataHandler && dataHandler->userDataModel) UpdateUserDetails(&*dataHandler->userDataModel);
    if (root) root->DownloadAvatarImages();
    if (dataHandler) {
        dataHandler->GetUpdatedUserDetails([self](const UserDetailsResponseModel* record) {
            if (self) self->OnUserRecord(record);
        });
    }
    if (engine::Object* middle = middleSection.Get()) middle->SetActive(true);
    Invoke("LaunchStep", kLaunchDelay, [self] {
        if (self) self->LaunchStep();
    });
    if (auto* bar = handler ? dynamic_cast<TopPanel*>(handler->topPanel.Get()) : nullptr)
        if (engine::Object* ticker = bar->go_TextScroll.Get()) ticker->SetActive(true);
    if (TopPanel* bar = TopPanel::Registered())
        for (const auto& part : {bar->topLeftImage, bar->topRightImage})
            if (engine::Object* o = part.Get()) o->SetActive(true);
    if (engine::Animator* a = animatorComponent.Get()) a->SetTrigger("Launch");
    if (engine::Animator* a = logoAnimator.Get()) a->SetTrigger("Launch");
}

// Uses the shared root's loader when there is a root, otherwise loads through the engine with a
// routine on this view. With neither, it returns without calling done.
void HomeView::LoadAsync(const std::string& path, std::function<void(std::shared_ptr<const engine::Prefab>)> done) {
    if (SharedRoot* root = RootAccess::Of(gameManager)) {
        root->LoadResourceAsync(path, std::move(done));
        return;
    }
    engine::Engine* eng = engine::Engine::Current();
    if (!eng) return;
    auto request = eng->GetResources().LoadAsync<engine::Prefab>(path);
    StartRoutine(AwaitPrefab(std::move(request), std::move(done)));
}

// Starts the banner chain: load the panel, wait kActivityDelay, report the activity, wait
// kBannersDelay, then show the banners. Each link is scheduled by the one before it, so a failed
// load or a vanished view ends the chain there.
void HomeView::LaunchStep() {
    SceneHandler* handler = GetSceneHandler() ? GetSceneHandler() : ShellRoot::GetSceneHandler();
    if (handler) handler->OnSceneLoaded();
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::home_launch);
    engine::Ref<HomeView> self(this);
    LoadAsync(kBannerAdsPanel, [self](std::shared_ptr<const engine::Prefab> prefab) {
        HomeView* home = self.Get();
        if (!home || !prefab) return;
        engine::Object* panel = engine::Instantiate(prefab, home->TopCanvas());
        if (!panel) return;
        // First among its siblings, so what else sits on the top canvas is drawn over the banners.
        panel->SetAsFirstSibling();
        // The panel hangs on the top canvas rather than on this view, so the reference is kept for
        // OnDestroy to remove it.
        home->bannerAdsPanel = panel;
        home->Invoke("Activity", kActivityDelay, [self] {
            HomeView* h = self.Get();
            if (!h) return;
            AnalyticsManager::FireActivity("home");
            h->Invoke("Banners", kBannersDelay, [self] {
                // View and panel are looked up again, since either may have gone during the delay.
                HomeView* last = self.Get();
                engine::Object* ads = last ? last->bannerAdsPanel.Get() : nullptr;
                if (!ads) return;
                ads->SetActive(true);
                if (auto* banners = ads->GetComponent<ADSBannersView>()) {
                    banners->isEnableAllowed = true;
                    banners->EnableBannerScroll();
                }
            });
        });
    });
}

void HomeView::OnDestroy() {
    if (engine::Object* ads = bannerAdsPanel.Get()) engine::Destroy(ads);
    VeltraBase::OnDestroy();
}

// Called from Start with the stored record and from OnUserRecord with the fresh one, so every step
// must stand being repeated.
void HomeView::UpdateUserDetails(const UserDetailsResponseModel* record) {
    if (!record) return;
    // No picture of one's own: the drawn default, not a blank box.
    if (record->profile_picture.empty())
        if (engine::Image* image = profilePic.Get()) image->sprite = artwork::Sprite("Images/Common/avatar", {256, 256});
    if (!record->profile_picture.empty()) {
        engine::Ref<HomeView> self(this);
        ShellRoot::ProfilePicture(record->profile_picture, true, record->nick_name,
                                     [self](std::shared_ptr<const engine::Sprite> sprite) {
                                         if (HomeView* view = self.Get())
                                             if (engine::Image* image = view->profilePic.Get()) image->sprite = sprite;
                                     });
    }
    SetText(cardsCountText, std::to_string(record->score.cards));
    SetText(coinsText, Utils::CoinText(record->score.coins));
    // An empty nickname leaves the label as it was, whereas the team name below is written even
    // when empty.
    if (!record->nick_name.empty()) SetText(playerNameText, Upper(record->nick_name));
    SetText(teamNameText, Upper(record->fav_team));
    SetText(levelNumber, std::to_string(record->score.level));
    SetText(tradesCountText, std::to_string(record->score.trades));
    SetText(friendsCountText, std::to_string(record->friends));
    SetTeamHelmet(record->team_id);
    // Only the level is passed on. DrawLevel takes the experience points from the stored model,
    // not from this record, so the model must be up to date before this call.
    DrawLevel(record->score.level);
}

// One sprite serves both the mask and the logo. If the logo can't be had, both keep their present
// images.
void HomeView::SetTeamHelmet(const std::string& teamId) {
    SharedRoot* root = RootAccess::Of(gameManager);
    if (!root) return;
    engine::Ref<HomeView> self(this);
    root->GetTeamLogo(teamId, [self](std::shared_ptr<engine::Sprite> sprite) {
        HomeView* view = self.Get();
        if (!view || !sprite) return;
        if (engine::Image* mask = view->teamLogoMask.Get()) mask->sprite = sprite;
        if (engine::Image* logo = view->teamLogo.Get()) logo->sprite = sprite;
    });
}

void HomeView::SetRewardsPanel(const DailyRewardsStatus& status) {
    if (RewardData* panel = dailyRewardPanel.Get()) panel->SetView(status);
}

// The level's details come through a callback, and the points are read only when it runs, so the
// bar uses the newest stored value.
void HomeView::DrawLevel(int level) {
    if (!dataHandler) return;
    engine::Ref<HomeView> self(this);
    dataHandler->GetLevelDetails(level, [self](const LevelsDetail* details) {
        HomeView* view = self.Get();
        engine::Image* bar = view ? view->levelImage.Get() : nullptr;
        if (!bar || !details || !view->dataHandler || !view->dataHandler->userDataModel) return;
        // Casting to float keeps the fraction: 150 points with an end of 600 fill 0.25 of the bar,
        // where whole-number division would give 0.
        const int xp = view->dataHandler->userDataModel->score.xp_points;
        // A level without an end shows an empty bar rather than a division by zero.
        bar->fillAmount = details->end_xp > 0 ? static_cast<float>(xp) / static_cast<float>(details->end_xp) : 0.0f;
        // A colour that can't be parsed becomes fully transparent, which hides the bar.
        bar->color = platform::Text::ParseHtmlColor(details->clr).value_or(engine::Color(0, 0, 0, 0));
    });
}

// Cards, coins and level write the announced value straight into their labels; kinds not listed
// are ignored.
void HomeView::UpdateScore(ScoreType kind, int value, bool) {
    switch (kind) {
        case ScoreType::Cards: SetText(cardsCountText, std::to_string(value)); break;
        case ScoreType::Coins: SetText(coinsText, Utils::CoinText(value)); break;
        // The announced value isn't used here: the bar is redrawn from the stored model's level
        // and points.
        case ScoreType::Xp:
            if (dataHandler && dataHandler->userDataModel) DrawLevel(dataHandler->userDataModel->score.level);
            break;
        case ScoreType::Level: SetText(levelNumber, std::to_string(value)); break;
        default: break;
    }
}

// Also runs with a null record. The ads are then still configured, the spinner released and the
// onboarding step decided, using whatever record was stored earlier.
void HomeView::OnUserRecord(const UserDetailsResponseModel* record) {
    if (AdsHelper* ads = AdsHelper::Of(RootAccess::Of(gameManager))) {
        ads->ConfigureTapjoy();
        ads->ConfigureAdcolonyAds();
    }
    // Released ahead of the null test, so a request that brought no record doesn't leave the
    // spinner held.
    spinner_.Release();
    if (record) {
        // Must come before UpdateUserDetails, whose level bar reads the stored model, and before
        // LoadOnboardingView, which reads on_boarding from it.
        if (dataHandler) dataHandler->userDataModel = *record;
        UpdateUserDetails(record);
        // The value 0 locks input for the tour and 1 loads the trade alerts, so one record never
        // does both.
        if (record->on_boarding == 0) SetTourInputLock(*record);
        if (record->on_boarding == 1)
            if (HomeTradeViewController* trades = homeTradeViewControllerObj.Get()) trades->LoadTradeAlerts(*record);
        if (HomeInsertViewController* inserts = homeInsertViewControllerObj.Get()) inserts->LoadInsertAlerts();
        NotificationManager* push = NotificationManager::Instance();
        AnalyticsManager::FireUserInfo(*record, push ? push->deviceToken : std::string(), ShellRoot::IsVIPEnabled(),
                                       ShellRoot::IsRegisteredUser(), false,
                                       LocalizationManager::Instance().GetCurrentLanguage());
    }
    LoadOnboardingView();
}

// Only the tour's own controls answer while it runs; it gives input back when it ends.
void HomeView::SetTourInputLock(const UserDetailsResponseModel& record) {
    // The no-trades object ends up visible at every stage except 3. When it is missing, the input
    // is locked all the same.
    HomeTradeViewController* trades = homeTradeViewControllerObj.Get();
    engine::Object* empty = trades ? trades->noTradesObject.Get() : nullptr;
    if (empty) empty->SetActive(true);
    SetInteractable(false);
    if (TopPanel* bar = TopPanel::Registered()) bar->SetInputEnabled(false);
    if (empty && record.on_boarding_stage == 3) empty->SetActive(false);
}

void HomeView::ShowSignUpPrompt() {
    SharedRoot* root = RootAccess::Root();
    std::string text = Upper(LocalizationManager::Instance().GetText("SignUpTo5000Coins"));
    const std::string coins = std::to_string(root ? root->SignUpCoins : 0);
    // Puts the coin count in place of each '@' and moves on past the inserted digits. With 5000,
    // "GET @ COINS" matches at 4, becomes "GET 5000 COINS", and the search resumes at 8.
    for (size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += coins.size()) text.replace(at, 1, coins);
    ShellRoot::CreateOnboardingAlert(Upper(LocalizationManager::Instance().GetText("Congratulations")), text, true);
}

// Chooses between the tour and the sign-up prompt. A stored record with on_boarding 0 leads to the
// tour; otherwise an unregistered player may get the prompt, once.
void HomeView::LoadOnboardingView() {
    const UserDetailsResponseModel* user =
        dataHandler && dataHandler->userDataModel ? &*dataHandler->userDataModel : nullptr;
    HomeTour* tour = &HomeTour::Current();
    // A prefab and attach are both required. isShown is optional, and leaving it empty counts as
    // no tour being up.
    const bool canStart = tour && !tour->prefab.empty() && tour->attach;
    if (user && user->on_boarding == 0 && canStart && !tourLoading_ && !(tour->isShown && tour->isShown())) {
        // One tour view: a second call while the first load runs waits for it.
        tourLoading_ = true;
        engine::Ref<HomeView> self(this);
        LoadAsync(tour->prefab, [self](std::shared_ptr<const engine::Prefab> prefab) {
            if (HomeView* home = self.Get()) home->OnTourLoaded(std::move(prefab));
        });
        return;
    }
    // A player who still has the tour ahead gets no prompt, even when the tour can't start or is
    // already loading.
    if (user && user->on_boarding == 0) return;
    if (ShellRoot::IsRegisteredUser()) return;
    // The prompt needs the key to be present and 0. A missing key doesn't count as 0, so something
    // else has to write it first.
    if (!platform::PlayerPrefs::HasKey(SharedRoot::kOnboardPopUpKey) ||
        platform::PlayerPrefs::GetInt(SharedRoot::kOnboardPopUpKey) != 0)
        return;
    // Set to 1 before the prompt opens, so the next call stops at the test above.
    platform::PlayerPrefs::SetInt(SharedRoot::kOnboardPopUpKey, 1);
    ShowSignUpPrompt();
}

void HomeView::OnTourLoaded(std::shared_ptr<const engine::Prefab> prefab) {
    // Cleared before the prefab is tested, so a load that brought nothing doesn't block a later
    // attempt.
    tourLoading_ = false;
    engine::Object* tourObject = prefab ? engine::Instantiate(prefab, TopCanvas()) : nullptr;
    // The entries are fetched and tested again, because they were last checked before the load
    // began.
    HomeTour* tour = &HomeTour::Current();
    if (tourObject && tour && tour->attach) tour->attach(*tourObject, *this);
}

// The analytics event and the shell receive the same source string, and both are told before the
// scene changes.
void HomeView::OpenStore() {
    AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", "ClickOnStore"}});
    ShellRoot::SetStoreDriven("ClickOnStore");
    ShellRoot::SwitchScene(SceneType::StoreScene);
}

void HomeView::OpenProfileView() {
    AnalyticsManager::FireAnalyticsEvent("TapInHome", {{"Action", "Profile"}});
    ShellRoot::SwitchScene(SceneType::ProfileScene);
}

// Reached through the message registered in Awake. After a failed reply, or once the view is gone,
// the earlier key and style stay as they were.
void HomeView::DownloadCardHunterSettings() {
    engine::Ref<HomeView> self(this);
    API::APIHandler::FindOrCreate()->GetCardHunterSettings([self](bool ok, const CardhunterSettings& reply) {
        if (!ok || !self) return;
        // The key is a credential of the map service: it stays in memory. The style is not secret.
        HeldCardHunterKey() = reply.data.key;
        SharedRoot* root = RootAccess::Root();
        // The root names the preference that holds the style; without a root the name falls back
        // to "CDStyle".
        platform::PlayerPrefs::SetString(root ? root->cardHunterMapStyle : std::string("CDStyle"), reply.data.style);
        platform::PlayerPrefs::Save();
    });
}

// Sends the same two triggers as Start, so the launch animations are triggered again once loading
// has finished.
void HomeView::LoadingAnimationCompleted() {
    VeltraBase::LoadingAnimationCompleted();
    if (engine::Animator* a = animatorComponent.Get()) a->SetTrigger("Launch");
    if (engine::Animator* a = logoAnimator.Get()) a->SetTrigger("Launch");
}
