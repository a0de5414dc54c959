/*
 * Builds the object trees of the running battle, its tutorial, the summary pop-up and the VS mark,
 * and ties them to their views. Tree functions name and place the parts; the Parts() lists find
 * them again by path, so a rename must be made in both, and in the Find calls of the wiring.
 * WireRunning works on a screen that is already built, with its parts bound, and adds taps, value
 * kinds, the hand's cell prefab and the tutorial steps. RegisterBattleRunningPrefabs hands the VS
 * mark and the summary to the resources. The two cell prefabs are built once, on first use, and
 * shared.
 */
#include "battle/BattleRunningPrefabs.h"

#include <string>

#include "app/screens/PackWarsTutorial.h"
#include "app/screens/ShellLayout.h"
#include "battle/BattleCardParameterCell.h"
#include "battle/BattleSummeryPopUpView.h"
#include "battle/PackwarGameController.h"
#include "battle/PackwarLockedCardView.h"
#include "battle/PackwarUserCardsView.h"
#include "battle/PackwarsViewController.h"
#include "battle/RunningViewPanel.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "ui/Theme.h"

namespace {
using engine::Object;
using engine::Vector2;
using layout::Part;

// The card sizes keep one 5:7 shape, here 340 x 476, 230 x 322 in the hand and 130 x 182 in the
// summary, so a picture keeps its proportions from one to the next. Change width and height
// together.
constexpr float kCardW = 340, kCardH = 476;   // a battle card: the hand's flight lands at this size
// Six cards fill the hand's 1500 wide row exactly: 6 x 230 = 1380 plus 5 gaps of 24 = 120. The row
// does not control its children's size, so a wider card has to be matched by a wider row.
constexpr float kHandW = 230, kHandH = 322;   // a card of the hand
// With cards 340 wide, each slot covers 265 to 605 from the middle. That leaves 530 between them,
// where the value panel (-240 to 100) and the timer (95 to 245) have to fit.
constexpr float kSlotX = 435;                 // the battle cards' slots, either side of the middle

// The box is fixed and the text is fitted to it, so a long name or translation does not push its
// neighbours aside.
Part Label(const std::string& name, Vector2 at, Vector2 size, int font, engine::Color color) {
    return layout::Text(name).At(at.x, at.y).Size(size.x, size.y).Ink(color, font).BestFit();
}

// Lifted above the tutorial's layer while a step points at it.
void Liftable(Object& o) {
    // TutorialSteps looks up a Canvas on the hand, the value panel and the confirm panel, so those
    // three must pass through here; without it the lookup gives an empty reference and the step
    // has nothing to lift. Both components are added only when absent, so a second pass changes
    // nothing.
    if (!o.GetComponent<engine::Canvas>()) o.AddComponent<engine::Canvas>();
    // A nested canvas needs a raycaster of its own, or the cards and buttons under it would get no
    // taps.
    if (!o.GetComponent<engine::GraphicRaycaster>()) o.AddComponent<engine::GraphicRaycaster>();
}

// One value shown on a battle card: its name over its figure, on a dark strip.
Part Skill(const char* name, float x) {
    // Two strips share a card: 160 wide at -82 and 82, they cover 2 to 162 on each side, which
    // leaves 4 between them and 8 up to the card's edge at 170.
    return layout::Panel(name).Anchored(layout::kBottom).At(x, 93).Size(160, 84).Fill(theme::kCardStrip, false).Holds({
        Label("Text", {0, 20}, {150, 36}, theme::kTiny, theme::kTextMutedOnDark),
        Label("PowerValue", {0, -18}, {150, 44}, theme::kCaption, theme::kTextOnDark).Bold(),
    });
}

// A battle card: its picture with a waiting mark, the hint, the two values and the total.
Part BattleCard(const char* name, float x) {
    // The x is counted from the middle of the slot, not of the screen. RunningTree passes -500 and
    // 500, so the user's card starts at -435 - 500 = -935, nearly all of it beyond the battle
    // screen's edge at -768. The part names inside are spelt out in the paths of RunningViewPanel
    // and PackwarLockedCardView, once for each side.
    return layout::Panel(name).At(x, 80).Size(kCardW, kCardH).Holds({
        layout::Image("glow").Stretch(layout::Padding::All(-18)).Fill(theme::kAccent, false).Hidden(),
        layout::Image("Frame").Stretch().Fill(theme::kCardFace, false).Holds({
            layout::Panel("MaskBG").Stretch(layout::Padding::All(8)).Fill(theme::kMaskShape, false)
                .Then([](Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
                .Holds({
                    layout::Image("PlaceHolderCardImage").Stretch().Fill(theme::kPicture, false).Holds({
                        layout::Image("Image").At(0, 0).Size(90, 90).Fill(theme::kCardBack, false),
                    }),
                }),
            layout::Panel("info").Anchored(layout::kTopEdge).Size(0, 90).At(0, -20).Fill(theme::kCardStrip, false).Holds({
                Label("Text", {0, 0}, {kCardW - 20, 80}, theme::kCaption, theme::kTextOnDark).Bold(),
            }),
            Label("Text", {0, 0}, {kCardW - 20, 80}, theme::kCaption, theme::kTextOnDark),
        }),
        layout::Panel("Total").Anchored(layout::kBottom).At(0, 218).Size(kCardW - 20, 56).Fill(theme::kCardStrip, false).Holds({
            Label("Text", {0, 0}, {kCardW - 40, 50}, theme::kCaption, theme::kTextAccentOnDark).Bold(),
        }),
        Skill("SelectedSkill_1", -82),
        Skill("SelectedSkill_2", 82),
    });
}

// One of the five value cells: the value's name and the picked card's figure.
Part ValueCell(int i) {
    // The number in the name is the cell's index: PackwarLockedCardView::Parts binds Value0 to
    // Value4 into the same positions of its array, and WireRunning gives out the value kinds by
    // that position.
    const std::string name = "Value" + std::to_string(i);
    // Across the 300 wide cell the name covers -148 to 58 and the figure 62 to 148, so both have a
    // margin of 2 at the edge and a gap of 4 between them.
    return layout::Button(name).Size(300, 74).Fill(theme::kSurfaceRaised).With<BattleCardParameterCell>().Holds({
        layout::Image("Name").At(-45, 0).Size(206, 70).Fill(theme::kSurfaceRaised, false).Holds({
            Label("Text", {0, 0}, {196, 60}, theme::kCaption, theme::kTextMutedOnDark),
        }),
        layout::Image("Figure").At(105, 0).Size(86, 70).Fill(theme::kSurface, false).Holds({
            Label("Text", {0, 0}, {80, 60}, theme::kBody, theme::kTextOnDark).Bold(),
        }),
    });
}

// The count comes from RunningViewPanel::kBars, as does the loop that binds the bars in
// RunningViewPanel::Parts, so the two stay in step when it changes. The 560 wide row does not
// follow: it has room for five bars, 5 x 100 + 4 x 12 = 548.
Part Bars(const char* name, float x) {
    std::vector<Part> bars;
    for (int i = 0; i < RunningViewPanel::kBars; ++i)
        bars.push_back(layout::Image("Bar" + std::to_string(i)).Preferred(100, 16).Fill(theme::kLightShade, false));
    return layout::Panel(name).Anchored(layout::kBottom).At(x, 20).Size(560, 16).Row(12).Holds(std::move(bars));
}

// The label's text comes from the localization key, while the figure stands at 0 until a view
// writes it. Only the "Value" child is bound by RunningViewPanel, under the path of the counter's
// name.
Part Counter(const char* name, float x, const char* key) {
    return layout::Panel(name).At(x, -70).Size(150, 120).Holds({
        Label("Label", {0, 30}, {150, 44}, theme::kTiny, theme::kTextMutedOnDark).Then(ShellLayout::Localized(key)),
        Label("Value", {0, -20}, {150, 64}, theme::kHeading, theme::kTextOnDark).Bold().Says("0"),
    });
}

// A player's block of the header: picture, name, won and lost, points.
Part Profile(const char* name, const char* picture, const char* nameText) {
    // Both players use this block, and both call it "Panel"; the picture and the name text get
    // different names because RunningViewPanel binds them as UserPic and UserName on one side and
    // OpponentPic and OpponentName on the other. In the lower line the counters and points cover
    // -95 to 55, 65 to 215 and 220 to 360, inside the half width of 370.
    return layout::Panel(name).Anchored(layout::kTop).At(0, -90).Size(740, 290).Fill(theme::kSurface, false).Holds({
        layout::Image("Glow").At(-270, 40).Size(190, 190).Fill(theme::kAccent, false).Hidden(),
        layout::Image(picture).At(-270, 40).Size(170, 170).Fill(theme::kPicture, false),
        Label(nameText, {90, 80}, {520, 70}, theme::kHeading, theme::kTextOnDark).Bold(),
        Counter("Won", -20, "BattlesWon"),
        Counter("Lost", 140, "BattlesLost"),
        Label("Points", {290, -70}, {140, 90}, theme::kTitle, theme::kTextAccentOnDark).Bold().Says("-/"),
        Bars("Bars", 0),
    });
}

// Matches the width and x of the profile block on its side: 740 wide at -384 or 384 covers 14 to
// 754, so the two halves stay 28 apart. It starts hidden.
Part TurnHeader(const char* name, float x) {
    return layout::Image(name).Anchored(layout::kTop).At(x, 80).Size(740, 80).Fill(theme::kAccent, false).Hidden();
}
}  // namespace

// The locked card view, the game controller, the panel and the audio source all sit on the Running
// object itself. That is why the Parts() lists reach the audio source and the locked card view
// with an empty path, and why WireRunning can fetch view and controller from one object.
Part RunningTree() {
    using namespace layout;
    std::vector<Part> cells;
    // Five cells of 74 with four gaps of 10 need 410 of the column's 420. The same five is
    // repeated in PackwarLockedCardView::Parts and in the length of kOrder in WireRunning; change
    // all three together.
    for (int i = 0; i < 5; ++i) cells.push_back(ValueCell(i));
    // The whole screen starts hidden. In it, the value column has its pivot on its right edge and
    // is placed at -100 from the left edge of the CardDetails mask, so at rest it lies outside the
    // mask and is clipped until it is moved in. The mask's own graphic is switched off, as it only
    // gives the shape to clip by.
    return Panel("Running").Stretch().Hidden()
        .With<PackwarLockedCardView>().With<PackwarGameController>().With<RunningViewPanel>().With<engine::AudioSource>()
        .Holds({
            TurnHeader("PlayerTurn", -384),
            TurnHeader("OpponentTurn", 384),
            Panel("UserHeader").Anchored(kTop).At(-384, 0).Size(740, 400).Holds({
                Profile("Panel", "UserPic", "UserName"),
            }),
            Panel("FriendCardsList").Anchored(kTop).At(384, 0).Size(740, 400).Holds({
                Panel("packwarUser").Stretch().Holds({Profile("Panel", "OpponentPic", "OpponentName")}),
            }),
            Label("MatchMaking", {0, 700}, {1400, 90}, theme::kBody, theme::kTextOnDark),
            Image("RoundStatus").At(0, 600).Size(1100, 100).Fill(theme::kPrimary, false).Hidden().Holds({
                Label("Text", {0, 0}, {1080, 90}, theme::kHeading, theme::kTextOnDanger).Bold(),
            }),
            Label("Prompt", {0, 480}, {1400, 90}, theme::kBody, theme::kTextOnDark),
            Label("PlayerCardName", {-kSlotX, 270}, {600, 70}, theme::kBody, theme::kTextOnDark).Bold(),
            Label("OpponentCardName", {kSlotX, 270}, {600, 70}, theme::kBody, theme::kTextOnDark).Bold(),
            Panel("BattleScreen").At(0, -233).Size(1536, 900).Holds({
                Image("SilverLine").At(0, 130).Size(560, 8).Fill(theme::kLightShade, false).Hidden(),
                Panel("UserSlot").At(-kSlotX, 0).Size(kCardW, kCardH).Holds({BattleCard("UserCard", -500)}),
                Panel("OpponentSlot").At(kSlotX, 0).Size(kCardW, kCardH).Holds({BattleCard("OpponentCard", 500)}),
                Panel("CardDetails").At(-70, 130).Size(340, 440).Fill(theme::kMaskShape, false)
                    .Then([](Object& o) { o.AddComponent<engine::Mask>()->showMaskGraphic = false; })
                    .Then(Liftable)
                    .Holds({
                        Panel("Values").Anchored(kLeft).At(-100, 0).Size(310, 420).Column(10).Holds(std::move(cells))
                            .Then([](Object& o) { engine::RectTransform::Of(&o)->pivot = {1, 0.5f}; }),
                    }),
            }),
            Image("LoadingTimer").At(170, -110).Size(150, 150).Fill(theme::kSurfaceRaised, false).Hidden().Holds({
                Image("Background").Stretch(layout::Padding::All(6)).Fill(theme::kSurface, false),
                Image("Ring").Stretch(layout::Padding::All(14)).Fill(theme::kPrimary, false),
                Image("TimerPoint").At(0, -70).Size(30, 30).Fill(theme::kAccent, false),
                Image("Face").Stretch(layout::Padding::All(30)).Fill(theme::kSurface, false).Holds({
                    Label("Time", {0, 0}, {90, 80}, theme::kTitle, theme::kTextOnDark).Bold(),
                }),
            }),
            Image("ConfirmPanel").At(0, -450).Size(560, 130).Fill(theme::kSurface, false).Hidden().Then(Liftable).Holds({
                ShellLayout::ButtonPart("ConfirmButton", {0, 0}, {520, 110}).Then([](Object& b) {
                    // Localized returns a function that works on the object holding the text. Here
                    // the part is the button, so it is applied to the button's "Text" child, which
                    // must exist; on a label, as in Counter, it is passed to Then directly.
                    ShellLayout::Localized("Confirm")(*b.Find("Text"));
                }),
            }),
            Panel("UserCardsList").Anchored(kBottomEdge).Size(0, 560).Then(Liftable).Holds({
                Panel("packwarUser").Stretch().Fill(theme::kSurface, false).With<PackwarUserCardsView>().Holds({
                    Image("UserImage").Anchored(kTopLeft).At(40, -20).Size(110, 110).Fill(theme::kPicture, false),
                    Text("UserName").Anchored(kTopLeft).At(170, -40).Size(900, 70).Ink(theme::kTextOnDark, theme::kBody).Bold(),
                    Panel("Cards").Anchored(kBottom).At(0, 40).Size(1500, kHandH).Row(24).ChildAlignment(engine::TextAnchor::MiddleCenter)
                        .ControlChildren(false, false),
                }),
            }),
            Image("WonMessage").At(0, 600).Size(1100, 100).Fill(theme::kClear, false).Hidden(),
        });
}

// A tree of its own beside the battle rather than a child of Running, so its layer can cover the
// whole screen and the liftable parts can be raised above it.
Part BattleTutorialTree() {
    using namespace layout;
    // Root and Overlay are hidden separately, so showing the root alone displays nothing.
    // TutorialSteps later hands the Overlay to the component as its tutorialPrefab. The text is a
    // sibling of its box at the same place and 20 smaller each way, so move both together.
    return Panel("Tutorial").Stretch().Hidden().With<PackWarsTutorial>().Holds({
        Image("Overlay").Stretch().Fill(theme::kScrimLight).Hidden().Holds({
            Image("hand").At(0, 0).Size(100, 100).Fill(theme::kAccent, false),
            Image("TextBox").At(0, 290).Size(1400, 170).Fill(theme::kSurface, false).Holds({}),
            Text("Text").At(0, 290).Size(1360, 150).Ink(theme::kTextOnDark, theme::kHeading).Bold().BestFit(),
        }),
    });
}

// Paths are counted from the cell that carries the component, so one list serves all five cells
// made by ValueCell.
const layout::DeclaredParts& BattleCardParameterCell::Parts() {
    static const auto parts = layout::Reads<BattleCardParameterCell>("BattleCardParameterCell")
                                  .Part("Name", &BattleCardParameterCell::backgroundImage)
                                  .Part("Figure", &BattleCardParameterCell::cardSelectionImage)
                                  .Part("Name/Text", &BattleCardParameterCell::parameterNameText)
                                  .Part("Figure/Text", &BattleCardParameterCell::parameterValueText)
                                  .Done();
    return parts;
}

const layout::DeclaredParts& PackwarLockedCardView::Parts() {
    // A list with indexed entries cannot be written as one chain, so a lambda run once fills it in
    // a loop and then adds the single parts. The static keeps the result for later calls.
    static auto parts = [] {
        auto reads = layout::Reads<PackwarLockedCardView>("PackwarLockedCardView");
        for (size_t i = 0; i < 5; ++i)
            reads.Part("BattleScreen/CardDetails/Values/Value" + std::to_string(i), &PackwarLockedCardView::cardParameterCells, i);
        // The empty path means the object carrying this component, where RunningTree puts the
        // audio source. "/Tutorial" begins with a slash because the tutorial does not hang under
        // Running and cannot be reached by a path relative to it. WireRunning relies on that entry
        // for packwarTutorial.
        return reads.Part("", &PackwarLockedCardView::commonAudioSource)
            .Part("ConfirmPanel", &PackwarLockedCardView::cardConfirmedObject)
            .Part("ConfirmPanel/ConfirmButton", &PackwarLockedCardView::confirmLockButton)
            .Part("BattleScreen/UserSlot/UserCard/Total/Text", &PackwarLockedCardView::leftTotalLabel)
            .Part("BattleScreen/OpponentSlot/OpponentCard/Total/Text", &PackwarLockedCardView::rightTotalLabel)
            .Part("RoundStatus/Text", &PackwarLockedCardView::roundStatusLabel)
            .Part("RoundStatus", &PackwarLockedCardView::roundStatusImage)
            .Part("PlayerCardName", &PackwarLockedCardView::playerCardNameLabel)
            .Part("LoadingTimer/Face/Time", &PackwarLockedCardView::timeLabel)
            .Part("LoadingTimer/Ring", &PackwarLockedCardView::timeColorImage)
            .Part("LoadingTimer/Background", &PackwarLockedCardView::timeBackgroundImage)
            .Part("/Tutorial", &PackwarLockedCardView::packwarTutorial)
            .Done();
    }();
    return parts;
}

// Binds both halves of the screen from the Running object. The user's side goes through
// UserHeader/Panel, the opponent's through FriendCardsList/packwarUser/Panel, with the same names
// below for bars, counters and points because both are built by Profile.
const layout::DeclaredParts& RunningViewPanel::Parts() {
    static auto parts = [] {
        auto reads = layout::Reads<RunningViewPanel>("RunningViewPanel");
        for (size_t i = 0; i < static_cast<size_t>(kBars); ++i) {
            // Bar i goes into position i of each side's array, so the order on screen, left to
            // right, is the order in the array.
            reads.Part("UserHeader/Panel/Bars/Bar" + std::to_string(i), &RunningViewPanel::userBars, i);
            reads.Part("FriendCardsList/packwarUser/Panel/Bars/Bar" + std::to_string(i), &RunningViewPanel::opponentBars, i);
        }
        // The locked card view sits on the same object as this panel, hence the empty path.
        return reads.Part("", &RunningViewPanel::lockedCardView)
            .Part("BattleScreen", &RunningViewPanel::battleScreen)
            .Part("BattleScreen/UserSlot/UserCard", &RunningViewPanel::userCard)
            .Part("BattleScreen/OpponentSlot/OpponentCard", &RunningViewPanel::oppoenentCard)
            .Part("BattleScreen/CardDetails", &RunningViewPanel::cardDetails)
            .Part("LoadingTimer", &RunningViewPanel::LoadingTimer)
            .Part("BattleScreen/UserSlot/UserCard/glow", &RunningViewPanel::playerCardShine)
            .Part("BattleScreen/OpponentSlot/OpponentCard/glow", &RunningViewPanel::opponentCardShine)
            .Part("UserHeader/Panel/UserPic", &RunningViewPanel::playerProfileImage)
            .Part("FriendCardsList/packwarUser/Panel/OpponentPic", &RunningViewPanel::opponentProfileImage)
            .Part("BattleScreen/UserSlot/UserCard/Frame/MaskBG/PlaceHolderCardImage", &RunningViewPanel::userPlaceHolderCardImage)
            .Part("BattleScreen/OpponentSlot/OpponentCard/Frame/MaskBG/PlaceHolderCardImage",
                  &RunningViewPanel::opponentPlaceHolderCardImage)
            .Part("FriendCardsList/packwarUser/Panel", &RunningViewPanel::opponentProfile)
            .Part("UserHeader/Panel/Glow", &RunningViewPanel::playerGlow)
            .Part("PlayerTurn", &RunningViewPanel::playerHeader)
            .Part("OpponentTurn", &RunningViewPanel::opponentHeader)
            .Part("UserHeader/Panel/UserName", &RunningViewPanel::userName)
            .Part("FriendCardsList/packwarUser/Panel/OpponentName", &RunningViewPanel::opponentName)
            .Part("BattleScreen/UserSlot/UserCard/SelectedSkill_1", &RunningViewPanel::selectedSkill_1)
            .Part("UserHeader/Panel/Won/Value", &RunningViewPanel::playerWonCardText)
            .Part("UserHeader/Panel/Lost/Value", &RunningViewPanel::playerLostCardText)
            .Part("FriendCardsList/packwarUser/Panel/Won/Value", &RunningViewPanel::opponentWonCardText)
            .Part("FriendCardsList/packwarUser/Panel/Lost/Value", &RunningViewPanel::opponentLostCardText)
            .Part("UserHeader/Panel/Points", &RunningViewPanel::userRoundWin)
            .Part("FriendCardsList/packwarUser/Panel/Points", &RunningViewPanel::opponentRoundWin)
            .Part("OpponentCardName", &RunningViewPanel::opponentCardName)
            .Done();
    }();
    return parts;
}

// The paths start at UserCardsList/packwarUser, the object that carries this view. Cards is the
// row meant for the hand's cells; it is empty in the tree.
const layout::DeclaredParts& PackwarUserCardsView::Parts() {
    static const auto parts = layout::Reads<PackwarUserCardsView>("PackwarUserCardsView")
                                  .Part("Cards", &PackwarUserCardsView::cardsContent)
                                  .Part("UserImage", &PackwarUserCardsView::userImage)
                                  .Part("UserName", &PackwarUserCardsView::userNameText)
                                  .Done();
    return parts;
}

// Describes the cell built by HandCellTree. Highlight and Draw both start hidden there, so a new
// cell shows just its card.
const layout::DeclaredParts& PackwarUserCardCell::Parts() {
    static const auto parts = layout::Reads<PackwarUserCardCell>("PackwarUserCardCell")
                                  .Part("Highlight", &PackwarUserCardCell::highlationObject)
                                  .Part("Draw", &PackwarUserCardCell::drawObject)
                                  .Part("Card", &PackwarUserCardCell::cardImage)
                                  .Done();
    return parts;
}

// Front and Back are the two faces of a round. Pictures, totals and the won and lost marks are on
// the front, the names and figures of the two chosen values on the back. The animator is on the
// cell's root, so its path is empty.
const layout::DeclaredParts& BattleSummeryCardCell::Parts() {
    static const auto parts = layout::Reads<BattleSummeryCardCell>("BattleSummeryCardCell")
                                  .Part("", &BattleSummeryCardCell::animator)
                                  .Part("Front/PlayerCard", &BattleSummeryCardCell::playerCard)
                                  .Part("Front/OpponentCard", &BattleSummeryCardCell::opponentCard)
                                  .Part("Back/Player/First/Name", &BattleSummeryCardCell::playerFirstSkillText)
                                  .Part("Back/Player/Second/Name", &BattleSummeryCardCell::playerSecondSkillText)
                                  .Part("Back/Player/First/Value", &BattleSummeryCardCell::playerfirstSkillValueText)
                                  .Part("Back/Player/Second/Value", &BattleSummeryCardCell::playerSecondSkillValueText)
                                  .Part("Front/PlayerTotal/Text", &BattleSummeryCardCell::playerTotalValueText)
                                  .Part("Back/Opponent/First/Name", &BattleSummeryCardCell::opponentFirstSkillText)
                                  .Part("Back/Opponent/Second/Name", &BattleSummeryCardCell::opponentSecondSkillText)
                                  .Part("Back/Opponent/First/Value", &BattleSummeryCardCell::opponentFirstSkillValueText)
                                  .Part("Back/Opponent/Second/Value", &BattleSummeryCardCell::opponentSecondSkillValueText)
                                  .Part("Front/OpponentTotal/Text", &BattleSummeryCardCell::opponentTotalValueText)
                                  .Part("Front/Won", &BattleSummeryCardCell::wonSymbolObject)
                                  .Part("Front/Lost", &BattleSummeryCardCell::lostSymbolObject)
                                  .Done();
    return parts;
}

// Each column is bound twice, as a whole and by its inner Cards grid: the first allows moving or
// hiding a column, the second is where the cells belong. BattleAgain is bound as an object too,
// while Close is reached only by the tap wired at registration.
const layout::DeclaredParts& BattleSummeryPopUpView::Parts() {
    static const auto parts = layout::Reads<BattleSummeryPopUpView>("BattleSummeryPopUpView")
                                  .Part("Panel", &BattleSummeryPopUpView::panelTrans)
                                  .Part("Panel/Columns/User/Cards", &BattleSummeryPopUpView::userCardsContent)
                                  .Part("Panel/Columns/Opponent/Cards", &BattleSummeryPopUpView::opponentCardsContent)
                                  .Part("Panel/Columns/Opponent", &BattleSummeryPopUpView::opponentCardsTrans)
                                  .Part("Panel/Columns/User", &BattleSummeryPopUpView::userCardsTrans)
                                  .Part("Panel/BattleAgain", &BattleSummeryPopUpView::battleAgainObject)
                                  .Part("Panel/Title", &BattleSummeryPopUpView::titleText)
                                  .Part("Panel/Columns/User/Caption", &BattleSummeryPopUpView::wonRoundsText)
                                  .Part("Panel/Columns/Opponent/Caption", &BattleSummeryPopUpView::lostRoundsText)
                                  .Done();
    return parts;
}

namespace {
// Two columns of these need 2 x 330 + 16 = 676, which fits the 680 left in a 700 wide summary
// column after its side padding of 10 each. A wider round would no longer fit two to a row.
constexpr float kRoundW = 330, kRoundH = 190;  // a round of the summary: both cards side by side

Part HandCellTree() {
    // The card is inset by 6 so the button's face shows as a border around it, while the highlight
    // covers the full cell, border included.
    return layout::Button("PackwarUserCardCell").Size(kHandW, kHandH).Fill(theme::kCardFace).With<PackwarUserCardCell>().Holds({
        layout::Image("Card").Stretch(layout::Padding::All(6)).Fill(theme::kPicture, false),
        layout::Image("Highlight").Stretch().Fill(theme::kCardShade, false).Hidden(),
        layout::Panel("Draw").Anchored(layout::kBottomEdge).Size(0, 56).Fill(theme::kCardStrip, false).Hidden().Holds({
            Label("Text", {0, 0}, {kHandW - 20, 50}, theme::kCaption, theme::kTextAccentOnDark)
                .Bold().Then(ShellLayout::Localized("BattleDraw")),
        }),
    });
}

std::shared_ptr<const engine::Prefab> HandCell() {
    // Built on the first call and kept, so the hand of the running battle and the draws of the
    // summary share one prefab. A change to this cell therefore shows in both places.
    static auto prefab = layout::CellPrefab(PackwarUserCardCell::kPrefab, HandCellTree(), [](Object& root) {
        layout::OnTap(&root, root.GetComponent<PackwarUserCardCell>(), &PackwarUserCardCell::OnClick);
    });
    return prefab;
}

// Used four times in a round, as First and Second under Player and Opponent. At y 40 and -40 with
// a height of 60 the two cover 10 to 70 on either side of the middle, within the 180 high half.
Part SummaryValue(const char* name, float y) {
    return layout::Panel(name).At(0, y).Size(160, 60).Holds({
        Label("Name", {0, 14}, {150, 30}, theme::kTiny, theme::kTextMutedOnDark),
        Label("Value", {0, -16}, {150, 34}, theme::kCaption, theme::kTextOnDark).Bold(),
    });
}

// Lies over the foot of the card with the same x, 80 left or right of the middle. At 150 it is
// wider than the 130 card, so it sticks out by 10 on each side; the two strips still stay 10
// apart.
Part SummaryTotal(const char* name, float x) {
    return layout::Panel(name).Anchored(layout::kBottom).At(x, 4).Size(150, 44).Fill(theme::kCardStrip, false).Holds({
        Label("Text", {0, 0}, {140, 40}, theme::kCaption, theme::kTextAccentOnDark).Bold(),
    });
}

Part RoundCellTree() {
    // The front starts shown and the back hidden, which is the state a turn of the cell begins
    // from. Won and Lost occupy the same corner and both start hidden, so showing one requires
    // hiding the other. The Animator is added here but gets its controller in RoundCell.
    return layout::Button("BattleSummeryCardCell").Size(kRoundW, kRoundH).Fill(theme::kSurfaceRaised)
        .With<engine::Animator>().With<BattleSummeryCardCell>().Holds({
            layout::Panel("Front").Stretch().Holds({
                layout::Image("PlayerCard").At(-80, 0).Size(130, 182).Fill(theme::kCardFace, false),
                layout::Image("OpponentCard").At(80, 0).Size(130, 182).Fill(theme::kCardFace, false),
                SummaryTotal("PlayerTotal", -80),
                SummaryTotal("OpponentTotal", 80),
                layout::Image("Won").Anchored(layout::kTopRight).At(-4, -4).Size(54, 54).Fill(theme::kPrimary, false).Hidden().Holds({
                    Label("Text", {0, 0}, {50, 50}, theme::kCaption, theme::kTextOnPrimary).Bold().Says("W"),
                }),
                layout::Image("Lost").Anchored(layout::kTopRight).At(-4, -4).Size(54, 54).Fill(theme::kDanger, false).Hidden().Holds({
                    Label("Text", {0, 0}, {50, 50}, theme::kCaption, theme::kTextOnDanger).Bold().Says("L"),
                }),
            }),
            layout::Panel("Back").Stretch().Fill(theme::kSurface, false).Hidden().Holds({
                layout::Panel("Player").At(-80, 0).Size(160, 180).Holds({SummaryValue("First", 40), SummaryValue("Second", -40)}),
                layout::Panel("Opponent").At(80, 0).Size(160, 180).Holds({SummaryValue("First", 40), SummaryValue("Second", -40)}),
            }),
        });
}

std::shared_ptr<const engine::Prefab> RoundCell() {
    static auto prefab = layout::CellPrefab(BattleSummeryCardCell::kPrefab, RoundCellTree(), [](Object& root) {
        auto* cell = root.GetComponent<BattleSummeryCardCell>();
        // The tree only adds an empty Animator; the flip controller has to be set here, before the
        // cell can play its turn on a tap.
        root.GetComponent<engine::Animator>()->runtimeAnimatorController = BattleSummeryCardCell::FlipController();
        layout::OnTap(&root, cell, &BattleSummeryCardCell::OnTapAction);
    });
    return prefab;
}

// A column fills the height between the title and the buttons, so it fits the one-column panel as well.
Part SummaryColumn(const char* name, float x) {
    // The anchor runs over the parent's full height, so -270 means 270 less than the panel: 1900
    // gives 1630. Shifted up by 5, the column ends 130 below the top, clear of the title that
    // takes 120, and 140 above the bottom, clear of the buttons that reach 125. The grid's top
    // padding of 64 clears the caption, which ends at 60.
    return layout::Panel(name).Anchored(layout::Anchor{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}}).At(x, 5).Size(700, -270)
        .Fill(theme::kSurface, false).Holds({
            layout::Text("Caption").Anchored(layout::kTopEdge).Size(0, 56).At(0, -4).Ink(theme::kTextAccentOnDark, theme::kHeading).Bold(),
            layout::Panel("Cards").Stretch({10, 10, 64, 6}).Grid({kRoundW, kRoundH}, {16, 16}, 2)
                .ChildAlignment(engine::TextAnchor::UpperCenter),
        });
}

// The root fills the screen as a scrim and the panel lies on it. Columns at -365 and 365, 700
// wide, cover 15 to 715 on each side of a panel whose half width is 740. Their Cards grids stay
// empty here; the cell prefabs are given to the view at registration.
Part SummaryTree() {
    return layout::Panel("BattlePopUp").Stretch().Fill(theme::kScrim).With<BattleSummeryPopUpView>().Holds({
        layout::Panel("Panel").Size(1480, 1900).Fill(theme::kBackground).Holds({
            layout::Text("Title").Anchored(layout::kTopEdge).Size(0, 110).At(0, -10).Ink(theme::kTextOnDark, theme::kTitle).Bold(),
            layout::Panel("Columns").Stretch().Holds({SummaryColumn("User", -365), SummaryColumn("Opponent", 365)}),
            ShellLayout::ButtonPart("Close", {-230, 0}, {420, 110}).Anchored(layout::kBottom).At(-230, 15).Then([](Object& b) {
                ShellLayout::Localized("Close")(*b.Find("Text"));
            }),
            ShellLayout::ButtonPart("BattleAgain", {230, 0}, {420, 110}).Anchored(layout::kBottom).At(230, 15).Then([](Object& b) {
                ShellLayout::Localized("BattleAgain")(*b.Find("Text"));
            }),
        }),
    });
}

// Has no view and no taps, so it is registered without a wiring function.
Part VsTree() {
    return layout::Image("VS_Icon").Size(220, 220).Fill(theme::kDanger, false).Holds({
        Label("Text", {0, 0}, {200, 160}, theme::kFigure, theme::kTextOnDanger).Bold().Says("VS"),
    });
}

// Where each step of the first battle points, and what it lifts.
void TutorialSteps(Object& screen, PackWarsTutorial& tutorial) {
    // A path that is not found, or an object without a Canvas, gives an empty reference instead of
    // a crash, so a renamed part shows up only as a step that lifts nothing. Paths start at the
    // screen's root, hence TabViews/Running.
    auto canvas = [&](const char* path) {
        Object* o = screen.Find(path);
        return engine::Ref<engine::Canvas>(o ? o->GetComponent<engine::Canvas>() : nullptr);
    };
    tutorial.tutorialPrefab = engine::Ref<Object>(tutorial.GetObject()->Find("Overlay"));
    // The list is in the order of play: pick a card, pick a value, confirm, then pick the second
    // card. The last field names the canvases to lift, each on a part made Liftable in
    // RunningTree. The first and fourth steps lift the same list of cards.
    tutorial.steps = {
        {{0, 0, 0}, {0, 0, 180}, "TutorialBattleCardSelect", {0, -860, 0}, {canvas("TabViews/Running/UserCardsList")}},
        {{0, 0, 0}, {0, 0, 0}, "TutorialBattleParamterSelect", {-90, -50, 0},
         {canvas("TabViews/Running/BattleScreen/CardDetails")}},
        {{0, 0, 0}, {0, 0, 90}, "TutorialBattleCardConfirm", {340, -664, 0}, {canvas("TabViews/Running/ConfirmPanel")}},
        {{0, 0, 0}, {0, 0, 180}, "TutorialBattleSecoundCardConfirm", {0, -860, 0},
         {canvas("TabViews/Running/UserCardsList")}},
    };
}
}  // namespace

// Needs the finished screen: Running must exist under TabViews with its components, and the
// Parts() lists must already be bound, since the cells and the tutorial are read from the view's
// fields. The lookups of Running and its components are used without a null check.
void WireRunning(Object& root) {
    Object* running = root.Find("TabViews/Running");
    auto* view = running->GetComponent<PackwarLockedCardView>();
    auto* game = running->GetComponent<PackwarGameController>();
    layout::OnTap(running->Find("ConfirmPanel/ConfirmButton"), view, &PackwarLockedCardView::OnCardConfirmed);
    for (const auto& cell : view->cardParameterCells)
        if (BattleCardParameterCell* c = cell.Get()) layout::OnTap(c->GetObject(), c, &BattleCardParameterCell::ParameterSelected);
    // The entry's position decides which value a cell stands for, top to bottom: Value0 is spd,
    // Value2 is pow, Value4 is strn. Reordering this list changes the order on screen, and it
    // needs one entry for each cell of the view.
    static constexpr ECardParameter kOrder[] = {ECardParameter::spd, ECardParameter::skl, ECardParameter::pow,
                                                ECardParameter::hnds, ECardParameter::strn};
    // Goes by index rather than by element so that a missing cell is skipped without shifting the
    // others: if Value1 were absent, Value2 would still get pow.
    for (size_t i = 0; i < view->cardParameterCells.size(); ++i)
        if (BattleCardParameterCell* c = view->cardParameterCells[i].Get()) {
            // Set before Init and UpdateDeselectView, so the cell already knows its value when it
            // is initialised and drawn as not selected.
            c->cardParameter = kOrder[i];
            c->Init(view);
            c->UpdateDeselectView();
        }
    auto* hand = running->Find("UserCardsList/packwarUser")->GetComponent<PackwarUserCardsView>();
    // The hand's row is empty in the tree, so the view needs this prefab before it can make any
    // cards.
    hand->cardCache = HandCell();
    game->userCardsView = engine::Ref<PackwarUserCardsView>(hand);
    // The controller and the view point at the same tutorial object, copied from the field bound
    // by the "/Tutorial" path. Before binding this would copy an empty reference.
    game->packwarTutorial = view->packwarTutorial;
    game->wonMessageObject = engine::Ref<Object>(running->Find("WonMessage"));
    // The steps are filled in only if the tutorial was bound; the battle's own wiring above does
    // not depend on it.
    if (PackWarsTutorial* tutorial = view->packwarTutorial.Get()) TutorialSteps(root, *tutorial);
}

// Must run before the VS mark or the summary is asked for by its prefab key. The running screen
// and the tutorial are not registered here: their trees are returned as parts for a screen to
// hold.
void RegisterBattleRunningPrefabs(engine::Resources& resources) {
    layout::Register(resources, PackwarsViewController::kVsPrefab, VsTree());
    layout::Register(resources, BattleSummeryPopUpView::kPrefab, SummaryTree(), [](Object& root) {
        auto* view = root.GetComponent<BattleSummeryPopUpView>();
        // Rounds and draws use different cells: a round gets the two-card cell that turns over, a
        // draw the single card of the hand. Asking for either here builds it if nothing has done
        // so yet.
        view->cardCellCache = RoundCell();
        view->drawCellCache = HandCell();
        layout::OnTap(root.Find("Panel/Close"), view, &BattleSummeryPopUpView::OnCloseButton);
        layout::OnTap(root.Find("Panel/BattleAgain"), view, &BattleSummeryPopUpView::OnBattleAgainButtonAction);
    });
}
