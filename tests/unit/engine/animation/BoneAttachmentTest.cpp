// A piece hung on a bone: it moves under the bone its path names, keeps its pose relative to it and so
// follows the bone; a path that names no bone leaves it in place with a warning.
#include "engine/animation/BoneAttachment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace nw {
namespace {

class BoneAttachmentTest : public ::testing::Test {
protected:
    BoneAttachmentTest() {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level >= LogLevel::Warning) warnings.emplace_back(message);
        });
        GameObject& hips = engine.CreateGameObject("Hips", &figure.transform());
        hips.transform().SetLocalPosition({0, 1, 0});
        head = &engine.CreateGameObject("Head", &hips.transform());
        head->transform().SetLocalPosition({0, 0.5f, 0});
    }
    GameObject& Piece(const std::string& bone) {
        GameObject& cap = engine.CreateGameObject("Cap", &figure.transform());
        cap.transform().SetLocalPosition({0, 0.2f, 0});
        cap.SetActive(false);  // it wakes, as from content, with its bone already set
        cap.AddComponent<BoneAttachment>().bone = bone;
        cap.SetActive(true);
        return cap;
    }

    Engine engine;
    GameObject& figure = engine.CreateGameObject("Figure");
    GameObject* head = nullptr;
    std::vector<std::string> warnings;
};

TEST_F(BoneAttachmentTest, HangsOnItsBoneAndFollowsIt) {
    GameObject& cap = Piece("Hips/Head");
    EXPECT_EQ(cap.transform().parent(), &head->transform());
    EXPECT_NEAR(cap.transform().position().y, 1.7f, 1e-5f) << "its pose is now the bone's";
    head->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_NEAR(cap.transform().position().x, -0.2f, 1e-5f) << "and turns with it";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(BoneAttachmentTest, ABoneThatIsNotThereLeavesItInPlaceWithAWarning) {
    GameObject& cap = Piece("Hips/Hed");
    EXPECT_EQ(cap.transform().parent(), &figure.transform());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Hips/Hed"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace nw
