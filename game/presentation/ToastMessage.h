#pragma once
// A line of text that fades in, stays and fades out on the scene's text element tagged "Toast":
//
//   ToastMessage::Instance()->ShowToast(text, 2);   // 0.5 s in, 2 s held, 0.5 s out
//
// Made on first use. The element is disabled between toasts and gets its own colour back after each.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Text.h"
#include "game/core/SingletonCreateObjectInNonExisted.h"

namespace nw::game {

class ToastMessage : public SingletonCreateObjectInNonExisted<ToastMessage> {
public:
    static constexpr const char* kTag = "Toast";
    static constexpr float kFadeSeconds = 0.5f;

    Ref<ui::Text> txt;

    void Awake() override;
    // `duration` whole seconds held between the fades, on game time. A toast shown while another runs
    // replaces it.
    void ShowToast(const std::string& text, int duration);

private:
    Sequence Showing(std::string text, int duration);
    void Restore();

    SequenceId running_ = 0;
    Color rememberedColor_;
    bool showing_ = false;
};

}  // namespace nw::game
