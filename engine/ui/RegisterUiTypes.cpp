/*
 * Ties the names used in content to the interface components and their members, so objects can be
 * described as data. A plain member is registered by its pointer, and a value that needs work to
 * read or write by a getter and setter pair. Types that share members name their parent through
 * Base, and each parent is registered above the types built on it. The strings are what content is
 * written against: changing one affects the content that uses it, while a C++ member can be
 * renamed freely as long as its string stays.
 */
#include "engine/ui/RegisterUiTypes.h"

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LookArea.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace nw::ui {

void RegisterUiTypes(content::TypeRegistry& types) {
    // A plain value and not a component; LayoutGroup's padding, registered further down, is of
    // this type.
    types.Record<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    // Position and rotation are stored in the Transform and not in this class, so they go through
    // accessors. Setting anchoredPosition this way leaves the depth as it was.
    types.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
        .Property("rotation", &RectTransform::rotation, &RectTransform::SetRotation);

    types.Component<Canvas>("Canvas")
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);

    types.Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    types.Component<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    // Registered in its own right and also as the base of Image and Text, which therefore don't
    // list color and raycastTarget again.
    types.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The sprite and the shadow's colour and offset have no entry here; generatedTexture is the
    // picture that content can name. A member added to Image stays out of this table until it gets
    // a line of its own.
    types.Component<Image>("Image")
        .Base<Graphic>()
        .Field("generatedTexture", &Image::generatedTexture)
        .Field("imageType", &Image::type)  // "type" names the component
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    types.Component<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing);

    // The base of both buttons, the joystick and the slider, so a field added here reaches all
    // four.
    types.Component<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
    // Click is registered as an operation, a name to be called, and not as a value like the
    // fields.
    types.Component<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Operation("Click", &Button::Click);
    types.Component<HoldButton>("HoldButton")
        .Base<Selectable>()
        .Field("onPress", &HoldButton::onPress)
        .Field("onHold", &HoldButton::onHold)
        .Field("onRelease", &HoldButton::onRelease)
        .Field("heldKey", &HoldButton::heldKey);
    // The two references are written as object paths, such as "Stick/Ring/Knob". The stick's value
    // and the held touch are run-time state and have no entry.
    types.Component<OnScreenJoystick>("OnScreenJoystick")
        .Base<Selectable>()
        .Field("knob", &OnScreenJoystick::knob)
        .Field("background", &OnScreenJoystick::background)
        .Field("radius", &OnScreenJoystick::radius)
        .Field("deadZone", &OnScreenJoystick::deadZone)
        .Field("floating", &OnScreenJoystick::floating);
    // The area itself comes from the object's RectTransform, which leaves only the sensitivity to
    // set.
    types.Component<LookArea>("LookArea").Field("sensitivity", &LookArea::sensitivity);
    // The value is written through SetValueWithoutNotify and not into a member, so a slider
    // described in content takes that path too.
    types.Component<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        // Names of float operations (or argument-free ones) of this registry; checked when the object
        // is built.
        .Property(
            "onValueChanged",
            [](const Slider& s) {
                // Content holds the references as strings, so reading turns each one into text and
                // keeps their order.
                std::vector<std::string> names;
                for (const auto& op : s.onValueChanged) names.push_back(op.ToString());
                return names;
            },
            [&types](Slider& s, std::vector<std::string> names) {
                // The new list replaces the old one, and an empty list leaves no references. Parse
                // needs the registry, which is captured by reference and so must stay alive, at
                // the same address, for as long as this setter can run.
                s.onValueChanged.clear();
                for (const auto& n : names) s.onValueChanged.push_back(FloatOperationRef::Parse(n, types));
            });

    // There is no scroll position here, since scrolling moves the anchored position of the content
    // rect. A decelerationRate outside 0..1 is clamped when it is used, so 2 acts like 1 and the
    // speed never fades.
    types.Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);

    types.Component<LayoutGroup>("LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    // Row and column differ only in what axis() returns, so neither type adds fields to the base.
    types.Component<VerticalLayoutGroup>("VerticalLayoutGroup").Base<LayoutGroup>();
    types.Component<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<LayoutGroup>();
    // The sizes default to -1, which counts as unset; 0 is therefore a real size and not a way to
    // switch one off.
    types.Component<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
    // Both axes default to Unconstrained, so each axis to be fitted has to be named.
    types.Component<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace nw::ui
