// The passage command's options: the paths it prints are written as the author writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/passage_options.h"

namespace {

// The options of `coursehost.exe --passage ARGS...`.
bool Parse(const std::vector<std::string>& args, PreviewOptions* options, std::string* error) {
    // Parse stands in for the command line: the program's name and --passage come first, as in a
    // real argv.
    std::vector<std::string> words = {"coursehost.exe", "--passage"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken only after the last insert, since growing the vector could move the
    // strings. They end with this function, so the options can be used afterwards only if they
    // hold copies.
    for (std::string& word : words)
        argv.push_back(&word[0]);
    return ParsePreviewOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(PassageOptions, PassagesInAFolderAsTheAuthorWritesThem) {
    const struct {
        const char* folder;
        // Used only when the folder has no separator of its own: "passages" takes it,
        // "course/passages" keeps to its slash. A folder that ends in a separator gets no second
        // one, and a bare "." adds nothing to the name.
        char separator;
        const char* named;
    } cases[] = {
        {".", '\\', "a.txt"},
        {".", '/', "a.txt"},
        {"./", '\\', "./a.txt"},
        {".\\", '/', ".\\a.txt"},
        {"dir/", '\\', "dir/a.txt"},
        {"dir\\", '/', "dir\\a.txt"},
        {"course/passages", '\\', "course/passages/a.txt"},
        {"C:\\course\\passages", '/', "C:\\course\\passages\\a.txt"},
        {"passages", '/', "passages/a.txt"},
        {"passages", '\\', "passages\\a.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.named, PassageInFolder(c.folder, "a.txt", c.separator))
            << c.folder << " " << c.separator;
}

// With no separator typed the answer is a backslash. With both typed, the one in the passage's
// path wins over the one in --html.
TEST(PassageOptions, TheSeparatorTheAuthorTypes) {
    auto separator = [](const std::vector<std::string>& args) {
        PreviewOptions options;
        std::string error;
        EXPECT_TRUE(Parse(args, &options, &error)) << error;
        return TypedSeparator(options);
    };
    EXPECT_EQ('\\', separator({"."}));
    EXPECT_EQ('/', separator({".", "--html", "out/report.html"}));
    EXPECT_EQ('/', separator({"passages", "more/x.txt"}));
    EXPECT_EQ('\\', separator({"passages", "more\\x.txt", "--html", "out/r.html"}));
}

TEST(PassageOptions, ToAnsiTakesOneFileAndNothingElse) {
    const struct {
        std::vector<std::string> args;
        // Empty where the options must be accepted.
        const char* error;
    } cases[] = {
        {{"a.txt", "--to-ansi", "b.txt"}, ""},
        {{"a.txt", "c.txt", "--to-ansi", "b.txt"},
         "--to-ansi writes one passage file again, and nothing else: check the copy afterwards"},
        {{"a.txt", "--to-ansi", "b.txt", "--png", "a.png"},
         "--to-ansi writes one passage file again, and nothing else: check the copy afterwards"},
        {{"a.txt", "--to-ansi"}, "--to-ansi needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that no message or option is carried over from the one before.
        PreviewOptions options;
        std::string error;
        // One column serves twice: an empty message expects success, any other expects failure
        // with just that text.
        EXPECT_EQ(!*c.error, Parse(c.args, &options, &error));
        EXPECT_EQ(c.error, error);
    }
}

}  // namespace
