/*
 * Looks a recipe up in memory, then in a file, and only then runs the caller's generator, handing
 * out a copy of the caller's own. Encode and Decode are the two sides of one file layout and must
 * change together, with kFileVersion raised. Folder and FileFor turn a recipe into a path, and
 * WriteAtomically puts the new file there. The mutex guards the map and the counters but is not
 * held during disk work or generation.
 */
#include "engine/render/TextureCache.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace nw {

namespace {

namespace fs = std::filesystem;

// Bumped whenever the layout of a file changes.
constexpr std::uint32_t kFileVersion = 1;
// Eight characters with no closing zero, so it is written and compared by sizeof, not as a string.
constexpr char kMagic[8] = {'N', 'W', 'T', 'E', 'X', 'C', 'A', 'C'};
constexpr int kMaxSide = 4096;
// Longest recipe or name that Text reads back, 65536 bytes; checked before the string is filled,
// so a damaged length is refused early.
constexpr std::uint32_t kMaxText = 1 << 16;

// FNV-1a over the bytes, used both for file names and for the checksum; changing it makes the
// existing files unreachable.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t h = 0xcbf29ce484222325ULL) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const char*>(data);
        out.insert(out.end(), p, p + size);
    }
    // Copies the value's bytes in the machine's own order, so T must be trivially copyable and the
    // reader must use the same type.
    template <class T>
    void Plain(T value) {
        Bytes(&value, sizeof value);
    }
    void Text(const std::string& s) {
        Plain(static_cast<std::uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    std::vector<char> out;
};

// Walks the buffer it refers to, which must outlive it. at_ never passes the end, so the size
// minus at_ cannot wrap below zero.
class Reader {
public:
    explicit Reader(const std::vector<char>& in) : in_(in) {}
    bool Bytes(void* data, std::size_t size) {
        if (in_.size() - at_ < size) return false;
        std::memcpy(data, in_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <class T>
    bool Plain(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Text(std::string& s) {
        std::uint32_t size = 0;
        if (!Plain(size) || size > kMaxText || in_.size() - at_ < size) return false;
        s.assign(in_.data() + at_, size);
        at_ += size;
        return true;
    }
    std::size_t at() const { return at_; }

private:
    const std::vector<char>& in_;
    std::size_t at_ = 0;
};

std::vector<char> Encode(const std::string& recipe, const Texture& texture) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Plain(kFileVersion);
    w.Text(recipe);
    w.Text(texture.name());
    w.Plain(static_cast<std::int32_t>(texture.width()));
    w.Plain(static_cast<std::int32_t>(texture.height()));
    w.Plain(static_cast<std::uint8_t>(texture.wrapMode));
    w.Plain(static_cast<std::uint8_t>(texture.filterMode));
    w.Plain(static_cast<std::uint8_t>(texture.srgb ? 1 : 0));
    const auto& pixels = texture.image().pixels();
    w.Bytes(pixels.data(), pixels.size());
    // The sum covers every byte before it and is computed before Plain appends it, so it must stay
    // the last field.
    w.Plain(Fnv1a(w.out.data(), w.out.size()));
    return std::move(w.out);
}

// The texture a file holds, or why it cannot be trusted.
std::optional<Texture> Decode(const std::vector<char>& in, const std::string& recipe, std::string& why) {
    Reader r(in);
    char magic[sizeof kMagic];
    std::uint32_t version = 0;
    std::string storedRecipe, name;
    std::int32_t width = 0, height = 0;
    std::uint8_t wrap = 0, filter = 0, srgb = 0;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        why = "not a texture cache file";
        return std::nullopt;
    }
    if (!r.Plain(version) || version != kFileVersion) {
        why = "written by another version";
        return std::nullopt;
    }
    if (!r.Text(storedRecipe) || !r.Text(name) || !r.Plain(width) || !r.Plain(height) || !r.Plain(wrap) ||
        !r.Plain(filter) || !r.Plain(srgb)) {
        why = "truncated header";
        return std::nullopt;
    }
    // Two recipes can hash to the same file name; the stored text tells them apart.
    if (storedRecipe != recipe) {
        why = "holds another recipe";
        return std::nullopt;
    }
    // The limits on wrap and filter follow the enumerators of TextureWrap (2) and TextureFilter
    // (3) and must grow with them.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || wrap > 1 || filter > 2 ||
        srgb > 1) {
        why = "impossible header values";
        return std::nullopt;
    }
    // The exact size is checked before the image is allocated: 256 x 256 pixels need 262144 bytes,
    // plus the header and the 8 byte sum.
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (in.size() != r.at() + pixelBytes + sizeof(std::uint64_t)) {
        why = "wrong size (truncated or padded)";
        return std::nullopt;
    }
    Image image(width, height);
    r.Bytes(image.pixels().data(), pixelBytes);
    // Taken before the sum is read, so the hash covers the same bytes as in Encode.
    const std::size_t checked = r.at();
    std::uint64_t sum = 0;
    r.Plain(sum);
    if (sum != Fnv1a(in.data(), checked)) {
        why = "checksum mismatch";
        return std::nullopt;
    }
    Texture texture(std::move(image));
    texture.SetName(name);
    texture.wrapMode = static_cast<TextureWrap>(wrap);
    texture.filterMode = static_cast<TextureFilter>(filter);
    texture.srgb = srgb != 0;
    return texture;
}

std::optional<std::vector<char>> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Temp file and rename, so a reader (another run, say) sees the old file or the whole new one.
bool WriteAtomically(const fs::path& file, const std::vector<char>& bytes, std::string& why) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Beside the target, so the rename stays within one folder; process id and counter keep
    // concurrent writers on different names. A folder that could not be created shows up as a
    // failed open.
    const fs::path temp =
        file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out, so a full disk shows in the stream's state before the rename.
        out.flush();
        if (!out) {
            why = "cannot write " + temp.string();
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // Built before the remove below, which overwrites ec.
        why = "cannot rename into " + file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

TextureCache& TextureCache::Shared() {
    static TextureCache cache;
    return cache;
}

fs::path TextureCache::Folder() {
    if (std::string dir = Env("NIGHTWARD_CACHE_DIR"); !dir.empty()) return dir;
    // Relative values are invalid by the XDG rules and are ignored.
    if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/')
        return fs::path(xdg) / "nightward";
    if (std::string home = Env("HOME"); !home.empty()) return fs::path(home) / ".cache" / "nightward";
    return {};
}

fs::path TextureCache::FileFor(const fs::path& folder, const std::string& recipe) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.tex",
                  static_cast<unsigned long long>(Fnv1a(recipe.data(), recipe.size())));
    return folder / "textures" / name;
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& recipe,
                                           const std::function<std::shared_ptr<Texture>()>& generate) {
    {
        // Held for the lookup and copy only. Two threads that miss the same recipe may both
        // generate it; try_emplace below then keeps the first, and each caller still gets its own
        // copy.
        std::lock_guard lock(mutex_);
        if (auto it = memory_.find(recipe); it != memory_.end()) {
            ++stats_.memoryHits;
            return std::make_shared<Texture>(*it->second);
        }
    }
    const fs::path folder = Folder();
    const fs::path file = folder.empty() ? fs::path() : FileFor(folder, recipe);
    std::shared_ptr<const Texture> kept;
    bool fromDisk = false, rejected = false;
    if (!file.empty()) {
        std::error_code ec;
        if (fs::exists(file, ec)) {
            // Stands when the file cannot be read at all; Decode replaces it with its own reason.
            std::string why = "unreadable";
            if (auto bytes = ReadWhole(file))
                if (auto texture = Decode(*bytes, recipe, why))
                    kept = std::make_shared<const Texture>(std::move(*texture));
            if (kept) {
                fromDisk = true;
            } else {
                rejected = true;
                Log::Warning("Texture cache: ignoring " + file.string() + " (" + why + "); making it again");
            }
        }
    }
    if (!kept) {
        std::shared_ptr<Texture> made = generate();
        // A generator that returns none leaves no trace: nothing is stored, written or counted, so
        // the next call tries again.
        if (!made) return nullptr;
        kept = made;
        if (!file.empty()) {
            std::string why;
            if (!WriteAtomically(file, Encode(recipe, *made), why))
                Log::Warning("Texture cache: " + why + "; the texture is kept in memory only");
        }
    }
    std::lock_guard lock(mutex_);
    (fromDisk ? stats_.diskHits : stats_.generated) += 1;
    if (rejected) ++stats_.rejectedFiles;
    memory_.try_emplace(recipe, kept);
    return std::make_shared<Texture>(*kept);
}

// Counters and copies already handed out stay; the next Get of a recipe goes on to the disk.
void TextureCache::ClearMemory() {
    std::lock_guard lock(mutex_);
    memory_.clear();
}

TextureCache::Stats TextureCache::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

}  // namespace nw
