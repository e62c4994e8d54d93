#pragma once
// A log console for testing builds. Switched on, it records every message of the application log,
// appends each to a log file on the user's desktop (YOUR_LOGS/log-NNNN.txt, one file per run) and can
// show the tail of the log. Switched off, it removes its object at creation, so release builds carry
// it without effect.
//
// Drawing: the interface toolkit calls Draw with the screen size and its own text-area drawer.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/SingletonWithDontDestroyOnLoad.h"

namespace nw::game {

class ConsoleGUI : public SingletonWithDontDestroyOnLoad<ConsoleGUI> {
public:
    // The layout the text area is placed in, stretched to the screen.
    static constexpr float kLayoutWidth = 1200;
    static constexpr float kLayoutHeight = 800;

    struct TextArea {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };
    using DrawTextArea = std::function<void(const TextArea& area, std::string_view text)>;

    explicit ConsoleGUI(bool enableConsoleLog_ = false) : enableConsoleLog(enableConsoleLog_) {}

    bool enableConsoleLog = false;
    std::string myLog;     // the kept tail
    std::string filename;  // the log file, chosen at the first message
    bool doShow = false;
    int kChars = 700;  // characters (code points) kept in myLog

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SwitchShow() { doShow = !doShow; }
    // The handler of the application's log messages while enabled.
    void Log(std::string_view logString, std::string_view stackTrace, LogLevel type);

    // The text area at 10, 10, 540 × 370 of the layout, on a screen of the given size.
    static TextArea LayoutTextArea(float screenWidth, float screenHeight);
    // Draws the tail through `drawTextArea` when shown.
    void Draw(float screenWidth, float screenHeight, const DrawTextArea& drawTextArea) const;

private:
    void KeepTail();
    std::string ChooseLogFile() const;

    int subscription_ = 0;
};

}  // namespace nw::game
