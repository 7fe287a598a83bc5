// The scan's syntax check must accept exactly what the JSON reader accepts: a file it lets
// through is listed by name, one it refuses is reported as broken at start-up.
#include "host/base/json_syntax.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/base/json_file.hpp"
#include "host/platform/asset_reader.hpp"

namespace host_core_test {
namespace {

// The measure for the tests below: accept() gives a plain yes or no without throwing, with
// comments allowed as in the game's files.
bool readerAccepts(const std::string& text) {
    return nlohmann::json::accept(text, /*ignore_comments=*/true);
}

// Gives the verdict on syntax alone. The name found and a key given twice are thrown away, and a
// text with a key given twice still counts as accepted here.
bool checkAccepts(const std::string& text) {
    std::optional<std::string> name;
    std::optional<host::JsonKeyTwice> twice;
    return host::checkJsonSyntax(text, "name", name, twice);
}

// The long numbers probe the range of a double, whose largest value is about 1.797e308. A 1 with
// 308 zeros fits and one with 309 does not. Length and exponent must be weighed together: a 1 with
// 250 zeros and e50 is 1e300, which fits, while e60 makes 1e310, which does not. Too small is no
// error: 1e-400 is simply read as 0.
TEST(JsonSyntax, AgreesWithTheJsonReaderOnEdgeCases) {
    // The two cases built with an explicit length of 3 hold a NUL. Made from a plain literal they
    // would end at it, leaving a lone quote or bracket, which is another case altogether.
    const std::string cases[] = {"",
                                 " ",
                                 "{}",
                                 "[]",
                                 "{} ",
                                 "{}x",
                                 "{}{}",
                                 "[1,]",
                                 "[,1]",
                                 "{\"a\":1,}",
                                 "{\"a\" 1}",
                                 "{\"a\":}",
                                 "{1:2}",
                                 "[1 2]",
                                 "\xEF\xBB\xBF{}",
                                 "\xEF\xBB{}",
                                 " \xEF\xBB\xBF{}",
                                 "// c\n{}",
                                 "{} // c",
                                 "{}/* c */",
                                 "{}/* c",
                                 "{}/",
                                 "{}/x",
                                 "/**/[]",
                                 "/*/[]",
                                 "[1/**/]",
                                 "[1//x\n]",
                                 "[1//x\r]",
                                 "[1//x]",
                                 "true",
                                 "tru",
                                 "truex",
                                 "nul",
                                 "[null,false,true]",
                                 "0",
                                 "-0",
                                 "01",
                                 "-",
                                 "-a",
                                 "1.",
                                 ".5",
                                 "1.5",
                                 "1e5",
                                 "1E+5",
                                 "1e-5",
                                 "1e",
                                 "1e+",
                                 "1.5e308",
                                 "1.8e308",
                                 "-1.8e308",
                                 "1e400",
                                 "1e-400",
                                 "0.0000001e-400",
                                 "123456789e300",
                                 "12345678901234567890123",
                                 "1" + std::string(308, '0'),
                                 "1" + std::string(309, '0'),
                                 "0." + std::string(400, '0') + "1e400",
                                 "0." + std::string(400, '0') + "1e100",
                                 "1" + std::string(250, '0') + "e50",
                                 "1" + std::string(250, '0') + "e60",
                                 "1" + std::string(250, '0') + "e-300",
                                 "17976931348623157e292",
                                 "17976931348623159e292",
                                 "\"a\"",
                                 "\"a",
                                 "\"\\\"\"",
                                 "\"\\/\\b\\f\\n\\r\\t\"",
                                 "\"\\x\"",
                                 "\"\\u00e9\"",
                                 "\"\\u00g9\"",
                                 "\"\\u00e\"",
                                 "\"\\ud83d\\ude00\"",
                                 "\"\\ud83d\"",
                                 "\"\\ud83dx\"",
                                 "\"\\ud83d\\u0041\"",
                                 "\"\\ude00\"",
                                 "\"\t\"",
                                 std::string("\"\0\"", 3),
                                 std::string("[\0]", 3),
                                 "\"\x7f\"",
                                 "\"\xc3\xa9\"",
                                 "\"\xc3\"",
                                 "\"\xc0\x80\"",
                                 "\"\xc1\xbf\"",
                                 "\"\xe0\x9f\x80\"",
                                 "\"\xe0\xa0\x80\"",
                                 "\"\xed\x9f\xbf\"",
                                 "\"\xed\xa0\x80\"",
                                 "\"\xef\xbf\xbf\"",
                                 "\"\xf0\x8f\xbf\xbf\"",
                                 "\"\xf0\x90\x80\x80\"",
                                 "\"\xf4\x8f\xbf\xbf\"",
                                 "\"\xf4\x90\x80\x80\"",
                                 "\"\xf5\x80\x80\x80\"",
                                 "\"\x80\"",
                                 "\"\xe1\x80\"",
                                 std::string(1000, '[') + std::string(1000, ']'),
                                 std::string(1000, '[') + std::string(999, ']'),
                                 "[" + std::string(3, ' ') + "]",
                                 "{\"a\":[{\"b\":{}}],\"c\":\"d\"}",
                                 "{\"a\":[{\"b\":{}]],\"c\":\"d\"}",
                                 "\v{}",
                                 "\f{}"};
    // The table holds no expected verdicts, since the reader gives them; a new case is just one
    // more string. The message is cut to 80 characters because some cases run to hundreds or
    // thousands.
    for (const std::string& text : cases)
        EXPECT_EQ(checkAccepts(text), readerAccepts(text)) << '"' << text.substr(0, 80) << '"';
}

// The reader ends its text at a NUL outside a string (and a line comment at one). The check leaves
// such text to the reader, so the scan and the scene reader still end as the reader does.
TEST(JsonSyntax, TextCutShortByANulIsTheReadersToDecide) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after each NUL. As plain literals these would stop at the first
    // one and test nothing of what follows it.
    const std::string cases[] = {"0\0"s,
                                 "{\"name\": \"A\"}\0\0~"s,
                                 "{\"name\": \"A\"}\0"s,
                                 "{\"name\": \"A\"} // c\0x\n"s,
                                 "{\"name\": // c\0\n\"A\"}"s,
                                 "{\"name\": // c\0 \"A\"}"s,
                                 "{\"name\": \"A\"} /* \0 */"s,
                                 "[1,\0]"s};
    // The process id keeps test processes running at the same time out of each other's files.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("json-nul-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto assets = host::platform::folderAssets(dir);
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        const bool reader = readerAccepts(text);
        // Holds in one direction only: the check may refuse a text that the reader accepts, as it
        // then goes to the reader, but it must not accept one that the reader refuses. The two
        // calls below must match the reader both ways.
        EXPECT_FALSE(checkAccepts(text) && !reader);
        host::FieldValue tree;
        std::string error;
        EXPECT_EQ(host::parseJsonText(text, "s.json", tree, error), reader) << error;
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the scan opens it. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir / "s.json", std::ios::binary) << text;
        std::string name;
        const bool scanned = host::readTopLevelString(*assets, "s.json", "name", name, error);
        // Parsed only when the reader accepts the text; otherwise j stays null and `named` comes
        // out false, so the scan is expected to fail as well.
        const nlohmann::json j =
            reader ? nlohmann::json::parse(text, nullptr, false, true) : nlohmann::json();
        // The order matters: j is const, and looking up a key it does not have is undefined, so
        // contains() has to come before j["name"].
        const bool named = j.is_object() && j.contains("name") && j["name"].is_string();
        EXPECT_EQ(scanned, named) << error;
        if (named) {
            EXPECT_EQ(name, j["name"].get<std::string>());
        }
    }
    std::filesystem::remove_all(dir);
}

