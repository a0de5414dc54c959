#include "app/billing/Purchase.h"

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "platform/services/Services.h"

namespace {
// The store object found in this engine run; a new run looks again.
struct Found {
    explicit Found(engine::Engine&) {}
    engine::Ref<Purchase> purchase;
};
}  // namespace

Purchase* Purchase::Instance() {
    Found* found = engine::PerEngine<Found>::Get();
    if (!found) return nullptr;
    if (!found->purchase)
        if (engine::Object* o = engine::Object::FindObjectByName(kObjectName)) found->purchase = o->GetComponent<Purchase>();
    return found->purchase.Get();
}

bool Purchase::IsInitialized() const { return platform::Services::Billing().IsInitialized(); }

void Purchase::Initialize(std::vector<InAppPurchaseModel> list, std::function<void(bool)> callback) {
    products = std::move(list);
    initializeCallback = std::move(callback);
    if (storeStarted_) return;
    storeStarted_ = true;
    std::vector<std::string> ids;
    for (const auto& p : products) ids.push_back(p.productIdentifier);
    engine::Ref<Purchase> self(this);
    platform::BillingCallbacks callbacks;
    callbacks.onInitialized = [self](const std::vector<platform::BillingProduct>&) {
        if (self && self->initializeCallback) self->initializeCallback(true);
    };
    callbacks.onInitializeFailed = [self](platform::BillingInitFailure) {
        if (!self) return;
        self->storeStarted_ = false;
        if (self->initializeCallback) self->initializeCallback(false);
    };
    callbacks.processPurchase = [](const platform::BillingProduct&) { return platform::PurchaseProcessing::Pending; };
    platform::Services::Billing().Initialize(ids, std::move(callbacks));
}
