#pragma once
// What the game asks of the device: the time scale, pointer lock and visibility, the system language,
// quitting, opening a web address, screen sleep, and the desktop and data folders.
//
//   ApplicationServices::Install(engine, std::make_unique<NullApplicationServices>());
//   ApplicationServices::Current()->OpenURL("https://example.com/credits");
//
// The platform versions derive from this: PosixApplicationServices starts real programs, the windowed
// platform adds the window's pointer and screensaver control, and NullApplicationServices records
// what was asked for headless runs and tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/ServiceOrder.h"

namespace nw {

class Engine;

enum class ScreenSleep { NeverSleep, SystemSetting };

class ApplicationServices : public EngineService {
public:
    ApplicationServices();  // for the current engine
    ~ApplicationServices() override;
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    // Makes `services` the engine's application services (found by Current) and returns them.
    static ApplicationServices& Install(Engine& engine, std::unique_ptr<ApplicationServices> services);
    // The current engine's application services, or none.
    static ApplicationServices* Current();

    int order() const override { return service_order::kApplication; }

    // Through Time; a negative scale counts as 0.
    void SetTimeScale(float scale);
    float timeScale() const;

    // Also tells the engine's input service, when these are the engine's application services.
    virtual void SetPointerLocked(bool locked);
    bool pointerLocked() const { return pointerLocked_; }
    virtual void SetPointerVisible(bool visible) { pointerVisible_ = visible; }
    bool pointerVisible() const { return pointerVisible_; }

    // The device's locale, such as "id_ID.UTF-8": LC_ALL, else LC_MESSAGES, else LANG.
    virtual std::string SystemLocale() const;
    // The language part of the locale in lower case ("id"); empty for "C", "POSIX" or none.
    std::string SystemLanguageCode() const { return LanguageCodeOf(SystemLocale()); }
    bool IsSystemLanguageIndonesian() const { return SystemLanguageCode() == "id"; }
    static std::string LocaleFromEnvironment();
    static std::string LanguageCodeOf(std::string_view locale);

    // Ends the run: the engine stops after the current frame.
    virtual void Quit(int exitCode = 0);

    // Opens an http:// or https:// address in the user's browser: `xdg-open` is started directly with
    // the address as its one argument, never through a shell. Any other address is refused with a log
    // line. True when the browser was started.
    bool OpenURL(std::string_view url);
    // http or https, a host, and only characters a URL may hold (RFC 3986, valid percent escapes).
    static bool IsOpenableUrl(std::string_view url);

    // The game never lets the screen sleep while it runs.
    virtual void SetScreenSleep(ScreenSleep mode) { screenSleep_ = mode; }
    ScreenSleep screenSleep() const { return screenSleep_; }

    // The user's desktop folder (ResolveDesktopFolder unless overridden).
    virtual std::string DesktopFolder() const;
    // The save store's folder (ResolveDataFolder with the override, the command line's --data-dir).
    virtual std::string DataFolder() const;
    void SetDesktopFolderOverride(std::string folder) { desktopOverride_ = std::move(folder); }
    void SetDataFolderOverride(std::string folder) { dataOverride_ = std::move(folder); }

protected:
    // Starts a program from an argument vector (argv[0] looked up on PATH); true when it started.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;
    // An address OpenURL refused (already logged).
    virtual void OnUrlRefused(std::string_view /*url*/) {}

    Engine* engine_ = nullptr;

private:
    void PushPointerLock() const;

    bool pointerLocked_ = false;
    bool pointerVisible_ = true;
    ScreenSleep screenSleep_ = ScreenSleep::SystemSetting;
    std::string desktopOverride_;
    std::string dataOverride_;
};

}  // namespace nw
