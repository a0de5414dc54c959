/*
 * Drives the sandbox store's purchase sheet as a person would: a purchase raises the sheet, a tap
 * on one of its buttons answers it, and the tests compare the purchase callback with the number of
 * deliveries. StartWithSheet comes first in each test, because the sheet has to be installed in
 * the engine before a purchase asks for it. From there the tests wait for Sheet() to find a live
 * sheet before they read its texts or build a button path from it.
 */
#include "PurchaseFixture.h"

#include <cstdlib>

#include "app/billing/SandboxPurchaseDialog.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "platform/image/PngWriter.h"

namespace {

// The desktop store's sheet: shown for a purchase, answered by a tap.
class SandboxPurchaseDialogTest : public PurchaseTest {
protected:
    bool StartWithSheet() {
        if (!Start()) return false;
        SandboxPurchaseDialog::Install(H().Engine());
        return true;
    }
    SandboxPurchaseDialog* Sheet() { return engine::Object::FindObjectOfType<SandboxPurchaseDialog>(); }
    // The path starts from the sheet alive at this moment, so ask for it only after a wait for
    // Sheet(), and ask again for the next sheet.
    std::string Button(const char* name) { return PathOf(Sheet() ? Sheet()->GetObject() : nullptr) + "/Sheet/" + name; }
};

TEST_F(SandboxPurchaseDialogTest, ShowsTheProductAndPriceAndBuyDelivers) {
    ASSERT_TRUE(StartWithSheet());
    Captured got;
    Buy(kCoins, "cb_small", got);
    ASSERT_TRUE(Await([&] { return Sheet() != nullptr; }));
    SandboxPurchaseDialog* sheet = Sheet();
    EXPECT_EQ(sheet->titleText->text, "Test purchase");
    EXPECT_EQ(sheet->productText->text, kCoins);
    EXPECT_EQ(sheet->priceText->text, "$0.99");

    // For a look at the sheet: QORV_SHOT_DIR names a folder to draw it into.
    if (const char* out = std::getenv("QORV_SHOT_DIR")) {
        engine::Renderer renderer(1080, 1920);
        renderer.Attach(H().Engine());
        // A frame runs while the renderer is attached, so that there is a drawn picture for
        // Snapshot to take.
        H().Frame();
        platform::PngWriter::Write(renderer.Snapshot(), std::string(out) + "/sandbox-sheet.png");
        renderer.Detach();
    }

    EXPECT_EQ(Deliveries(), 0u) << "nothing is paid before the person says so";
    ASSERT_TRUE(Ui().Tap(Button("BuyButton")));
    ASSERT_TRUE(Await([&] { return got.calls > 0; }));
    EXPECT_TRUE(got.success);
    EXPECT_EQ(Deliveries(), 1u);
    EXPECT_EQ(Sheet(), nullptr);
}

TEST_F(SandboxPurchaseDialogTest, DeclineCancelsAndPayLaterLeavesTheOrderWithTheStore) {
    ASSERT_TRUE(StartWithSheet());
    Captured declined;
    Buy(kCoins, "cb_small", declined);
    ASSERT_TRUE(Await([&] { return Sheet() != nullptr; }));
    ASSERT_TRUE(Ui().Tap(Button("DeclineButton")));
    ASSERT_TRUE(Await([&] { return declined.calls > 0; }));
    EXPECT_EQ(declined.first, "UserCancelled");
    // The person closes the purchase alert, then buys something else.
    ASSERT_TRUE(Await([&] { return Ui().IsTappable(PathOf("StoreAlertView(Clone)") + "/Panel/RightButton"); }));
    ASSERT_TRUE(Ui().Tap(PathOf("StoreAlertView(Clone)") + "/Panel/RightButton"));

    Captured later;
    Buy(kPack, "pack_legends", later);
    ASSERT_TRUE(Await([&] { return Sheet() != nullptr; }));
    ASSERT_TRUE(Ui().Tap(Button("LaterButton")));
    // A postponed order sends no callback to wait for, so a fixed pause gives a wrong one the time
    // to arrive.
    Settle(0.3);
    EXPECT_EQ(later.calls, 0) << "the order waits with the store";
    EXPECT_EQ(Deliveries(), 0u);
    EXPECT_EQ(Sheet(), nullptr);
}

}  // namespace
