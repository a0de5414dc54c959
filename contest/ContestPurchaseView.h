#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/contest/ContestRecords.h"
#include "model/contest/ContestsConst.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace layout {
struct DeclaredParts;
}
class MultiContestCell;

// The coins-or-money popup of a contest: pay the entry with coins or buy it
// through the store. It keeps its own copy of the contest and acts once per tap.
class ContestPurchaseView : public engine::Behaviour {
public:
    using PurchaseType = ::PurchaseType;
    static constexpr float kCloseSeconds = 0.3f;

    engine::Ref<MultiContestCell> multiContestCell;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Text> coinsPriceText, currancypriceText;
    double coinPrice = 0, currencyPrice = 0;
    std::string seasonId, seasonName, bundleId, bundleName;
    bool isPasscodeVerified = false;
    PurchaseType purchasetype = PurchaseType::NONE;
    int64_t scoreCoins = 0;
    std::string price;

    static const layout::DeclaredParts& Parts();

    void SetData(const ContestData& contest, bool passcodeVerified, MultiContestCell* cell);
    void OnTapBuyCoins();
    void OnTapBuyMoney();
    void OnTapCancle();
    void ConfirmBuyCoins();
    void SendRequestForReserve();
    void SuccessForPayment();
    void Success();
    void DestroyMe();
    bool IsBusy() const { return busy_; }

    void Start() override;

private:
    void Answer(bool proceed);
    void ShowNotEnoughCoins(bool releases);
    void Release();
    bool busy_ = false;
};