// Every one-byte damage of a small scene: a byte dropped, doubled or replaced.
TEST(JsonSyntax, AgreesWithTheJsonReaderOnDamagedScenes) {
    // Packs a byte order mark, both kinds of comment, escapes, a surrogate pair, raw UTF-8, signed
    // and exponent numbers and the three literals into one text, so damage at successive bytes
    // strikes the check in many different states.
    const std::string scene =
        "\xEF\xBB\xBF// a scene\n{\"name\": \"Caf\xc3\xa9 \\u00e9\\ud83d\\ude00\", /* x */\n"
        " \"settings\": {\"gravity\": [0, -9.81e0, 0.5E+1]},\n"
        " \"entities\": [{\"id\": \"a\", \"active\": true, \"tag\": null, \"scale\": -1,\n"
        "   \"children\": [], \"components\": [{\"type\": \"T\", \"v\": false}]}]}\n";
    const char replacements[] = {' ', '"',  '\\',   '/',    '*',    ',',   ':', '{',
                                 '}', '[',  ']',    '0',    '-',    '.',   'e', 'u',
                                 'x', '\n', '\x01', '\x80', '\xc3', '\xff'};
    int checked = 0;
    for (size_t i = 0; i < scene.size(); ++i) {
        // The byte at i is first left out, then given twice: for "abc" and i = 1 these are "ac"
        // and "abbc".
        std::vector<std::string> damaged{scene.substr(0, i) + scene.substr(i + 1),
                                         scene.substr(0, i + 1) + scene.substr(i)};
        // A replacement may equal the byte already there. The scene is then undamaged, which is
        // still a fair comparison.
        for (char r : replacements) damaged.push_back(scene.substr(0, i) + r + scene.substr(i + 1));
        for (const std::string& text : damaged) {
            // Stops at the first disagreement, since one mistake in the check could otherwise fail
            // for thousands of texts.
            ASSERT_EQ(checkAccepts(text), readerAccepts(text)) << '"' << text << '"';
            ++checked;
        }
    }
    // Guards against a loop that hardly ran. Each byte gives 24 texts, two plus the 22
    // replacements, so a scene of 42 bytes would already pass.
    EXPECT_GT(checked, 1000);
}

