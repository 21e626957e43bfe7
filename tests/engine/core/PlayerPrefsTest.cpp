/*
 * Drives the PlayerPrefs store through real files in a temporary folder: setters change values in
 * memory, Save writes them, and a second Open shows what reached the disk. The store and the log
 * are shared by the whole process, so the fixture resets both before a test, and tests clear the
 * log again before a step whose warnings they count. Damage is done by writing the store file
 * directly and opening it, to see whether the backup takes over. The last test forks a child that
 * saves without pause, kills it and checks the file it left.
 */
#include "engine/PlayerPrefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A missing file and an empty one both read as an empty
// string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Goes straight to the disk, past the store's own temporary and backup files. The stream closes on
// return, so a following Open sees the whole text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// += appends to the file name without a separator: prefs.json becomes prefs.json.bak. The /
// operator would make a child path instead, and replace_extension would give prefs.bak.
fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Remembers an environment variable and puts it back when the test ends.
class ScopedEnv final {
public:
    // The value is copied at once, because a later setenv may change or free what getenv points
    // to.
    explicit ScopedEnv(const char* name) : _name(name) {
        if (const char* v = std::getenv(name)) _old = v;
    }
    // Runs on an early return from a failed ASSERT too, so a changed HOME does not leak into later
    // tests.
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }
    void Set(const std::string& value) { ::setenv(_name, value.c_str(), 1); }
    void Unset() { ::unsetenv(_name); }

private:
    // A pointer, not a copy: the name must outlive the object, as the string literals passed by
    // the tests do.
    const char* _name;
    // Empty means the variable was not set at all, which is restored with unsetenv. A variable set
    // to an empty string is kept as a value and set again.
    std::optional<std::string> _old;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops values left by an earlier test in the same process. A test that wants a file calls
        // Open itself; until then nothing it sets reaches the disk.
        PlayerPrefs::OpenInMemory();
        Log::Clear();
        std::string pattern = (fs::temp_directory_path() / "starlock-prefs-XXXXXX").string();
        // mkdtemp replaces the six X characters in place and creates the folder, hence the
        // writable string. If it fails, the fatal assertion makes GoogleTest skip the test body,
        // so no test runs with an empty _folder.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        _file = _folder / "prefs.json";
    }
    void TearDown() override {
        // The store lets go of its file before the folder under it is removed.
        PlayerPrefs::OpenInMemory();
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    // Two saves, so <file> holds `second` and <file>.bak holds `first`.
    void SaveTwoGenerations() {
        // The values differ between the two saves because a Save without a change writes nothing
        // and so would leave no backup. The store ends up in memory, and a test can then alter the
        // files and have Open read them afresh.
        PlayerPrefs::Open(_file);
        PlayerPrefs::SetInt("generation", 1);
        PlayerPrefs::SetString("name", "first");
        PlayerPrefs::Save();
        PlayerPrefs::SetInt("generation", 2);
        PlayerPrefs::SetString("name", "second");
        PlayerPrefs::Save();
        PlayerPrefs::OpenInMemory();
        ASSERT_TRUE(fs::exists(WithSuffix(_file, ".bak")));
    }

    // A snapshot of the warnings since the last Log::Clear, so tests call it again after a step
    // instead of keeping the result.
    std::vector<std::string> Warnings() const { return Log::Texts(LogLevel::Warning); }

    fs::path _folder;
    fs::path _file;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFileExactly) {
    // Values that lose something easily: 0.1 and 1/3 have no exact binary form, -0.0 has a sign
    // that == ignores, and FLT_TRUE_MIN is the smallest denormal. 16777217 is 2^24 + 1, which a
    // float cannot hold, so 16777216 is what gets stored.
    const std::vector<float> floats = {0.1f,    -0.0f,        1.0f / 3.0f, FLT_MAX,     -FLT_MAX,
                                       FLT_MIN, FLT_TRUE_MIN, 16777217.0f, 3.14159265f, 1e-30f};
    // The last string needs its length given (3 + 1 + 6 = 10), since a constructor from a plain
    // literal would stop at the nul and keep three characters.
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "quote \" backslash \\ slash /",
                                              "tab\tnew\nline",
                                              "\xC3\xA9t\xC3\xA9 \xE2\x98\x85",
                                              std::string("nul\0inside", 10)};
    const std::vector<int> ints = {0, -1, 42, INT32_MAX, INT32_MIN};

    PlayerPrefs::Open(_file);
    // The prefixes f, s and i keep the lists apart; with bare numbers as keys, a string would
    // replace the float of the same index.
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    PlayerPrefs::Save();

    // Empties the memory first, so the values checked below can come from nowhere but the file.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::File(), _file);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    // Compared as bits because -0.0f == 0.0f would hide a lost sign. The default 99 is not in the
    // list, so a missing key fails too.
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << i;
    // The default cannot be an empty string here, because that is one of the values stored.
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "missing"), strings[i]) << "string " << i;
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 99), ints[i]) << "int " << i;
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerPrefsTest, FileIsVersionedSortedJson) {
    // Keys are set in the reverse of their sorted order, so a file written in insertion order
    // would fail the position checks.
    PlayerPrefs::Open(_file);
    PlayerPrefs::SetString("zeta", "last");
    PlayerPrefs::SetFloat("mid", 0.1f);
    PlayerPrefs::SetInt("alpha", 7);
    PlayerPrefs::Save();

    const std::string text = ReadText(_file);
    // Floats are written with the shortest digits that read back exactly.
    EXPECT_NE(text.find("0.1"), std::string::npos);
    // 0.1f widened to double prints as 0.10000000149011612, which is what would appear if the
    // float were written with a double's digits.
    EXPECT_EQ(text.find("0.10000000"), std::string::npos);
    EXPECT_LT(text.find("\"alpha\""), text.find("\"mid\""));
    EXPECT_LT(text.find("\"mid\""), text.find("\"zeta\""));

    Json doc = Json::parse(text);
    Json expected = Json::parse(R"({"version": 1, "values": {
        "alpha": {"type": "int", "value": 7},
        "mid": {"type": "float", "value": 0.1},
        "zeta": {"type": "string", "value": "last"}}})");
    EXPECT_EQ(doc, expected);
    // The comparison above takes 7 and 7.0 as equal, so the kind of number is checked apart from
    // its value.
    EXPECT_TRUE(doc["values"]["alpha"]["value"].is_number_integer());
    EXPECT_TRUE(doc["values"]["mid"]["value"].is_number_float());
}

