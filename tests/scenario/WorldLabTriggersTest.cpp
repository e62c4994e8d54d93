// The triggers lab walked as a player walks it: each volume across the corridor fires once, in the
// order it is passed, and the stretcher rolls across in front of the player.
#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.h"
#include "tests/scenario/PlayerLabFixture.h"

namespace nw::test {
namespace {

TEST(WorldLabTriggers, EachVolumeFiresOnceAsThePlayerWalksThroughAndTheStretcherRolls) {
    PlayerLab lab(PlayerLab::Options::Scene("world-lab-triggers"));
    ASSERT_TRUE(lab.loaded);
    GameObject* stretcher = lab.Find("Stretcher/Stretcher");
    ASSERT_NE(stretcher, nullptr);
    const float stretcherStart = stretcher->transform().position().x;

    lab.WalkTo(0, 10.5f);
    EXPECT_EQ(lab.Logged("Notice: "), 1);
    EXPECT_EQ(lab.Logged("Subtitle: "), 1);
    EXPECT_EQ(lab.Logged("Chat bubble: Mei: "), 1);
    EXPECT_EQ(lab.Find("Notice"), nullptr) << "a one-time volume goes once it fired";

    lab.WalkTo(0, 13.5f);
    lab.Wait(2);
    EXPECT_GT(std::abs(stretcher->transform().position().x - stretcherStart), 1.0f) << "rolled across";

    // Back through the corridor: nothing fires again.
    lab.WalkTo(0, 1);
    EXPECT_EQ(lab.Logged("Notice: "), 1);
    EXPECT_EQ(lab.Logged("Subtitle: "), 1);
    EXPECT_EQ(lab.Logged("Chat bubble: Mei: "), 1);
}

}  // namespace
}  // namespace nw::test
