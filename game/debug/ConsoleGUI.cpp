#include "game/debug/ConsoleGUI.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/platform/ApplicationServices.h"
#include "engine/platform/PlatformFolders.h"

namespace nw::game {

void ConsoleGUI::Awake() {
    SingletonWithDontDestroyOnLoad::Awake();
    if (IsDuplicate()) return;
    if (!enableConsoleLog) nw::Destroy(&gameObject());
}

void ConsoleGUI::OnEnable() {
    subscription_ =
        nw::Log::Subscribe([this](LogLevel level, std::string_view message) { Log(message, {}, level); });
}

void ConsoleGUI::OnDisable() {
    nw::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void ConsoleGUI::Log(std::string_view logString, std::string_view /*stackTrace*/, LogLevel /*type*/) {
    myLog += logString;
    KeepTail();

    if (filename.empty()) filename = ChooseLogFile();
    // A debug aid must never disturb the game: failures to write are ignored.
    if (std::FILE* file = std::fopen(filename.c_str(), "ab")) {
        std::fwrite(logString.data(), 1, logString.size(), file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

// Whole UTF-8 sequences only, so the tail never starts inside a character.
void ConsoleGUI::KeepTail() {
    if (kChars <= 0) {
        myLog.clear();
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = myLog.size(); i-- > 0;) {
        if ((static_cast<unsigned char>(myLog[i]) & 0xC0) == 0x80) continue;
        if (++kept == static_cast<std::size_t>(kChars)) {
            myLog.erase(0, i);
            return;
        }
    }
}

std::string ConsoleGUI::ChooseLogFile() const {
    const ApplicationServices* app = ApplicationServices::Current();
    const std::string folder = (app ? app->DesktopFolder() : ResolveDesktopFolder()) + "/YOUR_LOGS";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Not the game's seeded random source: that would give every run with the same seed the same
    // file, and would shift the game's own random sequence when the console is on.
    std::random_device device;
    std::uniform_int_distribution<int> number(1000, 9998);
    std::string path;
    for (int attempt = 0; attempt < 16; ++attempt) {
        path = folder + "/log-" + std::to_string(number(device)) + ".txt";
        if (!std::filesystem::exists(path, ec)) break;  // prefer a number no earlier run has used
    }
    return path;
}

ConsoleGUI::TextArea ConsoleGUI::LayoutTextArea(float screenWidth, float screenHeight) {
    const float sx = screenWidth / kLayoutWidth;
    const float sy = screenHeight / kLayoutHeight;
    return {10 * sx, 10 * sy, 540 * sx, 370 * sy};
}

void ConsoleGUI::Draw(float screenWidth, float screenHeight, const DrawTextArea& drawTextArea) const {
    if (!doShow || !drawTextArea) return;
    drawTextArea(LayoutTextArea(screenWidth, screenHeight), myLog);
}

}  // namespace nw::game
