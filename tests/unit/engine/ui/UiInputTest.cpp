// Hit testing and what touches do: taps click buttons, drags move sliders and scrolling lists.
#include "engine/content/TypeRegistry.h"
#include "tests/unit/engine/ui/UiFixture.h"

namespace nw::ui::test {
namespace {

TEST_F(UiTest, HitTestingPicksTheTopmostElementThatTakesTouches) {
    // Measured from the centre, Back spans -200..200 both ways, Front 0..100 across and Label
    // -100..0. So (50, 0) lies in Back and Front, (-50, 0) in Back and Label, and (300, 0) in none
    // of them.
    Image& back = AddImage("Back", {0, 0}, {400, 400});
    Image& front = AddImage("Front", {50, 0}, {100, 100});
    Image& label = AddImage("Label", {-50, 0}, {100, 100});
    label.raycastTarget = false;
    EXPECT_EQ(ui.RaycastGraphic(Screen({50, 0})), &front) << "the later sibling is on top";
    EXPECT_EQ(ui.RaycastGraphic(Screen({-50, 0})), &back) << "a graphic that ignores touches is passed over";
    EXPECT_EQ(ui.RaycastGraphic(Screen({300, 0})), nullptr);
    EXPECT_EQ(ui.RaycastTopmost(Screen({150, 150})), &back.gameObject()) << "edges count";

    // A group that lets touches through passes them to what lies beneath, at any opacity; one that
    // blocks catches them even when fully transparent.
    GameObject& panel = Element("Panel", {0, 0}, {1000, 1000});
    // The panel is the canvas's last child and so lies over the three images; its own Image gives
    // a touch something to hit.
    panel.AddComponent<Image>();
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    // Show(false) leaves the group letting touches through. Only blocksRaycasts is raised
    // afterwards, so the second check differs in that flag alone and not in opacity.
    group.Show(false);
    EXPECT_EQ(ui.RaycastGraphic(Screen({50, 0})), &front);
    group.blocksRaycasts = true;
    EXPECT_EQ(ui.RaycastTopmost(Screen({50, 0})), &panel) << "alpha 0 but blocking";

    // The blocking panel has to go first, or it would go on catching the point. Front is then
    // uncovered, and Back once Front is disabled.
    panel.SetActive(false);
    EXPECT_EQ(ui.RaycastGraphic(Screen({50, 0})), &front) << "inactive objects are not hit";
    front.SetEnabled(false);
    EXPECT_EQ(ui.RaycastGraphic(Screen({50, 0})), &back) << "nor disabled graphics";
}

TEST_F(UiTest, MasksClipTouchesAndTheInputServiceAsksTheInterface) {
    // The viewport reaches 100 pixels from the centre and its child Big reaches 400. (50, 50) is
    // inside both and goes to the child on top; (300, 0) is inside Big's rect but outside the
    // mask.
    GameObject& viewport = Element("Viewport", {0, 0}, {200, 200});
    viewport.AddComponent<Image>();
    viewport.AddComponent<Mask>();
    Image& big = AddImage("Big", {0, 0}, {800, 800}, &viewport);
    EXPECT_EQ(ui.RaycastGraphic(Screen({50, 50})), &big);
    EXPECT_EQ(ui.RaycastGraphic(Screen({300, 0})), nullptr) << "clipped away by the mask";

    engine.Step();  // the service installs its test in its first input phase
    EXPECT_TRUE(input.IsPointerOverElement(Screen({50, 50}), 0));
    EXPECT_FALSE(input.IsPointerOverElement(Screen({300, 0}), 0));
    // This is the point that was just over an element for touch 0, so the id alone changes the
    // answer.
    EXPECT_FALSE(input.IsPointerOverElement(Screen({50, 50}), InputService::kLookTouchId))
        << "the locked pointer's look drag is over nothing";
}

// Counts the operations a button calls by name.
struct Receiver final : Component {
    int hits = 0;
    // Starts outside the slider's 0..1 range, so a call that never came can't pass for a real
    // value.
    float last = -1;
    void Hit() { ++hits; }
};

// Puts a 200 x 80 button in the middle of the screen and counts its clicks along two paths: `hits`
// through an operation named in text, `listened` through a lambda. A test that sees one move
// without the other knows which path failed.
class ButtonTest : public UiTest {
protected:
    ButtonTest() {
        // The operation is registered before Parse is given its name below, because the name is
        // resolved against this registry.
        registry.Component<Receiver>("Receiver").Operation("Hit", &Receiver::Hit);
        // The receiver sits on the canvas, not on the button, so a click has to search upwards to
        // find it.
        receiver = &canvasObject->AddComponent<Receiver>();
        button = &Element("Button", {0, 0}, {200, 80}).AddComponent<Button>();
        image = &button->gameObject().AddComponent<Image>();
        button->onClick.push_back(content::OperationRef::Parse("Receiver.Hit", registry));
        button->AddListener([this] { ++listened; });
    }
    content::TypeRegistry registry;
    Receiver* receiver = nullptr;
    Button* button = nullptr;
    Image* image = nullptr;
    int listened = 0;
};

TEST_F(ButtonTest, ATapCallsTheOperationsThenTheListeners) {
    // One frame runs before the first touch, since the interface service connects itself to the
    // input service in its first input phase.
    engine.Step();
    // The button reaches 100 x 40 pixels from its centre, so (90, 30) is near a corner: the whole
    // rect takes taps, not just the middle.
    Tap(Screen({90, 30}));
    EXPECT_EQ(receiver->hits, 1) << "found on the nearest object above the button";
    EXPECT_EQ(listened, 1);

    // A click with the free mouse pointer is a tap.
    input.QueueEvent(MouseButtonEvent{MouseButton::Left, true, Screen({0, 0})});
    engine.Step();
    input.QueueEvent(MouseButtonEvent{MouseButton::Left, false, Screen({0, 0})});
    engine.Step();
    // A spare frame after the release. The count must go from 1 to exactly 2, so a mouse click may
    // not also be counted a second time as a touch.
    engine.Step();
    EXPECT_EQ(receiver->hits, 2);
}

TEST_F(ButtonTest, PressedTintShowsWhileHeldAndReleasingElsewhereDoesNotClick) {
    engine.Step();
    Touch(TouchPhase::Began, Screen({0, 0}));
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(image->tint(), button->pressedColor) << "tinted in the frame's layout";
    // The image is white and is the only graphic on the canvas, so its first vertex carries the
    // tint unchanged. This shows that the tint reaches the draw list and not just the component.
    EXPECT_NEAR(CanvasList().vertices[0].red(), 0.78f, 0.01f);
    // The button's right edge is 100 pixels from the centre, so the finger is now 300 pixels clear
    // of it. The press ends during the move, before the release.
    Touch(TouchPhase::Moved, Screen({400, 0}));
    EXPECT_FALSE(button->pressed()) << "dragged off";
    Touch(TouchPhase::Ended, Screen({400, 0}));
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_EQ(image->tint(), button->normalColor);

    // Two fingers: each is its own press.
    Touch(TouchPhase::Began, Screen({0, 0}), 1);
    // Finger 2 goes down and up on empty screen while finger 1 holds the button. That must neither
    // click nor cancel the first press, which ends 10 pixels from its start, still on the button,
    // and counts once.
    Touch(TouchPhase::Began, Screen({500, 0}), 2);
    Touch(TouchPhase::Ended, Screen({500, 0}), 2);
    Touch(TouchPhase::Ended, Screen({10, 0}), 1);
    EXPECT_EQ(receiver->hits, 1);
}

TEST_F(ButtonTest, NonInteractableButtonsAndGroupsIgnoreTapsButStillCatchThem) {
    GameObject& panel = *canvasObject;
    // The group goes on the canvas, above the button, so its switch has to reach the button
    // through the hierarchy.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    engine.Step();

    button->interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(receiver->hits, 0);
    EXPECT_EQ(image->tint(), button->disabledColor);
    EXPECT_TRUE(input.IsPointerOverElement(Screen({0, 0}), 0)) << "a disabled button still covers the screen";

    // The button's own flag is restored before the group is switched off, so the group alone can
    // be what stops the next tap.
    button->interactable = true;
    group.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(receiver->hits, 0) << "a group above switches its controls off";
    // IsInteractable answers for the button and the groups above it together: the button's own
    // flag is true here, yet the result is false.
    EXPECT_FALSE(button->IsInteractable());

    group.interactable = true;
    Tap(Screen({0, 0}));
    EXPECT_EQ(receiver->hits, 1);

    // A label over the button passes the tap to it.
    Text& label = Element("Label", {0, 0}, {180, 60}, &button->gameObject()).AddComponent<Text>();
    label.text = "Mulai";
    // A frame lays out the new label before the tap. It covers the button's centre and is drawn
    // over it, so the touch lands on the label and the click has to travel up to the parent.
    engine.Step();
    Tap(Screen({0, 0}));
    EXPECT_EQ(receiver->hits, 2);
}

TEST_F(UiTest, SlidersFollowTheTouchAndCallTheirOperationsWithTheValue) {
    content::TypeRegistry types;
    types.Component<Receiver>("Receiver").FloatOperation("SetLevel", [](Receiver& r, float v) {
        r.last = v;
    });
    Receiver& receiver = canvasObject->AddComponent<Receiver>();
    GameObject& sliderObject = Element("Volume", {0, 0}, {400, 40});  // x 760..1160
    Slider& slider = sliderObject.AddComponent<Slider>();
    sliderObject.AddComponent<Image>();
    GameObject& area = Element("Fill Area", {0, 0}, {0, 0}, &sliderObject);
    // Area and fill both stretch over their parents, so the full width available to the fill is
    // the slider's 400 pixels.
    RectTransform::Find(area)->Stretch();
    GameObject& fill = Element("Fill", {0, 0}, {0, 0}, &area);
    RectTransform::Find(fill)->Stretch();
    fill.AddComponent<Image>();
    // The slider resizes whatever rect it is given here; without it there would be no fill to
    // follow the value.
    slider.fillRect = RectTransform::Find(fill);
    slider.onValueChanged.push_back(FloatOperationRef::Parse("Receiver.SetLevel", types));
    std::vector<float> heard;
    slider.AddListener([&](float v) { heard.push_back(v); });
    engine.Step();

    Touch(TouchPhase::Began, Screen({-100, 0}));  // a quarter along
    // The touch is at x 860 and the slider starts at 760, so the value is (860 - 760) / 400 =
    // 0.25.
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4);
    EXPECT_NEAR(receiver.last, 0.25f, 1e-4);
    // x is 1260, which would give 500 / 400 = 1.25; the value is held at 1. The 5 pixels of upward
    // drift don't matter to a horizontal slider.
    Touch(TouchPhase::Moved, Screen({300, 5}));  // past the end
    EXPECT_FLOAT_EQ(slider.value(), 1);
    Touch(TouchPhase::Ended, Screen({300, 5}));
    // Two values, not three: the release happens where the last move ended, and an unchanged value
    // isn't announced again.
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));

    slider.SetValueWithoutNotify(0.5f);
    // The fill is resized during the frame, so its width is read only after a step: 0.5 of 400 is
    // 200.
    engine.Step();
    EXPECT_EQ(heard.size(), 2u) << "setting it quietly calls nobody";
    EXPECT_NEAR(RectTransform::Find(fill)->screenRect().width, 200, 0.01f) << "the fill follows the value";
    // An unknown operation name fails when it is parsed, not later when the slider moves.
    EXPECT_THROW(FloatOperationRef::Parse("Receiver.NoSuchThing", types), std::exception);
}

