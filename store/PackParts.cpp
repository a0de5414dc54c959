// The parts the pack opening's and the inventory's components read, bound by name when their prefabs are built.

#include "engine/anim/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "cards/CardBackView.h"
#include "store/Box.h"
#include "store/CoinsMovingAnimation.h"
#include "store/InventoryCoverItem.h"
#include "store/InventoryPackItem.h"
#include "store/InventoryPackTableView.h"
#include "store/InventoryView.h"
#include "store/PackAnimationHelper.h"
#include "store/PurchaseSuccessPopUp.h"
#include "store/StoreCardView.h"
#include "store/StorePackAnimationHandler.h"
#include "ui/LayoutTree.h"

// Pairs child paths with the members they fill. Paths start at the object that carries the
// component and have to match PurchasePopUpTree, where the row names come from kPopUpRows; a row
// renamed there must be renamed here. The buttons list has no entry, as WirePurchasePopUp fills
// it.
const layout::DeclaredParts& PurchaseSuccessPopUp::Parts() {
    static const auto parts = layout::Reads<PurchaseSuccessPopUp>("PurchaseSuccessPopUp")
                                  .Part("Frame/Title", &PurchaseSuccessPopUp::titleText)
                                  .Part("Frame/Buttons", &PurchaseSuccessPopUp::layoutGroup)
                                  .Part("Frame/Buttons/OpenNow", &PurchaseSuccessPopUp::OpenObject)
                                  .Part("Frame/Buttons/OpenNow/Button/Text", &PurchaseSuccessPopUp::openText)
                                  .Part("Frame/Buttons/OpenNow/Caption", &PurchaseSuccessPopUp::openNowText)
                                  .Part("Frame/Buttons/SendToInventory", &PurchaseSuccessPopUp::sendToInventoryObject)
                                  .Part("Frame/Buttons/SendToInventory/Caption", &PurchaseSuccessPopUp::sendToInventoryText)
                                  .Part("Frame/Buttons/AddToCollection", &PurchaseSuccessPopUp::sendToCollection)
                                  .Part("Frame/Buttons/AddToCollection/Caption", &PurchaseSuccessPopUp::sendToCollectionText)
                                  .Done();
    // The table is static, so it is built on the first call and the reference stays valid for
    // later ones.
    return parts;
}

// An empty path means the component's own object, so cardAnimator is the Animator on the card
// panel itself. The two sides repeat the same child names under "Normal" and "Special", and each
// back is bound as a whole: the texts on it belong to its CardBackView.
const layout::DeclaredParts& StoreCardView::Parts() {
    static const auto parts = layout::Reads<StoreCardView>("StoreCardView")
                                  .Part("", &StoreCardView::cardAnimator)
                                  .Part("Normal", &StoreCardView::normalSide)
                                  .Part("Normal/Front", &StoreCardView::frontImage)
                                  .Part("Normal/Shine", &StoreCardView::shineObject)
                                  .Part("Normal/Back", &StoreCardView::cardBack)
                                  .Part("Special", &StoreCardView::specialSide)
                                  .Part("Special/Front", &StoreCardView::frontSpecialImage)
                                  .Part("Special/Shine", &StoreCardView::shineObject_Special)
                                  .Part("Special/Back", &StoreCardView::cardSpecialBack)
                                  .Done();
    return parts;
}

// cardView is the card nested under "Cards", whose inner parts come from StoreCardView::Parts().
// The flip and close buttons have no entries, because WirePackAnimSet finds them itself to set
// their taps; only the "BottomSet" panel around them is bound.
const layout::DeclaredParts& StorePackAnimationHandler::Parts() {
    static const auto parts = layout::Reads<StorePackAnimationHandler>("StorePackAnimationHandler")
                                  .Part("BgPanel", &StorePackAnimationHandler::bgPanel)
                                  .Part("Cards/CardPanelController", &StorePackAnimationHandler::cardView)
                                  .Part("PackAnimation", &StorePackAnimationHandler::go_PackAnimation)
                                  .Part("PackAnimation/PackFull", &StorePackAnimationHandler::packFullImage)
                                  .Part("PackAnimation/PackFull", &StorePackAnimationHandler::fullImageMeshRenderer)
                                  .Part("PackAnimation/PackStrip", &StorePackAnimationHandler::packStripImage)
                                  .Part("PackAnimation/PackTopStrip", &StorePackAnimationHandler::packtopstripimage)
                                  .Part("BottomSet", &StorePackAnimationHandler::go_BottomSet)
                                  .Part("Count", &StorePackAnimationHandler::countText)
                                  .Done();
    return parts;
}

