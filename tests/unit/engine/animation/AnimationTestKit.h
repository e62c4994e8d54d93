#pragma once
// Shared by the animation and timeline tests: a registry with both services' types and a probe whose
// operations write "name@frame" to a log, and a fixture with a scratch content folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/audio/AudioContentTypes.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Engine.h"
#include "engine/timeline/RegisterTimelineTypes.h"
#include "tests/unit/engine/support/ScratchContentFolder.h"

namespace nw::animtest {

inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

inline void Note(const std::string& what) {
    CallLog().push_back(what + "@" + std::to_string(Time::frameCount()));
}

class Probe : public Component {
public:
    void A() { Note(gameObject().name() + ".A"); }
    void B() { Note(gameObject().name() + ".B"); }
    void C() { Note(gameObject().name() + ".C"); }
    void Count() { ++count; }  // allocates nothing, for the allocation test
    int count = 0;
};

inline content::TypeRegistry& Types() {
    static content::TypeRegistry* types = [] {
        auto* t = new content::TypeRegistry;  // lives for the process: stored content points into it
        RegisterAnimationTypes(*t);
        RegisterAudioTypes(*t);  // audio cues name sound recipes
        RegisterTimelineTypes(*t);
        t->Component<Probe>("Probe")
            .Operation("A", &Probe::A)
            .Operation("B", &Probe::B)
            .Operation("C", &Probe::C)
            .Operation("Count", &Probe::Count);
        return t;
    }();
    return *types;
}

class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        library = std::make_unique<content::ContentLibrary>(engine, root, Types());
        CallLog().clear();
    }
    ~AnimationFixture() override { library.reset(); }

    void Write(const std::string& relative, const std::string& text) { scratch.Write(relative, text); }
    // The error that `load` throws, as "file: pointer: reason"; a test failure when it throws none.
    template <class Load>
    std::string ErrorOf(Load&& load) {
        try {
            load();
        } catch (const content::ContentError& e) {
            return e.what();
        }
        ADD_FAILURE() << "expected a ContentError";
        return {};
    }

    test::ScratchContentFolder scratch{"anim"};
    std::filesystem::path root = scratch.root();
    Engine engine;
    std::unique_ptr<content::ContentLibrary> library;
    std::vector<std::string> warnings;
};

}  // namespace nw::animtest
