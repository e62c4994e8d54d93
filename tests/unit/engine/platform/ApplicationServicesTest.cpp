/*
 * Checks the services a game asks of its platform: opening links, system language, data and
 * desktop folders, pointer lock, time scale and quitting. The fixture installs a
 * NullApplicationServices in an engine; this object notes launches and refusals in lists the tests
 * compare, while log warnings gather beside them. The environment tests set variables through
 * ScopedEnv, whose objects restore the previous values in reverse order as they leave scope. The
 * last test differs in starting real processes, through a subclass that exposes the launcher.
 */
#include "engine/platform/ApplicationServices.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/InputService.h"
#include "engine/platform/NullApplicationServices.h"
#include "engine/platform/PlatformFolders.h"
#include "engine/platform/PosixApplicationServices.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw {
namespace {

class ApplicationServicesTest : public ::testing::Test {
protected:
    // The downcast relies on Install handing back the very object passed in. Members are built in
    // declaration order, so engine has to stay declared above app, whose initializer uses it.
    ApplicationServicesTest()
        : app(static_cast<NullApplicationServices&>(
              ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>()))) {
        engine.log.echoToStderr = false;
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            // Lower levels are dropped, so a test can count refusals by the size of the list. The
            // message is a view that need not outlive the callback, hence the owning string.
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    Engine engine;
    NullApplicationServices& app;
    std::vector<std::string> warnings;
};

struct UrlCase {
    std::string url;
    bool opens;
};

TEST_F(ApplicationServicesTest, OnlyWebAddressesOpenAndEachGoesVerbatimAsOneArgument) {
    // The last entry passes its length, 21, to keep the zero byte that follows 20 ordinary
    // characters. Built from the bare literal, the string would stop before that byte and become a
    // plain address that opens.
    const std::vector<UrlCase> cases = {
        {"http://example.com", true},
        {"https://example.com/credits?lang=id&page=2#team", true},
        {"HTTPS://Example.COM/", true},
        {"https://user@example.com:8443/a%20b", true},
        // Characters a shell would act on but a URL may hold: harmless, since no shell ever runs.
        {"https://example.com/a;b$c&d'e(f)*", true},
        {"https://example.com/?q=$(id)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"mailto:team@example.com", false},
        {"ftp://example.com/file", false},
        {"data:text/html,<b>hi</b>", false},
        {"-https://example.com", false},
        {"--help", false},
        {"", false},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"https://:80/", false},
        {"http:/example.com", false},
        {" https://example.com", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm -rf ~", false},
        {"https://example.com/a>b", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/back\\slash", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {std::string("https://example.com/\0x", 21), false},
    };
    // Both lists grow in table order, so the comparisons after the loop check order as well as
    // content, and a refused address that was launched anyway would show up as an extra entry.
    std::vector<std::vector<std::string>> expectedLaunches;
    std::vector<std::string> expectedRefusals;
    for (const auto& c : cases) {
        EXPECT_EQ(app.OpenURL(c.url), c.opens) << c.url;
        if (c.opens)
            expectedLaunches.push_back({"xdg-open", c.url});
        else
            expectedRefusals.push_back(c.url);
    }
    // Each launch has exactly two elements, the program and the address, so an address holding a
    // semicolon or $( must still be one element, unchanged.
    EXPECT_EQ(app.launched, expectedLaunches);
    EXPECT_EQ(app.refusedUrls, expectedRefusals);
    EXPECT_EQ(warnings.size(), expectedRefusals.size()) << "each refusal leaves one log line";
}

TEST_F(ApplicationServicesTest, LanguageCodeComesFromTheLocale) {
    // The code is the part before the first underscore, dot, at sign or hyphen, in lower case:
    // "ID_id" gives "id". The C and POSIX locales name no language and give an empty code, even
    // with an encoding attached.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"id_ID.UTF-8", "id"}, {"id", "id"},          {"ID_id", "id"},
        {"id@latin", "id"},    {"en_GB.UTF-8", "en"}, {"C", ""},
        {"POSIX", ""},         {"C.UTF-8", ""},       {"", ""},
        {"ind_ID", "ind"},     {"de-DE", "de"},
    };
    for (const auto& [locale, code] : cases) {
        app.systemLocale = locale;
        EXPECT_EQ(app.SystemLanguageCode(), code) << locale;
        // The whole code has to match, so "ind" from "ind_ID" does not count although it starts
        // with the same letters.
        EXPECT_EQ(app.IsSystemLanguageIndonesian(), code == "id") << locale;
    }
}

TEST(SystemLocaleTest, FollowsThePosixOrderOfTheEnvironment) {
    // The two stronger variables are cleared first, or the locale of the machine running the test
    // would decide the result.
    test::ScopedEnv all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt), lang("LANG", "en_US");
    EXPECT_EQ(ApplicationServices::LocaleFromEnvironment(), "en_US");
    {
        test::ScopedEnv m("LC_MESSAGES", "id_ID.UTF-8");
        EXPECT_EQ(ApplicationServices::LocaleFromEnvironment(), "id_ID.UTF-8");
        test::ScopedEnv a("LC_ALL", "fr_FR");
        EXPECT_EQ(ApplicationServices::LocaleFromEnvironment(), "fr_FR");
        // This saves "fr_FR" as the old value. At the end of the block it goes first and puts that
        // back, then the guard before it unsets the variable again, so LC_ALL is absent for the
        // final check.
        test::ScopedEnv emptyAll("LC_ALL", "");
        EXPECT_EQ(ApplicationServices::LocaleFromEnvironment(), "id_ID.UTF-8") << "an empty value is unset";
    }
    test::ScopedEnv noLang("LANG", std::nullopt);
    EXPECT_EQ(ApplicationServices::LocaleFromEnvironment(), "");
}

TEST(ApplicationServicesPointerTest, OnlyTheInstalledServicesPushTheirLockIntoTheInput) {
    Engine engine;
    // The input service exists before any installation, so there is something to receive the lock.
    InputService& input = engine.AddService<InputService>(engine);
    NullApplicationServices stray;  // made for this engine but never installed
    stray.SetPointerLocked(true);
    EXPECT_FALSE(input.pointerLocked());

    auto made = std::make_unique<NullApplicationServices>();
    made->SetPointerLocked(true);
    ApplicationServices& app = ApplicationServices::Install(engine, std::move(made));
    EXPECT_TRUE(input.pointerLocked()) << "a lock set before installing arrives with the installation";
    app.SetPointerLocked(false);
    EXPECT_FALSE(input.pointerLocked());
}

TEST_F(ApplicationServicesTest, RequestsAreRecordedAndQuitEndsTheRun) {
    app.SetPointerLocked(true);
    app.SetPointerVisible(false);
    app.SetScreenSleep(ScreenSleep::NeverSleep);
    // The scale also reaches the global Time, which is what the check below reads.
    app.SetTimeScale(0.5f);
    EXPECT_TRUE(app.pointerLocked());
    EXPECT_FALSE(app.pointerVisible());
    EXPECT_EQ(app.screenSleep(), ScreenSleep::NeverSleep);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    // A negative scale is held at 0, so time can stop but not run backwards.
    app.SetTimeScale(-1);
    EXPECT_EQ(app.timeScale(), 0.f);

    EXPECT_EQ(ApplicationServices::Current(), &app);
    // Quitting sets a flag and the exit code on the engine and returns, which is why the test can
    // go on to inspect them.
    app.Quit(3);
    EXPECT_EQ(app.quitRequests, 1);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 3);
}

