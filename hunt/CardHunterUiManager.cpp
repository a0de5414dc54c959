/*
 * Runs the hunt screen as a small state machine. Setstate tears down the views of the state being
 * left, resets the shared controls and builds the map, the capture view or the card collection;
 * BackEvent leads back to the map. Around it sit the menu, the toasts, the venue panel, the
 * free-cover countdown and the covers store. They avoid clashing through isStoreOpen here and
 * through canBlockTouches and venueLoading on CardHunterController. Replies, tweens and alerts
 * come back later, so their callbacks mostly hold handles and test them before touching the
 * screen.
 */
#include "hunt/CardHunterUiManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/TopPanel.h"
#include "app/screens/UIManager.h"
#include "app/sound/ATSoundManager.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/audio/AudioSource.h"
#include "app/util/SpinnerHold.h"
#include "app/util/Timer.h"
#include "app/util/Utils.h"
#include "cards/CardViewPanel.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hunt/CardHunterController.h"
#include "hunt/Maps.h"
#include "hunt/TouchOrbit.h"
#include "model/cards/FilterBody.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "store/DailyBonusData.h"
#include "store/StoreCellKit.h"

namespace {

using StoreCellKit::Loc;
using StoreCellKit::Upper;

// Once this key exists, whatever its value, MoveToastMessage no longer shows the tips toast.
// CloseToastMessage writes it.
constexpr const char* kTutorialPreference = "CardHunterTutorial";
// Holds a local date-time as written by LocalIsoNow; MoveToastMessage reads it back to count the
// days.
constexpr const char* kInfoToastPreference = "infotoast";

void Tap() {
    SharedRoot* root = RootAccess::Root();
    if (root && root->soundManager) root->soundManager->PlaySound(ESoundEffect::button_tap);
}

// An empty handle is skipped, so callers can pass objects that were not assigned or not created
// yet, such as mapObject before the first Map state.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* object = o.Get()) object->SetActive(shown);
}

void SetLeftIcon(TopBarImages image) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (handler && handler->topPanel) handler->topPanel->SetImage(ButtonSide::Left, image, 0);
}

engine::Object* TopCanvas() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

// Gives null when no engine is running, so callers test the result before they instantiate.
std::shared_ptr<const engine::Prefab> PrefabAt(const std::string& path) {
    engine::Engine* eng = engine::Engine::Current();
    return eng ? eng->GetResources().Load<engine::Prefab>(path) : nullptr;
}

// The local date-time as ISO 8601 text, and back; text that does not parse reads as nothing.
std::string LocalIsoNow() {
    // The format yields 19 characters for a four-digit year, such as 2024-03-05T10:00:00, which
    // fits the buffer with its terminator. It carries no zone, so ParseLocalIso has to read it as
    // local time too.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

std::optional<std::time_t> ParseLocalIso(const std::string& text) {
    std::tm t{};
    int used = 0;
    // %n stores how many characters were read and does not add to sscanf's result, so six fields
    // is a full match. Comparing that count with the length rejects trailing text:
    // 2024-03-05T10:00:00Z reads 19 of 20 characters and gives nothing.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec, &used) != 6 ||
        static_cast<size_t>(used) != text.size())
        return std::nullopt;
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 || t.tm_sec > 60)
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2. The range check
    // above works on the calendar values and therefore has to come before this.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving applied on that date; 0 would
    // force standard time and shift summer stamps by the saving.
    t.tm_isdst = -1;
    const std::time_t at = std::mktime(&t);
    if (at == static_cast<std::time_t>(-1)) return std::nullopt;
    return at;
}

}  // namespace

// The manager is looked up by object name, so the name is set in Awake, ahead of the work done in
// Start.
void CardHunterUiManager::Awake() { GetObject()->SetName(kObjectName); }

void CardHunterUiManager::Start() {
    HideVenueView();
    GetRemainingTimeForReward();
    if (!source) source = engine::Ref<engine::AudioSource>(GetObject()->AddComponent<engine::AudioSource>());
    ATSoundManager::Instance().PlayMusic(source.Get(), mapBgClipLoop, false);
    if (!skybox) skybox = std::make_shared<engine::Material>();
    // The same material is kept in skybox, so Update can turn it and OnDestroy can tell whether
    // the current sky is still this one.
    engine::RenderSettings::Current().skybox = skybox;
    if (CardHunterController* screen = CardHunterController::Instance()) screen->ConvertToVIP(false, false);
    AnalyticsManager::FirePage("cardHunter");
    AnalyticsManager::FireActivity("cardHunter");
    AnalyticsManager::FireAnalyticsEvent("ScreenEvent", {{"ScreenName", "CardHunter"}});
}

