/*
 * Mirrors a scene load on a panel: once Track is given the operation, each Update reads its
 * progress and Show writes it to the bar and the label. The shared pointer keeps the operation
 * readable for as long as this component holds it.
 */
#include "game/scenes/LoadingScreenController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace nw::game {

void LoadingScreenController::Awake() {
    if (ui::Text* error = errorText.Get()) error->gameObject().SetActive(false);
    Show(0);
}

void LoadingScreenController::Track(std::shared_ptr<const SceneLoadOperation> operation) {
    operation_ = std::move(operation);
    if (operation_) Show(operation_->progress());
}

void LoadingScreenController::ShowError(const std::string& line) {
    if (ui::Text* error = errorText.Get()) {
        error->SetText(line);
        error->gameObject().SetActive(true);
    }
}

void LoadingScreenController::Update() {
    if (operation_) Show(operation_->progress());
}

void LoadingScreenController::Show(float progress) {
    shown_ = std::clamp(progress, 0.0f, 1.0f);
    if (ui::Image* bar = progressImage.Get()) bar->fillAmount = shown_;
    // Rounded down, so 0.999 reads 99% and not 100%.
    if (ui::Text* label = progressText.Get())
        label->SetText(std::to_string(static_cast<int>(std::floor(shown_ * 100.0f))) + "%");
}

}  // namespace nw::game
