#pragma once
// Registers the interface components (RectTransform, Canvas, CanvasGroup, Image, Text, Mask, Button,
// Slider, ScrollRect, VerticalLayoutGroup, HorizontalLayoutGroup, LayoutElement, ContentSizeFitter) and
// the records they use with the content system.
#include "engine/content/TypeRegistry.h"

namespace nw::ui {

void RegisterUiTypes(content::TypeRegistry& types);

}  // namespace nw::ui