TEST(JsonSyntax, FindsTheFirstTopLevelStringOfTheKey) {
    struct Case {
        const char* text;
        // Without a value when no string was found, which differs from a name that is present but
        // empty: the last case expects "".
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"{\"name\": \"A\"}", "A"},
        {"{\"n\\u0061me\": \"A\\u00e9\\n\\ud83d\\ude00\"}", "A\xc3\xa9\n\xf0\x9f\x98\x80"},
        {"{\"name\": \"Caf\xc3\xa9\"}", "Caf\xc3\xa9"},
        {"{\"name\": [\"A\"], \"x\": \"B\"}", std::nullopt},
        {"{\"name\": {\"name\": \"A\"}}", std::nullopt},
        {"{\"inner\": {\"name\": \"A\"}}", std::nullopt},
        {"[{\"name\": \"A\"}]", std::nullopt},
        {"{\"Name\": \"A\"}", std::nullopt},
        {"{\"name\": \"\"}", ""},
    };
    for (const Case& c : cases) {
        std::optional<std::string> name;
        std::optional<host::JsonKeyTwice> twice;
        // The return value speaks of syntax alone, so it is true even where no name is found.
        EXPECT_TRUE(host::checkJsonSyntax(c.text, "name", name, twice)) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
        EXPECT_FALSE(twice) << c.text;
    }
}

