// The tour's last stage, in the trade scene: the bot trade's details, its bid
// composer, the card the tour bids and the bid itself.
#include <memory>
#include <vector>

#include "account/tour/OnBoardingView.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/sound/PlaySoundManager.h"
#include "cards/SmallCardCell.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "trade/CardsTableView.h"
#include "trade/TradeCreateViewController.h"
#include "trade/TradeDetailsViewController.h"

namespace {
void Tap() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
}
void SetActive(const engine::Ref<engine::Object>& ref, bool active) {
    if (engine::Object* o = ref.Get()) o->SetActive(active);
}
constexpr const char* kCardsFolder = "/Cards";
}  // namespace

// Gives the first index of the last group of three. Seven cards give 3 * (7 / 3) = 6, two give 0,
// and six give 6 - 3 = 3. Without the case for multiples of three, six cards would give 6, one
// past the end. With no cards the result is -1.
int OnBoardingView::TourCardIndex(int n) {
    if (n <= 0) return -1;
    return n % 3 == 0 ? n - 3 : 3 * (n / 3);
}

// Reuses the composer found earlier while it exists and searches again once it is gone. The result
// is null while no composer is open, so callers test it.
TradeCreateViewController* OnBoardingView::Composer() {
    if (TradeCreateViewController* composer = tradeCreateBidObj.Get()) return composer;
    TradeCreateViewController* composer = engine::Object::FindObjectOfType<TradeCreateViewController>(false);
    tradeCreateBidObj = composer;
    return composer;
}

// With false the trade already held in tradeResponseData is shown; with true a new bot trade is
// requested first.
void OnBoardingView::ShowTradeDetailsScreen(bool isTradeResponseDataRequired) {
    if (!isTradeResponseDataRequired) {
        StartRoutine(LoadTradeDetailsView(tradeResponseData));
        return;
    }
    engine::Ref<OnBoardingView> self(this);
    API::APIHandler::FindOrCreate()->CreateBotTrade(true, [self](bool ok, const TradeResponse& trade) {
        if (!self) return;
        // Without the trade the step cannot go on; the skip stays in reach.
        if (!ok) return SetActive(self->go_SkipButton, true);
        self->StartRoutine(self->LoadTradeDetailsView(trade));
    });
}

// The trade is taken by value because the routine goes on after the callback that supplied its
// reference has returned.
engine::Routine OnBoardingView::LoadTradeDetailsView(TradeResponse trade) {
    engine::Ref<OnBoardingView> self(this);
    tradeResponseData = trade;
    // The root held since Awake is preferred, and the current root is the fallback. With neither,
    // the popup still appears.
    SharedRoot* root = RootAccess::Of(gameManager) ? RootAccess::Of(gameManager) : RootAccess::Root();
    if (root) co_await root->CreateTradeDetailsInfoScreen(trade, 0);
    if (!self) co_return;
    co_await SetPopupData(4, 0, 1);
    if (self) SetActive(go_DetailsVeiwTradeButton, true);
}

void OnBoardingView::TradeButtonActionOnDetailsView(bool updateStepValues) {
    Tap();
    SetActive(go_DetailsVeiwTradeButton, false);
    StartRoutine(LoadTradeBidScreen(updateStepValues));
}

