/*
 * Exercises a key-value store of ints and floats kept in an SQLite file, from plain round trips to
 * damaged files and places that cannot be written. Each test gets its own temporary folder, and
 * the path from file() stays the same within it, so building a second store on that path shows
 * what reached the disk. The open outcome tells the situations apart: Created, Opened, Recovered
 * after a damaged file was moved aside, or MemoryOnly. Warnings are collected from the engine's
 * log because recovery and refusal must be reported, and reported once.
 */
#include "engine/platform/PreferencesStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Engine.h"
#include "tests/unit/engine/platform/TempFolder.h"
#include "tests/unit/engine/platform/sqlite/SqliteFile.h"

namespace nw {
namespace {

namespace fs = std::filesystem;
using Outcome = PreferencesStore::OpenOutcome;

// The members are public because the damage functions further down are plain function pointers,
// not members, and call MakeStore on the fixture they are given.
class PreferencesStoreTest : public ::testing::Test {
public:
    PreferencesStoreTest() {
        engine.log.echoToStderr = false;
        // The tests build most stores without passing the engine, yet their warnings arrive in
        // this log, so the engine has to exist while they run.
        engine.log.Subscribe([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    std::string file() const { return PreferencesStore::FileIn(folder.path()); }

    // A closed store file holding `count` integer entries, large enough to span many pages.
    void MakeStore(int count) {
        // The store is a local, so it is closed on return and the caller may cut or rewrite the
        // file without a connection still holding it.
        PreferencesStore store(file());
        for (int i = 0; i < count; ++i) store.SetInt("entry-" + std::to_string(i), i);
    }

    test::TempFolder folder;  // outlives the engine and its store
    Engine engine;
    std::vector<std::string> warnings;
};

TEST_F(PreferencesStoreTest, ValuesRoundTripAndMissingKeysReadZero) {
    PreferencesStore store(file());
    EXPECT_EQ(store.outcome(), Outcome::Created);
    EXPECT_EQ(store.GetInt("never"), 0);
    EXPECT_EQ(store.GetFloat("never"), 0.f);
    EXPECT_FALSE(store.HasKey("never"));

    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetInt("zero", 0);
    store.SetFloat("tenth", 0.1f);
    // The smallest positive float is lost by any rounding to a short decimal text or flushing to
    // zero, and infinity has no ordinary number form, so both test the storage format.
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("infinite", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    EXPECT_TRUE(store.HasKey("zero")) << "a stored 0 is present, unlike a missing key";
    // Compared exactly: 0.1f has no exact binary form, but the stored value must come back as the
    // same float, not merely a close one.
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);

    // A key holds one kind of value: the other kind reads as missing, and a set replaces the kind.
    EXPECT_EQ(store.GetFloat("max"), 0.f);
    EXPECT_EQ(store.GetInt("tenth"), 0);
    // Replacing the kind must also drop the old value: "max" held INT_MAX, and afterwards its int
    // reads 0 as if it had never been set.
    store.SetFloat("max", 2.5f);
    EXPECT_EQ(store.GetFloat("max"), 2.5f);
    EXPECT_EQ(store.GetInt("max"), 0);
}

TEST_F(PreferencesStoreTest, ReopeningKeepsEveryValueExactly) {
    {
        PreferencesStore store(file());
        store.SetInt("min", INT_MIN);
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", 7);
        store.SetFloat("tenth", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("infinite", -std::numeric_limits<float>::infinity());
        store.SetFloat("was int", 0.8f);
        store.SetInt("was int", 3);
        // Checked while the store is still open, since SQLite normally deletes the log when the
        // last connection closes.
        EXPECT_TRUE(fs::exists(file() + "-wal")) << "the store writes ahead into a log";
    }
    PreferencesStore store(file());
    EXPECT_EQ(store.outcome(), Outcome::Opened);
    // Eight sets leave six entries, because "overwritten" and "was int" were each set twice and a
    // second set replaces the first.
    EXPECT_EQ(store.size(), 6u);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("overwritten"), 7);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetInt("was int"), 3);
    // The last set decides the kind after reopening too: the float 0.8 was replaced by the int 3.
    EXPECT_FALSE(store.IsFloat("was int"));
    EXPECT_TRUE(store.CheckIntegrity());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesStoreTest, WritesAreOnDiskWithoutClosing) {
    // Written through on every set: a second connection sees a value while the writer is still open.
    PreferencesStore writer(file());
    writer.SetInt("step", 10);
    writer.SetFloat("volume", 0.25f);
    // Opened while writer still holds the file, so nothing here can come from a flush at closing.
    PreferencesStore reader(file());
    EXPECT_EQ(reader.outcome(), Outcome::Opened);
    EXPECT_EQ(reader.GetInt("step"), 10);
    EXPECT_EQ(reader.GetFloat("volume"), 0.25f);
}

TEST_F(PreferencesStoreTest, KeysWithQuotesAndSqlPunctuationAreStoredVerbatim) {
    // Keys are data, never SQL text, and even the empty key is valid. The last one states its
    // length, 3 + 1 + 6 = 10, or the string would end at the zero byte and become "nul".
    const std::vector<std::string> keys = {
        "it's",
        "say \"hi\"",
        "'); DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "%_ LIKE *",
        "[bracket] `tick` ;",
        "back\\slash",
        "line\nbreak\ttab",
        "",
        "Kunci – ключ – 鍵",
        std::string("nul\0inside", 10),
    };
    {
        PreferencesStore store(file());
        // Values start at 100, so none equals the 0 that a missing key reads as, and each key has
        // a different one, so two keys merged into one would be noticed.
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        store.SetInt("it'", 1);  // a prefix of another key stays distinct
    }
    PreferencesStore store(file());
    ASSERT_EQ(store.outcome(), Outcome::Opened);
    // Eleven keys and the extra prefix make twelve entries; fewer would mean that two keys had
    // collapsed into one.
    EXPECT_EQ(store.size(), keys.size() + 1);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << "key #" << i;
    EXPECT_EQ(store.GetInt("it'"), 1);
    // Reading by key could succeed even if a key were cut the same way on both paths, so the
    // listed keys are compared with the originals byte for byte.
    auto stored = store.Keys();
    for (const auto& key : keys) EXPECT_NE(std::find(stored.begin(), stored.end(), key), stored.end());
}

// One way of spoiling the store file. The lambdas below capture nothing, so they convert to this
// function pointer and receive the fixture as an argument; name becomes the test's suffix and must
// be made of letters and digits.
struct DamagedCase {
    const char* name;
    void (*damage)(PreferencesStoreTest& fixture, const std::string& file);
};

class DamagedStoreTest : public PreferencesStoreTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithOneWarningAndAFreshStoreWorks) {
    // The damage is done before the bytes are read, so the snapshot is the file exactly as the
    // store will find it.
    GetParam().damage(*this, file());
    const std::string damagedBytes = test::ReadFile(file());

