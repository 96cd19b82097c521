// The course script language as parsed: statements, errors, names, descriptors, keys, paths.
#include <gtest/gtest.h>

#include "host/tests/fake_host.h"

namespace {

using namespace script_testing;

// Summary writes one line per statement: the source line it begins on, the command, then its
// arguments in square brackets. A bare call is listed as evaluate, and NAME := VALUE as assign
// with the name unbracketed.
TEST(ParseScript, StatementsAsWritten) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"result:=EditboxErase( )", "1 assign result [EditboxErase()]\n"},
        {"x := -12\ny := 0x1F -- comment", "1 assign x [-12]\n2 assign y [31]\n"},
        {"-- only a comment\n\n   \nFoo(1, \"a\\\"b\", v)", "4 evaluate [Foo(1, \"a\\\"b\", v)]\n"},
        {"n := Outer(Inner(2), \"--not a comment\")",
         "1 assign n [Outer(Inner(2), \"--not a comment\")]\n"},
        {"expect Sysprobe() >= 0", "1 expect >= [Sysprobe()] [0]\n"},
        {"expect name <> \"x\"\r\n", "1 expect <> [name] [\"x\"]\n"},
        {"screenshot screen \"a.png\"\nscreenshot \"b.png\"",
         "1 screenshot screen [\"a.png\"]\n2 screenshot [\"b.png\"]\n"},
        {"click 10, 20", "1 click [10] [20]\n"},
        {"click char 12\nmove char 0", "1 click char [12]\n2 move char [0]\n"},
        {"tutorial open", "1 tutorial open\n"},
        {"load \"sysprobe.dll\"\nload module \"LOGBOOK.DLL\"",
         "1 load [\"sysprobe.dll\"]\n2 load module [\"LOGBOOK.DLL\"]\n"},
        {"s := \"tab\\there\\r\\n\\\\\"", "1 assign s [\"tab\\there\\r\\n\\\\\"]\n"},
        {"big := 0xFFFFFFFF", "1 assign big [4294967295]\n"},
        {"\xEF\xBB\xBFmark\r\nmark", "1 mark\n2 mark\n"},
        {"show \"a\", 1\nmark\nwindow w, \"C\"",
         "1 show [\"a\"] [1]\n2 mark\n3 window [w] [\"C\"]\n"},
        {"expect unset CPU\nexpect unset = 1", "1 expect unset [CPU]\n2 expect = [unset] [1]\n"},
        // A statement goes on while a bracket is open, over comments and blank lines.
        {"x := Twelve(1, 2, 3, 4, 5, 6,\n            7, 8, 9, 10, 11, 12)\nmark",
         "1 assign x [Twelve(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)]\n3 mark\n"},
        {"Foo(\n  1, -- one\n\n  Bar(2,\n  3)\n)\nexpect Foo(\n1) = 2",
         "1 evaluate [Foo(1, Bar(2, 3))]\n7 expect = [Foo(1)] [2]\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Summary(ParseScript(c.text))) << c.text;
}

