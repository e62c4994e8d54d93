#pragma once
// A named operation that takes a float, for sliders: "MainMenuSettingsController.SettingAudioBGMVolume"
// called with the slider's value. The game registers such operations here, next to its argument-free
// ones in the content registry:
//
//   ui::RegisterFloatOperation<MainMenuSettingsController>(
//       "MainMenuSettingsController", "SettingAudioBGMVolume",
//       [](MainMenuSettingsController& c, float v) { c.SettingAudioBGMVolume(v); });
//
// A name that is not a float operation but an argument-free operation of the content registry is
// accepted too; it is called without the value (its receiver reads the slider).
#include <functional>
#include <string>
#include <string_view>

#include "engine/content/OperationRef.h"
#include "engine/core/Engine.h"

namespace nw::ui {

struct FloatOperationInfo {
    std::string name;                              // "Type.Operation"
    std::function<void*(const GameObject&)> find;  // the object's component of the type, or null
    std::function<void*(const Engine&)> findActive;
    std::function<void(void* component, float value)> call;
};

// Registering a name again replaces it.
void RegisterFloatOperation(FloatOperationInfo info);
const FloatOperationInfo* FindFloatOperation(std::string_view qualifiedName);

template <class T, class F>
requires std::invocable<F&, T&, float>
void RegisterFloatOperation(std::string typeName, std::string operation, F fn) {
    FloatOperationInfo info;
    info.name = std::move(typeName) + "." + std::move(operation);
    info.find = [](const GameObject& go) -> void* { return go.GetComponent<T>(); };
    info.findActive = [](const Engine& e) -> void* { return e.FindObjectOfType<T>(); };
    info.call = [fn](void* c, float v) mutable { std::invoke(fn, *static_cast<T*>(c), v); };
    RegisterFloatOperation(std::move(info));
}

class FloatOperationRef {
public:
    FloatOperationRef() = default;
    // Throws ContentError when the name is neither a float operation nor a content operation.
    static FloatOperationRef Parse(std::string_view qualifiedName);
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
    const FloatOperationInfo* floatOp_ = nullptr;
    content::OperationRef plain_;
    Ref<GameObject> target_;
};

}  // namespace nw::ui
