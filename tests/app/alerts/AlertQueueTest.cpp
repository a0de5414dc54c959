/*
 * Drives the alert queue through a running shell: tests create alerts, answer them by tapping or
 * by calling the view's button action, then check which alert is showing and how many remain. An
 * alert without a parent waits its turn, and the count includes the one on screen. Answering, or
 * closing without an answer, brings up the next one, and an alert whose resource can't be found is
 * passed over. An alert given a parent shows there at once and stays out of the count.
 */
#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "app/screens/ShellFixture.h"

class AlertQueueTest : public ShellTest {
protected:
    AlertViewController& Queue() { return *Ui().alertViewController; }
    std::string Title() {
        AlertView* view = Queue().CurrentAlertView();
        return view && view->titleText ? view->titleText->text : std::string("<none>");
    }
    // The callback keeps the pointer and not a copy, so the vector must outlive the alert. With
    // null the answer is dropped. YES, on the right, records true and NO records false.
    std::shared_ptr<AlertModel> Confirm(const std::string& title, std::vector<bool>* answers = nullptr) {
        return Queue().CreateAlert(title, "text", AlertType::Confirmation, {"NO", "YES"}, [answers](bool right) {
            if (answers) answers->push_back(right);
        });
    }
};

TEST_F(AlertQueueTest, AlertsShowOneAtATimeInOrder) {
    std::vector<bool> answers;
    Confirm("first", &answers);
    Confirm("second", &answers);
    Confirm("third", &answers);
    h.Frame();
    // "first" is on screen yet still counted; it leaves the queue when it is answered.
    EXPECT_EQ(Queue().GetAlertQueueCount(), 3);
    EXPECT_EQ(Title(), "first");
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/RightButton"));
    EXPECT_EQ(Title(), "second");
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/LeftButton"));
    EXPECT_EQ(Title(), "third");
    // The last alert is answered directly on its view instead of by a tap. With right, left,
    // right, the answers come to true, false, true in queue order.
    Queue().CurrentAlertView()->RightButtonAction();
    h.Frame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Queue().GetAlertQueueCount(), 0);
    EXPECT_EQ(Queue().CurrentAlertView(), nullptr);
    // Lower bounds, one popup sound and one button sound per alert, so extra plays don't fail the
    // test.
    EXPECT_GE(audio->PlayCount("generic_popup"), 3);
    EXPECT_GE(audio->PlayCount("button_tap"), 3);
}

TEST_F(AlertQueueTest, LongDescriptionsScroll) {
    // The two lengths sit on either side of the limit: 265 characters still use the plain text,
    // 266 switch to the scroll view.
    for (size_t length : {265u, 266u}) {
        Queue().CreateAlert("t", std::string(length, 'x'), AlertType::Information, {}, nullptr);
        AlertView* view = Queue().CurrentAlertView();
        ASSERT_NE(view, nullptr);
        bool scrolls = length > 265;
        EXPECT_EQ(view->descriptionScrollView->ActiveSelf(), scrolls) << length;
        EXPECT_EQ(view->descriptionTextObject->ActiveSelf(), !scrolls) << length;
        // Whichever text is in use must hold the whole description, with nothing cut off.
        EXPECT_EQ((scrolls ? view->scrollDescriptionText : view->descriptionText)->text.size(), length);
        view->RightButtonAction();
        h.Frame();
    }
}

TEST_F(AlertQueueTest, ButtonsFollowTheType) {
    // No button titles are passed, so the "OK" checked below is the default for this type.
    Queue().CreateAlert("info", "d", AlertType::Information, {}, nullptr);
    AlertView* view = Queue().CurrentAlertView();
    EXPECT_FALSE(view->leftButtonObject->ActiveSelf());
    EXPECT_EQ(view->rightButtonText->text, "OK");
    view->RightButtonAction();
    h.Frame();
    Confirm("c");
    // Fetched again because the earlier pointer belongs to the alert just answered.
    view = Queue().CurrentAlertView();
    EXPECT_TRUE(view->leftButtonObject->ActiveSelf());
    EXPECT_EQ(view->leftButtonText->text, "NO");
    EXPECT_EQ(view->rightButtonText->text, "YES");
}

