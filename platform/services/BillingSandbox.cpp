/*
 * Simulates an app store's billing from product listing to confirmed purchase. Initialize builds
 * the product table, then redelivers purchases left from earlier; InitiatePurchase settles on an
 * outcome, and a success gets a receipt, joins the unconfirmed list, is saved and is handed to the
 * app. It leaves that list when the app returns Complete or calls ConfirmPendingPurchase, so a
 * purchase may be delivered more than once. Set the state file before initializing, because the
 * lists it restores are replayed at the end of initialization.
 */
#include "platform/services/BillingSandbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/Files.h"
#include "platform/Worker.h"
#include "platform/http/HttpClient.h"
#include "platform/crypto/Uuid.h"
#include "platform/json/Json.h"

namespace platform {
namespace {

// The state file holds a handful of receipts; anything larger is not ours.
constexpr size_t kMaxStateFileBytes = 1u << 20;
// Bounds the catalogue reply as well as the charge reply.
constexpr uint64_t kMaxChargeReply = 64 * 1024;

// Gives the failure callback a product to name when the id is not in the table.
BillingProduct Unlisted(const std::string& productId) {
    BillingProduct p;
    p.id = productId;
    p.availableToPurchase = false;
    return p;
}

// The base for catalogue entries too: whatever the service leaves out keeps these defaults.
BillingProduct Listed(const std::string& productId) {
    BillingProduct p;
    p.id = productId;
    p.localizedPriceString = BillingSandbox::kDefaultPrice;
    p.isoCurrencyCode = "USD";
    p.localizedPrice = 0.99;
    p.localizedTitle = productId;
    return p;
}

// Dollars as a store shows them: "$4.99".
std::string PriceText(double dollars) {
    // Rounded, not truncated: 19.99 * 100 comes out just below 1999 in floating point and would
    // lose a cent.
    const long cents = std::lround(dollars * 100);
    std::string fraction = std::to_string(cents % 100);
    // 5.05 gives 505 cents and the fraction "5", which has to become "05" or the text would read
    // "$5.5".
    if (fraction.size() < 2) fraction.insert(0, "0");
    return "$" + std::to_string(cents / 100) + "." + fraction;
}

// A missing key and a value that is not a string both come back as empty text, so callers need
// only one test for unusable fields.
std::string TextOf(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

void BillingSandbox::SetCatalogue(std::vector<BillingProduct> products) { catalogue_ = std::move(products); }

void BillingSandbox::AddUnfinishedPurchase(const std::string& productId) { unfinished_.push_back(productId); }

std::string BillingSandbox::ProductsUrl(const std::string& chargeUrl) {
    const size_t slash = chargeUrl.rfind('/');
    if (slash == std::string::npos || chargeUrl.find("://") + 2 == slash) return chargeUrl + "/products";
    return chargeUrl.substr(0, slash) + "/products";
}

// The returned source calls done with an empty list when the request fails or the reply has the
// wrong shape. Initialize takes an empty list as "keep the catalogue already set", so a failed
// fetch does not stop initialization.
BillingSandbox::CatalogueSource BillingSandbox::PaymentCatalogue(const std::string& chargeUrl) {
    const std::string url = ProductsUrl(chargeUrl);
    return [url](std::function<void(std::vector<BillingProduct>)> done) {
        HttpRequest request;
        request.method = HttpMethod::Get;
        request.url = url;
        request.followRedirects = false;
        request.timeoutSeconds = 30;
        request.maxBodyBytes = kMaxChargeReply;
        HttpClient::Instance().Send(std::move(request), [done](const HttpResponse& response) {
            std::vector<BillingProduct> products;
            Json reply;
            if (response.IsSuccessStatus() && ParseJson(response.body, reply) && reply.is_object())
                if (auto data = reply.find("data"); data != reply.end() && data->is_array())
                    for (const Json& entry : *data) {
                        if (!entry.is_object()) continue;
                        BillingProduct p = Listed(TextOf(entry, "productId"));
                        // An entry without an id could never be matched to a requested product; it
                        // is skipped and the rest of the list still counts.
                        if (p.id.empty()) continue;
                        if (auto title = TextOf(entry, "title"); !title.empty()) p.localizedTitle = title;
                        if (auto price = entry.find("price"); price != entry.end() && price->is_number()) {
                            p.localizedPrice = price->get<double>();
                            // Number and text are replaced together, so the two prices of a
                            // product agree.
                            p.localizedPriceString = PriceText(p.localizedPrice);
                        }
                        products.push_back(std::move(p));
                    }
            done(std::move(products));
        });
    };
}

// The returned issuer posts the product id and expects a "data" object with a transaction id and a
// receipt. A failed request or an incomplete reply yields nullopt, which Report turns into a
// failed purchase.
BillingSandbox::ReceiptIssuer BillingSandbox::PaymentService(const std::string& url) {
    return [url](const std::string& productId, std::function<void(std::optional<IssuedReceipt>)> done) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = url;
        request.headers = {{"Content-Type", "application/json"}};
        request.body = DumpJson(Json{{"productId", productId}});
        request.followRedirects = false;
        request.timeoutSeconds = 30;
        request.maxBodyBytes = kMaxChargeReply;
        HttpClient::Instance().Send(std::move(request), [done](const HttpResponse& response) {
            Json reply;
            if (!response.IsSuccessStatus() || !ParseJson(response.body, reply) || !reply.is_object()) return done(std::nullopt);
            auto data = reply.find("data");
            if (data == reply.end() || !data->is_object()) return done(std::nullopt);
            IssuedReceipt issued{TextOf(*data, "transactionId"), TextOf(*data, "receipt")};
            // Both are required: the transaction id is the key by which the purchase is later
            // confirmed, and the receipt is what the app is given.
            if (issued.transactionId.empty() || issued.receipt.empty()) return done(std::nullopt);
            done(std::move(issued));
        });
    };
}

void BillingSandbox::SetStateFile(const std::string& path) {
    stateFile_ = path;
    // Cleared before reading, so a missing or unreadable file leaves an empty store and nothing
    // carries over from the previous path.
    unconfirmed_.clear();
    storePending_.clear();
    if (path.empty()) return;
    auto text = Files::ReadOwnFile(path, kMaxStateFileBytes);
    Json state;
    if (!text || !ParseJson(*text, state) || !state.is_object()) return;
    for (const Json& entry : state.value("unconfirmed", Json::array())) {
        if (!entry.is_object()) continue;
        BillingProduct p;
        p.id = TextOf(entry, "id");
        p.transactionId = TextOf(entry, "transactionId");
        p.receipt = TextOf(entry, "receipt");
        // The receipt may be empty here, but without a transaction id the entry could not be told
        // apart when it is confirmed.
        if (!p.id.empty() && !p.transactionId.empty()) unconfirmed_.push_back(std::move(p));
    }
    for (const Json& id : state.value("storePending", Json::array()))
        if (id.is_string()) storePending_.push_back(id.get<std::string>());
}

// Writes both lists in full each time, so call it after every change that must survive a restart.
// Purchases queued by AddUnfinishedPurchase are not part of the state.
void BillingSandbox::Save() const {
    if (stateFile_.empty()) return;
    Json unconfirmed = Json::array();
    for (const BillingProduct& p : unconfirmed_)
        unconfirmed.push_back({{"id", p.id}, {"transactionId", p.transactionId}, {"receipt", p.receipt}});
    Json state = {{"unconfirmed", std::move(unconfirmed)}, {"storePending", storePending_}};
    if (!Files::WriteSecret(stateFile_, DumpJson(state)))
        engine::Debug::LogError("sandbox store: its state could not be written");
}

void BillingSandbox::Initialize(const std::vector<std::string>& productIds, BillingCallbacks callbacks) {
    Json ids = productIds;
    log_.Record("Initialize", productIds, ids);
    callbacks_ = std::move(callbacks);
    // With a failure set there is no point in fetching a catalogue; FinishInitialize reports the
    // failure before it looks at products.
    if (catalogueSource_ && !initFailure_) {
        catalogueSource_([this, productIds](std::vector<BillingProduct> products) {
            if (!products.empty()) catalogue_ = std::move(products);
            FinishInitialize(productIds);
        });
        return;
    }
    Worker::PostToMain([this, productIds] { FinishInitialize(productIds); });
}

void BillingSandbox::FinishInitialize(const std::vector<std::string>& productIds) {
    {
        if (initFailure_) {
            if (callbacks_.onInitializeFailed) callbacks_.onInitializeFailed(*initFailure_);
            return;
        }
        std::vector<BillingProduct> found;
        // The table is rebuilt on each initialization. Ids the catalogue lacks are left out,
        // unless listEvery_ is set, in which case they get the default listing.
        products_.clear();
        for (const auto& id : productIds) {
            auto it = std::find_if(catalogue_.begin(), catalogue_.end(), [&](const BillingProduct& p) { return p.id == id; });
            if (it == catalogue_.end() && !listEvery_) continue;
            BillingProduct product = it == catalogue_.end() ? Listed(id) : *it;
            products_[id] = product;
            found.push_back(product);
        }
        // Set before the callback, so a purchase started from inside onInitialized is not refused
        // as unavailable.
        initialized_ = true;
        if (callbacks_.onInitialized) callbacks_.onInitialized(found);
        // What an earlier run never confirmed comes back first, as it was.
        std::vector<BillingProduct> earlier = unconfirmed_;
        // The loop runs over a copy because Deliver erases from unconfirmed_ when the app
        // completes a purchase.
        for (const BillingProduct& p : earlier) Deliver(p);
        // Orders the store held pending went through meanwhile.
        std::vector<std::string> settled = std::move(storePending_);
        // Emptied before the reports: Reported saves the state and would otherwise write these
        // orders back as still pending.
        storePending_.clear();
        for (const auto& id : settled) Report(id);
        std::vector<std::string> unfinished = std::move(unfinished_);
        unfinished_.clear();
        for (const auto& id : unfinished) Report(id);
    }
}

std::optional<BillingProduct> BillingSandbox::Product(const std::string& productId) const {
    auto it = products_.find(productId);
    if (it == products_.end()) return std::nullopt;
    return it->second;
}

void BillingSandbox::InitiatePurchase(const std::string& productId) {
    log_.Record("InitiatePurchase", {productId});
    engine::Debug::Log("sandbox store: purchase of " + productId);
    std::optional<Outcome> queued;
    if (!outcomes_.empty()) {
        // Taken when the purchase is requested, not when it runs, so queued outcomes match calls
        // in order. A call later refused as unavailable still uses one up.
        queued = outcomes_.front();
        outcomes_.pop_front();
    }
    Worker::PostToMain([this, productId, queued] {
        auto fail = [&](PurchaseFailureReason reason) {
            BillingProduct p = Product(productId).value_or(Unlisted(productId));
            if (callbacks_.onPurchaseFailed) callbacks_.onPurchaseFailed(p, reason);
        };
        // Checked inside the posted task, so what counts is the state when the task runs, not when
        // the purchase was requested.
        if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
        auto product = Product(productId);
        if (!product || !product->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
        // A queued outcome takes precedence over the dialog; with neither, the purchase succeeds.
        if (queued || !dialog_) return Settle(productId, queued.value_or(Outcome::Succeed()));
        // The person decides; an answer counts once.
        auto answered = std::make_shared<bool>(false);
        dialog_(*product, [this, productId, answered](Outcome outcome) {
            // The flag is on the heap because copies of this callback must share it; a second
            // answer would otherwise settle the purchase twice.
            if (*answered) return;
            *answered = true;
            Settle(productId, outcome);
        });
    });
}

void BillingSandbox::Settle(const std::string& productId, Outcome outcome) {
    switch (outcome.kind) {
        case Outcome::Kind::Succeed: Report(productId); break;
        case Outcome::Kind::StayPending:
            // The app hears nothing yet. The order is reported by CompletePending or by the next
            // initialization, whichever comes first.
            storePending_.push_back(productId);
            Save();
            break;
        case Outcome::Kind::Fail: {
            BillingProduct p = Product(productId).value_or(Unlisted(productId));
            if (callbacks_.onPurchaseFailed) callbacks_.onPurchaseFailed(p, outcome.reason);
            break;
        }
    }
}

void BillingSandbox::CompletePending(const std::string& productId) {
    auto it = std::find(storePending_.begin(), storePending_.end(), productId);
    if (it == storePending_.end()) return;
    // Removes one entry only: a product pending twice needs two calls.
    storePending_.erase(it);
    Save();
    Worker::PostToMain([this, productId] { Report(productId); });
}

// Finds a receipt for a successful order: a queued one first, with a made-up transaction id, then
// the issuer. With neither, or when the issuer returns nothing, the purchase fails as Unknown and
// is never recorded as paid.
void BillingSandbox::Report(const std::string& productId) {
    if (!receipts_.empty()) {
        IssuedReceipt queued{"GPA." + Uuid::NewV4(), std::move(receipts_.front())};
        receipts_.pop_front();
        return Reported(productId, queued);
    }
    auto failed = [this, productId] {
        engine::Debug::LogWarning("sandbox store: nobody charged for " + productId);
        BillingProduct p = Product(productId).value_or(Unlisted(productId));
        if (callbacks_.onPurchaseFailed) callbacks_.onPurchaseFailed(p, PurchaseFailureReason::Unknown);
    };
    if (!issuer_) return failed();
    issuer_(productId, [this, productId, failed](std::optional<IssuedReceipt> issued) {
        if (!issued) return failed();
        Reported(productId, *issued);
    });
}

// Records the purchase before delivering it, and the order matters: Deliver looks the entry up by
// transaction id to remove it, and a purchase the app does not complete must already be on file
// for the next run.
void BillingSandbox::Reported(const std::string& productId, const IssuedReceipt& issued) {
    BillingProduct product = Product(productId).value_or(Unlisted(productId));
    product.transactionId = issued.transactionId;
    product.receipt = issued.receipt;
    // Paid from here on: unconfirmed until the app says otherwise, also if it dies now.
    unconfirmed_.push_back(product);
    Save();
    Deliver(product);
}

// Without a processPurchase callback, or with a result other than Complete, the purchase stays in
// unconfirmed_ until ConfirmPendingPurchase.
void BillingSandbox::Deliver(const BillingProduct& product) {
    log_.Record("ReportPurchase", {product.id, product.transactionId});
    if (!callbacks_.processPurchase) return;
    if (callbacks_.processPurchase(product) == PurchaseProcessing::Complete) {
        log_.Record("CompletePurchase", {product.id, product.transactionId});
        // Searched after the callback returns, since the app may have confirmed the purchase from
        // inside it and so removed the entry.
        auto it = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                               [&](const BillingProduct& p) { return p.transactionId == product.transactionId; });
        if (it != unconfirmed_.end()) {
            unconfirmed_.erase(it);
            Save();
        }
    }
}

void BillingSandbox::ConfirmPendingPurchase(const BillingProduct& product) {
    log_.Record("ConfirmPendingPurchase", {product.id, product.transactionId});
    // Matched by transaction id, as the same product can have several open purchases. Confirming
    // twice is logged again but changes nothing.
    auto it = std::find_if(unconfirmed_.begin(), unconfirmed_.end(),
                           [&](const BillingProduct& p) { return p.transactionId == product.transactionId; });
    if (it == unconfirmed_.end()) return;
    unconfirmed_.erase(it);
    Save();
}

}  // namespace platform
