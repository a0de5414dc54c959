/*
 * Fills the local player's hand with card cells and their pictures, and passes a tapped card on to
 * the running battle. The hand keeps the dealt cards, instantiates one prefab copy per card and
 * names that copy by the card's id; the name is the key by which a cell is later found or
 * destroyed. Each cell then asks for its own picture, and takes the answer only while it still
 * exists and has not asked again since. Handles are resolved at each use, and one that gives null
 * is skipped.
 */
#include "battle/PackwarUserCardsView.h"

#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarsViewController.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/text/Text.h"

// An empty URL is answered at once with a null sprite, so done may run before Download returns and
// must accept null.
void BattlePictures::Download(const std::string& url, std::function<void(std::shared_ptr<const engine::Sprite>)> done) {
    if (url.empty()) {
        if (done) done(nullptr);
        return;
    }
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath() + kFolder, ShellRoot::CacheFileName(url),
                            std::move(done));
}

// ---- a card of the hand ----

void PackwarUserCardCell::Load(const Card& card, bool isSummaryCard) {
    playerCard = card;
    SetView(isSummaryCard);
}

void PackwarUserCardCell::SetView(bool isSummaryCard) {
    if (engine::Object* draw = drawObject.Get()) draw->SetActive(isSummaryCard);
    engine::Ref<PackwarUserCardCell> self(this);
    // Numbers the request: if a cell is loaded twice and answer 1 arrives after answer 2, bind_ is
    // already 2 and the old picture is not put over the new one.
    const int bind = ++bind_;
    BattlePictures::Download(playerCard.thmb_img, [self, bind](std::shared_ptr<const engine::Sprite> sprite) {
        PackwarUserCardCell* cell = self.Get();
        if (!cell || !sprite || cell->bind_ != bind) return;
        if (engine::Image* image = cell->cardImage.Get()) image->sprite = std::move(sprite);
    });
}

void PackwarUserCardCell::UpdateSelectionView(bool shown) {
    if (engine::Object* overlay = highlationObject.Get()) overlay->SetActive(shown);
}

void PackwarUserCardCell::OnClick() {
    PackwarsViewController* screen = PackwarsViewController::instance();
    PackwarGameController* game = screen ? screen->gameController.Get() : nullptr;
    if (!game || playerCard.c_id.empty()) return;
    game->CardSelected(playerCard.c_id, GetObject());
}

// ---- the hand ----

void PackwarUserCardsView::SetUserDetails() {
    std::shared_ptr<DataHandler> state = RootAccess::UserState();
    if (!state || !state->userDataModel) return;
    const UserDetailsResponseModel* me = &*state->userDataModel;
    if (engine::Text* name = userNameText.Get()) name->text = platform::Text::ToUpper(me->nick_name);
    engine::Ref<PackwarUserCardsView> self(this);
    ShellRoot::ProfilePicture(me->profile_picture, true, me->nick_name, [self](std::shared_ptr<const engine::Sprite> sprite) {
        if (!self || !sprite) return;
        if (engine::Image* image = self->userImage.Get()) image->sprite = std::move(sprite);
    });
}

void PackwarUserCardsView::UpdatePlayerCardsData(const std::vector<Card>& cards) {
    myCards = cards;
    tempPlayerCards = cards;
    SetPlayerCardsView();
}

// Only appends: cells already under the content stay, so a fresh hand needs DestroyCards first.
void PackwarUserCardsView::SetPlayerCardsView() {
    engine::Object* content = cardsContent.Get();
    if (!content || !cardCache) return;
    for (const Card& card : myCards) {
        engine::Object* copy = engine::Instantiate(cardCache, content);
        if (!copy) continue;
        copy->SetName(card.c_id);
        copy->SetActive(true);
        userCardObjs.emplace_back(copy);
        if (auto* cell = copy->GetComponent<PackwarUserCardCell>()) cell->Load(card, false);
    }
}

// The overlay goes on every cell except the selected one; passing null takes it off all of them.
void PackwarUserCardsView::HighlightSelectedCard(engine::Object* selected) {
    for (const auto& ref : userCardObjs)
        if (engine::Object* o = ref.Get())
            if (auto* cell = o->GetComponent<PackwarUserCardCell>()) cell->UpdateSelectionView(selected && o != selected);
}

void PackwarUserCardsView::DestroyCard(const std::string& name) {
    engine::Object* content = cardsContent.Get();
    if (!content) return;
    for (engine::Object* child : content->Children())
        if (child->Name() == name) engine::Destroy(child);
}

void PackwarUserCardsView::DestroyCards() {
    if (engine::Object* content = cardsContent.Get())
        for (engine::Object* child : content->Children()) engine::Destroy(child);
}

// Handles stay in userCardObjs after their card is played, so dead ones and cells already marked
// for destruction are passed over.
engine::Object* PackwarUserCardsView::CellOf(const std::string& cardId) const {
    for (const auto& ref : userCardObjs)
        if (engine::Object* o = ref.Get(); o && o->Name() == cardId && !o->IsDestroying()) return o;
    return nullptr;
}