TEST_F(AlertQueueTest, AnAlertQueuedByACallbackFollowsTheAnsweredOne) {
    // The follow-up is queued while "first" is still being answered. The title is checked before a
    // frame passes, so the new alert must be up by the time RightButtonAction returns.
    Queue().CreateAlert("first", "d", AlertType::Information, {}, [this](bool) { Confirm("follow-up"); });
    Queue().CurrentAlertView()->RightButtonAction();
    EXPECT_EQ(Title(), "follow-up");
    h.Frame();
    // After the frame one view is left, so the answered one is gone and the follow-up was not
    // shown twice.
    EXPECT_EQ(engine::Object::FindObjectsOfType<AlertView>().size(), 1u);
}

TEST_F(AlertQueueTest, ClosingWithoutAnswerSkipsTheCallbackAndShowsTheNext) {
    std::vector<bool> answers;
    Confirm("first", &answers);
    Confirm("second", &answers);
    // Takes "first" off without calling its callback, so the count drops from 2 to 1 and the
    // answers stay empty.
    Queue().RemoveAlertWithoutCallBack();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Title(), "second");
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
}

TEST_F(AlertQueueTest, AParentedAlertShowsItselfAtOnce) {
    Confirm("queued");
    auto model = std::make_shared<AlertModel>();
    model->title = "parented";
    model->alertType = AlertType::Information;
    model->buttonTitles = {"OK"};
    // The main canvas is used because queued alerts appear under the top canvas, so its single
    // child must be the parented alert.
    engine::Object* container = h.Find("Canvas/MainCanvas");
    model->parent = container;
    Queue().CreateAlert(model);
    ASSERT_EQ(container->ChildCount(), 1u);
    AlertView* parented = container->GetChild(0)->GetComponent<AlertView>();
    EXPECT_EQ(parented->titleText->text, "parented");
    // Answering the parented view must not take "queued" off the queue, though both are open
    // together.
    parented->RightButtonAction();
    h.Frame();
    // The queued alert is still on screen and still queued.
    EXPECT_EQ(Title(), "queued");
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
}

TEST_F(AlertQueueTest, AnsweringAfterAClearKeepsALaterAlert) {
    Confirm("before clear");
    Confirm("dropped");
    // Kept because this view outlives the clear: the waiting "dropped" goes, while the alert on
    // screen stays until it is answered.
    AlertView* first = Queue().CurrentAlertView();
    Queue().ClearAlertQueue();
    Confirm("after clear");
    EXPECT_EQ(Title(), "before clear");
    // The queue now holds "after clear", not the alert being answered. Removing an entry blindly
    // here would lose it, so the count must still be 1.
    first->RightButtonAction();
    EXPECT_EQ(Title(), "after clear");
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
}

TEST_F(AlertQueueTest, TheBackendClientsStatusAlertGoesThroughTheQueue) {
    bool pressed = false;
    // Goes in through the hook the backend client uses, with a single button title, which is why
    // the left button is hidden.
    API::ShellHooks::QueueAlert({"Warning", "Session expired", {"OK"}, [&](bool right) { pressed = right; }});
    EXPECT_EQ(Title(), "Warning");
    EXPECT_FALSE(Queue().CurrentAlertView()->leftButtonObject->ActiveSelf());
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/RightButton"));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(API::ShellHooks::GetText("Cancel"), "Cancel");
    // The hook's text changes from "Cancel" to "Annulla" without being set up again, so it looks
    // up the language on each call.
    LocalizationManager::Instance().SetLanguague("Italian");
    EXPECT_EQ(API::ShellHooks::GetText("Cancel"), "Annulla");
    EXPECT_EQ(API::ShellHooks::SelectedLanguage(), "Italian");
}