TEST_F(ApplicationServicesTest, FoldersFollowOverridesThenTheEnvironment) {
    test::ScopedEnv data("NIGHTWARD_DATA_DIR", "/tmp/nw-data"), desktop("XDG_DESKTOP_DIR", "/tmp/nw-desk");
    EXPECT_EQ(app.DataFolder(), "/tmp/nw-data");
    EXPECT_EQ(app.DesktopFolder(), "/tmp/nw-desk");
    // The variables are still set here, so the new results show that an override wins over them.
    app.SetDataFolderOverride("/srv/saves");
    app.SetDesktopFolderOverride("/srv/desk");
    EXPECT_EQ(app.DataFolder(), "/srv/saves");
    EXPECT_EQ(app.DesktopFolder(), "/srv/desk");
}

// Each step adds a stronger source while the weaker ones stay set, so each new result proves
// precedence. HOME and XDG_DATA_HOME are bases that get a subfolder appended; the program's own
// variable and the override are used exactly as given.
TEST(DataFolderTest, ResolvesOverrideThenVariableThenXdgThenHome) {
    test::ScopedEnv home("HOME", "/home/tester"), data("NIGHTWARD_DATA_DIR", std::nullopt),
        xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(ResolveDataFolder(), "/home/tester/.local/share/nightward");
    {
        test::ScopedEnv relative("XDG_DATA_HOME", "relative/data");
        EXPECT_EQ(ResolveDataFolder(), "/home/tester/.local/share/nightward")
            << "relative XDG paths are invalid";
    }
    test::ScopedEnv xdgSet("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(ResolveDataFolder(), "/xdg/data/nightward");
    test::ScopedEnv dataSet("NIGHTWARD_DATA_DIR", "/test/data");
    EXPECT_EQ(ResolveDataFolder(), "/test/data");
    EXPECT_EQ(ResolveDataFolder("/cli/dir"), "/cli/dir");
}

// Spawn without a browser: a subclass reaches the protected launcher.
class ProbePosixServices : public PosixApplicationServices {
public:
    bool Start(const std::vector<std::string>& argv) { return Spawn(argv); }
};

TEST(PosixApplicationServicesTest, StartsProgramsFromAnArgumentVector) {
    Engine engine;
    engine.log.echoToStderr = false;
    ProbePosixServices services;
    EXPECT_TRUE(services.Start({"true"}));
    // A program that cannot be found must be reported through the return value, and an empty
    // vector, which names no program, is refused too.
    EXPECT_FALSE(services.Start({"nightward-no-such-program"}));
    EXPECT_FALSE(services.Start({}));
    // An argument a shell would split or expand arrives as one literal argument.
    test::TempFolder folder;
    // A shell would cut this at the semicolon, create "touched" and run echo; the file with the
    // full name would then never appear.
    const std::string marker = folder / "touched; echo hacked";
    ASSERT_TRUE(services.Start({"touch", marker}));
    // The child runs on its own and may not have created the file when Start returns, so this
    // polls for up to 200 × 5 ms, about one second.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace nw
