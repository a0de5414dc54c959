#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace engine {
class Object;
}

enum class AlertType { NoInternet = 0, Information = 1, Confirmation = 2 };

// One queued alert. buttonTapped gets false for the left button and true for the right one.
struct AlertModel {
    static constexpr const char* kDefaultPath = "Prefabs/Alerts/AlertView";

    std::string title;
    std::string description;
    std::vector<std::string> buttonTitles;
    std::function<void(bool)> buttonTapped;
    AlertType alertType = AlertType::NoInternet;
    std::string path = kDefaultPath;
    bool isImageRequired = false;
    bool autoDismiss = false;
    // The button the back key answers (false left, true right); unset, the key closes the alert unanswered.
    std::optional<bool> backKeyAnswer;
    engine::Ref<engine::Object> parent;
};