TEST_F(AlertQueueTest, AnAlertWhoseResourceIsMissingDoesNotHoldTheQueue) {
    auto broken = std::make_shared<AlertModel>();
    broken->title = "broken";
    // No resource is registered under this path, so no view can be built. The count of 1 below is
    // "next" alone.
    broken->path = "Prefabs/Alerts/NoSuchAlert";
    Queue().CreateAlert(broken);
    Confirm("next");
    EXPECT_EQ(Title(), "next");
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
}

TEST_F(AlertQueueTest, NoInternetAlertsKeepTheResourcesButtonsAndOtherResourcesWork) {
    // Neither a type nor button titles are set, yet the left button stays visible. The picture is
    // hidden because isImageRequired is not set.
    auto model = std::make_shared<AlertModel>();
    model->title = "offline";
    model->path = "Prefabs/Alerts/NetworkAlertView";
    Queue().CreateAlert(model);
    AlertView* view = Queue().CurrentAlertView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->leftButtonObject->ActiveSelf());
    EXPECT_FALSE(view->coinsImage->ActiveSelf());
    view->RightButtonAction();
    h.Frame();
    for (const char* path : {"Prefabs/Alerts/StoreAlertView", "Prefabs/Alerts/OnboardigAlertView"}) {
        auto m = std::make_shared<AlertModel>();
        m->path = path;
        m->isImageRequired = true;
        m->alertType = AlertType::Information;
        m->buttonTitles = {"OK"};
        Queue().CreateAlert(m);
        ASSERT_NE(Queue().CurrentAlertView(), nullptr) << path;
        EXPECT_TRUE(Queue().CurrentAlertView()->coinsImage->ActiveSelf()) << path;
        EXPECT_EQ(Queue().CurrentAlertView()->descriptionText->alignment, engine::TextAnchor::UpperCenter);
        // The text starts below the picture, so neither covers the other.
        engine::Vector3 coins[4], text[4];
        engine::RectTransform::Of(Queue().CurrentAlertView()->coinsImage.Get())->GetWorldCorners(coins);
        engine::RectTransform::Of(Queue().CurrentAlertView()->descriptionTextObject.Get())->GetWorldCorners(text);
        // Corner 0 lies on the bottom edge and corner 1 on the top edge, so the picture's bottom
        // must be at or above the text's top.
        EXPECT_GE(coins[0].y, text[1].y) << path;
        Queue().CurrentAlertView()->RightButtonAction();
        h.Frame();
    }
}

// Here the broken alert waits behind a visible one, so it is met while moving on and not on
// creation. One tap takes the count from 3 to 1.
TEST_F(AlertQueueTest, ABrokenAlertReachedFromTheQueueIsSkippedForTheNext) {
    Confirm("first");
    auto broken = std::make_shared<AlertModel>();
    broken->title = "broken";
    broken->path = "Prefabs/Alerts/NoSuchAlert";
    Queue().CreateAlert(broken);
    Confirm("third");
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/RightButton"));
    EXPECT_EQ(Title(), "third");
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
}

TEST_F(AlertQueueTest, AnAlertGoneWithItsParentLeavesTheQueueUnanswered) {
    std::vector<bool> answers;
    engine::Object* popup = engine::Object::Create("Popup", h.Find("Canvas/MainCanvas"));
    auto model = std::make_shared<AlertModel>();
    model->title = "in the popup";
    model->alertType = AlertType::Information;
    model->buttonTitles = {"OK"};
    model->parent = popup;
    model->buttonTapped = [&answers](bool right) { answers.push_back(right); };
    Queue().CreateAlert(model);
    Confirm("queued", &answers);
    // The alert goes down with its parent and no button is pressed. The frame lets the destruction
    // finish before the queue is checked.
    engine::Destroy(popup);
    h.Frame();
    EXPECT_EQ(Queue().GetAlertQueueCount(), 1);
    ASSERT_TRUE(ui.Tap("Canvas/TopCanvas/AlertView(Clone)/Panel/RightButton"));
    h.Frame();
    // Both alerts write to the same vector, so a single true is the answer to "queued" and the
    // popup's callback did not run.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Queue().GetAlertQueueCount(), 0);
    // Nothing comes back later either.
    Confirm("later", &answers);
    EXPECT_EQ(Title(), "later");
}
