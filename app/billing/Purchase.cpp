#include "app/billing/Purchase.h"

#include "app/alerts/AlertViewController.h"
#include "app/screens/UIManager.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/PerEngine.h"
#include "model/contest/ContestRecords.h"
#include "net/APIHandler.h"
#include "net/NetworkCheck.h"
#include "platform/PlayerPrefs.h"
#include "platform/services/Services.h"

namespace {
// The store object found in this engine run; a new run looks again.
struct Found {
    explicit Found(engine::Engine&) {}
    engine::Ref<Purchase> purchase;
};

const char* AlertTextOf(platform::PurchaseFailureReason reason) {
    using R = platform::PurchaseFailureReason;
    switch (reason) {
        case R::ExistingPurchasePending: return Purchase::kNotThrough;
        case R::PaymentDeclined: return Purchase::kDeclined;
        default: return Purchase::kCancelled;
    }
}

std::string KeyOf(const platform::BillingProduct& product) {
    return product.transactionId.empty() ? product.id : product.transactionId;
}

// A contest entry is delivered to the season it was bought for, also when the
// billing reports it again after a restart: the season is kept with the
// purchase, first by product (before the billing names a transaction) and
// then by transaction.
constexpr const char* kContestSeasonKey = "PendingContestSeason_";
constexpr const char* kContestType = "contest";

void KeepContestSeason(const std::string& key, const std::string& seasonId) {
    platform::PlayerPrefs::SetString(kContestSeasonKey + key, seasonId);
}

std::string KeptContestSeason(const platform::BillingProduct& product) {
    const std::string byTransaction = platform::PlayerPrefs::GetString(kContestSeasonKey + KeyOf(product));
    return byTransaction.empty() ? platform::PlayerPrefs::GetString(kContestSeasonKey + product.id) : byTransaction;
}

void ForgetContestSeason(const platform::BillingProduct& product) {
    const std::string season = platform::PlayerPrefs::GetString(kContestSeasonKey + KeyOf(product));
    platform::PlayerPrefs::DeleteKey(kContestSeasonKey + KeyOf(product));
    // The product's note is this purchase's when it names the same season.
    if (platform::PlayerPrefs::GetString(kContestSeasonKey + product.id) == season)
        platform::PlayerPrefs::DeleteKey(kContestSeasonKey + product.id);
}

// An information alert with one "OK" button; the purchase flow's texts are fixed, not keys.
void QueueAlert(const std::string& title, const std::string& text, const std::string& path,
                std::function<void(bool)> tapped = {}) {
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    AlertModel model;
    model.title = title;
    model.description = text;
    model.buttonTitles = {"OK"};
    model.alertType = AlertType::Information;
    model.path = path;
    model.buttonTapped = std::move(tapped);
    ui->alertViewController->CreateAlert(model);
}
}  // namespace

Purchase* Purchase::Instance() {
    Found* found = engine::PerEngine<Found>::Get();
    if (!found) return nullptr;
    if (!found->purchase)
        if (engine::Object* o = engine::Object::FindObjectByName(kObjectName)) found->purchase = o->GetComponent<Purchase>();
    return found->purchase.Get();
}

bool Purchase::IsInitialized() const { return m_StoreController && m_StoreExtensionProvider; }

void Purchase::Initialize(std::vector<InAppPurchaseModel> list, std::function<void(bool)> callback) {
    inApps = std::move(list);
    InitializeCallback = std::move(callback);
    // Purchases already reported stay tracked: emptying the map would not undo them.
    if (IsInitialized() || initializing_) return;
    initializing_ = true;
    std::vector<std::string> ids;
    for (const auto& p : inApps) ids.push_back(p.productIdentifier);
    engine::Ref<Purchase> self(this);
    platform::BillingCallbacks callbacks;
    callbacks.onInitialized = [self](const std::vector<platform::BillingProduct>& products) {
        if (!self) return;
        self->initializing_ = false;
        self->localizedProducts.clear();
        for (const auto& p : products) self->localizedProducts[p.id] = p;
        self->m_StoreController = &platform::Services::Billing();
        self->m_StoreExtensionProvider = &platform::Services::Billing();
        if (self->InitializeCallback) self->InitializeCallback(true);
    };
    callbacks.onInitializeFailed = [self](platform::BillingInitFailure) {
        if (!self) return;
        self->initializing_ = false;
        if (self->InitializeCallback) self->InitializeCallback(false);
    };
    callbacks.processPurchase = [self](const platform::BillingProduct& product) {
        // Without the object nothing is delivered now: the purchase stays the store's to report again.
        if (!self) return platform::PurchaseProcessing::Pending;
        return self->ProcessPurchase(product);
    };
    callbacks.onPurchaseFailed = [self](const platform::BillingProduct& product, platform::PurchaseFailureReason reason) {
        if (self) self->OnPurchaseFailed(product, reason);
    };
    platform::Services::Billing().Initialize(ids, std::move(callbacks));
}

