/*
 * Shows one card large and runs its actions on a private copy, _item. SetData stores the copy,
 * chooses which buttons and markers show, and starts the picture loads; an owned record that names
 * no copy is then looked up and the pictures and counts are done again from the result. Bookmark
 * and wish changes show at once and are undone if the request fails. Requests capture a Ref to the
 * view and test it on reply, because the pop-up can be closed while they are under way.
 */
#include "cards/BigCardView.h"

#include <algorithm>

#include "app/analytics/AnalyticsManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/DataTable.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/sound/PlaySoundManager.h"
#include "cards/CardBackView.h"
#include "cards/SocialShare.h"
#include "cards/ViewBits.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "platform/text/Sentence.h"
#include "platform/text/Text.h"
#include "ui/LayoutTree.h"

namespace {
using cardviews::PlaySound;
using cardviews::SetActive;
using cardviews::SetText;

std::string Localized(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
// Both folder names are appended directly to the temporary cache path, hence the leading slash.
const char* kThumbFolder = "/TBImages";
const char* kBigFolder = "/BigCards";
}  // namespace

std::string BigCardView::ShareText(bool owned) {
    return SocialShare::WithStoreLinks(Localized(owned ? "ShareURLMessage" : "ChaseURLMessage"));
}

// One button serves for trade and chase. TradeButtonAction branches on canChase alone, so the
// label, the icon and that value have to change together, here and in SetChaseMode.
void BigCardView::SetTradeMode() {
    SetText(tradeButtonText, Localized("Trade"));
    canChase = 0;
    SetActive(tradeImage, true);
    SetActive(chaseImage, false);
}

void BigCardView::SetChaseMode() {
    SetText(tradeButtonText, platform::Text::ToUpper(Localized("chasecard")));
    canChase = 1;
    SetActive(chaseImage, true);
    SetActive(tradeImage, false);
}

// A hidden bottom panel overrides the request to show. This matters for the chase reply in
// SetData, which arrives late and would otherwise bring the button back. bottomPanelHide_ must
// therefore be set before either helper is called.
void BigCardView::ShowTradeButton(bool show) { SetActive(tradeButton, show && !bottomPanelHide_); }
void BigCardView::ShowShareButton(bool show) { SetActive(shareButton, show && !bottomPanelHide_); }

void BigCardView::SetBookmarkLook(bool active) {
    SetActive(bookMarkActive, active);
    SetActive(bookMarkInActive, !active);
}

void BigCardView::SetWishLook(bool active) {
    SetActive(wishListActive, active);
    SetActive(wishListInActive, !active);
}

void BigCardView::SetData(const Card& item, bool bottomPanelHide, bool isInTrade) {
    // Both buttons start hidden. For an unowned card with a collection id, the trade button
    // appears only when the chase reply has settled what a tap on it will do.
    SetActive(tradeButton, false);
    SetActive(shareButton, false);
    _item = item;
    hasItem_ = true;
    bottomPanelHide_ = bottomPanelHide;
    isInTrade_ = isInTrade;
    PlaySound(ESoundEffect::card_Popup);
    SetText(shareButtonText, Localized("share"));
    SetActive(wishListActive, false);
    SetActive(wishListInActive, false);
    SetActive(bookMarkActive, false);
    SetActive(bookMarkInActive, false);

    if (item.haveIt) SetTradeMode();
    if (item.haveIt || isInTrade) {
        SetActive(overlay, false);
        SetBookmarkLook(item.BookMarked());
        ShowTradeButton(!item.lock_status);
        ShowShareButton(!item.lock_status);
    } else {
        SetActive(overlay, true);
        // Without a collection id there are no packs to ask about, so the button goes straight to
        // trade mode.
        if (item.colId.empty()) {
            SetTradeMode();
        } else {
            engine::Ref<BigCardView> self(this);
            API::APIHandler::FindOrCreate()->ChaseCard(item.colId, "", "",
                                                       [self](bool ok, const std::vector<PackDetail>& packs) {
                                                           if (!self) return;
                                                           // Chasing needs at least one pack to offer; a failed
                                                           // request or an empty list falls back to trade.
                                                           if (ok && !packs.empty()) self->SetChaseMode();
                                                           else self->SetTradeMode();
                                                           self->ShowTradeButton(true);
                                                       });
        }
        SetWishLook(item.wishIt);
        if (!item.lock_status) ShowShareButton(true);
    }
    // Has to follow the branches above: SetBookmarkLook and SetWishLook switch a marker on without
    // looking at bottomPanelHide_, so the markers are turned off again here.
    if (bottomPanelHide) {
        SetActive(shareButton, false);
        SetActive(tradeButton, false);
        SetActive(wishListActive, false);
        SetActive(wishListInActive, false);
        SetActive(bookMarkActive, false);
        SetActive(bookMarkInActive, false);
    }
    DownloadImage();

    // An owned record without c_id names no particular copy, yet bookmarking and the trade lock
    // work on a copy id. The lookup by cmId supplies the copies and the first one replaces _item.
    // haveIt is set by hand so that ownership does not depend on the reply's record. If the list
    // is empty, the original record stays and is used for the counts.
    if (item.haveIt && item.c_id.empty()) {
        UserCardMetaBody body;
        body.attributes.card_meta_id = item.cmId;
        engine::Ref<BigCardView> self(this);
        API::APIHandler::FindOrCreate()->GetUserCardIDsFromMeta(
            platform::ToJson(body), item.u_id, 1, [self](bool ok, const std::vector<Card>& copies, bool) {
                if (!ok || !self) return;
                if (!copies.empty()) {
                    self->_item = copies.front();
                    self->_item.haveIt = true;
                }
                self->DownloadImage();
                self->FillCounts();
            });
    } else {
        FillCounts();
    }
}

// Uses lmt as text and compares it with the kNoSerial marker, so no number is parsed. The result
// is empty both for the marker and for an empty lmt.
std::string BigCardView::SerialOf(const Card& card) {
    if (card.lmt.empty() || card.lmt == kNoSerial) return "";
    return std::to_string(card.sNo) + "/" + card.lmt;
}

// With sNo 7 and lmt "250" the centre text reads "7/250" and the print run "250"; with lmt equal
// to kNoSerial both are blank. The player's own count is blank for a card not owned.
void BigCardView::FillCounts() {
    if (!_item.lmt.empty()) {
        SetText(centerCardCountText, SerialOf(_item));
        SetText(cardGlobalCountText, _item.lmt == kNoSerial ? "" : _item.lmt);
    }
    SetText(cardMyCountText, _item.haveIt ? std::to_string(_item.CardCount()) : "");
    // The serial's strip lies over the picture's plate: without a serial it is not shown.
    if (engine::Text* centre = centerCardCountText.Get())
        if (engine::Object* strip = centre->GetObject()->Parent()) strip->SetActive(!centre->text.empty());
    AnalyticsManager::FirePage("CARD_DETAILS");
    AnalyticsManager::FireActivity("CardDetails");
}

// Each call takes a new number from imageBind_, and its callbacks compare that number before
// drawing. SetData can get here twice for one card: if the first call took 1 and the second 2, a
// picture still arriving for 1 is dropped. The shine stays on until a picture is accepted.
void BigCardView::DownloadImage() {
    SetActive(shineObject, true);
    engine::Ref<BigCardView> self(this);
    const int bind = ++imageBind_;
    bigShown_ = false;
    // The thumbnail stands in until the large picture shows; a late thumbnail never replaces it.
    auto show = [self, bind](bool big) {
        // show(big) builds the callback for one picture size. A null sprite is ignored, which
        // leaves the current picture and the shine as they are.
        return [self, bind, big](std::shared_ptr<const engine::Sprite> sprite) {
            BigCardView* view = self.Get();
            if (!sprite || !view || view->imageBind_ != bind || (!big && view->bigShown_)) return;
            if (big) view->bigShown_ = true;
            if (engine::Image* icon = view->playerIcon.Get()) icon->sprite = sprite;
            SetActive(view->shineObject, false);
        };
    };
    const std::string cache = platform::Files::TemporaryCachePath();
    // The grid's cells cached the thumbnail under the same name.
    const std::string thumbFolder = cache + kThumbFolder;
    if (!_item.thmb_img.empty()) {
        const std::string thumbName = ShellRoot::CacheFileName(_item.thmb_img);
        // A cached thumbnail goes through the same callback as a downloaded one, so the same
        // checks apply and the shine is turned off in both cases.
        if (auto cached = SharedRoot::CreateSprite(thumbFolder, thumbName)) show(false)(cached);
        else ShellRoot::DownloadFile(_item.thmb_img, thumbFolder, thumbName, show(false));
    }
    // Only an owned card requests the large picture; otherwise the thumbnail remains.
    if (_item.haveIt && !_item.img.empty())
        ShellRoot::DownloadFile(_item.img, cache + kBigFolder, ShellRoot::CacheFileName(_item.img), show(true));
}

// Both a caller and a finished drag can ask to close. closing_ lets the first request through and
// is not reset here, so later ones do nothing.
void BigCardView::CloseAction() {
    if (closing_) return;
    closing_ = true;
    DismissModelViewController();
}

void BigCardView::TradeButtonAction() {
    PlaySound(ESoundEffect::trade_card_select);
    if (!hasItem_) return;
    // While canChase is still -1 neither branch runs, and the tap does no more than play its
    // sound.
    if (canChase == 0) {
        if (!ShellRoot::IsRegisteredUser()) {
            ShellRoot::CreateOnboardingAlert(platform::Text::ToUpper(Localized("Warning")),
                                             platform::EndSentence(platform::Text::ToUpper(Localized("OnlyRegisteredUsers"))), false);
            return;
        }
        // The view's own copy carries the lock; the grid's record stays as it is.
        Card card = _item;
        DataTable data{{"loadTab", 2}};
        // An owned card is offered, an unowned one is asked for. For the offer the copy id moves
        // into the lock list: c_id "A1" becomes a "trade" entry in locked_c_ids and c_id is left
        // empty. The entry must be added before the clear, or it would hold an empty id.
        if (card.haveIt) {
            card.locked_c_ids.push_back({card.c_id, "trade", ""});
            card.c_id.clear();
            data["proposedCards"] = std::vector<Card>{card};
        } else {
            data["preferredCards"] = std::vector<Card>{card};
        }
        if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(SceneType::TradeScene, data);
    } else if (canChase == 1) {
        AnalyticsManager::FireAnalyticsEvent("VisitStore", {{"VisitThrough", std::string("ClickOnChase")}});
        ShellRoot::SetStoreDriven("ClickOnChase");
        ShellRoot::ShowPacksPopUp(_item.colId);
    }
}

void BigCardView::ShareButtonAction() {
    if (!hasItem_) return;
    if (SocialShare* sharer = share.Get())
        sharer->ShareInfoWithScreenShot(ShareText(_item.haveIt), "VELTRA", [] {});
    // Every scene other than the card hunter is reported as "PacksHave".
    bool hunt = ShellRoot::CurrentSceneType() == SceneType::CardHunterScene;
    AnalyticsManager::FireAnalyticsEvent("ShareCard", {{"From", std::string(hunt ? "CardHunter" : "PacksHave")},
                                                       {"CardName", _item.nm},
                                                       {"CardId", _item.cmId}});
}

// Toggles the bookmark of an owned copy, or the wish for a card not owned. The change is made
// locally first and the request follows. markInFlight_ turns away further taps until OnMarkReply
// clears it, so there is never more than one change to undo and RollBack can simply restore the
// opposite value.
void BigCardView::BookMarkButtonAction() {
    PlaySound(ESoundEffect::button_tap);
    if (!hasItem_ || markInFlight_) return;
    SharedRoot* root = RootAccess::Root();
    engine::Ref<BigCardView> self(this);
    auto* api = API::APIHandler::FindOrCreate();
    if (_item.haveIt) {
        // Without a copy id there is nothing the backend could bookmark.
        if (_item.c_id.empty()) return;
        bool add = !_item.BookMarked();
        auto& ids = _item.bookmarked_c_ids;
        if (add) {
            _item.bookmarked = true;
            // The id is added only if absent, so repeated adds leave a single entry. The flag and
            // the id list are changed together to keep them in agreement.
            if (std::find(ids.begin(), ids.end(), _item.c_id) == ids.end()) ids.push_back(_item.c_id);
        } else {
            _item.bookmarked = false;
            ids.erase(std::remove(ids.begin(), ids.end(), _item.c_id), ids.end());
        }
        SetBookmarkLook(add);
        // Raised after _item is updated, so listeners receive the record in its new state, and
        // without waiting for the backend.
        if (root) root->BookMarkAction.Raise(add, _item);
        // Set before the request goes out, so a reply that came back immediately would still find
        // the flag to clear.
        markInFlight_ = true;
        auto done = [self, add](bool ok) {
            if (self) self->OnMarkReply(true, add, ok);
        };
        if (add) api->BookMarkUserCard(_item.c_id, done);
        else api->RemoveBookmarkUserCard(_item.c_id, done);
    } else {
        bool add = !_item.wishIt;
        _item.wishIt = add;
        SetWishLook(add);
        if (root) root->WishListAction.Raise(add, _item);
        markInFlight_ = true;
        auto done = [self, add](bool ok) {
            if (self) self->OnMarkReply(false, add, ok);
        };
        if (add) api->WishlistUserCard(_item.cmId, done);
        else api->RemoveWishlistUserCard(_item.cmId.empty() ? _item._id : _item.cmId, done);
    }
}

// Clears the flag before looking at the result, so the button works again after a failure as well.
// The analytics event is sent only for a change the backend accepted.
void BigCardView::OnMarkReply(bool wasBookmark, bool add, bool ok) {
    markInFlight_ = false;
    if (!ok) return RollBack(wasBookmark, add);
    AnalyticsManager::FireAnalyticsEvent(wasBookmark ? "Bookmark" : "WishList",
                                         {{"Action", std::string(add ? "Add" : "Remove")}, {"CardMetaId", _item.cmId}});
}

// changedTo is the value that was tried. A failed add passes true, so back is false: the id is
// erased, the marker goes off and false is raised. A failed removal puts the id back, again only
// if it is absent.
void BigCardView::RollBack(bool wasBookmark, bool changedTo) {
    SharedRoot* root = RootAccess::Root();
    bool back = !changedTo;
    if (wasBookmark) {
        auto& ids = _item.bookmarked_c_ids;
        _item.bookmarked = back;
        if (back) {
            if (std::find(ids.begin(), ids.end(), _item.c_id) == ids.end()) ids.push_back(_item.c_id);
        } else {
            ids.erase(std::remove(ids.begin(), ids.end(), _item.c_id), ids.end());
        }
        SetBookmarkLook(back);
        if (root) root->BookMarkAction.Raise(back, _item);
    } else {
        _item.wishIt = back;
        SetWishLook(back);
        if (root) root->WishListAction.Raise(back, _item);
    }
}

// Turns the card and, on the first turn to the back, fetches the statistics. isFlipped changes at
// the tap, not when the animation ends, so a quick second tap turns the card to the front again.
// Fetched statistics are kept in cardBackDetail and later flips reuse them.
void BigCardView::FlipAction() {
    PlaySound(ESoundEffect::store_card_flip);
    if (!hasItem_) return;
    engine::Animator* animator = animatorComponent.Get();
    if (!isFlipped) {
        if (animator) {
            animator->SetEnabled(true);
            animator->Play(kFlipBack, -1, 0);
        }
        isFlipped = true;
        if (cardBackDetail) {
            if (CardBackView* back = cardBackView.Get()) back->SetView(cardBackDetail, _item);
            return;
        }
        // Flipping to and fro while the request is under way does not send another; the pending
        // reply fills the back whichever side is showing.
        if (statsInFlight_) return;
        statsInFlight_ = true;
        engine::Ref<BigCardView> self(this);
        API::APIHandler::FindOrCreate()->GetCardBackDetail(true, _item.cmId,
                                                           [self](bool ok, const CardBackDetail& detail) {
                                                               if (!self) return;
                                                               self->statsInFlight_ = false;
                                                               // On failure cardBackDetail keeps no value. The back
                                                               // is still given its view, with the empty detail,
                                                               // and the next flip to the back asks again.
                                                               if (ok) self->cardBackDetail = detail;
                                                               if (CardBackView* back = self->cardBackView.Get())
                                                                   back->SetView(self->cardBackDetail, self->_item);
                                                           });
    } else {
        if (animator) animator->Play(kFlipFront, -1, 0);
        isFlipped = false;
    }
}

// Converts a screen point into the parent's space, the space in which the view's own position is
// changed, so that the view keeps pace with the finger when the canvas is scaled. Without a parent
// rectangle the screen point is returned unchanged.
engine::Vector2 BigCardView::LocalPoint(engine::Vector2 screen) const {
    engine::Object* parent = GetObject()->Parent();
    auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return screen;
    engine::Vector3 local = rect->InverseTransformPoint({screen.x, screen.y, 0});
    return {local.x, local.y};
}

void BigCardView::OnBeginDrag(engine::PointerEventData& e) {
    // From where the finger went down, not where the drag threshold was passed.
    dragPressY_ = e.pressPosition.y;
    // The starting position is kept both as the base for OnDrag and as the place OnEndDrag returns
    // to.
    dragStartViewY_ = engine::RectTransform::Ensure(GetObject())->anchoredPosition.y;
    dragPressLocal_ = LocalPoint(e.pressPosition);
}

void BigCardView::OnDrag(engine::PointerEventData& e) {
    // Follows the finger downwards only.
    float moved = LocalPoint(e.position).y - dragPressLocal_.y;
    if (moved < 0) engine::RectTransform::Ensure(GetObject())->anchoredPosition.y = dragStartViewY_ + moved;
}

void BigCardView::OnEndDrag(engine::PointerEventData& e) {
    PlaySound(ESoundEffect::swipe_cards_album);
    // Compared in screen units, unlike the movement in OnDrag. A press at y 500 released at 430
    // gives 70, above kCloseDrag, and closes; a release at 440 gives exactly 60 and the view goes
    // back to where it started.
    if (dragPressY_ - e.position.y > kCloseDrag) {
        CloseAction();
    } else {
        engine::RectTransform::Ensure(GetObject())->anchoredPosition.y = dragStartViewY_;
    }
}

// The table is built on the first call and shared by all views. Paths are relative to the prefab's
// root, which the empty path denotes, so renaming a node in the prefab means changing its path
// here. animatorComponent is not in the table, and FlipAction tests it for null before use.
const layout::DeclaredParts& BigCardView::Parts() {
    static const auto parts = layout::Reads<BigCardView>("BigCardView")
                                  .Part("", &BigCardView::share)
                                  .Part("Card/Front/PlayerIcon", &BigCardView::playerIcon)
                                  .Part("Card/Front/Shine", &BigCardView::shineObject)
                                  .Part("Card/Front/Overlay", &BigCardView::overlay)
                                  .Part("Card/Front/CenterCount/Text", &BigCardView::centerCardCountText)
                                  .Part("Card/Back", &BigCardView::cardBackView)
                                  .Part("Counts/PrintRun", &BigCardView::cardGlobalCountText)
                                  .Part("Counts/MyCount", &BigCardView::cardMyCountText)
                                  .Part("Bottom/TradeButton", &BigCardView::tradeButton)
                                  .Part("Bottom/TradeButton/Text", &BigCardView::tradeButtonText)
                                  .Part("Bottom/TradeButton/TradeIcon", &BigCardView::tradeImage)
                                  .Part("Bottom/TradeButton/ChaseIcon", &BigCardView::chaseImage)
                                  .Part("Bottom/ShareButton", &BigCardView::shareButton)
                                  .Part("Bottom/ShareButton/Text", &BigCardView::shareButtonText)
                                  .Part("Bottom/BookMarkButton/BookMarkActive", &BigCardView::bookMarkActive)
                                  .Part("Bottom/BookMarkButton/BookMarkInActive", &BigCardView::bookMarkInActive)
                                  .Part("Bottom/BookMarkButton/WishListActive", &BigCardView::wishListActive)
                                  .Part("Bottom/BookMarkButton/WishListInActive", &BigCardView::wishListInActive)
                                  .Done();
    return parts;
}