void CardHunterUiManager::Setstate(CardHunterState state) {
    // Only the views listed in stateviews die with their state. The map is not in that list: it is
    // hidden below and shown again later, so it is built once and keeps its condition between
    // visits.
    for (const engine::Ref<engine::Object>& view : stateviews)
        if (engine::Object* o = view.Get()) engine::Destroy(o);
    Show(rewardpanel, false);
    // Must be set before the switch: HideVenueView, called when entering ArView, shows the reward
    // panel again if currentstate is still Map.
    currentstate = state;
    stateviews.clear();
    Show(bgpanel, true);
    // From here to the switch the controls get a common starting point, with the background on,
    // the map and its orbit off and the plus button shown. Each case then changes just what
    // differs, so a new state starts from the same base.
    if (TouchOrbit* orbit = touchcontroller.Get()) orbit->SetEnabled(false);
    Show(mapObject, false);
    if (CardHunterController* screen = CardHunterController::Instance()) screen->cardCaptureTried = false;
    Show(plusButton, true);
    switch (state) {
        case CardHunterState::CardCollection: {
            Show(TopPanel, true);
            SetLeftIcon(TopBarImages::Back);
            Show(plusButton, false);
            Show(rewardpanel, false);
            // Closing an open menu brings the reward panel back for a moment; HidemenuView hides
            // it again at its end, so it stays hidden in the collection.
            CloseMenu();
            if (auto prefab = PrefabAt(CardViewPanel::kPrefab)) {
                engine::Object* panel = engine::Instantiate(prefab, TopCanvas());
                stateviews.push_back(engine::Ref<engine::Object>(panel));
                LoadCapturedCards(panel);
            }
            break;
        }
        case CardHunterState::ArView: {
            HideVenueView();
            if (auto prefab = ArPrefab.empty() ? nullptr : PrefabAt(ArPrefab))
                stateviews.push_back(engine::Ref<engine::Object>(engine::Instantiate(prefab, GetObject()->Parent())));
            // Has to follow HideVenueView, which shows the plus button again.
            Show(plusButton, false);
            SetLeftIcon(TopBarImages::Back);
            break;
        }
        case CardHunterState::Map: {
            Show(rewardpanel, true);
            if (!mapObject) {
                if (auto prefab = PrefabAt(mapCanvas)) {
                    // The map becomes a sibling of this object, not a child, so it would outlive
                    // the manager; OnDestroy removes it explicitly.
                    engine::Object* view = engine::Instantiate(prefab, GetObject()->Parent());
                    // Behind the screen's own controls.
                    view->SetAsFirstSibling();
                    mapObject = engine::Ref<engine::Object>(view);
                    // The orbit belongs to the map view, so touchcontroller is empty until the map
                    // has been built. That is why it is looked up afresh below, after this block,
                    // before being enabled.
                    if (auto* map = view->GetComponent<CardHunter::Maps>()) {
                        touchcontroller = map->orbit;
                        if (TouchOrbit* orbit = touchcontroller.Get()) orbit->target = map->player;
                    }
                }
            }
            Show(mapObject, true);
            if (TouchOrbit* orbit = touchcontroller.Get()) orbit->SetEnabled(true);
            Show(TopPanel, true);
            Show(bgpanel, false);
            SetLeftIcon(TopBarImages::Home);
            break;
        }
    }
}

void CardHunterUiManager::LoadCapturedCards(engine::Object* panel) {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    FilterBody body;
    body.attributes.is_L_N = false;
    body.attributes.src_typ = "card_hunter";
    SpinnerHold hold = SpinnerHold::Take(TopCanvas());
    // The user can leave the collection while the request runs, and Setstate then destroys the
    // panel. The reply therefore checks this handle before filling the view.
    engine::Ref<engine::Object> target(panel);
    engine::Ref<CardHunterUiManager> self(this);
    api->GetAllUserCardMetas(body, 0, [hold, target, self](bool ok, const std::string&, const std::vector<Card>& cards, bool) {
        // Released before any of the checks, so the spinner goes away on failure and after the
        // screen has closed as well.
        hold.Release();
        if (!ok || !self || !target || !CardHunterController::Instance()) return;
        if (auto* view = target->GetComponent<CardViewPanel>())
            view->SetData(std::nullopt, cards, true, ShellRoot::GetSceneHandler(), "", "", "", "allCards");
    });
}

