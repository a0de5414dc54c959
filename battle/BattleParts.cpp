// The parts the battle screens' components read, bound by name when their prefabs are built.

#include "battle/BattleRoomController.h"
#include "battle/LobbyUI.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarStoreView.h"
#include "battle/PackwarUserbattleView.h"
#include "battle/PackwarsViewController.h"
#include "battle/StorePackItemPW.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/LayoutTree.h"
#include "ui/RemoteImageBehaviour.h"

// The paths start at the screen's root and must match the names in BattleScreenTree; renaming a
// panel there means renaming it here. WireBattleScreen reads tabs, tabViews and landing, so these
// have to be bound before it runs.
const layout::DeclaredParts& PackwarsViewController::Parts() {
    // The table is built on the first call and shared afterwards. The index ties a toggle to its
    // view: Tab1 and Middle both sit at 1, and WireBattleScreen passes that same number to
    // OnTabAction. TabViews/Landing is listed twice because it fills two fields, the view at index
    // 0 and the typed landing. The empty path means the component's own object, where
    // BattleScreenTree also puts the BattleRoomController.
    static const auto parts = layout::Reads<PackwarsViewController>("PackwarsViewController")
                                  .Part("TabBar_Buttons_Panel/Tab0", &PackwarsViewController::tabs, 0)
                                  .Part("TabBar_Buttons_Panel/Tab1", &PackwarsViewController::tabs, 1)
                                  .Part("TabBar_Buttons_Panel/Tab2", &PackwarsViewController::tabs, 2)
                                  .Part("TabViews/Landing", &PackwarsViewController::tabViews, 0)
                                  .Part("TabViews/Middle", &PackwarsViewController::tabViews, 1)
                                  .Part("TabViews/Running", &PackwarsViewController::tabViews, 2)
                                  .Part("TabViews/Landing", &PackwarsViewController::landing)
                                  .Part("TabBar_Buttons_Panel/Glow", &PackwarsViewController::glowTrans)
                                  .Part("TabBar_Buttons_Panel", &PackwarsViewController::tabsPanel)
                                  .Part("Trail", &PackwarsViewController::tmptrail)
                                  .Part("", &PackwarsViewController::roomController)
                                  .Part("TabViews/Running", &PackwarsViewController::gameController)
                                  .Part("Lobby", &PackwarsViewController::lobby)
                                  .Done();
    return parts;
}

// Resolved from the object that holds the controller, which PackwarsViewController binds at
// TabViews/Running. Prompt and MatchMaking are therefore looked up below that panel and not below
// the screen's root.
const layout::DeclaredParts& PackwarGameController::Parts() {
    // The empty path makes lockedCardView a component on the controller's own object.
    // BattleRoomController reaches the turn view through this field when the opponent returns to
    // the foreground.
    static const auto parts = layout::Reads<PackwarGameController>("PackwarGameController")
                                  .Part("", &PackwarGameController::lockedCardView)
                                  .Part("Prompt", &PackwarGameController::promptLabel)
                                  .Part("MatchMaking", &PackwarGameController::matchMakingLabel)
                                  .Done();
    return parts;
}

// The names match the children of the Lobby panel in BattleScreenTree.
const layout::DeclaredParts& LobbyUI::Parts() {
    // Countdown is bound twice over, as the panel to show or hide and as the text inside it, so
    // the whole timer can vanish while its label stays bound. The audio source uses the empty path
    // because the tree adds it to the Lobby panel itself.
    static const auto parts = layout::Reads<LobbyUI>("LobbyUI")
                                  .Part("UserName", &LobbyUI::userName)
                                  .Part("OpponentName", &LobbyUI::opponentName)
                                  .Part("Info", &LobbyUI::infoText)
                                  .Part("Countdown/Text", &LobbyUI::timerText)
                                  .Part("Countdown", &LobbyUI::timerObject)
                                  .Part("", &LobbyUI::backgroundAudioSource)
                                  .Done();
    return parts;
}

// Paths start at the Landing panel, which carries this component in LandingTree.
const layout::DeclaredParts& PackwarUserbattleView::Parts() {
    // The three figures share the leaf name Value, so the Rank, Won or Lost step in the path is
    // what tells them apart. StartButton/Text is not spelled out in LandingTree; the button made
    // by ShellLayout::ButtonPart has to supply it. BattleProgress and TimerLogo start hidden.
    static const auto parts = layout::Reads<PackwarUserbattleView>("PackwarUserbattleView")
                                  .Part("Stats/Rank/Value", &PackwarUserbattleView::rank)
                                  .Part("Stats/Won/Value", &PackwarUserbattleView::battleWon)
                                  .Part("Stats/Lost/Value", &PackwarUserbattleView::battleLost)
                                  .Part("StartButton/Text", &PackwarUserbattleView::BattleStatus)
                                  .Part("BattleProgress", &PackwarUserbattleView::battleProgress)
                                  .Part("StartButton/TimerLogo", &PackwarUserbattleView::timerLogo)
                                  .Done();
    return parts;
}

