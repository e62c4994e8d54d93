// Generated textures kept in memory and on disk: a recipe is made once, read back from its file in a
// later run, never read from a file that is damaged or holds another recipe, and the copies handed out
// are the caller's own.
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/TextureGenerator.h"
#include "tests/unit/engine/platform/TempFolder.h"

namespace nw {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty cache folder and an empty memory cache. Member order matters: folder_
// must exist before cacheDir_ points the environment variable at it, and it is removed only after
// the variable's scope has ended. Warnings are collected so that tests can assert on them.
class TextureCacheTest : public ::testing::Test {
protected:
    TextureCacheTest() : cacheDir_("NIGHTWARD_CACHE_DIR", folder_.path()) {
        TextureCache::Shared().ClearMemory();
        logId_ = engine_.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings_.emplace_back(message);
        });
        engine_.log.echoToStderr = false;
    }
    // The cache is shared by the whole process, so textures left in memory would be served to
    // later tests.
    ~TextureCacheTest() override { TextureCache::Shared().ClearMemory(); }

    // A small noise texture whose recipe no other test uses.
    static std::shared_ptr<Texture> Make(std::uint32_t seed) { return texturegen::Noise(32, 4, seed); }
    // The error code covers the time before the first texture is written, when the "textures"
    // folder may not exist: the list is then empty and nothing is thrown.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(fs::path(folder_.path()) / "textures", ec))
            out.push_back(e.path());
        return out;
    }

    test::TempFolder folder_;
    test::ScopedEnv cacheDir_;
    Engine engine_;
    int logId_ = 0;
    std::vector<std::string> warnings_;
};

TEST_F(TextureCacheTest, AMissIsMadeOnceThenServedFromMemoryAndFromDiskInALaterRun) {
    // The counters belong to the shared cache and run on across tests, so only differences between
    // two readings mean anything.
    const auto before = TextureCache::Shared().stats();
    const auto first = Make(9001);
    ASSERT_TRUE(first);
    ASSERT_EQ(Files().size(), 1u) << "written to the cache folder";
    const auto again = Make(9001);
    TextureCache::Shared().ClearMemory();  // as a new run would start
    const auto fromDisk = Make(9001);
    const auto after = TextureCache::Shared().stats();
    // Three requests, three sources: the first is generated, the second comes from memory, and the
    // third, after ClearMemory, from the file.
    EXPECT_EQ(after.generated - before.generated, 1);
    EXPECT_EQ(after.memoryHits - before.memoryHits, 1);
    EXPECT_EQ(after.diskHits - before.diskHits, 1);
    for (const auto* t : {again.get(), fromDisk.get()}) {
        EXPECT_EQ(t->image().pixels(), first->image().pixels());
        EXPECT_EQ(t->name(), "Noise");
        EXPECT_FALSE(t->srgb) << "sampling settings come back with the pixels";
    }
    EXPECT_TRUE(warnings_.empty());

    // Each caller gets its own copy: editing one changes no other.
    again->SetPixel(0, 0, {1, 2, 3, 4});
    EXPECT_EQ(Make(9001)->image().pixels(), first->image().pixels());
}

TEST_F(TextureCacheTest, AChangedRecipeIsANewTextureWithAFileOfItsOwn) {
    const auto a = Make(9101);
    const auto b = Make(9102);
    EXPECT_NE(a->image().pixels(), b->image().pixels());
    EXPECT_EQ(Files().size(), 2u);
    // The generators' defaults are recipes too.
    const auto tiles = texturegen::Generate(GeneratedTexture::Tiles);
    const auto floor = texturegen::Generate(GeneratedTexture::FloorTiles);
    EXPECT_NE(tiles->image().pixels(), floor->image().pixels());
    // Two noise seeds and two generator recipes make four files, as a new recipe does not replace
    // an older one's file.
    EXPECT_EQ(Files().size(), 4u);
}

TEST_F(TextureCacheTest, ADamagedOrForeignFileIsIgnoredWithAWarningAndMadeAgain) {
    const std::vector<std::uint8_t> good = Make(9201)->image().pixels();
    const std::vector<fs::path> files = Files();
    ASSERT_EQ(files.size(), 1u);
    const fs::path file = files.front();
    // Read while the folder holds a single file. It is the source of the damaged variants below
    // and also the bytes expected after each repair.
    const std::string intact = test::ReadFile(file.string());
    // Another recipe's valid file under this recipe's name.
    Make(9202);
    std::string foreign;
    // The folder now holds two files, and the one that is not `file` belongs to seed 9202.
    for (const fs::path& f : Files())
        if (f != file) foreign = test::ReadFile(f.string());
    ASSERT_FALSE(foreign.empty());

    struct Damage {
        const char* what;
        std::string bytes;
    };
    std::string flipped = intact;
    flipped[flipped.size() / 2] ^= 0x40;  // a pixel
    std::string recipeFlip = intact;
    recipeFlip[20] ^= 0x01;  // in the recipe's text
    // Each entry is the full content to put in place of the good file. The last one is undamaged
    // in itself and can be refused only because its recipe is not the one asked for.
    const std::vector<Damage> damages = {
        {"empty", ""},
        {"truncated header", intact.substr(0, 30)},
        {"truncated pixels", intact.substr(0, intact.size() - 100)},
        {"padded", intact + "xx"},
        {"a flipped pixel bit", flipped},
        {"a flipped recipe bit", recipeFlip},
        {"not a cache file", std::string(intact.size(), 'z')},
        {"another recipe's file", foreign},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        test::WriteFile(file.string(), d.bytes);
        // Without this the texture would come from memory and the damaged file would never be
        // opened.
        TextureCache::Shared().ClearMemory();
        warnings_.clear();
        const auto before = TextureCache::Shared().stats();
        const auto texture = Make(9201);
        const auto after = TextureCache::Shared().stats();
        EXPECT_EQ(texture->image().pixels(), good);
        // One rejection, one new texture and one warning for each damaged file; the next round
        // starts from the repaired file's name with fresh bytes.
        EXPECT_EQ(after.rejectedFiles - before.rejectedFiles, 1);
        EXPECT_EQ(after.generated - before.generated, 1);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(file.filename().string()), std::string::npos) << warnings_[0];
        // Matching the original bytes exactly also requires that generating and writing a recipe
        // give the same result each time.
        EXPECT_EQ(test::ReadFile(file.string()), intact) << "written whole again";
    }
    for (const fs::path& f : Files())
        EXPECT_EQ(f.string().find(".tmp"), std::string::npos) << "no temporary file is left behind";
}

TEST(TextureCacheFolderTest, TheCacheDirectoryThenXdgThenHome) {
    using test::ScopedEnv;
    struct Case {
        std::optional<std::string> cacheDir, xdg, home;
        std::string folder;
    };
    // A nullopt leaves that variable unset. The first folder is used as it stands, while the XDG
    // one gets "/nightward" and the home one "/.cache/nightward". A relative XDG path is passed
    // over in favour of home.
    const std::vector<Case> cases = {
        {"/tmp/nw-cache", "/x", "/h", "/tmp/nw-cache"},
        {std::nullopt, "/x", "/h", "/x/nightward"},
        {std::nullopt, "relative", "/h", "/h/.cache/nightward"},
        {std::nullopt, std::nullopt, "/h", "/h/.cache/nightward"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv a("NIGHTWARD_CACHE_DIR", c.cacheDir), b("XDG_CACHE_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(TextureCache::Folder().string(), c.folder);
    }
}

}  // namespace
}  // namespace nw
