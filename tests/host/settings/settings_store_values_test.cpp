// What goes in comes back out, for both the file store and the in-memory one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ballgame/engine/settings/settings_store.hpp"
#include "settings_test_support.hpp"

namespace host_settings_test {

using namespace host;

namespace {

enum class Backend { file, memory };

// Without this overload GoogleTest would print the parameter as a bare number.
void PrintTo(Backend backend, std::ostream* out) {
    *out << (backend == Backend::file ? "file" : "memory");
}

// Every TEST_P below runs once per backend, each time on a new, empty store, so the two
// implementations are held to the same behaviour.
class SettingsValuesTest : public ::testing::TestWithParam<Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == Backend::memory) {
            store_ = SettingsStore::openInMemory();
        } else {
            std::string error;
            store_ = SettingsStore::open(folder_.path(), error);
            // A successful open must also leave the message empty. A failed ASSERT in SetUp keeps
            // the test body from running, so the bodies can use store_ without a null check.
            ASSERT_EQ(error, "");
        }
        ASSERT_NE(store_, nullptr);
    }

    // Declared before store_ so that it is destroyed after it: the database is closed before its
    // folder goes away.
    TempFolder folder_;
    std::unique_ptr<SettingsStore> store_;
};

// Holds every byte value from 1 to 255. 0 is left out because the store refuses NUL, and the
// sequence is not valid UTF-8, so it also shows that text is not checked or converted.
std::string binaryishText() {
    std::string text;
    for (int byte = 1; byte < 256; ++byte) text.push_back(static_cast<char>(byte));
    return text;
}

// Each string is used as a key and as a value; any of them spliced into SQL would break it.
const std::vector<std::string>& awkwardStrings() {
    // Built once and returned by reference, so the loops that use it see the same ten strings in
    // the same order.
    static const std::vector<std::string> strings = {
        "a'; DROP TABLE settings; --",
        "a'; DROP TABLE x; --",
        "\"double\" 'single' `back`",
        "",
        "ключ 🎱 キー",
        "?1 ?2 :key @value $v",
        "%s%n%d",
        "line\nbreak\ttab\\backslash",
        binaryishText(),
        std::string(10000, 'k'),
    };
    return strings;
}

TEST_P(SettingsValuesTest, MissingKeysGiveTheDefaults) {
    EXPECT_FALSE(store_->hasKey("volume"));
    EXPECT_EQ(store_->getInt("volume", 7), 7);
    EXPECT_EQ(store_->getString("volume", "loud"), "loud");
    EXPECT_TRUE(store_->entries().empty());
    // Asking for a key that is not there is a normal answer, not an error, so no message is left
    // behind.
    EXPECT_EQ(store_->lastError(), "");
}

TEST_P(SettingsValuesTest, IntsRoundTripAcrossTheWholeRange) {
    const int32_t values[] = {0, -1, 1, std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max()};
    for (int32_t value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store_->setInt("n", value)) << store_->lastError();
        // The default 42 is not among the values tried, so a lost or unreadable entry cannot pass
        // for a match.
        EXPECT_EQ(store_->getInt("n", 42), value);
    }
}

TEST_P(SettingsValuesTest, AwkwardKeysAndValuesAreStoredVerbatim) {
    const auto& strings = awkwardStrings();
    for (size_t i = 0; i < strings.size(); ++i) {
        const std::string& key = strings[i];
        // Values are the same list read backwards. With ten strings, key 3 (the empty string) gets
        // value 6 ("%s%n%d"), and key 6 gets the empty string.
        const std::string& value = strings[strings.size() - 1 - i];
        ASSERT_TRUE(store_->setString(key, value)) << store_->lastError();
        // The prefix keeps these keys apart from the string keys; without it each int would
        // replace the string just written.
        ASSERT_TRUE(store_->setInt("int:" + key, static_cast<int32_t>(i))) << store_->lastError();
    }
    // Reading starts only after all writes are done, so a key that overwrote another would be
    // noticed here.
    for (size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string& key = strings[i];
        EXPECT_TRUE(store_->hasKey(key));
        EXPECT_EQ(store_->getString(key, "missing"), strings[strings.size() - 1 - i]);
        EXPECT_EQ(store_->getInt("int:" + key, -1), static_cast<int>(i));
    }
    // Nothing was dropped or merged: exactly the keys written are there.
    EXPECT_EQ(store_->entries().size(), 2 * strings.size());
}

