#include "trade/TradeDetailsViewController.h"

#include <memory>
#include <utility>

#include "app/alerts/AlertModel.h"
#include "app/util/Extensions.h"
#include "app/alerts/AlertViewController.h"
#include "app/root/DataHandler.h"
#include "app/root/GameManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/screens/UIManager.h"
#include "engine/ui/Text.h"
#include "platform/text/Text.h"
#include "ui/TableViewCell.h"

namespace {
std::string Upper(const std::string& key) { return platform::Text::ToUpper(LocalizationManager::Instance().GetText(key)); }

int32_t OwnedCards() {
    GameManager* root = GameManager::GetInstance();
    if (!root || !root->dataHandler || !root->dataHandler->userDataModel) return 0;
    return root->dataHandler->userDataModel->score.cards;
}
}  // namespace

void TradeDetailsViewController::Initialize(std::shared_ptr<TradeResponse> trade) {
    if (!trade) return;
    tradeData = trade;
    tradeDetails = std::move(trade);
    LoadTradeCell(*tradeDetails);
}

void TradeDetailsViewController::LoadTradeCell(const TradeResponse& trade) {
    if (engine::Text* name = ownerNameText.Get()) name->text = platform::Text::ToUpper(trade.user_info.nick_name);
    const size_t offered = trade.offered_cards.empty() ? static_cast<size_t>(trade.offered_cards_count)
                                                       : trade.offered_cards.size();
    if (engine::Text* cards = offeredCardsText.Get()) cards->text = std::to_string(offered);
}

void TradeDetailsViewController::OnTradeCellTapped() {
    TableViewCell* header = tradeCell.Get();
    if (header && CanSelectCell(header)) OnSelectCell(header, nullptr, true);
}

void TradeDetailsViewController::OnSelectCell(TableViewCell* selectedCell, const Card*, bool isCellSelected) {
    if (!isCellSelected || !selectedCell || selectedCell != tradeCell.Get()) return;
    // A completed trade has nothing left to bid on.
    if (tradeDetails && tradeDetails->status == "successful") return;
    if (OwnedCards() > 0) {
        if (GameManager* root = GameManager::GetInstance()) root->CreateSubView(kComposePrefab, 0, std::nullopt, true);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->alertViewController) return;
    auto model = std::make_shared<AlertModel>();
    model->alertType = AlertType::Information;
    model->title = Upper("Information");
    model->description = LocalizationManager::Instance().GetText("NocardstocreateTrade");
    model->buttonTitles = {Upper("Ok")};
    model->buttonTapped = [](bool) {};
    ui->alertViewController->CreateAlert(model);
}

bool TradeDetailsViewController::CanSelectCell(TableViewCell*) {
    GameManager* root = GameManager::GetInstance();
    if (root && root->IsRegisteredUser()) return true;
    if (root)
        root->CreateOnboardingAlert(Upper("Warning"), StringExtensions::EndSentence(LocalizationManager::Instance().GetText("OnlyRegisteredUsers")),
                                    false);
    return false;
}