void CardHunterUiManager::BackEvent() {
    switch (currentstate) {
        case CardHunterState::ArView: {
            // The attempt flag is read and reported before Setstate, which clears cardCaptureTried
            // for the next capture. A capture view left without a try is reported without an
            // attempt count.
            CardHunterController* screen = CardHunterController::Instance();
            if (screen && screen->cardCaptureTried)
                AnalyticsManager::FireAnalyticsEvent("CardHunt", {{"Status", "Fail"}, {"Attempts", captureAttempts}});
            else
                AnalyticsManager::FireAnalyticsEvent("CardHunt", {{"Status", "No Try"}});
            Setstate(CardHunterState::Map);
            break;
        }
        case CardHunterState::Map:
            // The leading :: is needed because the member TopPanel, an object handle, hides the
            // class of the same name inside these methods.
            if (::TopPanel* bar = ::TopPanel::Registered()) bar->HomeButtonAnimation();
            break;
        case CardHunterState::CardCollection: Setstate(CardHunterState::Map); break;
    }
}

void CardHunterUiManager::CardCollection() { Setstate(CardHunterState::CardCollection); }

// ---- menu ----

void CardHunterUiManager::SetMenuView() {
    Tap();
    CardHunterController* screen = CardHunterController::Instance();
    if (screen && screen->canBlockTouches) return;
    auto rect = [](const engine::Ref<engine::Object>& o) { return o ? engine::RectTransform::Of(o.Get()) : nullptr; };
    // canShowMenu is true while the menu is closed and means that the next call opens it. This
    // branch opens, the code after it closes.
    if (canShowMenu) {
        Show(rewardpanel, false);
        if (auto* r = rect(firstLine)) {
            engine::Tweens::Rotate(r, {0, 0, -30}, _rotationDuration);
            engine::Tweens::AnchorPos(r, _firstLineclosePosition, _positionduration);
        }
        if (auto* r = rect(thirdLine)) {
            engine::Tweens::Rotate(r, {0, 0, 38}, _rotationDuration);
            engine::Tweens::AnchorPos(r, _thirdLineclosePosition, _positionduration);
        }
        Show(secondLine, false);
        canShowMenu = false;
        if (auto* bg = rect(backGround)) {
            Show(backGround, true);
            // The list is copied into the callback, so the second step does not depend on the
            // manager still being there. The elements start growing when the background has
            // finished, which makes the opening take 0.4 + 0.4 seconds; closing shrinks both
            // together in 0.4.
            std::vector<engine::Ref<engine::Object>> elements = menuElements;
            engine::Tweens::Scale(bg, 1.0f, 0.4f)->OnComplete([elements] {
                for (const engine::Ref<engine::Object>& e : elements)
                    if (e) engine::Tweens::Scale(engine::RectTransform::Of(e.Get()), 1.0f, 0.4f);
            });
        }
        return;
    }
    Show(rewardpanel, true);
    if (auto* r = rect(firstLine)) {
        engine::Tweens::Rotate(r, {0, 0, 0}, _rotationDuration);
        engine::Tweens::AnchorPos(r, _firstLineResetPosition, _positionduration);
    }
    if (auto* r = rect(thirdLine)) {
        engine::Tweens::Rotate(r, {0, 0, 0}, _rotationDuration);
        engine::Tweens::AnchorPos(r, _thirdLineResetPosition, _positionduration);
    }
    Show(secondLine, true);
    canShowMenu = true;
    for (const engine::Ref<engine::Object>& e : menuElements)
        if (e) engine::Tweens::Scale(engine::RectTransform::Of(e.Get()), 0.0f, 0.4f);
    if (auto* bg = rect(backGround)) engine::Tweens::Scale(bg, 0.0f, 0.4f);
}

void CardHunterUiManager::ShowmenuView() {
    // SetMenuView toggles on this flag, so presetting it picks the opening branch whatever the
    // menu's condition was. HidemenuView does the reverse.
    canShowMenu = true;
    SetMenuView();
}