TEST_F(PlayerPrefsTest, GetOfAnotherTypeReturnsTheDefault) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 2.5f);
    PlayerPrefs::SetString("string", "7");

    // No conversion takes place: the int 5 is not given as 5.0, nor the string "7" as 7. The
    // defaults differ from what a conversion would give, so one could not pass unnoticed.
    EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.5f), -1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("float", -3), -3);
    // With no default passed, a string falls back to an empty one and, below, a float to 0.
    EXPECT_EQ(PlayerPrefs::GetString("float"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("string", -4), -4);
    EXPECT_EQ(PlayerPrefs::GetFloat("string"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("string"));

    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("int", "now text");
    // A key holds one value whatever its type, so the int 5 is gone and not kept beside the text.
    EXPECT_EQ(PlayerPrefs::GetInt("int", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("int"), "now text");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllPersist) {
    PlayerPrefs::Open(_file);
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("drop", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("drop");
    PlayerPrefs::DeleteKey("never there");
    // The change comes from deleting "drop"; the deletion of an unknown key after it must not
    // clear the mark.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    PlayerPrefs::Save();

    // Opening the file that is already open reads it again from the disk, so this sees what Save
    // wrote and not the values in memory.
    PlayerPrefs::Open(_file);
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("drop", -1), -1);

    // DeleteAll has to mark the store as changed, or the Save after it would write nothing and
    // "keep" would come back on the next Open.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    PlayerPrefs::Open(_file);
    EXPECT_FALSE(PlayerPrefs::HasKey("keep"));
    EXPECT_EQ(PlayerPrefs::ToJson(), Json::object());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    PlayerPrefs::Open(_file);
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::SetInt("a", 1);
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::IsDirty());

    // Setting the value a key already holds, or deleting what is not there, is no change.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteKey("b");
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    // 0.0 and -0.0 compare equal but are different values.
    PlayerPrefs::SetFloat("z", 0.0f);
    // Saved so that the store is unchanged again, and the mark seen after the next line can come
    // from the sign alone.
    PlayerPrefs::Save();
    PlayerPrefs::SetFloat("z", -0.0f);
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    PlayerPrefs::Save();

    // With the file gone and nothing changed, a Save that wrote anyway would give itself away by
    // creating the file again.
    fs::remove(_file);
    PlayerPrefs::Save();
    EXPECT_FALSE(fs::exists(_file));
    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(_file));
}