// Each message says what is wrong, where, and what to write instead.
TEST(ParseScript, ErrorsSayWhereAndWhatToWrite) {
    // expected is the whole summary, so a case also fails when a second error is reported for its
    // text.
    struct Case {
        const char* text;
        const char* expected;
    };
    // Columns count from 1. expect x is eight characters long, so its missing comparison is placed
    // at 9, just past the end. A unit is converted into what the command counts: 1s becomes 1000
    // for wait and 2min becomes 120 for timeout, while 10px in click just loses it. A missing
    // bracket is placed after the last token read, and the message names the opening one: x :=
    // Foo(1, 2 gives 1:14 and 1:9.
    const Case cases[] = {
        {"mem = getPhysMemSize()",
         "1:5: \"=\" does not assign; write mem := getPhysMemSize() (to compare, write expect mem "
         "= ...)\n"},
        {"x == 1",
         "1:3: \"==\" does not assign; write x := 1 (to compare, write expect x = ...)\n"},
        {"expect a == 1", "1:10: \"==\" is no comparison here; write expect a = 1\n"},
        {"expect a != \"b\"", "1:10: \"!=\" is no comparison here; write expect a <> \"b\"\n"},
        {"expect a := 1", "1:10: \":=\" is no comparison here; write expect a = 1\n"},
        {"expect x",
         "1:9: expect needs a comparison (= <> < <= > >=), found end of line; to check that "
         "nothing assigned a name, write expect unset NAME\n"},
        {"expect unset a b",
         "1:16: expect unset takes one name and nothing after it: expect unset NAME\n"},
        {"wait 1s",
         "1:6: a number takes no unit (\"1s\"): wait counts milliseconds, write wait 1000\n"},
        {"wait 250ms",
         "1:6: a number takes no unit (\"250ms\"): wait counts milliseconds, write wait 250\n"},
        {"timeout 2min",
         "1:9: a number takes no unit (\"2min\"): timeout counts seconds, write timeout 120\n"},
        {"click 10px, 20", "1:7: a number takes no unit (\"10px\"); write 10\n"},
        {"x := 12ab", "1:6: malformed number \"12ab\"\n"},
        {"x := 0x", "1:6: malformed number \"0x\"\n"},
        {"x := 0x100000000",
         "1:6: number out of range: 0x100000000 (numbers are 32 bits: -2147483648 to "
         "4294967295)\n"},
        {"x := \"open", "1:6: unterminated string: end it with \" on the same line\n"},
        {"x := \"a\\qb\"",
         "1:8: unknown escape \\q in string (escapes are \\\" \\\\ \\n \\r \\t)\n"},
        {"x := 'a'", "1:6: unexpected character ''': strings go in double quotes\n"},
        {"x := 1 ; y", "1:8: unexpected character ';'\n"},
        {"clack 10, 10", "1:1: unknown command \"clack\"; did you mean click?\n"},
        {"Expect x = 1", "1:1: unknown command \"Expect\"; did you mean expect?\n"},
        {"getProcessor",
         "1:1: unknown command \"getProcessor\"; to call a function, write getProcessor()\n"},
        {"frobnicate 3",
         "1:1: unknown command \"frobnicate\" (a statement is a command such as print or expect, "
         "NAME := VALUE, or a call NAME(...))\n"},
        {"42 := x", "1:1: a statement begins with a name, not 42\n"},
        {"Foo(1 2)", "1:7: expected \",\" or \")\" in the call of Foo, found 2\n"},
        {"x := 1 2", "1:8: unexpected 2 after the statement\n"},
        {"click 1", "1:1: click takes 2 arguments, found 1; write click X, Y (or click char N)\n"},
        {"click 1 2",
         "1:9: expected \",\" between the arguments of click, found 2; write click X, Y (or "
         "click char N)\n"},
        {"doubleclick char 1, 2",
         "1:1: doubleclick char takes 1 argument, found 2; write doubleclick char N\n"},
        {"rightclick char", "1:1: rightclick char takes 1 argument, found 0; write rightclick char N\n"},
        {"place 1, 2, 3, 4, 5",
         "1:1: place takes 2 to 4 arguments, found 5; write place X, Y [, WIDTH, HEIGHT]\n"},
        {"mark now", "1:1: mark takes 0 arguments, found 1; write mark\n"},
        {"activate", "1:9: activate needs one of: host other\n"},
        {"tutorial ajar", "1:10: tutorial needs one of: open close\n"},
        // A bracket left open: the statement ends where the next one plainly begins.
        {"x := Foo(1,", "1:12: missing \")\": the call of Foo at 1:9 is not closed\n"},
        {"x := Foo(1, 2\nmark\ny := 1",
         "1:14: missing \")\": the call of Foo at 1:9 is not closed\n"},
        {"Foo(1,\n  2\nexpect y = 1", "2:4: missing \")\": the call of Foo at 1:4 is not closed\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Summary(ParseScript(c.text))) << c.text;
}

// An author fixes every mistake of a script in one go: each is reported, in order.
TEST(ParseScript, EveryErrorIsReported) {
    const ParsedScript script = ParseScript(
        "load \"varprobe.dll\"\n"
        "frobnicate 3\n"
        "x := \"open\n"
        "ok := Foo(1,\n"
        "  \"a\"\n"
        "wait 1s\n"
        "expect ok = 1\n"
        "click 1\n");
    EXPECT_EQ(
        "2:1: unknown command \"frobnicate\" (a statement is a command such as print or expect, "
        "NAME := VALUE, or a call NAME(...))\n"
        "3:6: unterminated string: end it with \" on the same line\n"
        "5:6: missing \")\": the call of Foo at 4:10 is not closed\n"
        "6:6: a number takes no unit (\"1s\"): wait counts milliseconds, write wait 1000\n"
        "8:1: click takes 2 arguments, found 1; write click X, Y (or click char N)\n",
        Summary(script));
    ASSERT_EQ(2u, script.statements.size());  // what parsed is kept; nothing runs anyway
    EXPECT_EQ(7, script.statements[1].line);
}

TEST(SimilarNames, CaseAndALetterOrTwo) {
    const std::vector<std::string> names = {"cpu",           "getProcessor", "getPhysMemSize",
                                            "WindowTop",     "WindowLeft",   "currentAnswer",
                                            "Tutorial.count"};
    struct Case {
        const char* name;
        std::vector<std::string> similar;
    };
    // One missing letter (getProcesor), two missing letters (curentAnswr) and two swapped letters
    // (WindowTpo) still find their name. The result is the spelling from the list, not the one
    // typed.
    const Case cases[] = {
        {"CPU", {"cpu"}},
        {"cpv", {}},  // short names: case only
        {"getprocessor", {"getProcessor"}},
        {"getProcesor", {"getProcessor"}},
        {"windowtop", {"WindowTop"}},
        {"WindowTpo", {"WindowTop"}},
        {"curentAnswr", {"currentAnswer"}},
        {"Tutorial.Count", {"Tutorial.count"}},
        {"somethingElse", {}},
        {"cpu", {}},  // the name itself is no suggestion
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.similar, SimilarNames(c.name, names)) << c.name;
    // No names give an empty text, so the result can be appended to an error message without a
    // test; otherwise it brings its own semicolon.
    EXPECT_EQ("", DidYouMean({}));
    EXPECT_EQ("; did you mean a?", DidYouMean({"a"}));
    EXPECT_EQ("; did you mean a, b or c?", DidYouMean({"a", "b", "c"}));
}

TEST(Descriptors, ReadAsTheRuntimeReadsThem) {
    std::vector<std::string> names;
    std::string error;
    // The lengths are passed because a std::string built from a bare literal would stop at the
    // first zero byte. MoveMouse has 9 characters; its terminator and the empty name that ends the
    // list make 11. The second call must replace the contents of names, not add to them.
    ASSERT_TRUE(ParseFunctionList(std::string("MoveMouse\0\0", 11), &names, &error));
    EXPECT_EQ(std::vector<std::string>{"MoveMouse"}, names);
    ASSERT_TRUE(ParseFunctionList(std::string("A\0Bb\0\0", 6), &names, &error));
    EXPECT_EQ((std::vector<std::string>{"A", "Bb"}), names);
    EXPECT_FALSE(ParseFunctionList(std::string("A\0B", 3), &names, &error));
    EXPECT_EQ("function list is not terminated by an empty name", error);
    EXPECT_FALSE(ParseFunctionList(std::string("\0", 1), &names, &error));

    FunctionDescriptor d;
    // A descriptor is four zero-terminated strings: an empty one, the result letter, the argument
    // letters and the description, here 1 + 2 + 2 + 7 = 12 bytes. V means no arguments, so args is
    // empty, and ArgumentField turns that back into V.
    ASSERT_TRUE(ParseFunctionDescriptor(std::string("\0I\0V\0text\r\n\0", 12), &d, &error));
    EXPECT_EQ('I', d.result);
    EXPECT_EQ("", d.args);
    EXPECT_EQ("V", ArgumentField(d));
    EXPECT_EQ("text\r\n", d.description);
    ASSERT_TRUE(ParseFunctionDescriptor(std::string("\0V\0USSSL\0x\0", 11), &d, &error));
    EXPECT_EQ("USSSL", d.args);
    struct Bad {
        std::string bytes;
        const char* error;
    };
    // The first case lacks the last zero byte, so its description does not count and 3 strings are
    // found. An empty argument field is refused: a function without arguments has to say V.
    const Bad bad[] = {
        {std::string("\0I\0V\0text", 9), "descriptor has 3 of its four strings"},
        {std::string("x\0I\0V\0t\0", 8), "descriptor does not begin with an empty string"},
        {std::string("\0IL\0V\0t\0", 8), "descriptor result \"IL\" is not one of I L S V"},
        {std::string("\0I\0IV\0t\0", 8),
         "descriptor arguments \"IV\" are not letters I L U S or V alone"},
        {std::string("\0I\0\0t\0", 6),
         "descriptor arguments \"\" are not letters I L U S or V alone"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(ParseFunctionDescriptor(b.bytes, &d, &error));
        EXPECT_EQ(b.error, error);
    }
    EXPECT_EQ("EDITBOXDISPLAYFROMVAR", DescriptorResourceName("EditboxDisplayfromVar"));
}

TEST(Keys, NamesAndCombinations) {
    std::vector<KeyStroke> keys;
    std::string error;
    // The strokes keep the order in which they are written: 0x11 is Ctrl, 0x10 Shift and 0x25 the
    // left arrow. The extended flag tells that arrow from the one on the number pad.
    ASSERT_TRUE(ParseKeyCombo("Ctrl+Shift+Left", &keys, &error));
    ASSERT_EQ(3u, keys.size());
    EXPECT_EQ(0x11, keys[0].vk);
    EXPECT_EQ(0x10, keys[1].vk);
    EXPECT_EQ(0x25, keys[2].vk);
    EXPECT_TRUE(keys[2].extended);
    EXPECT_FALSE(keys[0].extended);
    // A letter maps to its capital, whose character code is also its virtual key code. F12 is 0x7B
    // because the function keys run up from F1 at 0x70.
    const std::pair<const char*, unsigned short> single[] = {{"return", 0x0D}, {"PageDown", 0x22},
                                                             {"a", 'A'},       {"7", '7'},
                                                             {"F12", 0x7B},    {"delete", 0x2E}};
    for (const auto& s : single) {
        ASSERT_TRUE(ParseKeyCombo(s.first, &keys, &error)) << s.first;
        EXPECT_EQ(s.second, keys[0].vk) << s.first;
    }
    for (const char* badKey : {"Ctrl+Hyper", "F13", "", "Ctrl+", "F123"}) {
        EXPECT_FALSE(ParseKeyCombo(badKey, &keys, &error)) << badKey;
    }
    // The loop leaves the message of its last key in error, so this combination is parsed again.
    // The message names the bad part, not the whole combination.
    ParseKeyCombo("Ctrl+Hyper", &keys, &error);
    EXPECT_EQ("unknown key \"Hyper\"", error);
}

TEST(Paths, WhereLoadLooks) {
    // A bare file name is tried in the folder of the second argument first, then in that of the
    // third. A name with a folder in it, such as sub/a.dll, is looked for under the third alone.
    // An empty folder adds no backslash, and a path with a drive is taken as it stands.
    EXPECT_EQ((std::vector<std::string>{"C:\\bin\\sysprobe.dll", "tests\\x\\sysprobe.dll"}),
              ExtensionCandidates("sysprobe.dll", "C:\\bin", "tests\\x"));
    EXPECT_EQ(std::vector<std::string>{"tests\\x\\sub/a.dll"},
              ExtensionCandidates("sub/a.dll", "C:\\bin", "tests\\x"));
    EXPECT_EQ(std::vector<std::string>{"..\\a.dll"},
              ExtensionCandidates("..\\a.dll", "C:\\bin", ""));
    EXPECT_EQ(std::vector<std::string>{"D:\\x\\a.dll"},
              ExtensionCandidates("D:\\x\\a.dll", "C:\\bin", "s"));
    EXPECT_EQ("tests/x", FolderOf("tests/x/a.course"));
    EXPECT_EQ("", FolderOf("a.course"));
    EXPECT_EQ("C:\\bin", FolderOf("C:\\bin\\coursehost.exe"));
}

}  // namespace