std::optional<platform::BillingProduct> Purchase::GetLocalizedProductData(const std::string& iapIdentifier) const {
    auto it = localizedProducts.find(iapIdentifier);
    if (it == localizedProducts.end()) return std::nullopt;
    return it->second;
}

const InAppPurchaseModel* Purchase::EntryOf(const std::string& productId) const {
    for (const auto& entry : inApps)
        if (entry.productIdentifier == productId) return &entry;
    return nullptr;
}

std::optional<int> Purchase::DealTypeOfCurrentScreen() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return std::nullopt;
    switch (ui->GetCurrentScreenID()) {
        case ScreenId::Home: return 1;
        case ScreenId::Store: return 2;
        default: return std::nullopt;
    }
}

void Purchase::PurchaseProduct(const std::string& identifier, const std::string& item_id, Callback callback) {
    if (IsPurchasing()) {
        if (callback) callback(false, kInProgress, kInProgress);
        return;
    }
    PurchaseCallback = callback ? std::move(callback) : Callback([](bool, const std::string&, const std::string&) {});
    currentIAPModel.reset();
    purchased_Product.reset();
    for (auto& entry : inApps) {
        if (entry.productIdentifier != identifier) continue;
        entry.id = item_id;
        currentIAPModel = entry;
        if (entry.productType == kContestType) KeepContestSeason(identifier, item_id);
        break;
    }
    // Taken now: the screen may change while the billing asks the person.
    dealType_ = DealTypeOfCurrentScreen();
    BuyProductID(identifier);
}

void Purchase::BuyProductID(const std::string& productId) {
    if (!IsInitialized()) return Fail("Unknown", kCancelledNotInitialized);
    auto product = m_StoreController->Product(productId);
    if (!currentIAPModel || !product || !product->availableToPurchase) return Fail("Unknown", kCancelledNotOffered);
    m_StoreController->InitiatePurchase(productId);
}

platform::PurchaseProcessing Purchase::ProcessPurchase(const platform::BillingProduct& product) {
    const std::string key = KeyOf(product);
    pendingPurchasesDict.emplace(key, product);
    if (inFlight_.count(key)) return platform::PurchaseProcessing::Pending;
    // The caller's purchase is the first report of its product; any other is
    // one of an earlier run, delivered with its own product's entry.
    const bool current = IsPurchasing() && currentIAPModel && !purchased_Product &&
                         product.id == currentIAPModel->productIdentifier;
    const InAppPurchaseModel* entry = current ? &*currentIAPModel : EntryOf(product.id);
    if (!entry) {
        engine::Debug::LogWarning("purchase of " + product.id + " has no catalogue entry: kept for a later start");
        return platform::PurchaseProcessing::Pending;
    }
    Delivery delivery{product, *entry, current ? dealType_ : std::nullopt, current};
    if (entry->productType == kContestType) {
        if (current) {
            KeepContestSeason(key, entry->id);
        } else {
            // The catalogue's item id names no season: only the kept one can be delivered.
            delivery.entry.id = KeptContestSeason(product);
            if (delivery.entry.id.empty()) {
                engine::Debug::LogWarning("contest purchase " + key + " names no season: kept for a later start");
                return platform::PurchaseProcessing::Pending;
            }
        }
    }
    if (current) purchased_Product = product;
    inFlight_.insert(key);
    OnPurchaseSuccess(std::move(delivery));
    return platform::PurchaseProcessing::Pending;
}

void Purchase::OnPurchaseSuccess(Delivery delivery) {
    engine::Ref<Purchase> self(this);
    NetworkCheck::CheckConnectivity([self, delivery](bool up) {
        if (!self) return;
        if (up) return self->ValidatePurchase(delivery);
        QueueAlert(kNetworkTitle, kNetworkText, AlertModel::kDefaultPath, [self, delivery](bool) {
            if (self) self->OnPurchaseSuccess(delivery);
        });
    });
}

platform::Json Purchase::DeliveryBody(const platform::Json& record, const std::string& signature,
                                      const InAppPurchaseModel& entry, std::optional<int> dealType) {
    platform::Json attributes = platform::Json::object();
    attributes["purchase_mode"] = "cash";
    attributes["item_id"] = entry.id;
    attributes["purchased"] = entry.productType == "contest" ? std::string("contest_inapp_purchase") : entry.productType;
    attributes["refferal_enable"] = 1;
    if (entry.productType == "deal" && dealType) attributes["deal_type"] = *dealType;
    platform::Json body = platform::Json::object();
    body["data"] = record;
    body["signature"] = signature;
    body["attributes"] = std::move(attributes);
    return body;
}