TEST_F(PlayerPrefsTest, InMemoryStoreWritesNothing) {
    PlayerPrefs::Open(_file);
    PlayerPrefs::SetInt("a", 1);
    // The unsaved change to "a" is dropped, not written: the folder is still empty at the end of
    // the test.
    PlayerPrefs::OpenInMemory();
    EXPECT_TRUE(PlayerPrefs::File().empty());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("b", 2);
    // There is no file to write to, yet the changed mark is cleared and the value stays readable.
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
    EXPECT_TRUE(fs::is_empty(_folder));
}

TEST_F(PlayerPrefsTest, ToJsonGivesEveryValueWithItsJsonType) {
    PlayerPrefs::SetString("b.name", "Ada");
    PlayerPrefs::SetInt("a.count", 3);
    PlayerPrefs::SetFloat("c.volume", 0.75f);
    PlayerPrefs::SetFloat("d.whole", 2.0f);

    Json dump = PlayerPrefs::ToJson();
    // Keys come out sorted although "b.name" was set first, and a whole float keeps its .0, so 2.0
    // does not turn into an int for whoever reads the dump.
    EXPECT_EQ(dump.dump(), R"({"a.count":3,"b.name":"Ada","c.volume":0.75,"d.whole":2.0})");
    EXPECT_TRUE(dump["a.count"].is_number_integer());
    EXPECT_TRUE(dump["d.whole"].is_number_float());
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefused) {
    PlayerPrefs::SetFloat("v", 1.0f);
    // Clears the changed mark left by setting 1.0, so the check after the loop shows that a
    // refused value does not set it.
    PlayerPrefs::Save();
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        PlayerPrefs::SetFloat("v", bad);
        EXPECT_EQ(PlayerPrefs::GetFloat("v"), 1.0f);
    }
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    // One warning for each refused value: NaN, plus infinity and minus infinity.
    EXPECT_EQ(Warnings().size(), 3u);
}

TEST_F(PlayerPrefsTest, SaveCreatesMissingFolders) {
    // Two levels of folders are missing, so creating just the last one would not be enough.
    const fs::path nested = _folder / "a" / "b" / "prefs.json";
    PlayerPrefs::Open(nested);
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Open(nested);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
}

TEST_F(PlayerPrefsTest, EachSaveKeepsThePreviousGoodCopyAsBackup) {
    SaveTwoGenerations();
    // The backup has the same format as the store, so it can be opened as one. It must hold
    // generation 1, the state before the last save.
    PlayerPrefs::Open(WithSuffix(_file, ".bak"));
    EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
    EXPECT_FALSE(fs::exists(WithSuffix(_file, ".tmp")));
}