// WireStorePanel reads tabs and tabViews, so this table has to be applied before that wiring.
const layout::DeclaredParts& PackwarStoreView::Parts() {
    // Index 0 is the store and 1 the inventory, in both arrays. The wiring hands the toggle's
    // index to OnTabAction, so swapping one pair without the other would open the wrong view. The
    // badge panel and its count are separate parts, which lets the number change apart from the
    // badge's visibility.
    static const auto parts = layout::Reads<PackwarStoreView>("PackwarStoreView")
                                  .Part("Tabs/StoreTab", &PackwarStoreView::tabs, 0)
                                  .Part("Tabs/InventoryTab", &PackwarStoreView::tabs, 1)
                                  .Part("StoreView", &PackwarStoreView::tabViews, 0)
                                  .Part("InventoryView", &PackwarStoreView::tabViews, 1)
                                  .Part("Tabs/Glow", &PackwarStoreView::glowTrans)
                                  .Part("Tabs/InventoryTab/Badge", &PackwarStoreView::badge)
                                  .Part("Tabs/InventoryTab/Badge/Count", &PackwarStoreView::badgeText)
                                  .Done();
    return parts;
}

// Follows StoreCellTree name for name; the Buy and Info buttons are missing here because StoreCell
// finds and wires them itself.
const layout::DeclaredParts& StorePackItemPW::Parts() {
    // Front and Back are bound as whole objects for the flip, next to the labels inside them. Text
    // on the front is therefore hidden together with Front, while BuyButton, SoldOut, Highlight
    // and Shine lie outside both faces and stay put when the cell turns.
    static const auto parts = layout::Reads<StorePackItemPW>("StorePackItemPW")
                                  .Part("Front/Name", &StorePackItemPW::packName)
                                  .Part("Front/CardCount", &StorePackItemPW::cardCountText)
                                  .Part("Front/Description", &StorePackItemPW::descriptionText)
                                  .Part("Front/Offer", &StorePackItemPW::offerPanel)
                                  .Part("Front/Offer/Tag", &StorePackItemPW::offerTag)
                                  .Part("Front/OneTime", &StorePackItemPW::oneTimeofferPanel)
                                  .Part("Front/VipBonus", &StorePackItemPW::vipBonusImage)
                                  .Part("Front/VipBonus/Text", &StorePackItemPW::vipText)
                                  .Part("Front", &StorePackItemPW::flipObject)
                                  .Part("Back", &StorePackItemPW::flipBackObject)
                                  .Part("Back/LongDescription", &StorePackItemPW::longDescriptionText)
                                  .Part("BuyButton/CoinPanel", &StorePackItemPW::coinPanel)
                                  .Part("BuyButton/CoinPanel/Value", &StorePackItemPW::coinPurchaseValueText)
                                  .Part("BuyButton/Price", &StorePackItemPW::pricePurchaseValueText)
                                  .Part("BuyButton/FreePack", &StorePackItemPW::freePack)
                                  .Part("BuyButton/FreePack/Timer", &StorePackItemPW::freePackTimer)
                                  .Part("BuyButton/Time", &StorePackItemPW::timeDisplayText)
                                  .Part("SoldOut", &StorePackItemPW::soldOutPanel)
                                  .Part("Highlight", &StorePackItemPW::highlight)
                                  .Part("Shine", &StorePackItemPW::shineObject)
                                  .Part("Views/Frame", &StorePackItemPW::itemFrameImage)
                                  .Part("Views/Icon", &StorePackItemPW::itemIconImage)
                                  .Done();
    return parts;
}

// Follows InventoryCellTree. Its Play button is not a part, since InventoryCell wires the tap
// directly.
const layout::DeclaredParts& InventoryPackItemPW::Parts() {
    // Shine and Frame have the same size and place in the tree, so the shine covers the pack
    // picture exactly.
    static const auto parts = layout::Reads<InventoryPackItemPW>("InventoryPackItemPW")
                                  .Part("Name", &InventoryPackItemPW::packName)
                                  .Part("Description", &InventoryPackItemPW::description)
                                  .Part("Index", &InventoryPackItemPW::indexCountText)
                                  .Part("Shine", &InventoryPackItemPW::shineObject)
                                  .Part("Frame", &InventoryPackItemPW::frame)
                                  .Done();
    return parts;
}