void CardHunterUiManager::HidemenuView() {
    canShowMenu = false;
    SetMenuView();
    // The closing branch of SetMenuView shows the reward panel; this undoes it for callers that
    // are about to cover the map.
    Show(rewardpanel, false);
}

void CardHunterUiManager::CloseMenu() {
    // The test keeps a closed menu from being closed again, which would also play the tap sound
    // and hide the reward panel.
    if (!canShowMenu) HidemenuView();
}

// ---- toasts ----

void CardHunterUiManager::ShowToastMessage(const std::string& text1, const std::string& text2, const std::string& text3) {
    // Blocks the menu and the reward claim until CloseToastMessage lets go. This and the slide-in
    // happen even when text1 is empty, in which case the text already in the toast stays.
    if (CardHunterController* screen = CardHunterController::Instance()) screen->canBlockTouches = true;
    engine::RectTransform* toast = toastMessageTrans.Get();
    if (toast) engine::Tweens::AnchorPosY(toast, kToastShownY, kToastSeconds);
    engine::Text* text = toast ? toast->GetObject()->Find("Text") ? toast->GetObject()->Find("Text")->GetComponent<engine::Text>()
                                                                  : nullptr
                               : nullptr;
    msgTime = engine::Time::time;
    if (text1.empty() || !text) return;
    // A second text selects the tips form, with three parts in their own sizes. With text2 empty,
    // text1 stands alone and text3 is ignored.
    const bool tips = !text2.empty();
    text->text = tips ? text1 + "\n\n<size=95>" + text2 + "</size>\n\n<size=120>" + text3 + "</size>" : text1;
    // Laid out next frame, when the text knows its height.
    engine::Ref<CardHunterUiManager> self(this);
    Invoke("ToastLayout", 0, [self, tips] {
        if (self) self->LayoutToast(tips);
    });
}

void CardHunterUiManager::LayoutToast(bool tips) {
    engine::RectTransform* toast = toastMessageTrans.Get();
    engine::Object* textObject = toast ? toast->GetObject()->Find("Text") : nullptr;
    engine::Text* text = textObject ? textObject->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    const float preferred = text->PreferredHeight();
    if (tips) {
        // Marks that a tips toast has been laid out, which allows CloseToastMessage to record the
        // tutorial as seen. The starting value true keeps presses before that from recording it.
        isShown = false;
        toast->sizeDelta.y = preferred + kTipsToastExtra;
        return;
    }
    text->fontSize = 105;
    engine::RectTransform::Of(textObject)->anchoredPosition = {0, 50};
    // A plain toast stays within 370 and 1500: a preferred height of 200 gives 370 and one of 1800
    // gives 1500. The tips form above has no such limits and just adds 119, so 500 gives 619.
    toast->sizeDelta.y = std::clamp(preferred, kMinToastHeight, kMaxToastHeight);
}

void CardHunterUiManager::MoveToastMessage() {
    bool due = true;
    if (platform::PlayerPrefs::HasKey(kInfoToastPreference)) {
        // A value that does not read as a date-time counts as missing.
        if (auto last = ParseLocalIso(platform::PlayerPrefs::GetString(kInfoToastPreference))) {
            // The span runs from now back to the stamp and is negative for a past date, hence fabs
            // below. Whole days are compared: a stamp 6.9 days old counts as 6 and is not due, one
            // 7.5 days old counts as 7 and is.
            timeSpanDays = std::difftime(*last, std::time(nullptr)) / 86400.0;
            due = std::fabs(std::trunc(timeSpanDays)) > kTipsToastDays;
        }
    }
    // Written on every call, whether or not the toast follows, so the days count from the last
    // call of this method. It has to come after the read above, or the span would be about zero.
    platform::PlayerPrefs::SetString(kInfoToastPreference, LocalIsoNow());
    if (due && !platform::PlayerPrefs::HasKey(kTutorialPreference))
        ShowToastMessage(Loc("ToastMessage_1"), Loc("ToastMessage_2"), Loc("staysafehappyhunting"));
}