TEST_F(PlayerPrefsTest, BadFileIsSetAsideAndTheBackupUsed) {
    struct Case {
        const char* what;
        std::string content;
    };
    // The contents fail at different depths: not JSON, JSON of the wrong shape, an unsupported
    // version, or one bad entry, which condemns the whole file. 3000000000 is above the int
    // maximum of 2147483647, and 1e300 fits a double but not a float, whose maximum is about
    // 3.4e38.
    const std::vector<Case> cases = {
        {"garbage", "\x7f\x45\x4c\x46 not a store at all"},
        {"empty", ""},
        {"truncated", R"({"version": 1, "values": {"generation": {"type": "int", "val)"},
        {"array", "[1, 2, 3]"},
        {"no values", R"({"version": 1})"},
        {"newer version", R"({"version": 2, "values": {}})"},
        {"bare value", R"({"version": 1, "values": {"generation": 5}})"},
        {"unknown type", R"({"version": 1, "values": {"generation": {"type": "bool", "value": true}}})"},
        {"int holds a string", R"({"version": 1, "values": {"generation": {"type": "int", "value": "2"}}})"},
        {"int too large",
         R"({"version": 1, "values": {"generation": {"type": "int", "value": 3000000000}}})"},
        {"float holds null", R"({"version": 1, "values": {"v": {"type": "float", "value": null}}})"},
        {"float overflows", R"({"version": 1, "values": {"v": {"type": "float", "value": 1e300}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveTwoGenerations();
        // Overwrites the main file alone; the .bak beside it still holds generation 1 and "first",
        // the values expected after Open.
        WriteText(_file, c.content);
        Log::Clear();

        PlayerPrefs::Open(_file);
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find(_file.string()), std::string::npos) << Warnings()[0];
        EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        // The damaged file is moved, not copied: its bytes are found unchanged under .bad and the
        // original name is free. A .bad left by the previous case is replaced.
        EXPECT_EQ(ReadText(WithSuffix(_file, ".bad")), c.content);
        EXPECT_FALSE(fs::exists(_file));

        // The next save puts a good file back without losing the backup it came from.
        PlayerPrefs::Save();
        PlayerPrefs::Open(_file);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        // Still the warning from the first Open; opening the store again after the save adds none.
        EXPECT_EQ(Warnings().size(), 1u);
        PlayerPrefs::Open(WithSuffix(_file, ".bak"));
        EXPECT_EQ(PlayerPrefs::GetString("name"), "first");
        PlayerPrefs::OpenInMemory();
    }
}

TEST_F(PlayerPrefsTest, BadFileAndBadBackupGiveAnEmptyStore) {
    SaveTwoGenerations();
    WriteText(_file, "{\"version\": 1, \"val");
    // An empty file is not a valid store, so the backup fails as well and adds the second warning.
    WriteText(WithSuffix(_file, ".bak"), "");
    Log::Clear();

    PlayerPrefs::Open(_file);
    EXPECT_EQ(Warnings().size(), 2u);
    EXPECT_FALSE(PlayerPrefs::HasKey("generation"));
    EXPECT_EQ(PlayerPrefs::GetInt("generation", -1), -1);
    EXPECT_TRUE(fs::exists(WithSuffix(_file, ".bad")));

    // The empty store is still tied to the file: a save makes it good again, and the next Open
    // adds no third warning.
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(PlayerPrefsTest, MissingFileFallsBackToTheBackup) {
    SaveTwoGenerations();
    // A missing file is not treated as damage, so falling back to the backup gives no warning
    // here, unlike a file that cannot be read as a store.
    fs::remove(_file);
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PlayerPrefsTest, WhatIsNotARegularFileIsNeverReadMovedOrReplaced) {
    // Run as root with --prefs /dev/null, moving the path aside would move the system's /dev/null;
    // a FIFO used to hang in open and an endless device to run out of memory, and then the store
    // started empty without trying its backup.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // Opening a FIFO for reading blocks until something writes to it, and reading /dev/zero
    // through the link has no end, so the kind of file has to be found out before it is opened.
    const std::vector<Case> cases = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from a bare folder, because the object made by the previous case still occupies
        // the store's name.
        fs::remove_all(_folder);
        fs::create_directories(_folder);
        SaveTwoGenerations();
        fs::remove(_file);
        c.make(_file);
        // symlink_status looks at the link itself. Following it would report the device, and a
        // link replaced by something else could go unseen.
        const auto before = fs::symlink_status(_file).type();
        Log::Clear();

        PlayerPrefs::Open(_file);
        EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);  // from the backup
        EXPECT_TRUE(PlayerPrefs::StoreFolder().empty());  // nothing is written beside it either
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_NE(Warnings()[0].find("is not a regular file"), std::string::npos) << Warnings()[0];
        PlayerPrefs::SetInt("generation", 3);
        // The first Save is refused with a warning and the second is silent, which makes two
        // together with the one from Open. The new value 3 lives on in memory.
        PlayerPrefs::Save();
        PlayerPrefs::Save();
        EXPECT_EQ(Warnings().size(), 2u);  // the refused save, once
        EXPECT_EQ(PlayerPrefs::GetInt("generation"), 3);
        EXPECT_EQ(fs::symlink_status(_file).type(), before);
        EXPECT_FALSE(fs::exists(fs::symlink_status(WithSuffix(_file, ".bad"))));
        PlayerPrefs::OpenInMemory();
        // The refused saves must not have touched the backup either: it still holds 1, not 3.
        PlayerPrefs::Open(WithSuffix(_file, ".bak"));
        EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
        PlayerPrefs::OpenInMemory();
    }
}

