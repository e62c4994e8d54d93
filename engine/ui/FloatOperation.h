#pragma once
// A named operation that takes a float, for sliders: "MainMenuSettingsController.SettingAudioBGMVolume"
// called with the slider's value. Float operations are registered with their component type, beside
// its argument-free operations:
//
//   types.Component<MainMenuSettingsController>("MainMenuSettingsController")
//       .FloatOperation("SettingAudioBGMVolume", &MainMenuSettingsController::SettingAudioBGMVolume);
//   slider.onValueChanged.push_back(FloatOperationRef::Parse("MainMenuSettingsController."
//                                                            "SettingAudioBGMVolume", types));
//
// A name that is not a float operation but an argument-free operation of the type is accepted too;
// it is called without the value (its receiver reads the slider).
#include <string>
#include <string_view>

#include "engine/content/OperationRef.h"
#include "engine/core/Engine.h"

namespace nw::content {
class ComponentInfo;
class TypeRegistry;
struct FloatOperationInfo;
}  // namespace nw::content

namespace nw::ui {

class FloatOperationRef {
public:
    FloatOperationRef() = default;
    // "Type.Operation" as `registry` knows it. Throws ContentError when the name is neither a float
    // operation nor an argument-free one.
    static FloatOperationRef Parse(std::string_view qualifiedName, const content::TypeRegistry& registry);

    bool valid() const { return floatOp_ != nullptr || plain_.valid(); }
    explicit operator bool() const { return valid(); }
    std::string ToString() const;

    const Ref<GameObject>& target() const { return target_; }
    void SetTarget(Ref<GameObject> target) { target_ = target; }

    // On the target if set, else on `context` or the nearest of its parents that has the component,
    // else on the first active object that has it. False (and a warning) when there is no receiver.
    bool Invoke(GameObject& context, float value) const;

private:
    bool Call(void* component, float value) const;

    const content::ComponentInfo* type_ = nullptr;
    const content::FloatOperationInfo* floatOp_ = nullptr;
    content::OperationRef plain_;
    Ref<GameObject> target_;
};

}  // namespace nw::ui
