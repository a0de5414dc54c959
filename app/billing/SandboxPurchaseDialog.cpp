/*
 * Builds the sandbox purchase sheet in code and plugs it into the billing sandbox as the step that
 * asks for an outcome. Installing registers the builder as a prefab and sets the handler; each
 * purchase then instantiates the prefab, and the sheet keeps the answer callback until a button is
 * pressed. The press destroys the sheet and passes the chosen outcome to that callback. The
 * callback is the only way back to the billing, so each path has to end in calling it.
 */
#include "app/billing/SandboxPurchaseDialog.h"

#include "app/localization/LocalizationManager.h"
#include "app/screens/ShellLayout.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/services/Services.h"
#include "ui/Theme.h"

namespace {
// Above the alerts: the store's sheet covers the app.
constexpr int kSortingOrder = 200;

// The label comes back through MakeButton's out parameter and is used without a test, whereas the
// image is looked up on the finished object and may be missing. The text for the key is looked up
// once, while the button is built.
engine::Button* SheetButton(const char* name, engine::Object* parent, engine::Vector2 at, engine::Color surface,
                            engine::Color text, const char* key) {
    engine::Text* label = nullptr;
    engine::Button* button = ShellLayout::MakeButton(name, parent, at, {700, 120}, &label);
    if (auto* image = button->GetObject()->GetComponent<engine::Image>()) image->color = surface;
    label->color = text;
    label->fontSize = theme::kBody;
    label->text = LocalizationManager::Instance().GetText(key);
    return button;
}

// Runs as the prefab's builder, so it fills in the layout and the component's references but
// leaves product and price blank for Show. The scrim goes on the root and the sheet is its child.
void BuildDialog(engine::Object& root) {
    engine::RectTransform::Ensure(&root)->Stretch();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kSortingOrder;
    ShellLayout::AddImage(&root, theme::kScrim);
    auto* dialog = root.AddComponent<SandboxPurchaseDialog>();

    engine::Object* sheet = ShellLayout::Box("Sheet", &root, {0, -520}, {1000, 820});
    ShellLayout::AddImage(sheet, theme::kLight);
    dialog->titleText = ShellLayout::AddText(ShellLayout::Box("Title", sheet, {0, 330}, {900, 80}), theme::kTitle,
                                             theme::kTextOnLight);
    dialog->titleText->text = LocalizationManager::Instance().GetText("SandboxStoreTitle");
    dialog->productText = ShellLayout::AddText(ShellLayout::Box("Product", sheet, {0, 230}, {900, 70}), theme::kBody,
                                               theme::kTextMutedOnLight);
    dialog->priceText = ShellLayout::AddText(ShellLayout::Box("Price", sheet, {0, 150}, {900, 80}), theme::kHeading,
                                             theme::kTextOnLight);
    // The buttons are 120 high and 150 apart (10, -140, -290), which leaves a gap of 30 between
    // neighbours. Another button needs the same step and a taller sheet.
    dialog->buyButton = SheetButton("BuyButton", sheet, {0, 10}, theme::kPrimary, theme::kTextOnPrimary, "SandboxStoreBuy");
    dialog->laterButton =
        SheetButton("LaterButton", sheet, {0, -140}, theme::kAccent, theme::kTextOnAccent, "SandboxStoreLater");
    dialog->declineButton =
        SheetButton("DeclineButton", sheet, {0, -290}, theme::kDanger, theme::kTextOnDanger, "SandboxStoreDecline");
}
}  // namespace

void SandboxPurchaseDialog::Show(const platform::BillingProduct& product, Answer answer) {
    // Stored before the buttons are wired, so a press always finds the callback it has to answer.
    answer_ = std::move(answer);
    // A product without a localized title shows its store id instead, so the line is not blank: an
    // empty title with id "coins_small" reads "coins_small".
    if (productText) productText->text = product.localizedTitle.empty() ? product.id : product.localizedTitle;
    if (priceText) priceText->text = product.localizedPriceString;
    using Outcome = platform::BillingSandbox::Outcome;
    // The click handlers hold a Ref and test it, not a bare this, because Choose destroys the
    // dialog's object while its buttons may still have handlers to run.
    engine::Ref<SandboxPurchaseDialog> self(this);
    auto wire = [self](engine::Button* button, Outcome outcome) {
        if (button) button->onClick.Add([self, outcome] {
            if (self) self->Choose(outcome);
        });
    };
    wire(buyButton.Get(), Outcome::Succeed());
    // Paying later is neither success nor failure: the purchase stays open, which lets the pending
    // path be tried out on a desktop.
    wire(laterButton.Get(), Outcome::StayPending());
    wire(declineButton.Get(), Outcome::Fail(platform::PurchaseFailureReason::UserCancelled));
}

void SandboxPurchaseDialog::Choose(platform::BillingSandbox::Outcome outcome) {
    // The callback is moved to a local and the member cleared, so a second press finds nothing to
    // call and the billing gets one answer. The local also keeps the callback usable after
    // Destroy, and the sheet is already given up when the callback runs.
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    engine::Destroy(GetObject());
    if (answer) answer(outcome);
}

void SandboxPurchaseDialog::Install(engine::Engine& eng) {
    eng.GetResources().RegisterPrefab(kPrefab, BuildDialog);
    platform::Services::Sandbox().billing.SetPurchaseDialog(
        [](const platform::BillingProduct& product, Answer answer) {
            // The engine is looked up at each purchase instead of capturing eng, so the handler
            // holds no reference that could outlive it. A missing engine, prefab, object or
            // component each turns into a null dialog below.
            engine::Engine* current = engine::Engine::Current();
            auto prefab = current ? current->GetResources().Load<engine::Prefab>(kPrefab) : nullptr;
            engine::Object* root = prefab ? engine::Instantiate(*prefab) : nullptr;
            auto* dialog = root ? root->GetComponent<SandboxPurchaseDialog>() : nullptr;
            // Without a sheet to show the purchase goes through, as the sandbox's default.
            if (!dialog) return answer(platform::BillingSandbox::Outcome::Succeed());
            // A scene change while the sheet is open would otherwise take it away with the answer
            // still owed.
            engine::DontDestroyOnLoad(root);
            dialog->Show(product, std::move(answer));
        });
}