// A 300-unit viewport over ten buttons of 100 units each. The content is 1000 high, which leaves
// 700 to scroll, and each button records its own index in `clicked`.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        GameObject& list = Element("List", {0, 0}, {300, 300});  // y 390..690
        scroll = &list.AddComponent<ScrollRect>();
        list.AddComponent<Image>();
        GameObject& viewport = Element("Viewport", {0, 0}, {0, 0}, &list);
        RectTransform::Find(viewport)->Stretch();
        viewport.AddComponent<Image>();
        viewport.AddComponent<Mask>();
        GameObject& contentObject = Element("Content", {0, 0}, {300, 0}, &viewport);
        content = RectTransform::Find(contentObject);
        // Anchor and pivot are both at the top centre, so anchoredPosition().y is 0 at the top of
        // the list and equals the distance scrolled. The height of 0 is a placeholder that the
        // fitter replaces with 1000.
        content->Place({0.5f, 1}, {0, 0}, {300, 0}, {0.5f, 1});
        auto& column = contentObject.AddComponent<VerticalLayoutGroup>();
        // Without this the column could stretch the items, and the tests count on exactly 100
        // units each.
        column.childForceExpandHeight = false;
        contentObject.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            Button& b = Element("Item", {0, 0}, {300, 100}, &contentObject).AddComponent<Button>();
            b.gameObject().AddComponent<Image>();
            // `i` is captured by value; a reference would outlive the loop variable.
            b.AddListener([this, i] { clicked.push_back(i); });
        }
        scroll->content = content;
        // With inertia off, the content stops where the finger leaves it and the positions can be
        // checked exactly. The coasting test turns it back on.
        scroll->inertia = false;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollTest, DraggingScrollsWithinTheContentAndDoesNotClick) {
    engine.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "starts at the top";
    Touch(TouchPhase::Began, Screen({0, 100}));
    Touch(TouchPhase::Moved, Screen({0, 150}));
    Touch(TouchPhase::Moved, Screen({0, 350}));
    Touch(TouchPhase::Ended, Screen({0, 350}));
    EXPECT_TRUE(clicked.empty()) << "a drag is not a tap";
    // The finger went from 100 to 350, and the content follows all 250 pixels of it, including the
    // first part in which the touch became a drag. The normalized position is 1 - 250 / 700, about
    // 0.643.
    EXPECT_NEAR(content->anchoredPosition().y, 250, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 250.0f / 700.0f, 1e-4);

    // The item now at the top of the viewport is the third (250 units down the list).
    Tap(Screen({0, 140}));
    // The viewport's top is at 150, so the tap at 140 is 10 below it and 250 + 10 = 260 down the
    // list: index 2.
    EXPECT_EQ(clicked, std::vector<int>{2});

    // Dragged past the end it stops at the last item; taps outside the viewport hit nothing.
    Touch(TouchPhase::Began, Screen({0, 0}));
    // From 250, another 1000 pixels would reach 1250; the content stops at 1000 - 300 = 700.
    Touch(TouchPhase::Moved, Screen({0, 1000}));
    Touch(TouchPhase::Ended, Screen({0, 1000}));
    EXPECT_NEAR(content->anchoredPosition().y, 700, 0.01f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    // The scrolled content does reach this height, but the point is 50 pixels above the viewport's
    // top edge and the mask cuts it off.
    EXPECT_EQ(ui.RaycastGraphic(Screen({0, 200})), nullptr);

    scroll->SetVerticalNormalizedPosition(1);
    engine.Step();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollTest, ReleasedItCoastsAndSlowsDown) {
    scroll->inertia = true;
    engine.Step();
    Touch(TouchPhase::Began, Screen({0, 0}));
    // Two moves of 20 pixels in successive frames give the scroll a speed to keep. Both the
    // position and the speed are read right after the release, as the baseline for the checks
    // below.
    Touch(TouchPhase::Moved, Screen({0, 20}));
    Touch(TouchPhase::Moved, Screen({0, 40}));
    Touch(TouchPhase::Ended, Screen({0, 40}));
    const float released = content->anchoredPosition().y;
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100);
    engine.RunFrames(10);
    EXPECT_GT(content->anchoredPosition().y, released + 5) << "it coasts on";
    EXPECT_LT(scroll->velocity().y, speed) << "and slows down";
    // Long enough for the motion to die out. The comparison is exact, so the speed has to end at
    // zero and not just become very small.
    engine.RunFrames(600);
    EXPECT_EQ(scroll->velocity().y, 0);
}

}  // namespace
}  // namespace nw::ui::test
