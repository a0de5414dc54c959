/*
 * Answers the trade screens' small questions about the running app by looking up the owning object
 * at each call and keeping nothing here. The user getters go through one lookup of the signed-in
 * record, the clock getters through one search for the backend client. When that object is absent
 * the answer falls back to an empty id, zero or null, and a sound is skipped.
 */
#include "trade/TradeSession.h"

#include "app/localization/LocalizationManager.h"
#include "app/root/DataHandler.h"
#include "app/root/RootAccess.h"
#include "app/root/ShellRoot.h"
#include "app/screens/SceneHandler.h"
#include "app/sound/PlaySoundManager.h"
#include "engine/Object.h"
#include "net/APIHandler.h"
#include "platform/text/Text.h"

namespace tradesession {
namespace {
// The pointer is borrowed from the user state, so read from it at once and do not keep it.
const UserDetailsResponseModel* User() {
    std::shared_ptr<DataHandler> user = RootAccess::UserState();
    if (!user || !user->userDataModel) return nullptr;
    return &*user->userDataModel;
}

API::APIHandler* Client() { return engine::Object::FindObjectOfType<API::APIHandler>(true); }
}  // namespace

std::string UserId() {
    const UserDetailsResponseModel* user = User();
    return user ? user->user_id : std::string();
}

int32_t UserLevel() {
    const UserDetailsResponseModel* user = User();
    return user ? user->score.level : 0;
}

int32_t UserCardCount() {
    const UserDetailsResponseModel* user = User();
    return user ? user->score.cards : 0;
}

int32_t ServerNow() {
    API::APIHandler* client = Client();
    return client && client->currentTimestamp > 0 ? client->GetCurrentTimeStamp() : 0;
}

int32_t LastServerTime() {
    API::APIHandler* client = Client();
    return client ? client->currentTimestamp : 0;
}

void PlaySound(ESoundEffect effect) {
    if (PlaySoundManager* sounds = ShellRoot::SoundManager()) sounds->PlaySound(effect);
}

std::string Text(const std::string& key) { return LocalizationManager::Instance().GetText(key); }

std::string Upper(const std::string& key) { return platform::Text::ToUpper(Text(key)); }

engine::Object* SpinnerParent() {
    SceneHandler* handler = ShellRoot::GetSceneHandler();
    return handler ? handler->topCanvas.Get() : nullptr;
}

}  // namespace tradesession
