/*
 * Runs the pack set from the first animation to the point where the set destroys itself.
 * SetPackImages stores the cards, VIP time and pack count and fires the animator trigger; the
 * animation then answers with the messages registered in Awake. After a purchase, the cards follow
 * one another through slide callbacks until the last card or the close button leads to Finish,
 * while the "Later" path ends in OnLaterEnd. The flag finished_ lets only one of these endings
 * take effect, and locked_ records whether this set has disabled the scene's canvases.
 */
#include "store/StorePackAnimationHandler.h"

#include "engine/ui/Text.h"

#include "store/StoreTour.h"

#include <filesystem>
#include <system_error>

#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/ITopPanel.h"
#include "app/screens/SceneHandler.h"
#include "app/screens/ScreenId.h"
#include "app/sound/PlaySoundManager.h"
#include "cards/CardViewLauncher.h"
#include "cards/ConsolidatedCardsView.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "store/StoreCardView.h"

namespace {
void Play(ESoundEffect effect) {
    SharedRoot* root = RootAccess::Root();
    if (root && root->soundManager) root->soundManager->PlaySound(effect);
}

void GrantVip(int seconds) {
    if (SharedRoot* root = RootAccess::Root()) root->EnableVIP(seconds);
}
}  // namespace

void StorePackAnimationHandler::Awake() {
    RegisterMessage(kPackOpenStart, [](const std::any&) { Play(ESoundEffect::pack_Purchase); });
    RegisterMessage(kPackAnimationEnd, [this](const std::any&) { OnPackAnimationEnd(); });
    RegisterMessage(kLaterEnd, [this](const std::any&) { OnLaterEnd(); });
}

// Switches input for a whole canvas through its CanvasGroup, adding one where it is missing.
// Without a scene handler it does nothing.
void StorePackAnimationHandler::SetCanvasesInteractable(bool interactable) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    if (!handler) return;
    for (engine::Object* canvas : {handler->mainCanvas.Get(), handler->topCanvas.Get()}) {
        if (!canvas) continue;
        auto* group = canvas->GetComponent<engine::CanvasGroup>();
        if (!group) group = canvas->AddComponent<engine::CanvasGroup>();
        group->interactable = interactable;
    }
}