TEST_F(PlayerPrefsTest, OversizedFileFallsBackToTheBackup) {
    SaveTwoGenerations();
    {
        // Well-formed JSON whose padding alone is kMaxStoreBytes long, so the text around it takes
        // the file over the limit. The block closes the stream, which flushes it before Open
        // reads.
        std::ofstream out(_file, std::ios::binary | std::ios::trunc);
        out << "{\"version\": 1, \"values\": {\"pad\": {\"type\": \"string\", \"value\": \"";
        out << std::string(PlayerPrefs::kMaxStoreBytes, 'x') << "\"}}}";
    }
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("larger than the 32 MiB allowed"), std::string::npos) << Warnings()[0];
    EXPECT_TRUE(fs::exists(WithSuffix(_file, ".bad")));
}

TEST_F(PlayerPrefsTest, FoldersAtTheTemporaryAndBackupNamesDoNotStopSaving) {
    fs::create_directories(WithSuffix(_file, ".tmp"));
    fs::create_directories(WithSuffix(_file, ".bak"));
    PlayerPrefs::Open(_file);
    // More than one save is needed: from the second on there is an earlier file to back up, and a
    // folder is in the way of its name. The cleared mark shows that a backup that cannot be kept
    // does not fail the save.
    for (int i = 1; i <= 3; ++i) {
        PlayerPrefs::SetInt("n", i);
        PlayerPrefs::Save();
        EXPECT_FALSE(PlayerPrefs::IsDirty());
    }
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
    EXPECT_TRUE(fs::is_directory(WithSuffix(_file, ".tmp")));
    EXPECT_TRUE(fs::is_directory(WithSuffix(_file, ".bak")));
    // Every temporary is gone: each save has a name of its own and renames it into place.
    for (const auto& e : fs::directory_iterator(_folder))
        EXPECT_TRUE(e.path().filename().string().find(".tmp.") == std::string::npos) << e.path();
}

TEST_F(PlayerPrefsTest, ManyKeysRoundTripAndTheLimitsHold) {
    PlayerPrefs::Open(_file);
    // Fills the store to exactly its limit with k0 to k99999, which must still save and load
    // without a warning.
    for (std::size_t i = 0; i < PlayerPrefs::kMaxKeys; ++i)
        PlayerPrefs::SetInt("k" + std::to_string(i), int(i));
    PlayerPrefs::Save();
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::ToJson().size(), PlayerPrefs::kMaxKeys);
    EXPECT_EQ(PlayerPrefs::GetInt("k99999"), 99999);
    EXPECT_TRUE(Warnings().empty());
    // One key more, a key too long or a string too long is refused, with one warning each kind.
    PlayerPrefs::SetInt("one more", 1);
    // The second key over the limit is refused like the first but adds no warning, so the count
    // below stays at one.
    PlayerPrefs::SetInt("and another", 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("one more"));
    EXPECT_EQ(Warnings().size(), 1u);
    PlayerPrefs::SetInt("k5", 6);  // existing keys still change
    EXPECT_EQ(PlayerPrefs::GetInt("k5"), 6);
    PlayerPrefs::Save();  // the first file becomes the backup
    PlayerPrefs::DeleteAll();
    // DeleteAll has made room, so these two are refused for their length and not for the number of
    // keys.
    PlayerPrefs::SetInt(std::string(PlayerPrefs::kMaxKeyBytes + 1, 'k'), 1);
    PlayerPrefs::SetString("long", std::string(PlayerPrefs::kMaxStringBytes + 1, 's'));
    EXPECT_FALSE(PlayerPrefs::HasKey("long"));
    EXPECT_TRUE(PlayerPrefs::ToJson().empty());
    // A file with too many keys is damaged: the backup is used.
    PlayerPrefs::OpenInMemory();
    // The DeleteAll above was never saved, so the backup on disk is still the full store in which
    // k5 is 5.
    std::string text = "{\"version\": 1, \"values\": {";
    // <= makes one entry too many, k0 to k100000, which is 100001 keys. The first entry goes
    // without a leading comma.
    for (std::size_t i = 0; i <= PlayerPrefs::kMaxKeys; ++i)
        text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": {\"type\": \"int\", \"value\": 1}";
    WriteText(_file, text + "}}");
    Log::Clear();
    PlayerPrefs::Open(_file);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("more than 100000 keys"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetInt("k5"), 5);  // the backup: the save before the last
}

