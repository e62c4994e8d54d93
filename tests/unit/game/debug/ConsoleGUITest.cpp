/*
 * Checks a debug console that listens to the log, keeps the last 700 characters in memory and
 * appends each message to a file in a desktop folder. The fixture points the desktop at a
 * temporary folder, so tests can read back what was written or block the writing. Drawing goes
 * through a callback, which lets the layout be checked without a screen.
 */
#include "game/debug/ConsoleGUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/core/Engine.h"
#include "engine/platform/NullApplicationServices.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw::game {
namespace {

namespace fs = std::filesystem;

class ConsoleGUITest : public ::testing::Test {
protected:
    // Redirects the desktop before a test adds its console, so log files land in the temporary
    // folder and not on the real desktop.
    ConsoleGUITest() {
        engine.log.echoToStderr = false;
        auto& app = ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
        app.SetDesktopFolderOverride(desktop.path());
    }
    std::string logs() const { return desktop / "YOUR_LOGS"; }
    // The error code form of the iterator does not throw when the folder is missing, so the list
    // is then simply empty.
    std::vector<fs::path> LogFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(logs(), ec)) files.push_back(entry.path());
        return files;
    }

    // Declared before the engine and therefore destroyed after it: the folder outlives a console
    // that may still write to it.
    test::TempFolder desktop;
    Engine engine;
};

TEST_F(ConsoleGUITest, SwitchedOffItRemovesItselfAndNeverHearsAMessage) {
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(false);
    // Held as a Ref because the console's object is gone after Step, and the plain reference must
    // not be used from then on.
    Ref<GameObject> object = console.gameObject();
    Log::Info("before the frame ends");
    EXPECT_TRUE(console.myLog.empty());
    engine.Step();
    EXPECT_TRUE(object == nullptr);
    Log::Info("later");
    EXPECT_FALSE(fs::exists(logs()));
}

TEST_F(ConsoleGUITest, KeepsExactlyTheLast700CharactersAndAppendsEachMessageToOneFile) {
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    std::string all, expectedFile;
    // Each message is 99 letters and one digit, 100 characters, so ten make 1000 and the last 700
    // start at offset 300. The file adds a line break after each message; the tail in memory does
    // not.
    for (int i = 0; i < 10; ++i) {
        const std::string message = std::string(99, static_cast<char>('a' + i)) + std::to_string(i);
        Log::Write(i % 2 ? LogLevel::Warning : LogLevel::Debug, message);
        all += message;
        expectedFile += message + "\n";
    }
    ASSERT_EQ(all.size(), 1000u);
    EXPECT_EQ(console.myLog, all.substr(300));

    const auto files = LogFiles();
    ASSERT_EQ(files.size(), 1u) << "one file per run";
    EXPECT_EQ(files[0].string(), console.filename);
    const std::string name = files[0].filename().string();
    std::smatch number;
    ASSERT_TRUE(std::regex_match(name, number, std::regex("log-([0-9]{4})\\.txt"))) << name;
    EXPECT_GE(std::stoi(number[1]), 1000);
    EXPECT_LE(std::stoi(number[1]), 9998);
    EXPECT_EQ(test::ReadFile(files[0]), expectedFile);
}

TEST_F(ConsoleGUITest, TheTailNeverStartsInsideACharacter) {
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    std::string all;
    for (int i = 0; i < 800; ++i) all += "é";
    Log::Info(all);
    Log::Info("end");
    std::string expected;
    // The limit counts characters, not bytes: é takes two bytes in UTF-8, and 697 of them plus the
    // three letters of "end" make 700. A cut by bytes would keep about half as many.
    for (int i = 0; i < 697; ++i) expected += "é";
    EXPECT_EQ(console.myLog, expected + "end");
}

TEST_F(ConsoleGUITest, DisabledItStopsListening) {
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    Log::Info("one");
    console.SetEnabled(false);
    Log::Info("two");
    // Enabling it again resumes listening and keeps the earlier tail; the message logged in
    // between is lost for good.
    console.SetEnabled(true);
    Log::Info("three");
    EXPECT_EQ(console.myLog, "onethree");
}

TEST_F(ConsoleGUITest, AnUnwritableDesktopIsIgnored) {
    // A file already holds the folder's name, so the folder cannot be created. The tail in memory
    // must work without it.
    test::WriteFile(desktop / "YOUR_LOGS", "a file where the folder should be");
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    Log::Info("still kept");
    EXPECT_EQ(console.myLog, "still kept");
}

TEST_F(ConsoleGUITest, DrawsTheTailInAScaledTextAreaOnlyWhenShown) {
    auto& console = engine.CreateGameObject("Console").AddComponent<ConsoleGUI>(true);
    Log::Info("tail");
    int draws = 0;
    ConsoleGUI::TextArea area;
    std::string text;
    auto draw = [&](const ConsoleGUI::TextArea& a, std::string_view t) {
        ++draws;
        area = a;
        text = t;
    };
    // The console starts hidden, so this call must not reach the callback.
    console.Draw(2400, 400, draw);
    EXPECT_EQ(draws, 0);
    console.SwitchShow();
    console.Draw(2400, 400, draw);
    ASSERT_EQ(draws, 1);
    // The area scales per axis from 10, 10, 540 x 370 in a 1200 x 800 layout: 2400 wide doubles x
    // and width to 20 and 1080, while 400 high halves y and height to 5 and 185.
    EXPECT_FLOAT_EQ(area.x, 20);
    EXPECT_FLOAT_EQ(area.y, 5);
    EXPECT_FLOAT_EQ(area.width, 1080);
    EXPECT_FLOAT_EQ(area.height, 185);
    EXPECT_EQ(text, "tail");
}

}  // namespace
}  // namespace nw::game
