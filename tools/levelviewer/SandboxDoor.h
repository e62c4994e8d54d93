#pragma once
// A demonstration door: opening swings its animator, lifts the obstacle that blocks the navigation
// mesh and plays the door's sounds on the animation's signals.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace nw::levelviewer {

class SandboxDoor : public Component {
public:
    Ref<Animator> animator;
    Ref<NavMeshObstacle> obstacle;
    Ref<AudioSource> audio;
    std::string openSound;   // content path of the clip the "Open" signal plays
    std::string closeSound;  // ... and the "Close" signal

    bool isOpen() const { return open_; }
    int soundsPlayed() const { return soundsPlayed_; }

    void Open();
    void Close();
    void PlayOpenSound() { PlaySound(openSound); }
    void PlayCloseSound() { PlaySound(closeSound); }

private:
    void PlaySound(const std::string& path);
    bool open_ = false;
    int soundsPlayed_ = 0;
};

}  // namespace nw::levelviewer