TEST_F(PlayerPrefsTest, DeepValueInAnEntryFallsBackToTheBackup) {
    // Nesting without end in one value used to overflow the stack while the message was built, on
    // every start, before the backup was tried.
    SaveTwoGenerations();
    // The brackets are balanced, so the text is valid JSON and its depth is the one thing wrong
    // with it.
    WriteText(_file, R"({"version": 1, "values": {"generation": {"type": "int", "value": )" +
                         std::string(100000, '[') + std::string(100000, ']') + "}}}");
    PlayerPrefs::Open(_file);
    EXPECT_EQ(PlayerPrefs::GetInt("generation"), 1);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("nest deeper than 64 levels"), std::string::npos) << Warnings()[0];
    // An entry just too deep to be a value, but within the parse limit, is described briefly.
    WriteText(_file, R"({"version": 1, "values": {"generation": {"type": "int", "value": )" +
                         std::string(60, '[') + std::string(60, ']') + "}}}");
    // 60 arrays inside the document, "values" and the entry make 63 levels, within the 64 allowed.
    // The file gets past the nesting check and fails because an int entry holds an array.
    Log::Clear();
    PlayerPrefs::Open(_file);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("an int entry holds [[[[[["), std::string::npos) << Warnings()[0];
    EXPECT_LT(Warnings()[0].size(), 400u);
}

