#pragma once
// SDL events as the input service's events, for the windowed platform:
//
//   SdlInputTranslator translator({.windowSize = {1280, 720}});
//   while (SDL_PollEvent(&event)) translator.Translate(event, input);   // queues them
//
// Keys go by physical position (scancodes), so W/A/S/D sit in the same place on every layout.
// Window y grows downwards and ours upwards, so positions and movements are turned over. Mouse
// events SDL makes up from touches, and touches it makes up from the mouse, are dropped: the real
// ones arrive too. Losing the window focus releases everything (the key-up would go elsewhere).
// Gamepads are opened as they are plugged in, and closed when unplugged or when the translator goes.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

union SDL_Event;

namespace nw {

class InputService;

struct SdlInputOptions {
    Vector2 windowSize{1280, 720};  // in the window coordinates SDL reports the mouse in
    bool openGamepads = true;       // needs SDL's game controller subsystem
};

class SdlInputTranslator {
public:
    explicit SdlInputTranslator(SdlInputOptions options = {});
    ~SdlInputTranslator();
    SdlInputTranslator(const SdlInputTranslator&) = delete;
    SdlInputTranslator& operator=(const SdlInputTranslator&) = delete;

    // Appends the input events of one SDL event (none for events that are not input).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    // Translates and queues them on the service.
    void Translate(const SDL_Event& event, InputService& input);

    Vector2 windowSize() const;
    void SetWindowSize(Vector2 size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nw
