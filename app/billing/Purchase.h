#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "model/store/PurchaseRecords.h"
#include "platform/json/Json.h"
#include "platform/services/BillingService.h"

namespace API {
class APIHandler;
}

// The one object that sells for real money, on the persistent object
// "InAppPurchase". A purchase the billing reports is handed to the backend,
// and the billing is told it is done only once the backend delivered it or
// refused it for good; anything else leaves it pending, and the billing
// reports it again at the next start.
class Purchase : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "InAppPurchase";

    // The purchase alert's fixed texts; the cancellation texts differ by their dots.
    static constexpr const char* kCancelled = "Your Purchase was cancelled. Please Try Again";
    static constexpr const char* kCancelledNotOffered = "Your Purchase was cancelled. Please Try Again..";
    static constexpr const char* kCancelledNotInitialized = "Your Purchase was cancelled. Please Try Again...";
    static constexpr const char* kCancelledOtherProduct = "Your Purchase was cancelled. Please Try Again....";
    static constexpr const char* kNotThrough = "Oops! Looks like your purchase didn't go through. Please try again.";
    static constexpr const char* kDeclined = "Oops! Looks like your payment got declined. Please try again.";
    static constexpr const char* kAlertTitle = "PURCHASE";
    static constexpr const char* kAlertPath = "Prefabs/Alerts/StoreAlertView";
    static constexpr const char* kNetworkTitle = "NETWORK";
    static constexpr const char* kNetworkText =
        "CONNECTION ERROR HAS OCCURRED. PLEASE CHECK YOUR NETWORK CONNECTIVITY AND TRY AGAIN";
    // The reason given to a purchase asked for while another is under way.
    static constexpr const char* kInProgress = "PurchaseInProgress";

    using Callback = std::function<void(bool, const std::string&, const std::string&)>;

    // What billing uses of the root object, given by the shell's wiring. Without a
    // backend client a reported purchase stays pending for a later start.
    struct Root {
        std::function<API::APIHandler*()> backend;
        // A purchase of an earlier run was credited: the user record and the VIP time are
        // fetched again, so the screens show the credit.
        std::function<void()> refreshAfterDelivery;
    };
    void Connect(Root root) { root_ = std::move(root); }

    // Set when the billing finished initializing; both set means initialized.
    platform::BillingService* m_StoreController = nullptr;
    platform::BillingService* m_StoreExtensionProvider = nullptr;
    // Every product the billing returned, by store product id.
    std::map<std::string, platform::BillingProduct> localizedProducts;
    // Purchases reported and not yet confirmed, by transaction: two purchases
    // of one product are two entries.
    std::map<std::string, platform::BillingProduct> pendingPurchasesDict;
    std::optional<platform::BillingProduct> purchased_Product;
    std::function<void(bool)> InitializeCallback;
    Callback PurchaseCallback;
    std::vector<InAppPurchaseModel> inApps;
    std::optional<InAppPurchaseModel> currentIAPModel;

    // Found once by object name and cached; none when there is no such object.
    static Purchase* Instance();
    bool IsInitialized() const;
    // Keeps the catalogue and callback and starts the billing unless it runs
    // already (the callback is then not called).
    void Initialize(std::vector<InAppPurchaseModel> list, std::function<void(bool)> callback);
    // The billing's product of that store id, for its localized price.
    std::optional<platform::BillingProduct> GetLocalizedProductData(const std::string& iapIdentifier) const;
    // One purchase at a time: a second one while the first is under way is
    // refused with (false, kInProgress, kInProgress).
    void PurchaseProduct(const std::string& identifier, const std::string& item_id, Callback callback);
    void BuyProductID(const std::string& productId);
    // Whether a purchase waits for the billing or the backend.
    bool IsPurchasing() const { return static_cast<bool>(PurchaseCallback); }

    // The delivery body of a purchase record and signature for a catalogue
    // entry, keys in the backend's order; deal_type only for a "deal".
    static platform::Json DeliveryBody(const platform::Json& record, const std::string& signature,
                                       const InAppPurchaseModel& entry, std::optional<int> dealType);
    // The deal type of a purchase started on the current main screen: 1 home, 2 store, else none.
    static std::optional<int> DealTypeOfCurrentScreen();

    void OnDestroy() override;

private:
    Root root_;

    // One reported purchase on its way to the backend.
    struct Delivery {
        platform::BillingProduct product;
        InAppPurchaseModel entry;
        std::optional<int> dealType;
        bool current = false;  // the purchase the caller waits for
    };

    platform::PurchaseProcessing ProcessPurchase(const platform::BillingProduct& product);
    void OnPurchaseFailed(const platform::BillingProduct& product, platform::PurchaseFailureReason reason);
    void OnPurchaseSuccess(Delivery delivery);
    void ValidatePurchase(Delivery delivery);
    void OnDelivered(const Delivery& delivery, bool confirm, bool success, const std::string& text);
    // A purchase of an earlier run was credited: the screens learn it from the backend.
    void ShowEarlierDelivery();
    // Answers the waiting caller once and ends the purchase.
    void Finish(bool success, const std::string& first, const std::string& second);
    void Fail(const std::string& first, const std::string& alertText);
    static void ShowPurchaseAlert(const std::string& text);
    const InAppPurchaseModel* EntryOf(const std::string& productId) const;

    bool initializing_ = false;
    std::optional<int> dealType_;
    std::set<std::string> inFlight_;  // transactions being delivered or waiting for the network
};
