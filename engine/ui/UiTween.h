#pragma once
// Interface animations through the tween library, bound to their component so they stop with it:
//
//   ui::UiTween::Fade(group, 0, 0.5f).OnComplete([&] { Destroy(&page); });
//   ui::UiTween::MoveAnchored(rect, {-500, 0}, 0.5f).Ease(EaseType::easeInOutBack).Unscaled();
//
// Each starts from the current value when called.
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace nw::ui::UiTween {

TweenHandle Fade(CanvasGroup& group, float to, float duration);
TweenHandle Fade(CanvasGroup& group, float from, float to, float duration);
TweenHandle MoveAnchored(RectTransform& rect, Vector2 to, float duration);
TweenHandle Scale(RectTransform& rect, const Vector3& to, float duration);
// A graphic's colour alpha (a toast's text).
TweenHandle FadeColor(class Graphic& graphic, float to, float duration);

}  // namespace nw::ui::UiTween
