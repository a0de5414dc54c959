#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/screens/VeltraBase.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/EventHandlers.h"
#include "model/cards/Card.h"
#include "model/cards/CardBackDetail.h"

namespace layout {
struct DeclaredParts;
}
namespace engine {
class Animator;
class Button;
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace engine
class CardBackView;
class SocialShare;

// The card detail pop-up: the card large with its serial and print run and the
// copies held, bookmark (owned) or wish (not owned), trade or chase, share, and
// a flip to the statistics on its back. Dragging it down far enough closes it.
class BigCardView : public VeltraBase,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    // The parts a prefab must give it, bound by name when it is built.
    static const layout::DeclaredParts& Parts();
    static constexpr const char* kFlipBack = "AlbumCard_FlipBack_anim";
    static constexpr const char* kFlipFront = "AlbumCard_FlipFront_anim";
    static constexpr const char* kAnimator = "Animations/AlbumCardFlip";
    static constexpr const char* kNoSerial = "99999";
    // A copy's number of its print run ("42/500"); empty for a card printed without
    // a limit, or a record that names no copy.
    static std::string SerialOf(const Card& card);
    static constexpr float kCloseDrag = 60.0f;

    engine::Ref<engine::Image> playerIcon;
    engine::Ref<engine::Object> shineObject;
    engine::Ref<engine::Object> overlay;
    engine::Ref<engine::Text> centerCardCountText;
    engine::Ref<engine::Text> cardGlobalCountText;
    engine::Ref<engine::Text> cardMyCountText;
    engine::Ref<engine::Button> tradeButton;
    engine::Ref<engine::Text> tradeButtonText;
    engine::Ref<engine::Object> tradeImage;
    engine::Ref<engine::Object> chaseImage;
    engine::Ref<engine::Button> shareButton;
    engine::Ref<engine::Text> shareButtonText;
    engine::Ref<engine::Object> bookMarkActive;
    engine::Ref<engine::Object> bookMarkInActive;
    engine::Ref<engine::Object> wishListActive;
    engine::Ref<engine::Object> wishListInActive;
    engine::Ref<engine::Animator> animatorComponent;
    engine::Ref<CardBackView> cardBackView;
    engine::Ref<SocialShare> share;

    int32_t canChase = -1;  // -1 undecided, 0 trade, 1 chase
    bool isFlipped = false;
    std::optional<CardBackDetail> cardBackDetail;

    const Card& Item() const { return _item; }

    void SetData(const Card& item, bool bottomPanelHide, bool isInTrade);
    void CloseAction();
    void TradeButtonAction();
    void ShareButtonAction();
    void BookMarkButtonAction();
    void FlipAction();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The share text: the message for an owned or a chased card and the store links.
    static std::string ShareText(bool owned);

private:
    void SetTradeMode();
    void SetChaseMode();
    void ShowTradeButton(bool show);
    void ShowShareButton(bool show);
    void ShowToggles();
    void DownloadImage();
    void FillCounts();
    void SetBookmarkLook(bool active);
    void SetWishLook(bool active);
    void OnMarkReply(bool wasBookmark, bool add, bool ok);
    // Undoes a change the backend refused, raising the opposite event.
    void RollBack(bool wasBookmark, bool changedTo);
    engine::Vector2 LocalPoint(engine::Vector2 screen) const;

    Card _item;
    int imageBind_ = 0;      // counts picture loads; an answer to an earlier one is dropped
    bool bigShown_ = false;  // the large picture shows: thumbnails no longer replace it
    bool bottomPanelHide_ = false;
    bool isInTrade_ = false;
    bool hasItem_ = false;
    bool statsInFlight_ = false;
    bool markInFlight_ = false;
    bool closing_ = false;
    float dragPressY_ = 0;
    float dragStartViewY_ = 0;
    engine::Vector2 dragPressLocal_;
};
