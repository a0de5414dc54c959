#include "tools/backend/PaymentRoutes.h"

#include "platform/Files.h"
#include "platform/crypto/Uuid.h"
#include "platform/json/Json.h"
#include "tools/backend/BackendServer.h"
#include "tools/backend/JsonFields.h"
#include "tools/backend/ReceiptSignature.h"

namespace backend {
namespace {

using platform::Json;

constexpr size_t kMaxProductId = 200;

// The catalogue item that sells the product; null when none does.
const Json* ItemSelling(const BackendState& state, const std::string& productId) {
    if (productId.empty() || productId.size() > kMaxProductId || !state.iapBundles.is_array()) return nullptr;
    for (const Json& item : state.iapBundles)
        if (item.is_object() && JsonFields::Text(item, "app_bundle") == productId) return &item;
    return nullptr;
}

// The key of the state folder, made there on first use; without a folder, one for this run.
std::optional<ReceiptSigner> OpenKey(const std::string& stateDir, std::string* error) {
    if (stateDir.empty()) return ReceiptSigner::Generate();
    const std::string path = stateDir + "/" + PaymentRoutes::kKeyFile;
    if (platform::Files::Exists(path)) {
        auto text = platform::Files::ReadAll(path);
        auto key = text ? ReceiptSigner::FromPem(*text) : std::nullopt;
        if (!key && error) *error = path + " holds no payment key";
        return key;
    }
    auto key = ReceiptSigner::Generate();
    if (key && !platform::Files::WriteSecret(path, key->PrivatePem())) {
        if (error) *error = "cannot write " + path;
        return std::nullopt;
    }
    return key;
}

// Charges for one product and answers with its receipt, in the form a phone's
// store hands an app: the purchase record as text and its signature.
BackendReply Charge(BackendCall& call, const ReceiptSigner& signer) {
    Json body;
    if (!JsonFields::ParseObject(call.body, body)) return BackendReply::Json(call, 400, "The request body is not readable.");
    const std::string productId = JsonFields::Text(body, "productId");
    const Json* item = ItemSelling(call.state, productId);
    if (!item) return BackendReply::Json(call, 400, "The store does not sell this product.");
    Payment payment;
    payment.item = *item;
    payment.orderId = "GPA." + platform::Uuid::NewV4();
    payment.token = BackendState::NewToken();
    payment.productId = productId;
    payment.createdAt = call.now;
    const Json record = {{"orderId", payment.orderId}, {"productId", productId}, {"purchaseState", 0},
                         {"purchaseToken", payment.token}};
    const std::string recordText = platform::DumpJson(record);
    const std::string signature = signer.Sign(recordText);
    if (signature.empty()) return BackendReply::Json(call, 500, "The receipt could not be signed.");
    const Json payload = {{"json", recordText}, {"signature", signature}};
    const Json receipt = {{"Store", "GooglePlay"}, {"TransactionID", payment.orderId}, {"Payload", platform::DumpJson(payload)}};
    Json data = {{"transactionId", payment.orderId}, {"receipt", platform::DumpJson(receipt)}};
    call.state.payments[payment.token] = std::move(payment);
    return BackendReply::Json(call, 200, "Charged.", {{"data", std::move(data)}}, true);
}

// What the store sells, as a phone's store lists it to an app: product ids with the catalogue's prices and titles.
BackendReply Products(BackendCall& call) {
    Json list = Json::array();
    if (call.state.iapBundles.is_array())
        for (const Json& item : call.state.iapBundles) {
            if (!item.is_object() || JsonFields::Text(item, "app_bundle").empty()) continue;
            auto price = item.find("price");
            list.push_back({{"productId", JsonFields::Text(item, "app_bundle")},
                            {"title", JsonFields::Text(item, "item_name")},
                            {"price", price != item.end() && price->is_number() ? price->get<double>() : 0.0}});
        }
    return BackendReply::Json(call, 200, "Success", {{"data", std::move(list)}});
}

}  // namespace

std::optional<std::string> PaymentRoutes::Register(BackendServer& server, const std::string& stateDir,
                                                   std::string* error) {
    std::optional<ReceiptSigner> key = OpenKey(stateDir, error);
    if (!key) {
        if (error && error->empty()) *error = "no payment key could be made";
        return std::nullopt;
    }
    std::string publicKey = key->PublicPem();
    const std::string path = server.config().PathOf("paymentServiceURL");
    if (path.empty()) return publicKey;  // no charge route, but receipts still check
    // The store asks nothing of the app's headers: it is not the app's backend.
    server.Add("POST", BackendServer::Literal(path), HeaderSet::Headerless, Stamp::Text,
               [signer = *key](BackendCall& call) { return Charge(call, signer); });
    server.Add("GET", BackendServer::Literal(path.substr(0, path.rfind('/')) + "/products"), HeaderSet::Headerless,
               Stamp::Text, Products);
    return publicKey;
}

}  // namespace backend