// Has two ways in. With false the tour is resuming, so a trade is requested afresh and ResumeBid
// opens the composer. With true the step goes from 4/0 to 4/1 and, once saved, the composer is
// opened by selecting the trade cell of the details screen.
engine::Routine OnBoardingView::LoadTradeBidScreen(bool updateStepValues) {
    engine::Ref<OnBoardingView> self(this);
    if (!updateStepValues) {
        API::APIHandler::FindOrCreate()->CreateBotTrade(true, [self](bool ok, const TradeResponse& trade) {
            if (!self) return;
            if (!ok) return SetActive(self->go_SkipButton, true);
            self->ResumeBid(trade);
        });
        co_return;
    }
    AnalyticsManager::FirePage("TUTORIAL_VIEW_TRADE");
    const Position before = Here();
    ++stepCount;
    UpdateLoacalUserDetails();
    co_await PlayStepOutAnimation(true);
    if (!self) co_return;
    HideBubble();
    SaveStep(
        0,
        [self] {
            if (TradeDetailsViewController* details = engine::Object::FindObjectOfType<TradeDetailsViewController>(false))
                details->OnSelectCell(details->tradeCell.Get(), nullptr, true);
            self->StartRoutine(self->LoadCardImage());
            self->StartRoutine(self->SetPopupData(self->stageIndex, self->stepCount, 0));
        },
        before, go_DetailsVeiwTradeButton);
}

void OnBoardingView::ResumeBid(const TradeResponse& trade) {
    tradeResponseData = trade;
    SharedRoot* root = RootAccess::Of(gameManager) ? RootAccess::Of(gameManager) : RootAccess::Root();
    if (!root) return;
    engine::Ref<OnBoardingView> self(this);
    // The routine is the root's own and is started there, not on the tour, so the callback has to
    // test whether the tour still exists.
    root->Component().StartRoutine(root->CreateTradeDetailsBidScreen(trade, [self](bool opened) {
        if (!self) return;
        if (!opened) return SetActive(self->go_SkipButton, true);
        self->StartRoutine(self->SetPopupData(self->stageIndex, self->stepCount, 0));
        self->StartRoutine(self->LoadCardImage());
    }));
}

engine::Routine OnBoardingView::LoadCardImage() {
    engine::Ref<OnBoardingView> self(this);
    TradeCreateViewController* composer = Composer();
    if (!composer) co_return;
    // The composer can close during the frame waited below, so it is held by a handle too and both
    // handles are tested afterwards.
    engine::Ref<TradeCreateViewController> held(composer);
    co_await engine::NextFrame();
    if (!self || !held) co_return;
    CardsTableView* mine = held->bottomCardsTableViewLeft.Get();
    if (!mine) co_return;
    cardsSubscription_ = mine->OnUserCrdsUpdated.Add([self](const std::string& url) {
        if (self) self->OnUserCardsUpdated(url);
    });
}

SmallCardCell* OnBoardingView::TourCardCell() {
    std::vector<SmallCardCell*> cells;
    if (TradeCreateViewController* composer = Composer())
        if (CardsTableView* mine = composer->bottomCardsTableViewLeft.Get())
            if (engine::Object* content = mine->content.Get())
                cells = content->GetComponentsInChildren<SmallCardCell>(false);
    const int chosen = TourCardIndex(static_cast<int>(cells.size()));
    // The test for a negative index must come first, since it also covers an empty list. A cell
    // without an item counts as no choice, and the callers then fall back on what they already
    // have.
    if (chosen < 0 || !cells[static_cast<size_t>(chosen)]->HasItem()) return nullptr;
    return cells[static_cast<size_t>(chosen)];
}