TEST_P(SettingsValuesTest, EmptyStringIsAValueNotAMissingKey) {
    ASSERT_TRUE(store_->setString("name", ""));
    EXPECT_TRUE(store_->hasKey("name"));
    EXPECT_EQ(store_->getString("name", "default"), "");
    // A default-constructed view has no data pointer at all.
    ASSERT_TRUE(store_->setString(std::string_view(), std::string_view())) << store_->lastError();
    // SQLite turns a null text pointer into NULL instead of ''. The view without data therefore
    // has to arrive as an empty string, both as key and as value.
    EXPECT_TRUE(store_->hasKey(""));
    EXPECT_EQ(store_->getString("", "default"), "");
}

TEST_P(SettingsValuesTest, VeryLongStringRoundTrips) {
    std::string value(5 * 1024 * 1024, '\0');
    // The letters repeat every 26 bytes, which does not divide a power of two, so a block that was
    // lost, repeated or shifted would change the text.
    for (size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(store_->setString("ghost", value)) << store_->lastError();
    EXPECT_EQ(store_->getString("ghost", ""), value);
}

TEST_P(SettingsValuesTest, AWriteReplacesAnEntryOfEitherKind) {
    ASSERT_TRUE(store_->setInt("k", 5));
    ASSERT_TRUE(store_->setString("k", "five"));
    // An entry has one kind at a time. Asking for the other kind gives the default; "five" is
    // neither converted nor reported as an error.
    EXPECT_EQ(store_->getInt("k", -1), -1);
    EXPECT_EQ(store_->getString("k", "none"), "five");

    ASSERT_TRUE(store_->setInt("k", 6));
    EXPECT_EQ(store_->getInt("k", -1), 6);
    EXPECT_EQ(store_->getString("k", "none"), "none");

    // The fields are key, whether it is an int, the int and the string. A single entry with an
    // empty string shows that the write replaced the old one and kept nothing of "five".
    const std::vector<SettingsEntry> expected = {{"k", true, 6, ""}};
    EXPECT_EQ(store_->entries(), expected);
}

TEST_P(SettingsValuesTest, StringThatLooksLikeANumberStaysAString) {
    ASSERT_TRUE(store_->setString("level", "12"));
    // A column with numeric affinity would make SQLite store the text '12' as the number 12. The
    // kind must follow the call that wrote it, not the look of the value.
    EXPECT_EQ(store_->getInt("level", -1), -1);
    EXPECT_EQ(store_->getString("level", ""), "12");
}

TEST_P(SettingsValuesTest, EntriesAreSortedByKeyBytes) {
    std::vector<std::string> keys = {"b", "a0", "B", "", "ä", "a", "~", "Z9"};
    for (size_t i = 0; i < keys.size(); ++i) {
        // Even positions become ints and odd ones strings, so the order has to hold across both
        // kinds and not within each alone.
        if (i % 2 == 0) {
            ASSERT_TRUE(store_->setInt(keys[i], static_cast<int32_t>(i)));
        } else {
            ASSERT_TRUE(store_->setString(keys[i], "v" + std::to_string(i)));
        }
    }
    std::vector<std::string> listed;
    for (const auto& entry : store_->entries()) listed.push_back(entry.key);
    // std::string compares bytes as unsigned, which gives "", "B", "Z9", "a", "a0", "b", "~", "ä".
    // Capitals come before small letters, and "ä" comes last because its first UTF-8 byte is above
    // 127.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(listed, keys);
}

TEST_P(SettingsValuesTest, EntriesCarryKindAndValue) {
    ASSERT_TRUE(store_->setString("name", "Ada"));
    ASSERT_TRUE(store_->setInt("coins", -3));
    // The field that does not belong to the kind stays at 0 or empty, and "coins" comes first
    // although it was written second.
    const std::vector<SettingsEntry> expected = {{"coins", true, -3, ""},
                                                 {"name", false, 0, "Ada"}};
    EXPECT_EQ(store_->entries(), expected);
}

TEST_P(SettingsValuesTest, DeleteRemovesOnlyThatKey) {
    ASSERT_TRUE(store_->setInt("a", 1));
    ASSERT_TRUE(store_->setString("b", "two"));
    ASSERT_TRUE(store_->deleteKey("a"));
    EXPECT_FALSE(store_->hasKey("a"));
    EXPECT_EQ(store_->getInt("a", 0), 0);
    EXPECT_EQ(store_->getString("b", ""), "two");
    // Already gone is not a failure.
    EXPECT_TRUE(store_->deleteKey("a"));
    EXPECT_EQ(store_->lastError(), "");
}

TEST_P(SettingsValuesTest, NulBytesAreRefusedWithoutWriting) {
    using namespace std::string_literals;
    // The s suffix keeps the full length; as a plain literal the key would end at the NUL and look
    // like an ordinary "name".
    EXPECT_FALSE(store_->setString("name\0hidden"s, "x"));
    EXPECT_NE(store_->lastError().find("'name'"), std::string::npos) << store_->lastError();
    EXPECT_NE(store_->lastError().find("key contains a NUL byte"), std::string::npos);

    EXPECT_FALSE(store_->setString("name", "Ada\0Lovelace"s));
    EXPECT_NE(store_->lastError().find("value contains a NUL byte"), std::string::npos);
    // A NUL at the very end counts too: this key is two bytes long and must not be taken for "n".
    EXPECT_FALSE(store_->setInt("n\0"s, 1));

    // Nothing was written under a shortened name either, such as "name" for the first key or "Ada"
    // as the value.
    EXPECT_TRUE(store_->entries().empty());
    // The next good write clears the old message.
    EXPECT_TRUE(store_->setInt("n", 1));
    EXPECT_EQ(store_->lastError(), "");
}

// The count a page's copy to lasting storage follows: one per transaction that reached the
// file, none for a refused write, and a batch counts once, when it lands.
TEST_P(SettingsValuesTest, CommitsCountTransactionsThatLanded) {
    // Making the store and its table does not count, so a new store starts at zero.
    EXPECT_EQ(store_->commits(), 0u);
    ASSERT_TRUE(store_->setInt("a", 1));
    ASSERT_TRUE(store_->setString("b", "x"));
    EXPECT_EQ(store_->commits(), 2u);
    // The length 10 is given explicitly, 3 + 1 + 6 bytes, so that the NUL in the middle is part of
    // the value.
    EXPECT_FALSE(store_->setString("c", std::string("nul\0inside", 10)));
    EXPECT_EQ(store_->commits(), 2u) << "a refused write commits nothing";
    {
        SettingsStore::Batch batch(*store_);
        ASSERT_TRUE(store_->setInt("d", 1));
        ASSERT_TRUE(store_->deleteKey("a"));
        EXPECT_EQ(store_->commits(), 2u) << "nothing lands before the batch ends";
    }
    // No commit was called: the end of the batch's scope landed it. Its write and its delete
    // together raise the count by one, from 2 to 3.
    EXPECT_EQ(store_->commits(), 3u);
    EXPECT_EQ(store_->getInt("d", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsValuesTest,
                         ::testing::Values(Backend::file, Backend::memory), [](const auto& info) {
                             return info.param == Backend::file ? "File" : "Memory";
                         });

TEST(SettingsStoreTest, PathIsTheDatabaseFileInTheFolder) {
    TempFolder folder;
    std::string error;
    // Neither "a" nor "b" exists yet, so the open has to create the whole chain of folders.
    auto store = SettingsStore::open(folder.path() / "a" / "b", error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->path(), folder.path() / "a" / "b" / "settings.db");
    EXPECT_TRUE(std::filesystem::is_regular_file(store->path()));
    EXPECT_TRUE(SettingsStore::openInMemory()->path().empty());
}

TEST(SettingsStoreTest, IntStoredOutsideInt32GivesTheDefaultButIsListed) {
    TempFolder folder;
    std::string error;
    // The store is a temporary and closes within this statement; it is opened only to create the
    // file and its table for the raw insert.
    ASSERT_NE(SettingsStore::open(folder.path(), error), nullptr) << error;
    // As another tool (or a later build) might have written it.
    rawSql(folder.path() / "settings.db",
           "INSERT INTO settings (key, value) VALUES ('big', 1099511627776)");
    auto store = SettingsStore::open(folder.path(), error);
    ASSERT_NE(store, nullptr) << error;
    // 1099511627776 is 2^40, far above the int32 limit of 2147483647. Cutting it to 32 bits would
    // give 0, so the caller's default is returned instead, while entries lists the full 64-bit
    // number.
    EXPECT_EQ(store->getInt("big", 9), 9);
    const std::vector<SettingsEntry> expected = {{"big", true, int64_t{1} << 40, ""}};
    EXPECT_EQ(store->entries(), expected);
}

}  // namespace
}  // namespace host_settings_test