void CardHunterUiManager::CloseToastMessage(bool forceClose) {
    // Update calls this on every press, so a fresh toast is held for three seconds: shown at 10.0,
    // it ignores a press at 12.5 and leaves on one at 13.1. A forced close skips the wait.
    if (forceClose || engine::Time::time - msgTime > kToastTapSeconds) {
        if (engine::RectTransform* toast = toastMessageTrans.Get()) engine::Tweens::AnchorPosY(toast, kToastHiddenY, kToastSeconds);
        if (CardHunterController* screen = CardHunterController::Instance()) screen->canBlockTouches = false;
    }
    // A forced close does not count as the user having seen the tips, so it leaves the tutorial
    // preference alone.
    if (forceClose) return;
    if (!platform::PlayerPrefs::HasKey(kTutorialPreference) && !isShown)
        platform::PlayerPrefs::SetString(kTutorialPreference, "true");
}

void CardHunterUiManager::CreateCamerapermissionAlert() {
    StoreCellKit::StoreAlert(Loc("PermissionRequired"), Loc("EnableCameraPermissions"), AlertType::Information,
                             {Upper(Loc("Ok"))}, nullptr);
}

// ---- the venue panel ----

void CardHunterUiManager::ShowVenueView(const std::string& url, const std::string& titleText,
                                        const std::string& detailsText, bool isDynamic) {
    // isStoreOpen stands for the covers store and for this panel alike, since CantreAnimation sets
    // it too. Either one being open makes a further venue tap do nothing.
    if (isStoreOpen) return;
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    screen->venueLoading = true;
    const CardHunterPoints& venue = screen->currentSelctedPoint;
    const auto at = venue.geometry.location();
    const platform::LocationInfo fix = platform::Services::Location().LastData();
    // The helper answers in kilometres, so 0.12 becomes 120 metres to compare with the venue's
    // near distance. A venue without a location leaves the distance at 0.
    const float metres = at ? static_cast<float>(Utils::getDistanceFromLatLonInKm(static_cast<float>(fix.latitude),
                                                                                static_cast<float>(fix.longitude),
                                                                                at->first, at->second) *
                                                 1000)
                            : 0;
    // A dynamic venue goes to the capture at any distance. venueLoading is left set on this way;
    // MoveTOAr clears it when the camera is refused or there is no map.
    if (isDynamic || metres <= CardHunter::Maps::NearDistance(venue.radius)) {
        MoveTOAr();
        return;
    }
    // The default picture goes in first so that the previous venue's does not show during the
    // download. It also stays if the download brings no picture.
    if (engine::Image* icon = landMarkIcon.Get()) icon->sprite = Defaultsprite;
    Show(rewardpanel, false);
    engine::Ref<CardHunterUiManager> self(this);
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath() + "/Cards", ShellRoot::CacheFileName(url),
                            [self](std::shared_ptr<const engine::Sprite> picture) {
                                if (picture && self && self->landMarkIcon) self->landMarkIcon->sprite = picture;
                            });
    CloseMenu();
    if (engine::Text* title = venueTitleText.Get()) title->text = titleText;
    if (engine::Text* details = venueDetailsText.Get()) details->text = detailsText;
    Show(venuePanelObject, true);
    Show(plusButton, false);
    // The panel opens in two steps: the centre grows for 0.2 seconds, then the top and bottom
    // slide in. venueLoading stays set through the first step, and isStoreOpen takes over when the
    // second begins.
    if (engine::RectTransform* centre = centreView.Get())
        engine::Tweens::Scale(centre, 1.0f, 0.2f)->OnComplete([self] {
            if (!self) return;
            self->CantreAnimation();
            if (CardHunterController* now = CardHunterController::Instance()) now->venueLoading = false;
        });
}

void CardHunterUiManager::CantreAnimation() {
    if (engine::RectTransform* top = topView.Get()) engine::Tweens::AnchorPosY(top, kPanelTopY, 0.4f);
    if (engine::RectTransform* bottom = bottomView.Get()) engine::Tweens::AnchorPosY(bottom, kPanelBottomY, 0.4f);
    isStoreOpen = true;
}

void CardHunterUiManager::HideVenueView() {
    Tap();
    if (engine::RectTransform* top = topView.Get()) engine::Tweens::AnchorPosY(top, kPanelHiddenY, 0.2f);
    if (engine::RectTransform* bottom = bottomView.Get()) engine::Tweens::AnchorPosY(bottom, -kPanelHiddenY, 0.2f);
    engine::Ref<CardHunterUiManager> self(this);
    if (engine::RectTransform* centre = centreView.Get())
        engine::Tweens::Scale(centre, 0.0f, 0.2f)->OnComplete([self] {
            if (self) self->isStoreOpen = false;
        });
    Show(plusButton, true);
    // Other states keep the reward panel hidden. This relies on currentstate already naming the
    // state being entered.
    if (currentstate == CardHunterState::Map) Show(rewardpanel, true);
}