// WireBox gives boxAnimator its controller, so this binding has to come first. The table covers
// the flat pictures only: the renderers and material lists are made in WireBox, and the power-ups
// have no entry. "PackImage" therefore serves two members, its picture from here and its renderer
// from there.
const layout::DeclaredParts& Box::Parts() {
    static const auto parts = layout::Reads<Box>("Box")
                                  .Part("", &Box::boxAnimator)
                                  .Part("Bottom", &Box::bottomImage)
                                  .Part("PackImage", &Box::packImage)
                                  .Part("Top", &Box::topImage)
                                  .Part("Cover", &Box::coverImage)
                                  .Part("DownCover", &Box::downCoverImage)
                                  .Done();
    return parts;
}

// The picture is on the flying pack's root, hence the empty path. The other member,
// packImageMeshRenderer, is set in WireFlyingPack after the renderer has been added.
const layout::DeclaredParts& PackAnimationHelper::Parts() {
    static const auto parts = layout::Reads<PackAnimationHelper>("PackAnimationHelper").Part("", &PackAnimationHelper::packImage).Done();
    return parts;
}

// The empty path leads to the coins child, which carries both this component and the Animator, and
// not to the "CoinMoving" root around it.
const layout::DeclaredParts& CoinsMovingAnimation::Parts() {
    static const auto parts = layout::Reads<CoinsMovingAnimation>("CoinsMovingAnimation").Part("", &CoinsMovingAnimation::animator).Done();
    return parts;
}

// Read from the root of a grid cell. Both frames are bound as separate parts, so the cell can tell
// a VIP pack from a normal one. "Open" is left out because InventoryPackCell() looks it up for the
// tap.
const layout::DeclaredParts& InventoryPackItem::Parts() {
    static const auto parts = layout::Reads<InventoryPackItem>("InventoryPackItem")
                                  .Part("NormalFrame", &InventoryPackItem::normalFrameObject)
                                  .Part("VipFrame", &InventoryPackItem::vipFrameObject)
                                  .Part("Picture", &InventoryPackItem::packImage)
                                  .Part("Shine", &InventoryPackItem::shineObject)
                                  .Part("Name", &InventoryPackItem::packName)
                                  .Part("Description", &InventoryPackItem::description)
                                  .Done();
    return parts;
}

// For each kind of cover both the row and its count are bound, so a row can be handled apart from
// its number. The titles need no entry, since their texts follow keys, and the use button is wired
// from WireInventoryPanel.
const layout::DeclaredParts& InventoryCoverItem::Parts() {
    static const auto parts = layout::Reads<InventoryCoverItem>("InventoryCoverItem")
                                  .Part("Content", &InventoryCoverItem::coversContent)
                                  .Part("Content/InsertCover", &InventoryCoverItem::InsertCover)
                                  .Part("Content/InsertCover/Count", &InventoryCoverItem::insertCoverCount)
                                  .Part("Content/BaseCover", &InventoryCoverItem::BaseCover)
                                  .Part("Content/BaseCover/Count", &InventoryCoverItem::baseCoverCount)
                                  .Part("NoCovers", &InventoryCoverItem::noCoversdata)
                                  .Done();
    return parts;
}

// The paths start at "InventoryPackPanel", where this component sits, and not at the inventory's
// root. "Mask/Scroll" has to lead to the grid that InventoryPanelTree adds there, because
// WireInventoryPanel goes through tableView without testing it.
const layout::DeclaredParts& InventoryPackTableView::Parts() {
    static const auto parts = layout::Reads<InventoryPackTableView>("InventoryPackTableView")
                                  .Part("Mask/Scroll", &InventoryPackTableView::tableView)
                                  .Part("NoDataText", &InventoryPackTableView::noDataText)
                                  .Done();
    return parts;
}

// Two paths appear twice, filling one member with the panel and another with the component on it:
// inventoryPackPanel and packTable share an object, as do inventoryCoverPanel and coverItem.
// Moving either panel in the tree means changing both of its lines. packTable and coverItem must
// be filled before WireInventoryPanel runs, and packMask is set there by hand.
const layout::DeclaredParts& InventoryView::Parts() {
    static const auto parts = layout::Reads<InventoryView>("InventoryView")
                                  .Part("MainPanel", &InventoryView::mainPanel)
                                  .Part("MainPanel/InventoryPackPanel", &InventoryView::inventoryPackPanel)
                                  .Part("MainPanel/InventoryPackPanel", &InventoryView::packTable)
                                  .Part("MainPanel/InventoryCoverPanel", &InventoryView::inventoryCoverPanel)
                                  .Part("MainPanel/InventoryCoverPanel", &InventoryView::coverItem)
                                  .Part("PackContent", &InventoryView::packContent)
                                  .Done();
    return parts;
}
