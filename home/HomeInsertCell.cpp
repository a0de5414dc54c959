/*
 * Fills two kinds of home cells and handles taps on one of them. HomeInsertCell::Load writes the
 * texts, keeps the source of the news item and leaves the pictures to SetView; OnSelectCell later
 * uses that source to choose a popup, a scene or an alert. HomeCollectionCell shows only a
 * picture, with a shine in its place until it arrives. Picture replies reach both cells through
 * weak handles, so a reply for a destroyed cell is dropped.
 */
#include "home/HomeInsertCell.h"

#include "app/root/ShellRoot.h"
#include "app/util/Extensions.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneType.h"
#include "app/localization/TextFormat.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Files.h"
#include "platform/text/Text.h"

namespace {
std::string Text(const std::string& key) { return LocalizationManager::Instance().GetText(key); }
std::string Upper(const std::string& text) { return platform::Text::ToUpper(text); }

const char* InfoKey(const std::string& source) {
    if (source == "Store") return "JustOpenedPack";
    if (source == "Trade") return "JustGotSomeInserts";
    if (source == "CaseBreaker") return "JustPickedaSpot";
    if (source == "Battle") return "JustHasaPackBattle";
    if (source == "CardHunter") return "JustFoundCardHunter";
    // A source without a text of its own gives null, and Load then leaves the info text as it was.
    return nullptr;
}
}  // namespace

void HomeInsertCell::Load(const HomeInsertCardModel& model) {
    sourceType = model.src;
    if (engine::Text* t = playerName.Get()) t->text = Upper(model.nn);
    if (engine::Text* t = cardsCountText.Get()) t->text = std::to_string(model.cnt);
    SetView(model.profpic, model.cthumb, model.nn);
    // A count of 0 or 1 takes the singular texts, 2 or more the plural ones.
    const bool many = model.cnt > 1;
    if (engine::Text* t = buttonText.Get()) t->text = Upper(Text(many ? "chasethesecards" : "ChaseThisCard"));
    if (engine::Text* t = cardsText.Get()) t->text = Upper(Text(many ? "Specialcards" : "SpecialCard"));
    if (const char* key = InfoKey(model.src))
        if (engine::Text* t = infoText.Get()) t->text = TextFormat::WithoutArguments(Text(key));
    // Only the Store branch of OnSelectCell reads this id, through ShowPacksPopUp, so other
    // sources leave it alone.
    if (model.src == "Store") collection_Id = model.colId;
}

void HomeInsertCell::SetView(const std::string& url, const std::string& cardurl, const std::string& nickname) {
    engine::Ref<HomeInsertCell> self(this);
    ShellRoot::ProfilePicture(url, false, nickname, [self](std::shared_ptr<const engine::Sprite> sprite) {
        if (HomeInsertCell* cell = self.Get())
            if (engine::Image* image = cell->iconImage.Get()) image->sprite = sprite;
    });
    const std::string name = ShellRoot::CacheFileName(cardurl);
    // The name is captured by value because the reply can come after this method has returned.
    ShellRoot::DownloadFile(cardurl, platform::Files::TemporaryCachePath(), name,
                               [self, name](std::shared_ptr<const engine::Sprite> sprite) {
                                   HomeInsertCell* cell = self.Get();
                                   engine::Image* image = cell ? cell->cardImage.Get() : nullptr;
                                   // A failed download keeps the picture the cell already has.
                                   if (!image || !sprite) return;
                                   // Sprites are compared by cache file name, so a card picture
                                   // that is already showing is not assigned again.
                                   if (image->sprite && image->sprite->name == name) return;
                                   image->sprite = sprite;
                               });
}

void HomeInsertCell::OnSelectCell() {
    // Taps are ignored while OnBoarding() is 0. isSelected blocks a second tap while the first is
    // being handled, so one cell does not switch scenes twice.
    if (ShellRoot::OnBoarding() == 0 || isSelected) return;
    isSelected = true;
    SceneController* controller = ShellRoot::Controller();
    if (sourceType == "Store") {
        ShowPacksPopUp();
        // The popup opens without a scene switch, so the cell has to accept taps again. The
        // branches that switch scenes leave the flag set.
        isSelected = false;
    } else if (sourceType == "Trade") {
        if (controller) controller->SwitchScene(SceneType::TradeScene);
    } else if (sourceType == "Battle" || sourceType == "CardHunter") {
        // Both of these scenes are for registered users only; a guest gets the alert instead.
        if (ShellRoot::IsRegisteredUser()) {
            if (controller)
                controller->SwitchScene(sourceType == "Battle" ? SceneType::PackwarScene : SceneType::CardHunterScene);
        } else {
            ShellRoot::CreateOnboardingAlert(Upper(LocalizationManager::Instance().GetText("Warning")),
                                                StringExtensions::EndSentence(
                                                    Upper(LocalizationManager::Instance().GetText("OnlyRegisteredUsers"))),
                                                false);
            // The guest stays on the home after the alert, so the cell is released for another
            // tap.
            isSelected = false;
        }
    }
}

void HomeInsertCell::ShowPacksPopUp() {
    // The id is empty until a Store item with a collection has been loaded, and then no popup
    // opens.
    if (!collection_Id.empty()) ShellRoot::ShowPacksPopUp(collection_Id);
}

void HomeCollectionCell::SetView(const std::string& url) {
    // Turned on before the download starts, because a picture that comes at once would otherwise
    // have its shine switched back on.
    if (engine::Object* shine = shineObject.Get()) shine->SetActive(true);
    engine::Ref<HomeCollectionCell> self(this);
    engine::Image* icon = iconImage.Get();
    ShellRoot::DownloadFile(url, platform::Files::TemporaryCachePath(), ShellRoot::CacheFileName(url),
                               [self](std::shared_ptr<const engine::Sprite> sprite) {
                                   HomeCollectionCell* cell = self.Get();
                                   engine::Image* image = cell ? cell->iconImage.Get() : nullptr;
                                   // Without a picture the shine stays on, as it is switched off
                                   // only once a sprite has been set.
                                   if (!image || !sprite) return;
                                   image->sprite = sprite;
                                   if (engine::Object* shine = cell->shineObject.Get()) shine->SetActive(false);
                               },
                               icon ? icon->GetObject() : nullptr);
}