// Without the camera there is no capture: the permission alert, and the map takes taps again.
void CardHunterUiManager::MoveTOAr() {
    CardHunterController* screen = CardHunterController::Instance();
    if (!screen) return;
    if (!screen->CanProcedToAR()) {
        screen->venueLoading = false;
        return;
    }
    // Locking works on the point selected in the controller, so currentSelctedPoint must be set
    // before this method is reached.
    if (CardHunter::Maps* map = screen->map.Get()) map->LockCard(screen->currentSelctedPoint.id);
    else screen->venueLoading = false;
    HideVenueView();
}

// ---- free covers ----

void CardHunterUiManager::GetRemainingTimeForReward() {
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    engine::Ref<CardHunterUiManager> self(this);
    api->GetStoreForCovers(false, "0", "", "", "", [self](bool ok, int32_t, int32_t freeTime, const std::vector<PackDetail>&) {
        // The reply's time is divided down to whole seconds and the rest is dropped: 90500 gives
        // 90, while 999 gives 0 and makes the covers claimable at once. On failure the present
        // countdown or claim button stays as it is.
        if (ok && self) self->CardCaptureTimer(freeTime / 1000);
    });
}

void CardHunterUiManager::CardCaptureTimer(int seconds) {
    // This runs again after each claim and each return to the app, so the earlier timer is
    // destroyed first. Otherwise its completion could show the claim button while the new
    // countdown is running.
    if (Timer* running = cardCaptureCountDownTimer.Get()) running->DestroyTime();
    cardCaptureCountDownTimer = {};
    if (seconds <= 0) {
        Show(timerObject, false);
        Show(claimObject, true);
        return;
    }
    engine::Ref<CardHunterUiManager> self(this);
    cardCaptureCountDownTimer = engine::Ref<Timer>(Timer::Createtimer(static_cast<float>(seconds), [self] {
        if (self) self->CardTimerCompleted();
    }, kCountdownName));
    Show(timerObject, true);
    Show(claimObject, false);
}

void CardHunterUiManager::CardTimerCompleted() {
    // Dropping the handle stops Update from writing the finished timer's text. The claim button
    // appears from the local countdown alone, without asking the server again.
    cardCaptureCountDownTimer = {};
    Show(timerObject, false);
    Show(claimObject, true);
}

void CardHunterUiManager::OnCollectReward() {
    CardHunterController* screen = CardHunterController::Instance();
    // claiming_ spans the whole request, so a second tap cannot send a second claim. It is set
    // only after the API is known to exist, since nothing but the reply clears it.
    if ((screen && screen->canBlockTouches) || claiming_) return;
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api) return;
    Tap();
    claiming_ = true;
    SpinnerHold hold = SpinnerHold::Take(TopPanel.Get());
    Show(claimObject, false);
    engine::Ref<CardHunterUiManager> self(this);
    api->ClaimCovers([self, hold](bool ok, const ClaimCoverResponseData& granted) {
        hold.Release();
        CardHunterUiManager* ui = self.Get();
        if (!ui) return;
        ui->claiming_ = false;
        if (!ok) {
            // Hiding the button was done ahead of the reply, so a failed claim puts it back for
            // another try.
            Show(ui->timerObject, false);
            Show(ui->claimObject, true);
            return;
        }
        CardHunterController* hunt = CardHunterController::Instance();
        if (auto prefab = PrefabAt(kClaimPopUp)) {
            engine::Object* popup = engine::Instantiate(prefab, TopCanvas());
            if (auto* bonus = popup->GetComponent<DailyBonusData>()) {
                bonus->SetCoversInfo(granted.b_cvrs, granted.i_cvrs);
                bonus->onClosed = [] {
                    if (CardHunterController* now = CardHunterController::Instance()) now->canBlockTouches = false;
                };
            }
        }
        if (hunt) {
            // The granted amounts are added to the counts held now, at the reply: 3 base covers
            // and a grant of 2 make 5.
            hunt->SetBaseCovers(hunt->baseCovers() + granted.b_cvrs);
            hunt->SetInsertCovers(hunt->insertCovers() + granted.i_cvrs);
            hunt->canBlockTouches = true;
        }
        // Asks for the new waiting time, which decides whether the countdown or the claim button
        // is shown next.
        ui->GetRemainingTimeForReward();
        AnalyticsManager::FireAnalyticsEvent("ClaimSleeves");
    });
}