// A key given twice would be read as its first value by the scan and its last by the reader; both
// refuse it instead, naming the second one's place, in whatever object it is.
TEST(JsonSyntax, AKeyGivenTwiceIsRefusedByTheScanAndTheReaderAlike) {
    struct Case {
        std::string text;
        const char* error;  // "" when no key is given twice
    };
    // Places are line and column, both counted from 1, at the opening quote of the second key. In
    // the first text the brace is column 1, "name" fills 2 to 7 and "A" 10 to 12, so the second
    // "name" opens at 15. In the last text both "a" and "c" are repeated, and "c" is reported
    // because its second use comes first.
    const Case cases[] = {
        {"{\"name\": \"A\", \"name\": \"Menu\"}", "s.json:1:15: \"name\" is given twice"},
        {"{\"name\": 5,\n  \"name\": \"B\"}", "s.json:2:3: \"name\" is given twice"},
        {"{\"name\": \"A\", \"n\\u0061me\": \"B\"}", "s.json:1:15: \"name\" is given twice"},
        {"{\"name\": \"A\", \"e\": [{\"id\": 1}, {\"x\": {\"a\": 1, \"a\": 2}}]}",
         "s.json:1:47: \"a\" is given twice"},
        {"{\"a\": {\"b\": 1}, \"b\": {\"a\": 1, \"b\": {}}, \"c\": [{\"a\": 1}, {\"a\": 1}]}", ""},
        {"{\"big\": {" +
             [] {
                 // Builds 200 different keys, "k0" to "k199", in one object. The small objects
                 // after it use "k1" again, which is allowed: a key is only given twice within the
                 // same object.
                 std::string keys;
                 for (int i = 0; i < 200; ++i)
                     keys += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": 1";
                 return keys;
             }() +
             "}, \"small\": [{\"k1\": 1}, {\"k1\": 2}]}",
         ""},
        {"{\"a\": 1, \"b\": {\"c\": 1, \"c\": 2}, \"a\": 3}", "s.json:1:24: \"c\" is given twice"},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("json-twice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto assets = host::platform::folderAssets(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<std::string> name;
        std::optional<host::JsonKeyTwice> twice;
        // The text is well formed even where a key is repeated, so this stays true. The repetition
        // is told through `twice`, and it is for the callers below to refuse the file.
        EXPECT_TRUE(host::checkJsonSyntax(c.text, "name", name, twice));
        host::FieldValue tree;
        std::string error;
        // The text must parse exactly when the expected error is empty.
        EXPECT_EQ(host::parseJsonText(c.text, "s.json", tree, error), !*c.error);
        EXPECT_EQ(error, c.error);
        std::ofstream(dir / "s.json", std::ios::binary) << c.text;
        std::string scanned, scanError;
        // The texts without an error have no top-level "name" for the scan to find, so only the
        // refused ones are scanned.
        if (*c.error) {
            EXPECT_FALSE(host::readTopLevelString(*assets, "s.json", "name", scanned, scanError));
            // The scan reports the file with its folder, while parseJsonText uses the name it was
            // handed. Skipping 6 characters drops "s.json" from the expected error and leaves
            // ":1:15: ..." to put after the full path.
            EXPECT_EQ(scanError, (dir / "s.json").string() + (c.error + 6));
        }
    }
    std::filesystem::remove_all(dir);
}

// The tree the scene reader must build: the JSON reader's own, keys in file order (a key given
// twice is refused), each value with its JSON pointer.
void readerTree(const nlohmann::ordered_json& j, const std::string& where, host::FieldValue& out) {
    using Kind = host::FieldValue::Kind;
    // Only the root is shown as "/". Children are built from the empty `where`, so they become
    // "/a" and not "//a".
    out.where = where.empty() ? "/" : where;
    // A null matches none of these branches and leaves `out` as it was constructed, apart from its
    // place.
    if (j.is_object()) {
        out.kind = Kind::Object;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::string key;
            // JSON pointers write "~" as "~0" and "/" as "~1". Going character by character keeps
            // the "~" of a new "~1" from being escaped again: the key "c~d" inside "a/b" gets the
            // place "/a~1b/c~0d".
            for (char c : it.key()) key += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
            // Added before the recursion, which fills only this child's own lists, so the
            // reference to the last member stays valid throughout.
            out.members.emplace_back(it.key(), host::FieldValue());
            readerTree(it.value(), where + "/" + key, out.members.back().second);
        }
    } else if (j.is_array()) {
        out.kind = Kind::Array;
        out.items.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            readerTree(j[i], where + "/" + std::to_string(i), out.items[i]);
    } else if (j.is_boolean()) {
        out.kind = Kind::Bool;
        out.boolean = j.get<bool>();
    } else if (j.is_number_unsigned()) {
        // This branch must come before the one for integers, because the library also calls an
        // unsigned number an integer. FieldValue holds int64_t, so a larger value becomes a
        // double: 9223372036854775807 stays Int and 9223372036854775808 turns Float.
        const uint64_t u = j.get<uint64_t>();
        out.kind = u > static_cast<uint64_t>(INT64_MAX) ? Kind::Float : Kind::Int;
        if (out.kind == Kind::Int)
            out.integer = static_cast<int64_t>(u);
        else
            out.number = static_cast<double>(u);
    } else if (j.is_number_integer()) {
        out.kind = Kind::Int;
        out.integer = j.get<int64_t>();
    } else if (j.is_number_float()) {
        out.kind = Kind::Float;
        out.number = j.get<double>();
    } else if (j.is_string()) {
        out.kind = Kind::String;
        out.text = j.get<std::string>();
    }
}

