#pragma once
// Opens an interface page from a control: a copy of `page` under `parent` (a canvas), one at a time;
// the page closes itself (its own close control destroys it). For pages the menu does not own, such as
// the credits opened from a lab or an extras screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"

namespace nw::game {

class UIPageSpawner : public nw::Component {
public:
    TemplateRef page;
    Ref<GameObject> parent;

    // Nothing while the page it opened is still up.
    void Spawn();

private:
    Ref<GameObject> spawned_;
};

}  // namespace nw::game