// ---- covers store ----

void CardHunterUiManager::StoreActions(CoverType kind) {
    Show(rewardpanel, false);
    engine::Ref<CardHunterUiManager> self(this);
    if (SharedRoot* root = RootAccess::Root())
        root->ShowPopUp("", false, EPackType::CardHunterPacks, nullptr, [self] {
            if (self) self->StoreClosed();
        }, kind);
    CloseMenu();
    isStoreOpen = true;
}

void CardHunterUiManager::HardCoverButtonAction() { StoreActions(CoverType::insertCover); }

void CardHunterUiManager::SleevesCoverButtonAction() { StoreActions(CoverType::baseCover); }

void CardHunterUiManager::StoreClosed() {
    CardHunterController* screen = CardHunterController::Instance();
    if (screen) screen->UpdateCovers();
    // The capture view runs without the plus button, and the store can be opened from there as
    // well, so it is not brought back in that state.
    if (currentstate != CardHunterState::ArView) Show(plusButton, true);
    if (screen) screen->venueLoading = false;
    isStoreOpen = false;
    Invoke("StoreClose", 1.0, [this] { StoreClose(); });
    if (currentstate == CardHunterState::Map) Show(rewardpanel, true);
}

void CardHunterUiManager::StoreClose() { isStoreOpen = false; }

void CardHunterUiManager::CreateCoversPopupalert(CoverType kind) {
    engine::Ref<CardHunterUiManager> self(this);
    AlertModel model;
    model.title = Loc("Notenoughcovers");
    model.description = Loc(kind == CoverType::baseCover ? "NoSleevesAvailable" : "NoHardCoversAvailable");
    model.alertType = AlertType::Confirmation;
    model.buttonTitles = {Upper(Loc("Cancel")), Upper(Loc("Ok"))};
    model.path = "Prefabs/Alerts/AlertView";
    // Both answers end by freeing the map for venue taps: Cancel clears venueLoading here, Ok
    // opens the store and StoreClosed clears it later.
    model.buttonTapped = [self, kind](bool ok) {
        if (!self) return;
        if (ok) self->StoreActions(kind);
        else if (CardHunterController* screen = CardHunterController::Instance()) screen->venueLoading = false;
    };
    if (UIManager* ui = UIManager::Instance(); ui && ui->alertViewController) ui->alertViewController->CreateAlert(model);
}

// ---- every frame ----

void CardHunterUiManager::Update() {
    const float dt = engine::Time::deltaTime;
    if (Timer* timer = cardCaptureCountDownTimer.Get())
        if (engine::Text* text = CountDownTimerText.Get()) text->text = timer->GetFormatedText();
    // Fades the music by elapsed time, so a full change between 0 and 1 takes one second at any
    // frame rate. It rises on the map and falls in the other two states; the clamp holds it at the
    // ends.
    if (engine::AudioSource* music = source.Get())
        music->volume = std::clamp(music->volume + (currentstate == CardHunterState::Map ? dt : -dt), 0.0f, 1.0f);
    // The sky turns by one unit per second and starts over at 360, a full round in six minutes.
    skyboxrotation += dt;
    if (skyboxrotation >= 360) skyboxrotation = 0;
    if (skybox) skybox->SetFloat("_Rotation", skyboxrotation);
    if (engine::Pointer::Current().pressed) CloseToastMessage(false);
}

void CardHunterUiManager::OnApplicationPause(bool paused) {
    // Returning to the app fetches the remaining time again, and CardCaptureTimer replaces the
    // countdown that was running.
    if (!paused) GetRemainingTimeForReward();
}

// The countdown is the screen's: it goes with it and leaves nothing behind.
void CardHunterUiManager::OnDestroy() {
    if (Timer* timer = cardCaptureCountDownTimer.Get()) timer->DestroyTime();
    cardCaptureCountDownTimer = {};
    // Clears the sky only while it is still the one set in Start, so a sky installed by another
    // screen in the meantime stays.
    if (engine::RenderSettings::Current().skybox == skybox) engine::RenderSettings::Current().skybox = nullptr;
    if (engine::Object* map = mapObject.Get()) engine::Destroy(map);
}