void expectSameTree(const host::FieldValue& a, const host::FieldValue& b, const std::string& file) {
    // Places are compared first, so that the messages below, which print only a.where, are true of
    // both trees.
    ASSERT_EQ(a.where, b.where) << file;
    ASSERT_EQ(a.kind, b.kind) << file << " at " << a.where;
    // All the value fields are compared whatever the kind, so a field that the kind doesn't use
    // must hold the same value in both trees as well.
    EXPECT_EQ(a.boolean, b.boolean) << file << " at " << a.where;
    EXPECT_EQ(a.integer, b.integer) << file << " at " << a.where;
    // Compares the bits, because == would take -0.0 for 0.0. A number that is off by the last bit
    // fails too.
    EXPECT_EQ(std::memcmp(&a.number, &b.number, sizeof a.number), 0)
        << file << " at " << a.where << ": " << a.number << " vs " << b.number;
    EXPECT_EQ(a.text, b.text) << file << " at " << a.where;
    // Must stop here when the sizes differ, as the loop indexes b by the size of a. The same goes
    // for the members below.
    ASSERT_EQ(a.items.size(), b.items.size()) << file << " at " << a.where;
    for (size_t i = 0; i < a.items.size(); ++i) expectSameTree(a.items[i], b.items[i], file);
    ASSERT_EQ(a.members.size(), b.members.size()) << file << " at " << a.where;
    for (size_t i = 0; i < a.members.size(); ++i) {
        EXPECT_EQ(a.members[i].first, b.members[i].first) << file << " at " << a.where;
        expectSameTree(a.members[i].second, b.members[i].second, file);
    }
}

void expectReadAsTheReaderDoes(const std::string& text, const std::string& file) {
    host::FieldValue tree;
    std::string error;
    ASSERT_TRUE(host::parseJsonText(text, file, tree, error)) << error;
    host::FieldValue expected;
    // Starts from an empty place, as readerTree expects for the root. Exceptions are on, so a text
    // that the reader itself refuses fails the test by throwing.
    readerTree(nlohmann::ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true), "",
               expected);
    expectSameTree(tree, expected, file);
}

TEST(JsonTree, EveryGameAndBenchmarkFileReadsAsTheJsonReaderReadsIt) {
    namespace fs = std::filesystem;
    int files = 0;
    // The iterator does not go into subfolders, so "assets" adds only the files lying directly in
    // it and the scenes and prefabs are not read twice. A folder that does not exist throws.
    for (const char* folder : {"assets/scenes", "assets/prefabs", "assets", "bench/scenes"})
        for (const auto& entry : fs::directory_iterator(fs::path(BALLGAME_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            expectReadAsTheReaderDoes(text.str(), entry.path().string());
            ++files;
        }
    // Without this, folders that had lost their .json files would let the test pass having
    // compared little or nothing.
    EXPECT_GT(files, 40);
}

TEST(JsonTree, ValuesAtTheEdgesReadAsTheJsonReaderReadsThem) {
    // The whole numbers sit on both sides of the limits of int64_t and uint64_t, where the kind
    // changes from Int to Float: -9223372036854775808 is still Int, and one less is Float. The
    // fractions test rounding near the smallest and largest doubles, where a reader that rounded
    // twice could be off by a bit.
    const std::string cases[] = {"0",
                                 "-0",
                                 "0.5",
                                 "-0.0",
                                 "1.5e3",
                                 "1E-2",
                                 "2.5e+2",
                                 "9223372036854775807",
                                 "9223372036854775808",
                                 "18446744073709551615",
                                 "18446744073709551616",
                                 "-9223372036854775808",
                                 "-9223372036854775809",
                                 "123456789012345678901234567890",
                                 "1e-400",
                                 "-4.9e-324",
                                 "2.2250738585072011e-308",
                                 "1.7976931348623157e308",
                                 "0.1000000000000000055511151231257827",
                                 "[true, false, null, \"\"]",
                                 "{\"a/b\": {\"c~d\": \"\\u00e9\\n\\ud83d\\ude00\"}}",
                                 "\xEF\xBB\xBF // lead\n{\"x\": /* in */ [1, {\"y\": []}, {}]}",
                                 "\"caf\xc3\xa9 \\\"quoted\\\" \\/ \\b\\f\\r\\t\"",
                                 std::string(250, '[') + std::string(250, ']')};
    // The text doubles as the file name in messages, cut to 40 characters because the nested
    // arrays alone are 500 long.
    for (const std::string& text : cases) expectReadAsTheReaderDoes(text, text.substr(0, 40));
}

}  // namespace
}  // namespace host_core_test
