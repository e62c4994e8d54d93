/*
 * Carries out the device requests that the platform versions share and leaves starting a program
 * to the derived class's Spawn. An address to open goes through a syntax check first and reaches
 * Spawn only if it passes; a refused one is logged and handed to OnUrlRefused. Pointer lock is
 * stored here as the last wanted state and pushed to the input service, which takes effect only
 * once Install has registered the object with its engine. Folder answers come from the overrides
 * or from the platform folder functions.
 */
#include "engine/platform/ApplicationServices.h"

#include <cctype>
#include <cstdlib>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/platform/PlatformFolders.h"

namespace nw {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Unreserved, reserved and '%' (checked separately): everything else must be percent-escaped.
bool IsUrlCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return kAllowed.find(c) != std::string_view::npos;
}

// For a log line: the address as printable text, cut short.
std::string Printable(std::string_view text) {
    std::string out;
    // The cast keeps bytes of 0x80 and above out of the control range where char is signed, so
    // UTF-8 text passes unchanged while a newline becomes '?'. The cut counts bytes: 250 of them
    // give the first 200 and the dots.
    for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 200) out += "...";
    return out;
}
}  // namespace

ApplicationServices::ApplicationServices() : engine_(Engine::Current()) {}
ApplicationServices::~ApplicationServices() = default;

ApplicationServices& ApplicationServices::Install(Engine& engine,
                                                  std::unique_ptr<ApplicationServices> services) {
    ApplicationServices& ref = *services;
    ref.engine_ = &engine;
    engine.AddService(std::type_index(typeid(ApplicationServices)), std::move(services));
    // Has to follow AddService, because PushPointerLock returns early unless the engine already
    // finds this object. It delivers a lock that was set before installation.
    ref.PushPointerLock();
    return ref;
}

ApplicationServices* ApplicationServices::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<ApplicationServices>() : nullptr;
}

void ApplicationServices::SetPointerLocked(bool locked) {
    pointerLocked_ = locked;
    PushPointerLock();
}

// Services made but not installed (a test's, say) leave the engine's input alone.
void ApplicationServices::PushPointerLock() const {
    if (!engine_ || engine_->GetService<ApplicationServices>() != this) return;
    if (auto* input = engine_->GetService<InputService>()) input->SetPointerLocked(pointerLocked_);
}

void ApplicationServices::SetTimeScale(float scale) { Time::SetTimeScale(scale); }
float ApplicationServices::timeScale() const { return Time::timeScale(); }

std::string ApplicationServices::SystemLocale() const { return LocaleFromEnvironment(); }

std::string ApplicationServices::LocaleFromEnvironment() {
    // The POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string ApplicationServices::LanguageCodeOf(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        // Territory, encoding and modifier are cut off here: "id_ID.UTF-8" stops at '_' and gives
        // "id", while "C.UTF-8" gives "c", which is cleared below because it names no language.
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "c" || code == "posix") code.clear();
    return code;
}

void ApplicationServices::Quit(int exitCode) {
    // engine_ is null when the object was made with no current engine and not installed since; the
    // request is then dropped.
    if (engine_) engine_->RequestQuit(exitCode, "the application quit");
}

bool ApplicationServices::IsOpenableUrl(std::string_view url) {
    std::size_t schemeLength;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return false;
    const std::string_view rest = url.substr(schemeLength);
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, hostEnd);
    // A host is required ("http:///etc/passwd" has none); user information before '@' does not count.
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (host.empty() || host.front() == ':') return false;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (!IsUrlCharacter(c)) return false;
        // The length test comes first so that the two digits are read only inside the address:
        // with 20 characters, a '%' at index 17 can be complete, but one at 18 is refused.
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    return true;
}

bool ApplicationServices::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused \"" + Printable(url) + "\": only http:// and https:// addresses open");
        OnUrlRefused(url);
        return false;
    }
    if (!Spawn({"xdg-open", std::string(url)})) {
        Log::Warning("OpenURL could not start xdg-open for " + Printable(url));
        return false;
    }
    return true;
}

std::string ApplicationServices::DesktopFolder() const {
    return desktopOverride_.empty() ? ResolveDesktopFolder() : desktopOverride_;
}

std::string ApplicationServices::DataFolder() const { return ResolveDataFolder(dataOverride_); }

}  // namespace nw
