/*
 * Shows one unopened pack in a table row and opens it through the backend on a tap. Load binds the
 * row to a pack and fetches its picture; TapAction sends the request, whose answer updates the
 * local scores and pack count and puts up a success pop-up. After the user's choice there, the
 * pack leaves the list. opening_ ties these steps together, blocking taps until the request fails
 * or the row gets another pack. The callbacks work with Refs and copies, because the row can be
 * rebound or destroyed before they run.
 */
#include "store/InventoryPackItem.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/SharedRoot.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "app/util/SpinnerHold.h"
#include "app/vip/VIPManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/APIHandler.h"
#include "platform/Files.h"
#include "store/InventoryPackTableView.h"
#include "store/PackReveal.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StorePackAnimationHandler.h"

namespace {
using SpriteRef = std::shared_ptr<const engine::Sprite>;

engine::Object* TopCanvas() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

void StartReveal(const PackDetail& pack, const std::vector<Card>& cards) {
    PackRevealRequest request;
    request.imageName = pack._id;
    request.bottomUrl = pack.a_btm_img;
    request.topUrl = pack.a_tp_img;
    request.cards = cards;
    // One picture address per card, in the order of the cards, so the two lists match by index.
    for (const Card& card : cards) request.cardPictures.push_back(card.img);
    request.trigger = StorePackAnimationHandler::kPurchase;
    StartPackReveal(std::move(request));
}
}  // namespace

void InventoryPackItem::Awake() {
    SharedRoot* root = RootAccess::Root();
    // Read once here; Load picks the frame from this value without asking again. A missing root or
    // manager counts as not VIP.
    isVIPEnabled = root && root->vipManager && root->vipManager->isUserVIPEnabled;
}

void InventoryPackItem::Load(const PackDetail& pack, int index, SceneHandler* handler) {
    // Both frames go off first, so that just the one chosen below shows, whatever was left on
    // before.
    if (engine::Object* o = normalFrameObject.Get()) o->SetActive(false);
    if (engine::Object* o = vipFrameObject.Get()) o->SetActive(false);
    // A row rebound to another pack may open it; the same pack stays guarded.
    if (pack.pId != Item.pId) opening_ = false;
    Item = pack;
    Index = index;
    sceneHandler = handler;
    pack_ids = {pack.pId};
    if (engine::Text* t = packName.Get()) t->text = pack.nm;
    if (engine::Text* t = description.Get()) t->text = pack.desc;
    if (engine::Object* o = (isVIPEnabled ? vipFrameObject : normalFrameObject).Get()) o->SetActive(true);
    if (engine::Object* o = shineObject.Get()) o->SetActive(true);
    // Cleared at once, so a reused row does not show the previous pack's picture while the new one
    // loads. The shine stays on until the picture arrives, and for good when the pack has no
    // picture address.
    if (engine::Image* image = packImage.Get()) image->sprite = nullptr;
    const std::string name = ShellRoot::CacheFileName(pack.a_img);
    if (pack.a_img.empty() || name.empty()) return;
    engine::Ref<InventoryPackItem> self(this);
    const std::string shown = pack.pId;
    ShellRoot::DownloadFile(pack.a_img, platform::Files::TemporaryCachePath() + "/TBImages", name,
                            [self, shown](SpriteRef sprite) {
                                // A recycled cell may show another pack by now.
                                if (!self || !sprite || self->Item.pId != shown) return;
                                if (engine::Image* image = self->packImage.Get()) image->sprite = sprite;
                                if (engine::Object* o = self->shineObject.Get()) o->SetActive(false);
                            });
}

void InventoryPackItem::TapAction() {
    // One request per pack, however often it is tapped before the answer.
    if (opening_) return;
    SharedRoot* root = RootAccess::Root();
    API::APIHandler* api = API::APIHandler::FindOrCreate();
    if (!api || !root) return;
    // Set only after both the client and the root are found; set earlier, a tap without them would
    // leave the row locked with no answer to unlock it.
    opening_ = true;
    if (root->soundManager) root->soundManager->PlaySound(ESoundEffect::button_tap);
    // An empty theme falls back to "1", the same value InventoryView sets when it is destroyed.
    root->SetThemeType(Item.theme.empty() ? "1" : Item.theme);
    // Taken before the request and released before the result is looked at, so success and failure
    // both end this hold.
    SpinnerHold spinner = SpinnerHold::Take(TopCanvas());
    engine::Ref<InventoryPackItem> self(this);
    engine::Ref<InventoryPackTableView> owner = list;
    // Copied, because Item may hold another pack by the time the answer comes.
    const PackDetail pack = Item;
    api->UpdatePackStatusForPackId(true, 1, pack_ids, [self, owner, pack, spinner](bool ok, const std::vector<Card>& cards) mutable {
        SharedRoot* gm = RootAccess::Root();
        spinner.Release();
        // On failure the guard is lifted only if the row still shows this pack; a row rebound
        // meanwhile may have a request of its own running.
        if (!ok) {
            // The pack stays and so does the count; the backend client shows why.
            if (self && self->Item.pId == pack.pId) self->opening_ = false;
            return;
        }
        if (gm) {
            if (gm->dataHandler) {
                gm->dataHandler->AddLocalUserScore(ScoreType::Cards, static_cast<int32_t>(cards.size()), true);
                gm->dataHandler->AddLocalUserScore(ScoreType::Packs, 1, true);
            }
            // A local count that is already 0 stays 0 instead of going to -1.
            gm->inventoryPacksCount = std::max(0, gm->inventoryPacksCount - 1);
        }
        // Opened: the row keeps refusing taps on this pack until the list lets it go.
        engine::Object* o = CreateOnTopCanvas(PurchaseSuccessPopUp::kPrefab);
        auto* popup = o ? o->GetComponent<PurchaseSuccessPopUp>() : nullptr;
        // Works through the list and the copied pack, not the row, so the pack can be removed even
        // when the row is gone.
        auto leave = [owner, pack] {
            if (InventoryPackTableView* l = owner.Get()) l->RemovePack(pack.pId);
        };
        // With no pop-up there is no choice to wait for, so the pack is removed right away.
        if (!popup) {
            leave();
            return;
        }
        popup->SetData(2, [pack, cards, leave](int option, int) {
            if (option == PurchaseSuccessPopUp::OpenNow) StartReveal(pack, cards);
            else if (option == PurchaseSuccessPopUp::AddToCollection)
                StorePackAnimationHandler::ShowCardList(cards, "CARDS");
            // Opened on the backend: the pack leaves the list whatever closed the pop-up.
            leave();
        }, 1);
    });
}