void OnBoardingView::OnUserCardsUpdated(const std::string& firstCard) {
    // One update is enough: after this, later changes to the card list do not move or replace the
    // picture.
    cardsSubscription_.Reset();
    SetActive(go_CardImage, true);
    // The picture to tap is the card the tap bids, not merely the first one.
    std::string url = firstCard;
    if (SmallCardCell* cell = TourCardCell()) {
        if (!cell->Item().thmb_img.empty()) url = cell->Item().thmb_img;
        // Laid over the card it stands for, which the grid shows beneath it.
        if (engine::Object* picture = go_CardImage.Get())
            if (auto* at = engine::RectTransform::Of(cell->GetObject())) {
                engine::Vector3 c[4];
                at->GetWorldCorners(c);
                auto* rect = engine::RectTransform::Ensure(picture);
                rect->pivot = {0.5f, 0.5f};
                // Corners 0 and 2 are diagonal, so their average is the cell's centre: (10, 20)
                // and (110, 180) give (60, 100). The centred pivot set above makes the picture's
                // middle land there.
                rect->SetPosition({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
            }
    }
    engine::Ref<OnBoardingView> self(this);
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath() + kCardsFolder, ShellRoot::CacheFileName(url),
                            [self](std::shared_ptr<const engine::Sprite> picture) {
                                // The download ends later, possibly after the tour. Without a
                                // picture the image keeps the sprite it had.
                                if (!picture || !self) return;
                                if (engine::Image* card = self->img_Card.Get()) card->sprite = std::move(picture);
                            });
}

void OnBoardingView::SelectCard() {
    Tap();
    SetActive(go_CardImage, false);
    // Looked up again at the tap, as the grid may have changed since the picture was placed. If no
    // cell qualifies now, an earlier choice in onBoardingCell is used.
    if (SmallCardCell* chosen = TourCardCell()) onBoardingCell = chosen;
    if (SmallCardCell* cell = onBoardingCell.Get()) cell->OnTradeButtonAction();
    StartRoutine(EnableTradeBidButton(stepCount));
}

// Shows the popup of the next step without moving stepCount: at 4/1 the bubble shows 4/2, while
// the position stays 4/1 until the bid button is tapped.
engine::Routine OnBoardingView::EnableTradeBidButton(int32_t stepValue) {
    engine::Ref<OnBoardingView> self(this);
    co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    HideBubble();
    SetActive(go_TradeBidButton, true);
    StartRoutine(SetPopupData(4, stepValue + 1, 0));
}

void OnBoardingView::OnTradeBidButtonAction() {
    SetActive(go_TradeBidButton, false);
    StartRoutine(ShowTradeCompletionScreen());
}

engine::Routine OnBoardingView::ShowTradeCompletionScreen() {
    engine::Ref<OnBoardingView> self(this);
    co_await PlayStepOutAnimation(false);
    if (!self) co_return;
    const Position before = Here();
    // Skips over the confirm step, which existed only as a popup: 4/1 becomes 4/3.
    stepCount += 2;
    HideBubble();
    // Set once the bid went through. If only the save failed, the next tap repeats the save alone
    // and does not post a second bid.
    if (bidPosted_) {
        SaveFinalStep(before);
        co_return;
    }
    TradeCreateViewController* composer = Composer();
    if (!composer) {
        OfferBidAgain(before);
        co_return;
    }
    composer->OnTradeCreateAction([self, before](bool posted) {
        if (!self) return;
        if (!posted) return self->OfferBidAgain(before);
        self->bidPosted_ = true;
        self->SaveFinalStep(before);
    });
}

void OnBoardingView::SaveFinalStep(Position before) {
    if (!dataHandler) return;
    engine::Ref<OnBoardingView> self(this);
    // Sends step 4 while stepCount is still 3. OnFinishOnBoarding raises stepCount to 4
    // afterwards, and only then does the bubble's tap leave the tour.
    dataHandler->UpdateUserDetailsToServer(1, 4, stepCount + 1, true, [self, before](bool saved) {
        if (!self) return;
        if (!saved) return self->OfferBidAgain(before);
        if (self->dataHandler && self->dataHandler->userDataModel) self->dataHandler->userDataModel->on_boarding = 1;
        self->UpdateLoacalUserDetails();
        self->OnFinishOnBoarding();
    });
}

// The bid or its save failed: the bid step is offered again.
void OnBoardingView::OfferBidAgain(Position before) {
    // Goes back from 4/3 to 4/1 and shows popup 4/2, so the next attempt can add its two steps
    // again.
    stageIndex = before.stage;
    stepCount = before.step;
    StartRoutine(SetPopupData(stageIndex, stepCount + 1, 0));
    SetActive(go_TradeBidButton, true);
}
