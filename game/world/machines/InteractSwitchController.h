#pragma once
// The first floor's main power switch. It answers only once the electrical panel feeding it has been
// powered, and only in the story steps it is allowed in: at RepairingTheElevator a use moves the story
// on to RepairGenerator, up to RepairGenerator it plays the power cut, and later one use restores the
// power for good (hasInteract, read by the lift to the second floor).
//
// The buzzer lamp (material `buzzerIndex` of `buzzerRenderer`) glows in one of three colours; the
// switch's animations set it and play the lever's sound through the argument-free operations below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/TimeChecker.h"
#include "game/shared/StoryEnums.h"
#include "game/shared/TextEnums.h"
#include "game/shared/contracts/IInteractable.h"
#include "game/shared/contracts/IReactable.h"

namespace nw {
class Animator;
class Material;
}  // namespace nw

namespace nw::game {

class InteractSwitchController : public nw::Component, public IInteractable, public IReactable {
public:
    static constexpr float defaultInteract = 1.0f;

    // ---- Configured ----
    StringId stringId = StringId::Switch;
    std::vector<Ref<MeshRenderer>> mainMeshRenderers;
    std::vector<MemoFlag> allowedFlagDatas;
    Color buzzerNonPoweredColor{0.9f, 0.15f, 0.08f, 1};
    Color buzzerOnColor{0.2f, 0.9f, 0.25f, 1};
    Color buzzerOffColor{0.9f, 0.6f, 0.1f, 1};
    Ref<MeshRenderer> buzzerRenderer;
    std::int32_t buzzerIndex = 0;
    // Its own animator when left empty.
    Ref<Animator> switchAnimator;

    // ---- The run ----
    bool isEletricalPanelPowered = false;
    bool hasInteract = false;
    TimeChecker interactChecker{defaultInteract};
    MaterialList materials;

    void Awake() override;

    void Interact(Ref<PlayerController> playerController) override;
    bool TouchInteract() override { return false; }
    ui::Sprite ReactableImage() const override;
    const MaterialList& GetMaterials() const override { return materials; }
    std::string ContextName() const override;

    void StartPower();
    // Entries for the switch's animation events.
    void SetBuzzerNonPowered();
    void SetBuzzerActive();
    void SetBuzzerInactive();
    void InteractSwitchCallbackAnimator();

private:
    void SetBuzzer(const Color& color);

    int powercutHash_ = 0;
    int powerupHash_ = 0;
    std::shared_ptr<Material> buzzerMaterial_;
};

}  // namespace nw::game