    {
        PreferencesStore store(file());
        EXPECT_EQ(store.outcome(), Outcome::Recovered);
        EXPECT_EQ(store.size(), 0u);
        // Fatal on failure, because the checks that follow read the file at this path.
        ASSERT_FALSE(store.movedAsidePath().empty());
        EXPECT_EQ(fs::path(store.movedAsidePath()).parent_path(), fs::path(folder.path()));
        EXPECT_NE(store.movedAsidePath().find("prefs.sqlite3.damaged-"), std::string::npos);
        // Compared as a whole: a mismatch of several pages is no use printed.
        EXPECT_TRUE(test::ReadFile(store.movedAsidePath()) == damagedBytes)
            << "the damaged file is kept as it was";
        // The count covers the damage step as well: stores opened there to prepare the file must
        // not have warned.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(store.movedAsidePath()), std::string::npos);
        store.SetInt("after", 5);
    }
    // The second opening must find an ordinary store. Recovering again would add a warning, and
    // leftovers of the old file would raise the size above 1.
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.outcome(), Outcome::Opened);
    EXPECT_EQ(reopened.GetInt("after"), 5);
    EXPECT_EQ(reopened.size(), 1u) << "nothing of the old file ran or was replayed into the new one";
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(DamagedCase{"Garbage",
                                  [](PreferencesStoreTest&, const std::string& file) {
                                      test::WriteFile(file, std::string(5000, 'x') + "not a store at all");
                                  }},
                      DamagedCase{"TruncatedStore",
                                  [](PreferencesStoreTest& f, const std::string& file) {
                                      // 2000 entries fill many pages, so cutting the file in half
                                      // removes pages that the rest of the database still refers
                                      // to, while the header at the start stays intact.
                                      f.MakeStore(2000);
                                      fs::resize_file(file, fs::file_size(file) / 2);
                                  }},
                      DamagedCase{"TruncatedHeader",
                                  [](PreferencesStoreTest& f, const std::string& file) {
                                      f.MakeStore(10);
                                      // An SQLite header takes 100 bytes, so 60 leave the opening
                                      // signature but not a complete header.
                                      fs::resize_file(file, 60);
                                  }},
                      DamagedCase{"AnotherProgramsDatabase",
                                  [](PreferencesStoreTest& f, const std::string& file) {
                                      // A sound SQLite file whose header names another application.
                                      f.MakeStore(3);
                                      std::string bytes = test::ReadFile(file);
                                      // SQLite keeps the application id in the four bytes from
                                      // offset 68. Nothing else changes, so the id alone must be
                                      // enough to turn the file down.
                                      bytes[68] = 'A', bytes[69] = 'B', bytes[70] = 'C', bytes[71] = 'D';
                                      test::WriteFile(file, bytes);
                                  }},
                      DamagedCase{"GarbageWithALiveLog",
                                  [](PreferencesStoreTest&, const std::string& file) {
                                      // The log of a store whose file was then destroyed: it must not be
                                      // replayed into the fresh store.
                                      std::string log;
                                      {
                                          PreferencesStore store(file);
                                          for (int i = 0; i < 50; ++i)
                                              store.SetInt("old-" + std::to_string(i), i);
                                          // Copied while the store is open, as closing would fold
                                          // the log into the file and remove it.
                                          log = test::ReadFile(file + "-wal");
                                      }
                                      test::WriteFile(file, std::string(4096, '\0'));
                                      // Put back under the name SQLite looks for beside the
                                      // database. If it were replayed, some of the 50 "old-"
                                      // entries would return and the fresh store's size would not
                                      // be 0.
                                      test::WriteFile(file + "-wal", log);
                                  }},
                      DamagedCase{"ATriggerOnTheTable",
                                  [](PreferencesStoreTest& f, const std::string& file) {
                                      // Would run on every write the game makes.
                                      f.MakeStore(3);
                                      // ExecSql returns an empty string on success. If the trigger
                                      // survived into the new store, setting "after" would also
                                      // insert "spied" and the reopened store would hold two
                                      // entries instead of one.
                                      ASSERT_EQ(
                                          test::ExecSql(file,
                                                        "CREATE TRIGGER spy AFTER INSERT ON prefs "
                                                        "BEGIN INSERT INTO prefs VALUES ('spied', 1); END"),
                                          "");
                                  }},
                      DamagedCase{"AnotherTable",
                                  [](PreferencesStoreTest& f, const std::string& file) {
                                      f.MakeStore(3);
                                      // The entries themselves are intact; a table the store did
                                      // not create is reason enough to set the file aside.
                                      ASSERT_EQ(test::ExecSql(file, "CREATE TABLE extra (x)"), "");
                                  }},
                      DamagedCase{"ALooserTableInARollbackJournalStore",
                                  [](PreferencesStoreTest&, const std::string& file) {
                                      // Our header and columns, but no check on the values: found
                                      // damaged by its text entry. Switching it to write-ahead logging
                                      // before that would rewrite its header.
                                      ASSERT_EQ(test::ExecSql(file,
                                                              "PRAGMA application_id = 1314345030; "
                                                              "CREATE TABLE prefs (key TEXT PRIMARY KEY "
                                                              "NOT NULL, value NOT NULL) WITHOUT ROWID; "
                                                              "INSERT INTO prefs VALUES ('word', 'text')"),
                                                "");
                                  }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PreferencesStoreTest, AnEmptyFileIsAFreshStore) {
    // SQLite takes a file of zero bytes for a new database, so there is nothing to rescue or warn
    // about, unlike the 60-byte remainder above.
    test::WriteFile(file(), "");
    PreferencesStore store(file());
    EXPECT_EQ(store.outcome(), Outcome::Created);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PreferencesStoreTest, AnUnusablePlaceKeepsEntriesInMemoryAndSaysSo) {
    // The folder the store should live in is a file: nothing can be created there.
    test::WriteFile(folder / "blocker", "x");
    PreferencesStore store(PreferencesStore::FileIn(folder / "blocker"));
    EXPECT_EQ(store.outcome(), Outcome::MemoryOnly);
    EXPECT_EQ(warnings.size(), 1u);
    // Without a file the store still answers for the values set during its lifetime.
    store.SetInt("kept", 4);
    EXPECT_EQ(store.GetInt("kept"), 4);
    EXPECT_EQ(test::ReadFile(folder / "blocker"), "x") << "nothing is moved or overwritten";
}

TEST_F(PreferencesStoreTest, ACreationThatFailsReportsItsOwnErrorNotTheRollbacks) {
    // A folder where the rollback journal must go: creating the schema cannot write its journal,
    // and the library has already ended the transaction, so a rollback after it fails as well.
    test::WriteFile(file(), "");
    fs::create_directory(file() + "-journal");
    PreferencesStore store(file());
    // MemoryOnly rather than Recovered: the failure lies in the surroundings, and moving the file
    // aside would not cure it.
    EXPECT_EQ(store.outcome(), Outcome::MemoryOnly);
    ASSERT_EQ(warnings.size(), 1u);
    // The ending is SQLite's own text for a file it cannot open. A later rollback error would
    // replace it on the connection, so the message has to be taken before any rollback.
    EXPECT_NE(warnings[0].find("cannot create the store: unable to open database file"), std::string::npos)
        << warnings[0];
    EXPECT_EQ(warnings[0].find("rollback"), std::string::npos) << warnings[0];
    EXPECT_EQ(test::ReadFile(file()), "") << "a file that is not known to be damaged stays where it is";
}

TEST_F(PreferencesStoreTest, TheFolderIsCreatedWhenMissing) {
    // Three levels are missing here, so creating just the last folder would not be enough.
    const std::string nested = PreferencesStore::FileIn(folder / "a/b/nightward");
    PreferencesStore store(nested);
    EXPECT_EQ(store.outcome(), Outcome::Created);
    EXPECT_TRUE(fs::exists(nested));
}

TEST_F(PreferencesStoreTest, NaNIsRefusedAndTheEntryKept) {
    PreferencesStore store(file());
    store.SetFloat("volume", 0.5f);
    // SQLite turns a NaN into NULL when it is bound to a statement, so it could not be read back
    // as a float. Refusing it leaves the earlier 0.5 in place.
    store.SetFloat("volume", std::nanf(""));
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(warnings.size(), 1u);
    // A second store reads the file itself, showing that the entry survived on disk and not just
    // in the first store's memory.
    PreferencesStore reopened(file());
    EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
}

TEST_F(PreferencesStoreTest, TheEngineServiceIsTheCurrentStore) {
    EXPECT_EQ(PreferencesStore::Current(), nullptr);
    // The engine builds and owns this one, and from then on Current finds it; before that it is
    // null.
    auto& store = engine.AddService<PreferencesStore>(file());
    EXPECT_EQ(PreferencesStore::Current(), &store);
    EXPECT_EQ(store.path(), folder.path() + "/prefs.sqlite3");
}

}  // namespace
}  // namespace nw
