#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/alerts/AlertModel.h"
#include "app/sound/ESoundEffect.h"

namespace API {
class APIHandler;
}
namespace engine {
class Object;
struct Prefab;
}  // namespace engine

// What the contest screens read of the running app: the user's coins, VIP time
// and registration, the alert queue, the busy spinner and where popups go.
namespace contestflow {

void PlaySound(ESoundEffect effect);
std::string Text(const std::string& key);
std::string Upper(const std::string& key);

bool IsRegisteredUser();
bool IsUserVIPEnabled();
// The signed-in user's coins as the app holds them; 0 without a record.
int64_t UserCoins();
// Takes the price off the coins the app shows, after the backend took it.
void SpendLocalCoins(int64_t coins);

// The parent of the contest popups: the current screen's top canvas.
engine::Object* PopupParent();
// A popup made from a prefab as the last child of the top canvas; none when it cannot be made.
engine::Object* OpenPopup(const std::string& prefab);

void Alert(const std::string& title, const std::string& text, AlertType type, std::vector<std::string> buttons,
           std::function<void(bool)> tapped, const std::string& path = AlertModel::kDefaultPath);
void GuestAlert();

API::APIHandler* Client();

}  // namespace contestflow
