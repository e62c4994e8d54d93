#pragma once
// A fresh engine with a null-backend audio service that mixes only when a test asks, and clips whose
// samples make levels exact: constant (DC) clips and ramps whose value tells the frame they came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace nw::audio_test {

inline AudioClipRef ConstantClip(float value, int frames, int channels = 1) {
    return std::make_shared<const AudioClip>(
        "constant", channels, std::vector<float>(static_cast<std::size_t>(frames * channels), value));
}

inline AudioClipRef StereoClip(float left, float right, int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(left);
        s.push_back(right);
    }
    return std::make_shared<const AudioClip>("stereo", 2, std::move(s));
}

// Frame i holds i / frames, so a mixed sample tells which clip frame was read.
inline AudioClipRef RampClip(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    return std::make_shared<const AudioClip>("ramp", 1, std::move(s));
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : audio(engine.AddService<AudioService>(engine, Options())) {
        engine.log.echoToStderr = false;
    }

    static AudioServiceOptions Options() {
        AudioServiceOptions o;
        o.mixEachFrame = false;
        return o;
    }

    // A playing-ready source (not yet playing) at `position`.
    AudioSource& MakeSource(AudioClipRef clip, Vector3 position = Vector3(0), float spatialBlend = 0) {
        GameObject& go = engine.CreateGameObject("Source " + std::to_string(++sources_));
        go.transform().SetPosition(position);
        auto& source = go.AddComponent<AudioSource>();
        source.clip = std::move(clip);
        source.spatialBlend = spatialBlend;
        return source;
    }

    AudioListener& MakeListener(Vector3 position = Vector3(0), Quaternion rotation = math::Identity()) {
        GameObject& go = engine.CreateGameObject("Listener");
        go.transform().SetPositionAndRotation(position, rotation);
        return go.AddComponent<AudioListener>();
    }

    AudioLevels Mix(int frames) {
        audio.MixBlock(frames);
        return audio.lastLevels();
    }
    // One block to let every parameter ramp reach its value, then the levels of a steady block.
    AudioLevels Settled(int frames = 480) {
        Mix(512);
        return Mix(frames);
    }

    Engine engine;
    AudioService& audio;

private:
    int sources_ = 0;
};

}  // namespace nw::audio_test