void Purchase::ValidatePurchase(Delivery delivery) {
    platform::Json payload, record;
    std::string signature;
    ReceiptModel receipt;
    bool readable = platform::ReadJson(delivery.product.receipt, receipt) && platform::ParseJson(receipt.Payload, payload) &&
                    payload.is_object();
    if (readable) {
        auto json = payload.find("json");
        auto sig = payload.find("signature");
        readable = json != payload.end() && json->is_string() && platform::ParseJson(json->get<std::string>(), record) &&
                   record.is_object() && sig != payload.end() && sig->is_string() && !sig->get<std::string>().empty();
        if (readable) signature = sig->get<std::string>();
    }
    API::APIHandler* api = root_.backend ? root_.backend() : nullptr;
    if (!readable || !api || API::APIHandler::GetAuthToken().empty()) {
        // Nothing was handed over, so nothing is confirmed: a later start tries again.
        inFlight_.erase(KeyOf(delivery.product));
        if (!delivery.current) return;
        // The person paid: say so rather than let the spinner stop as if nothing happened.
        ShowPurchaseAlert(kNotThrough);
        return Finish(false, "Failed", "Failed");
    }
    const std::string body = platform::DumpJson(DeliveryBody(record, signature, delivery.entry, delivery.dealType));
    engine::Ref<Purchase> self(this);
    auto answered = [self, delivery](API::DeliveryAnswer answer, const std::string& text) {
        const bool confirm = answer != API::DeliveryAnswer::Unanswered;
        // Confirmation is the billing's business and needs no screen: it runs even when this object is gone.
        if (confirm) platform::Services::Billing().ConfirmPendingPurchase(delivery.product);
        if (self) self->OnDelivered(delivery, confirm, answer == API::DeliveryAnswer::Delivered, text);
    };
    if (delivery.entry.productType == "contest") {
        api->ContestPayment(body, true, true, delivery.entry.id,
                            std::function<void(API::DeliveryAnswer, const ContestPaymentResponse&)>(
                                [answered](API::DeliveryAnswer answer, const ContestPaymentResponse&) {
                                    answered(answer, "Success");
                                }));
    } else {
        api->PurchaseWithIAP(true, body,
                             std::function<void(API::DeliveryAnswer, const std::string&)>(
                                 [answered](API::DeliveryAnswer answer, const std::string& text) { answered(answer, text); }));
    }
}

void Purchase::OnDelivered(const Delivery& delivery, bool confirm, bool success, const std::string& text) {
    const std::string key = KeyOf(delivery.product);
    if (confirm) pendingPurchasesDict.erase(key);
    if (confirm && delivery.entry.productType == kContestType) ForgetContestSeason(delivery.product);
    inFlight_.erase(key);
    if (!delivery.current) {
        if (success) ShowEarlierDelivery();
        return;
    }
    if (success) Finish(true, text, "");
    else Finish(false, "Failed", "Failed");
}

void Purchase::ShowEarlierDelivery() {
    // No screen waits for a purchase of an earlier run: the credit reaches the screens
    // through a fresh user record and the VIP time the backend now counts.
    if (root_.refreshAfterDelivery) root_.refreshAfterDelivery();
}

void Purchase::OnPurchaseFailed(const platform::BillingProduct& product, platform::PurchaseFailureReason reason) {
    // Only the purchase a caller waits for can fail here.
    if (!IsPurchasing() || !currentIAPModel || product.id != currentIAPModel->productIdentifier || purchased_Product) {
        engine::Debug::LogWarning(std::string("billing failure of ") + product.id + " for no purchase under way");
        return;
    }
    const char* name = platform::PurchaseFailureReasonName(reason);
    if (reason == platform::PurchaseFailureReason::DuplicateTransaction) {
        // The store holds a purchase of this product already: deliver that one again.
        for (const auto& [key, pending] : pendingPurchasesDict) {
            if (pending.id != product.id || inFlight_.count(key)) continue;
            purchased_Product = pending;
            inFlight_.insert(key);
            return OnPurchaseSuccess({pending, *currentIAPModel, dealType_, true});
        }
        // Nothing to deliver from here: the caller hears of it rather than waiting.
        return Finish(false, name, name);
    }
    ShowPurchaseAlert(AlertTextOf(reason));
    Finish(false, name, name);
}

void Purchase::Finish(bool success, const std::string& first, const std::string& second) {
    Callback callback = std::move(PurchaseCallback);
    PurchaseCallback = nullptr;
    currentIAPModel.reset();
    purchased_Product.reset();
    dealType_.reset();
    if (callback) callback(success, first, second);
}

void Purchase::Fail(const std::string& first, const std::string& alertText) {
    ShowPurchaseAlert(alertText);
    Finish(false, first, alertText);
}

void Purchase::ShowPurchaseAlert(const std::string& text) { QueueAlert(kAlertTitle, text, kAlertPath); }

void Purchase::OnDestroy() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
    localizedProducts.clear();
    pendingPurchasesDict.clear();
    inFlight_.clear();
    PurchaseCallback = nullptr;
}
