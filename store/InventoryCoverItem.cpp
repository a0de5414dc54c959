/*
 * Shows either rows of cover counts or a note that there are none, and opens the hunt from its
 * button. SetData picks the active panel from the sum of both counts, then Row hides a kind that
 * is not held.
 */
#include "store/InventoryCoverItem.h"

#include <string>

#include "app/root/ShellRoot.h"
#include "app/screens/SceneController.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace {
void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (engine::Object* object = o.Get()) object->SetActive(shown);
}

// A row shows its count while the user holds some of that kind.
void Row(const engine::Ref<engine::Object>& row, const engine::Ref<engine::Text>& count, int32_t held) {
    Show(row, held > 0);
    if (engine::Text* text = count.Get(); text && held > 0) text->text = std::to_string(held);
}
}  // namespace

void InventoryCoverItem::SetData(const CoversDetails& covers, SceneHandler* handler) {
    _sceneHandler = handler;
    // Summed wide: two counts near the limit must not wrap into "some".
    const int64_t held = int64_t{covers.b_cvrs} + int64_t{covers.i_cvrs};
    if (held <= 0) {
        Show(coversContent, false);
        Show(noCoversdata, true);
        return;
    }
    Show(noCoversdata, false);
    Show(coversContent, true);
    // With i_cvrs = 0 and b_cvrs = 3 the sum is 3, so the content panel shows; the insert row is
    // hidden with its text untouched, and the base row reads "3".
    Row(InsertCover, insertCoverCount, covers.i_cvrs);
    Row(BaseCover, baseCoverCount, covers.b_cvrs);
}

void InventoryCoverItem::UseButtonAction() {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(ESoundEffect::button_tap);
    if (SceneController* controller = ShellRoot::Controller()) controller->SwitchScene(SceneType::CardHunterScene);
}
