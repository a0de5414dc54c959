// A real-money purchase end to end: the app's billing sandbox has the local
// backend's payment service charge and sign the receipt, the app relays it to
// the purchase route, and the billing hears the purchase is done only once the
// backend delivered it or refused the receipt itself.

#include <gtest/gtest.h>

#include <string>

#include "app/billing/Purchase.h"
#include "model/AppConfig.h"
#include "platform/json/Json.h"
#include "platform/services/BillingSandbox.h"
#include "platform/services/Services.h"
#include "support/DemoJourney.h"
#include "tools/backend/ReceiptSignature.h"

namespace {

using platform::BillingSandbox;

constexpr const char* kClubBox = "com.qorv.box.club";  // a VIP-only box sold for money
constexpr const char* kClubItem = "bx_club_cash";

class ReceiptJourney : public test::DemoJourney {
protected:
    struct Answer {
        int calls = 0;
        bool success = false;
        std::string first;
    };

    BillingSandbox& Billing() { return platform::Services::Sandbox().billing; }
    // Home, with the desktop's store set up as the app sets it up.
    bool StartWithStore() {
        Billing().ListEveryProduct(true);
        Billing().SetReceiptIssuer(BillingSandbox::PaymentService(AppConfig::Instance()->paymentServiceURL));
        Billing().SetCatalogueSource(BillingSandbox::PaymentCatalogue(AppConfig::Instance()->paymentServiceURL));
        return StartHome() && Await([] { return Purchase::Instance() && Purchase::Instance()->IsInitialized(); });
    }
    void Buy(const std::string& product, const std::string& item, Answer& out) {
        Purchase::Instance()->PurchaseProduct(product, item, [&out](bool ok, const std::string& first, const std::string&) {
            ++out.calls;
            out.success = ok;
            out.first = first;
        });
    }
    int UnopenedPacks() {
        int count = 0;
        server->WithState([&](backend::BackendState& state) {
            for (const backend::OwnedPack& p : state.packs) count += p.ownerId == test::DemoBackend::kDemoUserId && p.openedAt == 0;
        });
        return count;
    }
    size_t Deliveries() const {
        size_t n = 0;
        for (const auto& e : server->Log()) n += e.target == "/iap/purchase";
        return n;
    }
};

// The desktop's store lists the catalogue's own prices and titles, not one price for everything.
TEST_F(ReceiptJourney, TheStoreListsTheCataloguesPricesAndTitles) {
    ASSERT_TRUE(StartWithStore());
    struct Row {
        const char* product;
        const char* price;
        const char* title;
    };
    for (const Row& row : {Row{"com.qorv.coins.small", "$0.99", "Bag of Coins"},
                           Row{"com.qorv.coins.medium", "$4.99", "Chest of Coins"},
                           Row{"com.qorv.coins.large", "$19.99", "Vault of Coins"}}) {
        auto product = Purchase::Instance()->GetLocalizedProductData(row.product);
        ASSERT_TRUE(product.has_value()) << row.product;
        EXPECT_EQ(product->localizedPriceString, row.price) << row.product;
        EXPECT_EQ(product->localizedTitle, row.title) << row.product;
    }
}

// VIP runs out while the billing's sheet is up: the paid box is still delivered,
// and only then is the purchase confirmed.
TEST_F(ReceiptJourney, AVipOnlyPurchaseWhoseVipLapsedIsDeliveredAndThenConfirmed) {
    ASSERT_TRUE(StartWithStore());
    const int packs = UnopenedPacks();
    Billing().QueueOutcome(BillingSandbox::Outcome::StayPending());
    Answer answer;
    Buy(kClubBox, kClubItem, answer);
    Settle(0.2);
    server->WithState([&](backend::BackendState& state) {
        state.FindUser(test::DemoBackend::kDemoUserId)->vipExpiresAt = server->Now() - 1;
    });
    Billing().CompletePending(kClubBox);
    ASSERT_TRUE(Await([&] { return answer.calls > 0; })) << BackendLog("/payments") << BackendLog("/iap");
    EXPECT_TRUE(answer.success) << BackendLog("/iap");
    EXPECT_EQ(UnopenedPacks(), packs + 3) << "the box's packs arrived";
    EXPECT_EQ(Deliveries(), 1u);
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty());
    EXPECT_EQ(Billing().Log().Count("ConfirmPendingPurchase"), 1u);
}

// A receipt the payment service never signed is refused as a receipt, which
// the billing may then be told is done: nothing is credited, nothing kept.
TEST_F(ReceiptJourney, AReceiptWithABadSignatureIsRefusedAndThenConfirmed) {
    ASSERT_TRUE(StartWithStore());
    const int64_t coins = BackendCoins();
    const std::string order = "GPA.forged-1";
    const std::string record = platform::DumpJson(platform::Json{{"orderId", order},
                                                                 {"productId", "com.qorv.coins.large"},
                                                                 {"purchaseState", 0},
                                                                 {"purchaseToken", "token-forged-1"}});
    const std::string signature = backend::ReceiptSigner::Generate()->Sign(record);
    const platform::Json payload = {{"json", record}, {"signature", signature}};
    Billing().QueueReceipt(platform::DumpJson(
        platform::Json{{"Store", "GooglePlay"}, {"TransactionID", order}, {"Payload", platform::DumpJson(payload)}}));
    Answer answer;
    Buy("com.qorv.coins.large", "cb_large", answer);
    ASSERT_TRUE(Await([&] { return answer.calls > 0; }));
    EXPECT_FALSE(answer.success);
    EXPECT_EQ(answer.first, "Failed");
    EXPECT_NE(BackendLog("/iap/purchase").find(" 400 "), std::string::npos) << BackendLog("/iap");
    EXPECT_TRUE(Billing().UnconfirmedPurchases().empty()) << "a refused receipt is confirmed";
    EXPECT_EQ(Billing().Log().Count("ConfirmPendingPurchase"), 1u);
    EXPECT_EQ(BackendCoins(), coins);
}

}  // namespace
