// Expressions: each row is evaluated by "SET R = ..." (or R$ for a string) and compared.
#include "script_session.h"

namespace {

// One expression and its value as text. The flag chooses the variable that receives it, since a
// name ending in $ takes strings and one without takes integers.
struct Case {
    const char* expression;
    const char* expected; // an integer's decimal text, or the string
    bool isString;
};

// Integers have 32 bits and wrap: 2147483647 + 1 is -2147483648. Division drops the fraction
// towards zero, so -7 / 2 is -3, and MOD keeps the sign of the left side. AND is logical, since 2
// AND 4 gives 1 where a bitwise one would give 0. NOT binds looser than a comparison: NOT 1 = 2 is
// NOT (1 = 2). In strings ^M is a carriage return, ^^ is a plain caret, ^1 stays as written and a
// doubled quote stands for one.
const Case kCases[] = {
    {"1 + 2 * 3", "7", false},
    {"(1 + 2) * 3", "9", false},
    {"10 - 4 - 3", "3", false},
    {"7 / 2", "3", false},
    {"-7 / 2", "-3", false},
    {"7 MOD 3", "1", false},
    {"-7 mod 3", "-1", false},
    {"--5", "5", false},
    {"2147483647 + 1", "-2147483648", false},
    {"1 + 2 = 3", "1", false},
    {"1 <> 1", "0", false},
    {"3 <= 3", "1", false},
    {"3 >= 4", "0", false},
    {"2 < 3 AND 3 < 2", "0", false},
    {"2 < 3 OR 3 < 2", "1", false},
    {"2 AND 4", "1", false},
    {"NOT 0", "1", false},
    {"NOT 1 = 2", "1", false},
    {"0 OR 0 AND 1", "0", false},
    {"\"abc\" < \"abd\"", "1", false},
    {"\"b\" > \"abc\"", "1", false},
    {"\"a\" = \"A\"", "0", false},
    {"LEN(\"hello\")", "5", false},
    {"LEN(\"\")", "0", false},
    {"VAL(\"  -42x\")", "-42", false},
    {"VAL(\"x\")", "0", false},
    {"ASC(\"A\")", "65", false},
    {"\"ab\" + \"cd\"", "abcd", true},
    {"LEFT$(\"hello\", 2)", "he", true},
    {"LEFT$(\"hi\", 9)", "hi", true},
    {"RIGHT$(\"hello\", 3)", "llo", true},
    {"MID$(\"hello\", 2, 3)", "ell", true},
    {"MID$(\"hello\", 9, 3)", "", true},
    {"UPPER$(\"aB1\")", "AB1", true},
    {"lower$(\"aB1\")", "ab1", true},
    {"TRIM$(\"  x y \")", "x y", true},
    {"STR$(-12)", "-12", true},
    {"STR$(6 * 7) + \"!\"", "42!", true},
    {"CHR$(65)", "A", true},
    {"\"a^Mb\"", "a\rb", true},
    {"\"^m^j\"", "\r\n", true},
    {"\"^[[0m\"", "\x1b[0m", true},
    {"\"^^M\"", "^M", true},
    {"\"^1\"", "^1", true},
    {"\"say \"\"hi\"\"\"", "say \"hi\"", true},
    {"\"semi ; colon\"", "semi ; colon", true},
};

class ScriptExpression : public ScriptSession {};

TEST_F(ScriptExpression, EachRowGivesItsValue) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.expression);
        const std::string name = c.isString ? "R$" : "R";
        // A new runner for each row, loaded with a single assignment.
        auto runner = load("SET " + name + " = " + c.expression);
        ASSERT_TRUE(runToEnd(*runner));
        EXPECT_EQ(valueOf(*runner, name), c.expected);
    }
}

TEST_F(ScriptExpression, FilesAndTheirSizes) {
    const std::string path = writeFile("probe.txt", "12345");
    const std::string directory = path.substr(0, path.rfind('/'));
    // Written after probe.txt yet expected before it, so FILES$ must sort by name. The .log file
    // must be left out by the pattern.
    writeFile("other.txt", "");
    writeFile("skip.log", "");
    // FILES$ counts matches from 1 and gives "" past the last one. Its second call asks for *.TXT
    // and must still find probe.txt, so case is ignored. A missing file has size -1, which no real
    // file can have. The directory must hold no other .txt files.
    auto runner = load("SET E = EXISTS(\"" + path + "\")\nSET N = EXISTS(\"" + directory +
                       "/none\")\nSET S = FILESIZE(\"" + path + "\")\nSET M = FILESIZE(\"" + directory +
                       "/none\")\nSET A$ = FILES$(\"" + directory + "/*.txt\", 1)\nSET B$ = FILES$(\"" + directory +
                       "/*.TXT\", 2)\nSET C$ = FILES$(\"" + directory + "/*.txt\", 3)");
    ASSERT_TRUE(runToEnd(*runner));
    EXPECT_EQ(valueOf(*runner, "E"), "1");
    EXPECT_EQ(valueOf(*runner, "N"), "0");
    EXPECT_EQ(valueOf(*runner, "S"), "5");
    EXPECT_EQ(valueOf(*runner, "M"), "-1");
    EXPECT_EQ(valueOf(*runner, "A$"), "other.txt");
    EXPECT_EQ(valueOf(*runner, "B$"), "probe.txt");
    EXPECT_EQ(valueOf(*runner, "C$"), "");
}

// The values depend on the clock, so their length and separators are checked and not their digits.
TEST_F(ScriptExpression, TimeAndDateHaveTheirShapes) {
    auto runner = load("SET T$ = TIME$()\nSET D$ = DATE$()\nSET C = CONNECTED()");
    ASSERT_TRUE(runToEnd(*runner));
    const std::string t = valueOf(*runner, "T$"), d = valueOf(*runner, "D$");
    // Fatal, because the next line indexes the string up to position 5.
    ASSERT_EQ(t.size(), 8u);
    EXPECT_TRUE(t[2] == ':' && t[5] == ':') << t;
    ASSERT_EQ(d.size(), 10u);
    EXPECT_TRUE(d[4] == '-' && d[7] == '-') << d;
    EXPECT_EQ(valueOf(*runner, "C"), "0"); // no port
}

} // namespace