TEST_F(PlayerPrefsTest, FailedSaveWarnsOnceAndStaysDirty) {
    // A regular file in place of the folder makes every save fail, whoever runs the test.
    WriteText(_folder / "blocker", "x");
    // The parent of the store file is itself a file, so neither the folder nor the store can be
    // created.
    PlayerPrefs::Open(_folder / "blocker" / "prefs.json");
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Save();
    // The change stays marked after the failure, so a later Save tries again; the second one above
    // did so without repeating the warning.
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, DataFolderFollowsTheEnvironment) {
    ScopedEnv dataDir("STARLOCK_DATA_DIR");
    ScopedEnv xdg("XDG_DATA_HOME");
    ScopedEnv home("HOME");
    struct Case {
        const char* what;
        // nullopt unsets the variable and "" sets it to an empty string; the cases need both, as
        // an empty override has to act like an unset one.
        std::optional<std::string> dataDir, xdg;
        fs::path expected;
    };
    const std::vector<Case> cases = {
        {"override wins", (_folder / "own").string(), (_folder / "xdg").string(), _folder / "own"},
        {"xdg", std::nullopt, (_folder / "xdg").string(), _folder / "xdg" / "starlock"},
        {"empty override is unset", "", (_folder / "xdg").string(), _folder / "xdg" / "starlock"},
        {"home", std::nullopt, std::nullopt, _folder / "home" / ".local" / "share" / "starlock"},
        {"relative xdg is ignored", std::nullopt, "relative",
         _folder / "home" / ".local" / "share" / "starlock"},
    };
    // HOME points into the test folder for all cases, so the fallback does not create folders in
    // the real home.
    home.Set((_folder / "home").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.dataDir ? dataDir.Set(*c.dataDir) : dataDir.Unset();
        c.xdg ? xdg.Set(*c.xdg) : xdg.Unset();
        // The override is used as it is, while the XDG and home locations get "starlock" added.
        // The call also creates the folder, which the next line relies on.
        EXPECT_EQ(PlayerPrefs::DataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
        EXPECT_EQ(PlayerPrefs::DefaultFile(), c.expected / "prefs.json");
    }
}

TEST_F(PlayerPrefsTest, CacheFolderIsTheXdgCacheOnlyForThePlayersOwnStore) {
    ScopedEnv dataDir("STARLOCK_DATA_DIR");
    ScopedEnv xdgData("XDG_DATA_HOME");
    ScopedEnv xdgCache("XDG_CACHE_HOME");
    ScopedEnv home("HOME");
    home.Set((_folder / "home").string());
    struct Case {
        const char* what;
        std::optional<std::string> dataDir, xdgCache;
        fs::path store;  // empty: in memory
        fs::path expected;
    };
    // Where the store lies by default with this HOME and no XDG_DATA_HOME. The cases that open
    // this file expect the XDG cache or the one under home; a store elsewhere has its cache beside
    // it.
    const fs::path own = _folder / "home" / ".local" / "share" / "starlock";
    const std::vector<Case> cases = {
        {"player's store, XDG cache", std::nullopt, (_folder / "cache").string(), own / "prefs.json",
         _folder / "cache" / "starlock"},
        {"player's store, home cache", std::nullopt, std::nullopt, own / "prefs.json",
         _folder / "home" / ".cache" / "starlock"},
        {"relative XDG cache is ignored", std::nullopt, "relative", own / "prefs.json",
         _folder / "home" / ".cache" / "starlock"},
        {"--prefs elsewhere", std::nullopt, (_folder / "cache").string(), _folder / "run" / "prefs.json",
         _folder / "run" / "cache"},
        {"STARLOCK_DATA_DIR", (_folder / "data").string(), (_folder / "cache").string(),
         _folder / "data" / "prefs.json", _folder / "data" / "cache"},
        {"in memory", std::nullopt, (_folder / "cache").string(), fs::path(), fs::path()},
    };
    // A value from the surrounding environment would move the default data folder, and `own` would
    // then be a store like any other.
    xdgData.Unset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.dataDir ? dataDir.Set(*c.dataDir) : dataDir.Unset();
        c.xdgCache ? xdgCache.Set(*c.xdgCache) : xdgCache.Unset();
        // The environment is set before the store is opened, so the store and CacheFolder both see
        // the values of this case.
        c.store.empty() ? PlayerPrefs::OpenInMemory() : PlayerPrefs::Open(c.store);
        EXPECT_EQ(PlayerPrefs::CacheFolder(), c.expected);
    }
}

TEST_F(PlayerPrefsTest, OldCacheFilesMoveIntoTheCacheFolderAndNoneIsLost) {
    PlayerPrefs::Open(_file);
    const fs::path cache = PlayerPrefs::CacheFolder();
    ASSERT_EQ(cache, _folder / "cache");
    const std::vector<std::pair<std::string, std::string>> files = {
        {"remote-config.json", "{\"values\": {}}"},
        {"icons/0001.png", "one"},
        {"icons/0002.png", "two"},
        {"icons/nested/0003.png", "three"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((_folder / name).parent_path());
        WriteText(_folder / name, text);
    }
    // The cache already holds a newer copy of one icon: it stays as it is.
    fs::create_directories(cache / "icons");
    WriteText(cache / "icons" / "0002.png", "two, newer");
    // Not named in the call below, so it must stay where it is.
    WriteText(_folder / "analytics.jsonl", "kept");

    // Three of the four files move: 0002.png is not counted because the cache has its own copy,
    // and the unknown name "missing" is skipped without a warning.
    EXPECT_EQ(PlayerPrefs::MoveIntoCache({"remote-config.json", "icons", "missing"}), 3);
    for (const auto& [name, text] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(cache / name), name == "icons/0002.png" ? "two, newer" : text);
        // Holds for 0002.png as well: its old copy is removed although the newer one in the cache
        // was kept.
        EXPECT_FALSE(fs::exists(_folder / name));
    }
    EXPECT_FALSE(fs::exists(_folder / "icons"));
    EXPECT_EQ(ReadText(_folder / "analytics.jsonl"), "kept");
    // Once moved there is nothing left to move.
    EXPECT_EQ(PlayerPrefs::MoveIntoCache({"remote-config.json", "icons"}), 0);
    EXPECT_TRUE(Warnings().empty());
}

