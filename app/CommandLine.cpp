#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace nw::app {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

const char* UsageText() {
    return "Usage: nightward [options]\n"
           "  --headless            run without a window or sound, with a fixed time step\n"
           "  --scene NAME          scene to start in (default sandbox; headless: required)\n"
           "  --frames N            number of frames to run (headless default 600; windowed: until closed)\n"
           "  --dt S                headless: seconds per frame (default 0.016667)\n"
           "  --seed S              seed of the shared random source\n"
           "  --stats               print frames run, median/p99/max frame time and peak memory at exit\n"
           "  --check-content       load every content file, print every error, exit 1 if any\n"
           "  --content-dir DIR     use another content folder\n"
           "  --record FILE         record the run's input to FILE\n"
           "  --replay FILE         play back a recorded run (its input and time steps)\n"
           "  --data-dir DIR        keep settings and progress in DIR (prefs.sqlite3)\n"
           "  --debug-console       record the log on screen and in Desktop/YOUR_LOGS/log-NNNN.txt\n"
           "  --no-vsync            window: do not wait for the screen's refresh\n"
           "  --fullscreen          window: start fullscreen (F11 or Alt+Enter toggles)\n"
           "  --quality N           window: graphics level 0 Low, 1 Med, 2 High\n"
           "  --screenshot FILE     window: write a PNG of the last frame (F12 saves one any time)\n"
           "  --help                show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) return fail("--scene needs a scene name");
        } else if (a == "--no-vsync") {
            o.noVsync = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile)) return fail("--screenshot needs a file");
        } else if (a == "--quality") {
            int q = 0;
            if (!value(v) || !ParseNumber(v, q) || q < 0 || q > 2)
                return fail("--quality needs 0 (Low), 1 (Med) or 2 (High)");
            o.qualityLevel = q;
        } else if (a == "--debug-console") {
            o.debugConsole = true;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return fail("--record needs a file");
        } else if (a == "--replay") {
            if (!value(o.replayFile)) return fail("--replay needs a file");
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return fail("--content-dir needs a folder");
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number of frames");
            o.frames = n;
        } else if (a == "--dt") {
            double dt = 0;
            if (!value(v) || !ParseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1)
                return fail("--dt needs seconds per frame, more than 0 and at most 1");
            o.dt = dt;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            if (!value(v) || !ParseNumber(v, s)) return fail("--seed needs a non-negative whole number");
            o.seed = s;
        } else if (a.rfind("--", 0) == 0) {
            return fail("unknown option \"" + a + "\" (see --help)");
        } else {
            return fail("unexpected argument \"" + a + "\"");
        }
    }
    if (!o.recordFile.empty() && !o.replayFile.empty())
        return fail("--record and --replay exclude each other");
    if (o.headless && !o.screenshotFile.empty())
        return fail("--screenshot needs a window (a headless run draws nothing)");
    return result;
}

}  // namespace nw::app
