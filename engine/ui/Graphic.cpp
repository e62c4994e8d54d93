#include "engine/ui/Graphic.h"

namespace nw::ui {

Vector2 Graphic::PreferredSize(float /*width*/) const { return {-1, -1}; }

}  // namespace nw::ui
