#pragma once
// The face of a transition panel: while its scene load runs it shows the load's real progress each
// frame on a filled bar and a percentage label, and when the load fails it shows the error line.
// Every part is optional, so the plain covers carry it for the error line alone.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace nw {
class SceneLoadOperation;
}

namespace nw::ui {
class Image;
class Text;
}  // namespace nw::ui

namespace nw::game {

class LoadingScreenController : public nw::Component {
public:
    Ref<ui::Image> progressImage;  // a Filled image
    Ref<ui::Text> progressText;
    Ref<ui::Text> errorText;

    void Track(std::shared_ptr<const SceneLoadOperation> operation);
    void ShowError(const std::string& line);
    // The progress last shown (0 before the load starts).
    float shownProgress() const { return shown_; }

    void Awake() override;
    void Update() override;

private:
    void Show(float progress);

    std::shared_ptr<const SceneLoadOperation> operation_;
    float shown_ = 0;
};

}  // namespace nw::game