// The child saves after every change and reports each completed save of the counter through a
// pipe; the parent kills it at a random moment and checks the store it left behind.
[[noreturn]] void RunSavingChild(const fs::path& file, int reportFd) {
    Log::SetEcho(false);
    PlayerPrefs::Open(file);
    // Goes on from whatever the last killed child left on disk, so the counter grows across
    // rounds.
    int counter = PlayerPrefs::GetInt("counter");
    // The previous child may have died between its saves; bring the other keys level with the counter
    // so each key lags it by at most one step.
    PlayerPrefs::SetString("label", "run " + std::to_string(counter));
    PlayerPrefs::SetFloat("ratio", static_cast<float>(counter) / 7.0f);
    PlayerPrefs::Save();
    for (int i = 0; i < 100000; ++i) {
        ++counter;
        PlayerPrefs::SetInt("counter", counter);
        PlayerPrefs::Save();
        // Reported after Save has returned, so a number the parent reads is known to be in the
        // file. _exit skips the exit handlers and buffers inherited from the parent, which would
        // otherwise run or be printed twice.
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
        // The label and then the ratio get a Save of their own, so a kill in between leaves them
        // one step behind the counter.
        PlayerPrefs::SetString("label", "run " + std::to_string(counter));
        PlayerPrefs::Save();
        PlayerPrefs::SetFloat("ratio", static_cast<float>(counter) / 7.0f);
        PlayerPrefs::Save();
    }
    ::_exit(0);
}

TEST_F(PlayerPrefsTest, StoreSurvivesBeingKilledDuringSaves) {
    // The fixed seed repeats the delays from run to run; where in a save the kill lands still
    // depends on scheduling. A delay near 0 may kill the child before it has opened the store.
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> delayMicros(0, 12000);
    int lastReported = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child cannot fall through into the parent's checks.
            RunSavingChild(_file, fds[1]);
        }
        ::close(fds[1]);
        // The parent has closed its own write end by now; otherwise the read loop below would wait
        // forever for the end of the pipe.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child is dead by now, so the pipe holds all its reports and the last one read wins.
        // Without any, lastReported keeps the value of the previous round.
        int value = 0;
        while (::read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
        ::close(fds[0]);
        // Killed, or through all its steps: an exit code of 3 means a report could not be written.
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        Log::Clear();
        PlayerPrefs::Open(_file);
        // A half-written store would be set aside with a warning. Warnings()[0] is evaluated just
        // on failure, when the list is not empty.
        ASSERT_TRUE(Warnings().empty()) << Warnings()[0];
        const int counter = PlayerPrefs::GetInt("counter");
        // The child may have finished one more save without getting to report it.
        ASSERT_GE(counter, lastReported);
        // With 41 reported, a kill between the Save of 42 and its report leaves 42 on disk. 43 is
        // impossible, because 42 has to be reported before the next change.
        ASSERT_LE(counter, lastReported + 1);
        if (counter > 0) {
            // The other keys are saved after the counter, so they lag it by at most one step.
            const std::string label = PlayerPrefs::GetString("label");
            if (counter > 1 || PlayerPrefs::HasKey("label")) {
                ASSERT_TRUE(label == "run " + std::to_string(counter) ||
                            label == "run " + std::to_string(counter - 1))
                    << label << " with counter " << counter;
            }
            const float ratio = PlayerPrefs::GetFloat("ratio", -1.0f);
            if (counter > 1) {
                // Exact comparison of floats works because both sides compute the same expression
                // and the store gives floats back bit for bit. A missing ratio reads as -1, which
                // no counter produces.
                ASSERT_TRUE(ratio == static_cast<float>(counter) / 7.0f ||
                            ratio == static_cast<float>(counter - 1) / 7.0f)
                    << ratio << " with counter " << counter;
            }
        }
        // Takes in a save that was never reported. If 41 stayed here with 42 on disk, the next
        // child could save 43 unreported and break the upper bound.
        lastReported = counter;
        PlayerPrefs::OpenInMemory();
    }
}

}  // namespace
}  // namespace engine
