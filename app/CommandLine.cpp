/*
 * Turns the argument strings into a CommandLine of options or a single error message, and builds
 * the help text. The parser walks the arguments once from left to right, and an option that takes
 * a value also uses up the argument after it. The first problem ends the parse. Rules between two
 * options wait until the walk is done, so they hold whichever option came first. The range strings
 * built at start-up serve both the help text and the error messages, which keeps the two in
 * agreement.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Enum.h"
#include "engine/core/Limits.h"
#include "game/shared/StoryEnums.h"

namespace nw::app {

namespace {
// Succeeds only when the whole text is one number that fits T. For "12x" from_chars stores 12 and
// stops at the x, so ptr == end fails: out may have changed although the result is false. An empty
// text, a leading space or a plus sign is refused, and so is a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// %g drops trailing zeros, so 0.5 reads "0.5" where std::to_string would give "0.500000". It keeps
// six significant digits, which fits the buffer with room to spare.
std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// These strings are built during static initialization, so UsageText and ParseCommandLine must not
// be called from another file's static initializer, which might run first.
const std::string kFramesRange = "0 to " + std::to_string(limits::kMaxFrames);
const std::string kDtRange = Shown(limits::kMinFrameDelta) + " to " + Shown(limits::kMaxFrameDelta);
const std::string kSeedRange = "0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
}  // namespace

std::string UsageText() {
    // The defaults and the story step range are plain text here. The values in force live
    // elsewhere (CommandLine::dt, the value_or(600) in main.cpp, the MemoFlag enum), so change
    // both together.
    std::string text =
        "Usage: nightward [options]\n"
        "  --headless            run without a window or sound, with a fixed time step\n"
        "  --scene NAME          scene to start in (default \"Main Menu Scene\"; headless: required)\n";
    text += "  --frames N            number of frames to run, " + kFramesRange + "\n";
    text += "                        (headless default 600; windowed: until closed)\n";
    text += "  --dt S                headless: seconds per frame, " + kDtRange + " (default 0.016667)\n";
    text += "  --seed S              seed of the shared random source, " + kSeedRange + "\n";
    text +=
        "  --stats               print frames run, median/p99/max frame time and peak memory at exit\n"
        "  --state-hash          print a hash of the frame count, every object's pose and the random\n"
        "                        state at exit: equal for runs that repeat exactly\n"
        "  --check-content       load every content file, print every error, exit 1 if any\n"
        "  --content-dir DIR     use another content folder\n"
        "  --write-sound NAME FILE  write a sound (an AudioName, a door clip such as slamClip, or a path\n"
        "                        such as sounds/sting.json) to a WAV file and print its figures\n"
        "  --sound-figures       print the figures of every sound: length, peak, RMS, DC offset,\n"
        "                        clipped samples, the jumps at its ends and loop point, octave bands\n"
        "  --record FILE         record the run's input to FILE\n"
        "  --replay FILE         play back a recorded run (its input and time steps)\n"
        "  --input-script FILE   play the input in FILE (the form --record writes) from the first frame\n"
        "  --data-dir DIR        keep settings and progress in DIR (prefs.sqlite3)\n"
        "  --debug-console       record the log on screen and in Desktop/YOUR_LOGS/log-NNNN.txt\n"
        "  --log                 print every line of the log (info lines on stdout)\n"
        "  --debug-step N        save story step N (0 to 23, or its name) as the run's progress before\n"
        "                        the first scene starts, so a gameplay scene continues there\n"
        "  --no-vsync            window: do not wait for the screen's refresh\n"
        "  --fullscreen          window: start fullscreen (F11 or Alt+Enter toggles)\n"
        "  --quality N           window: graphics level 0 Low, 1 Med, 2 High\n"
        "  --screenshot FILE     window: write a PNG of the last frame (F12 saves one any time)\n"
        "  --help                show this text\n";
    return text;
}

// Expects the arguments without the program name, which main strips. After an error the options
// hold whatever was read up to that point, so look at error before using them. An option given
// twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    CommandLine& o = result.options;
    // Returns a copy of result with the message set, so a branch can leave the parser with a
    // single return statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The option's value. An empty one is refused like a missing one: it would quietly stand
        // for the default (for --data-dir, the player's real saves).
        std::string missing;
        // Reads the argument after the option. One that starts with two dashes counts as missing,
        // so "--record --stats" is an error and does not record to a file named "--stats". A
        // single dash passes, which lets "-1" reach the number checks and get their message. On
        // failure out and i stay as they were.
        auto value = [&](std::string& out, const char* what) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                missing = a + " needs " + what;
                return false;
            }
            if (args[i + 1].empty()) {
                missing = a + " needs " + what + ", not an empty value";
                return false;
            }
            // Moves i onto the value, so the loop's own step lands on the next option: with
            // "--scene" at 2 the value is at 3 and the loop goes on at 4.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--write-sound") {
            // Each successful call moves i by one, so the second call reads the argument after the
            // sound name.
            if (!value(o.writeSound, "a sound name and a file")) return fail(missing);
            if (!value(o.writeSoundFile, "a file after the sound name")) return fail(missing);
        } else if (a == "--sound-figures") {
            o.soundFigures = true;
        } else if (a == "--stats") {
            o.stats = true;
        } else if (a == "--state-hash") {
            o.stateHash = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, and main checks the error first: a mistake elsewhere on
            // the line is reported in place of the help.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene, "a scene name")) return fail(missing);
        } else if (a == "--no-vsync") {
            o.noVsync = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshotFile, "a file")) return fail(missing);
        } else if (a == "--quality") {
            int q = 0;
            // The order matters: value fills v before ParseNumber reads it. One message covers a
            // missing, malformed or out-of-range level, so missing goes unused.
            if (!value(v, "a graphics level") || !ParseNumber(v, q) || q < 0 || q > 2)
                return fail("--quality needs 0 (Low), 1 (Med) or 2 (High)");
            o.qualityLevel = q;
        } else if (a == "--debug-console") {
            o.debugConsole = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--debug-step") {
            const std::string steps = "--debug-step needs a story step, 0 to " +
                                      std::to_string(EnumCount<game::MemoFlag>() - 1) + " or its name";
            if (!value(v, "a story step")) return fail(steps);
            int step = -1;
            // A step's name is tried before a number. For "5x" ParseNumber leaves 5 in step while
            // failing, so step is set back to -1 for the range check to refuse.
            if (auto named = EnumFromName<game::MemoFlag>(v))
                step = static_cast<int>(*named);
            else if (!ParseNumber(v, step))
                step = -1;
            // SaveDebugStep in main.cpp casts this number to MemoFlag without another check, so
            // the range has to be settled here.
            if (step < 0 || step >= static_cast<int>(EnumCount<game::MemoFlag>())) return fail(steps);
            o.debugStep = step;
        } else if (a == "--record") {
            if (!value(o.recordFile, "a file")) return fail(missing);
        } else if (a == "--replay") {
            if (!value(o.replayFile, "a file")) return fail(missing);
        } else if (a == "--input-script") {
            if (!value(o.inputScript, "a file")) return fail(missing);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir, "a folder")) return fail(missing);
        } else if (a == "--content-dir") {
            if (!value(o.contentDir, "a folder")) return fail(missing);
        } else if (a == "--frames") {
            long n = 0;
            // Zero is accepted and runs no frames. Leaving the option out is different: main then
            // picks 600 for a headless run and -1 for a window.
            if (!value(v, "a number") || !ParseNumber(v, n) || n < 0 || n > limits::kMaxFrames)
                return fail("--frames needs a whole number of frames from " + kFramesRange);
            o.frames = n;
        } else if (a == "--dt") {
            double dt = 0;
            // from_chars also reads "nan" and "inf". NaN compares false with both limits and would
            // slip through the range test, hence isfinite.
            if (!value(v, "a number") || !ParseNumber(v, dt) || !std::isfinite(dt) ||
                dt < limits::kMinFrameDelta || dt > limits::kMaxFrameDelta)
                return fail("--dt needs seconds per frame from " + kDtRange);
            o.dt = dt;
        } else if (a == "--seed") {
            std::uint64_t s = 0;
            // No range test is needed: the type spans the full range, and from_chars refuses a
            // minus sign or a number too large for it.
            if (!value(v, "a number") || !ParseNumber(v, s))
                return fail("--seed needs a whole number from " + kSeedRange);
            o.seed = s;
        } else if (a.rfind("--", 0) == 0) {
            // Two leading dashes mark a misspelled option; other words, "-x" among them, get the
            // message below.
            return fail("unknown option \"" + a + "\"");
        } else {
            return fail("unexpected argument \"" + a + "\"");
        }
    }
    // Recording together with an input script is allowed; only a replay shuts out the other two.
    if (!o.recordFile.empty() && !o.replayFile.empty())
        return fail("--record and --replay exclude each other");
    if (!o.inputScript.empty() && !o.replayFile.empty())
        return fail("--input-script and --replay exclude each other (a replay ignores other input)");
    if (o.headless && !o.screenshotFile.empty())
        return fail("--screenshot needs a window (a headless run draws nothing)");
    return result;
}

}  // namespace nw::app
