#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

struct InAppPurchaseModel {
    std::string productIdentifier;  // the platform's product id
    std::string id;                 // the backend's item id
    std::string productType;
};

// The in-app purchase wrapper on the object named "InAppPurchase".
class Purchase : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "InAppPurchase";

    std::vector<InAppPurchaseModel> products;
    std::function<void(bool)> initializeCallback;

    // Found once by object name and cached; none when there is no such object.
    static Purchase* Instance();
    bool IsInitialized() const;
    // Starts the platform store unless it already runs; the callback then gets its result.
    void Initialize(std::vector<InAppPurchaseModel> list, std::function<void(bool)> callback);

private:
    bool storeStarted_ = false;
};