void StorePackAnimationHandler::SetPackImages(std::shared_ptr<const engine::Sprite> fullImage,
                                              std::shared_ptr<const engine::Sprite> stripImage,
                                              const std::vector<Card>& cards, const std::string& trigger,
                                              int expire, int count) {
    // Kept for the ending, which happens long after this call: the VIP time is granted there, and
    // the "Later" path also adds the quantity to the inventory.
    expireTime = expire;
    quantity = count;
    if (!cardView) cardView = GetObject()->GetComponentInChildren<StoreCardView>(true);
    const bool purchase = trigger == kPurchase;
    // Any trigger other than "Purchase" locks the canvases. The locked_ test keeps a repeated call
    // from locking again, and every ending clears the flag.
    if (!purchase && !locked_) {
        SetCanvasesInteractable(false);
        locked_ = true;
    }
    if (engine::Object* bg = bgPanel.Get()) bg->SetActive(purchase);
    if (engine::Object* pack = go_PackAnimation.Get()) {
        pack->SetActive(true);
        if (auto* animator = pack->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
    }
    // The renderer draws no meshes: the pack's 2D picture carries the same texture.
    for (engine::Image* image : {packFullImage.Get(), fullImageMeshRenderer.Get()})
        if (image && fullImage) image->sprite = fullImage;
    // A null sprite leaves the picture that is already set.
    for (engine::Image* image : {packStripImage.Get(), packtopstripimage.Get()})
        if (image && stripImage) image->sprite = stripImage;
    // An empty list leaves the earlier cards, card view and counter as they were.
    if (!cards.empty()) {
        cardsList = cards;
        if (StoreCardView* view = cardView.Get()) {
            Adopt(*view);
            view->SetData(cardsList.front(), 0);
        }
        // Inside this statement, count is the text label and hides the int parameter of the same
        // name.
        if (engine::Text* count = countText.Get()) count->text = CountOf(0, cardsList.size());
    }
}

std::string StorePackAnimationHandler::CountOf(size_t index, size_t count) {
    return std::to_string(index + 1) + " / " + std::to_string(count);
}

bool StorePackAnimationHandler::InTour() {
    const StoreTour& tour = StoreTour::Current();
    // The callback itself is tested before it is called, since it may not have been set.
    return ShellRoot::OnBoarding() == 0 && tour.hasView && tour.hasView();
}

void StorePackAnimationHandler::OnPackAnimationEnd() {
    Play(ESoundEffect::card_Popup);
    if (StoreCardView* view = cardView.Get()) view->GetObject()->SetActive(true);
    engine::Ref<StorePackAnimationHandler> self(this);
    // The bottom controls come up half a second after the pack and slide to y 0 in 0.3 seconds.
    // OnEndDrag ignores swipes while they are inactive.
    Invoke("ShowBottomSet", 0.5, [self] {
        if (!self) return;
        if (engine::Object* bottom = self->go_BottomSet.Get()) {
            bottom->SetActive(true);
            if (auto* rect = engine::RectTransform::Of(bottom)) engine::Tweens::AnchorPosY(rect, 0, 0.3f);
        }
    });
    if (engine::Object* pack = go_PackAnimation.Get()) engine::Destroy(pack);
    // The leading slash is needed because the name is appended directly to the cache path.
    EmptyCacheFolder("/PackImages");
    if (InTour() && StoreTour::Current().packAnimationCompletion) StoreTour::Current().packAnimationCompletion();
}

// Must be called for each card view that is shown, as the reveal advances only through these two
// callbacks. They hold a Ref, so a card that outlives the handler calls nothing.
void StorePackAnimationHandler::Adopt(StoreCardView& view) {
    engine::Ref<StorePackAnimationHandler> self(this);
    view.onSlideMiddle = [self](StoreCardView& card) {
        if (self) self->OnCardSlideMiddle(card);
    };
    view.onSlideEnd = [self](StoreCardView& card) {
        if (self) self->OnCardSlideEnd(card);
    };
}

// Brings up the next card while the current one is still sliding away. With five cards, index 3
// creates card 4; index 4 gives next = 5 and returns, leaving the ending to OnCardSlideEnd.
void StorePackAnimationHandler::OnCardSlideMiddle(StoreCardView& view) {
    const size_t next = static_cast<size_t>(view.card_index) + 1;
    if (next >= cardsList.size()) return;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(StoreCardView::kPrefab) : nullptr;
    engine::Object* parent = view.GetObject()->Parent();
    if (!prefab || !parent) return;
    engine::Object* o = engine::Instantiate(*prefab, parent);
    // The count already includes the new card. With five children it moves from index 4 to 2, so
    // two siblings stay after it; with fewer than three the index is clamped to 0.
    const int at = static_cast<int>(parent->ChildCount()) - 3;
    o->SetSiblingIndex(at < 0 ? 0 : at);
    StoreCardView* created = o->GetComponent<StoreCardView>();
    if (!created) {
        engine::Destroy(o);
        return;
    }
    Adopt(*created);
    created->SetData(cardsList[next], static_cast<int>(next));
    if (engine::Text* count = countText.Get()) count->text = CountOf(next, cardsList.size());
    Play(ESoundEffect::card_Popup);
    o->SetActive(true);
    engine::Ref<StorePackAnimationHandler> self(this);
    engine::Ref<StoreCardView> previous(&view), current(created);
    // The old card stays for another 0.2 seconds. Until then cardView still refers to it, so flips
    // and swipes reach the old card. The index in the name gives each card's delay a name of its
    // own.
    Invoke("NextCard" + std::to_string(next), 0.2, [self, previous, current] {
        if (previous) engine::Destroy(previous->GetObject());
        if (self) self->cardView = current;
    });
}

void StorePackAnimationHandler::OnCardSlideEnd(StoreCardView& view) {
    if (static_cast<size_t>(view.card_index) + 1 < cardsList.size()) return;
    if (finished_) return;
    engine::Ref<engine::Object> set(GetObject());
    Invoke("DestroySet", 0.2, [set] {
        if (set) engine::Destroy(set.Get());
    });
    Finish();
}

void StorePackAnimationHandler::CloseButtonAction() {
    if (finished_) return;
    Play(ESoundEffect::button_tap);
    Finish();
    engine::Destroy(GetObject());
}

void StorePackAnimationHandler::Finish() {
    // Set first, so that a close tap or slide end arriving during the 0.2 second delay is ignored.
    finished_ = true;
    ShowCardList(cardsList, "YourCards");
    if (InTour() && StoreTour::Current().cardsAnimationCompletion) StoreTour::Current().cardsAnimationCompletion();
    GrantVip(expireTime);
    if (locked_) {
        SetCanvasesInteractable(true);
        locked_ = false;
    }
}

// Ends the set without showing the card list: the VIP time is granted, the canvases are released
// and the packs are counted as waiting.
void StorePackAnimationHandler::OnLaterEnd() {
    if (finished_) return;
    finished_ = true;
    engine::Destroy(GetObject());
    GrantVip(expireTime);
    SetCanvasesInteractable(true);
    locked_ = false;
    CountInInventory(quantity);
}

void StorePackAnimationHandler::CountInInventory(int packs) {
    SharedRoot* root = RootAccess::Root();
    if (!root) return;
    // A negative argument takes packs away, but the count stops at zero: 2 with -5 gives 0.
    root->inventoryPacksCount = std::max(0, root->inventoryPacksCount + packs);
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    // The count changes on any screen; the badge is updated only while the store is showing.
    if (ShellRoot::CurrentScreen() == ScreenId::Store && handler && handler->topPanel)
        handler->topPanel->SetImage(ButtonSide::Right, TopBarImages::Inventory, root->inventoryPacksCount);
}

void StorePackAnimationHandler::FlipButtonAction() {
    if (StoreCardView* view = cardView.Get()) view->CardFlipAction();
}

void StorePackAnimationHandler::OnBeginDrag(engine::PointerEventData& e) {
    Play(ESoundEffect::generic_tap_held);
    // Uses the press position, so movement made before the drag was recognised counts towards the
    // distance.
    startPointY = e.pressPosition.y;
}

void StorePackAnimationHandler::OnEndDrag(engine::PointerEventData& e) {
    engine::Object* bottom = go_BottomSet.Get();
    // Y decreases downward here. A press at 600 released at 480 is a slide of 120 and passes; a
    // release at 500 is exactly 100 and does not.
    if (!IsSlideDown(startPointY, e.position.y) || !bottom || !bottom->ActiveSelf()) return;
    if (StoreCardView* view = cardView.Get()) view->SlideDown();
}

void StorePackAnimationHandler::OnDestroy() {
    // Whatever ended the set, the screen must not stay locked.
    if (locked_) SetCanvasesInteractable(true);
    locked_ = false;
}

void StorePackAnimationHandler::ShowCardList(std::vector<Card> cards, const std::string& title) {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    engine::Object* top = handler ? handler->topCanvas.Get() : nullptr;
    engine::Engine* eng = engine::Engine::Current();
    auto prefab = eng ? eng->GetResources().Load<engine::Prefab>(CardViewLauncher::kCopiesPrefab) : nullptr;
    if (!top || !prefab) return;
    // The cards were passed by value, so marking them as owned leaves the caller's list unchanged.
    for (Card& card : cards) card.haveIt = true;
    // Placed on the top canvas and not inside the pack set, so the list remains when the set is
    // destroyed.
    engine::Object* o = engine::Instantiate(*prefab, top);
    o->SetAsLastSibling();
    engine::Object* list = o->Find(ConsolidatedCardsView::kChildName);
    ConsolidatedCardsView* view = list ? list->GetComponent<ConsolidatedCardsView>() : nullptr;
    if (view) view->SetTradeCardsData(cards, nullptr, title, false, true);
}

void StorePackAnimationHandler::EmptyCacheFolder(const std::string& name) {
    std::error_code error;
    const std::filesystem::path folder = platform::Files::TemporaryCachePath() + name;
    // A missing folder only sets the error code and yields an empty loop. Subfolders and their
    // contents are left alone.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
}
