/*
 * Open and Close return early when the door is already in that state, so the animator and obstacle
 * are set once per change. Sounds wait for separate calls, and a clip counts as played only if it
 * loads.
 */
#include "tools/levelviewer/SandboxDoor.h"

#include "engine/audio/AudioService.h"

namespace nw::levelviewer {

void SandboxDoor::Open() {
    if (open_) return;
    open_ = true;
    if (animator) animator->SetBool("Is Closed", false);
    if (obstacle) obstacle->SetEnabled(false);
    Log::Info(gameObject().name() + " opens");
}

void SandboxDoor::Close() {
    if (!open_) return;
    open_ = false;
    if (animator) animator->SetBool("Is Closed", true);
    if (obstacle) obstacle->SetEnabled(true);
}

void SandboxDoor::PlaySound(const std::string& path) {
    if (!audio || path.empty()) return;
    if (AudioClipRef clip = AudioService::Of(engine()).LoadClip(path)) {
        audio->PlayOneShot(clip);
        ++soundsPlayed_;
    }
}

}  // namespace nw::levelviewer
