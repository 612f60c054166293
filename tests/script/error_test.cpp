// Faults in scripts: each ends with the program's message and the line it is in, whether
// found when the script is loaded or when the line runs.
#include "script_session.h"

namespace {

// A script and the full outcome expected of it. An empty message means the script must end without
// a fault, as in the row that nests two FOR loops and a WHILE within the limits.
struct Case {
    std::string script;
    const char* message;
};

// Builds nesting too deep to write out by hand; zero times gives an empty string.
std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

std::string sixtyFiveVariables() {
    std::string text;
    for (int i = 1; i <= 65; ++i) text += "SET V" + std::to_string(i) + " = 1\n";
    return text;
}

const Case kCases[] = {
    {"FOO 1", "t.osp, line 1: Undefined Statement"},
    {"SET A = 1\nDIAL \"x\"", "t.osp, line 2: Command Requires Connection"},
    {"ANSWER", "t.osp, line 1: Command Requires Connection"},
    {"ANSWER 5", "t.osp, line 1: Command Requires Connection"},
    {"DIAL 5", "t.osp, line 1: Invalid Variable Type"},
    {"DIAL", "t.osp, line 1: Parameter Error"},
    {"ANSWER \"x\"", "t.osp, line 1: Invalid Variable Type"},
    {"ANSWER -1", "t.osp, line 1: Parameter Error"},
    {"HANGUP 1", "t.osp, line 1: Parameter Error"},
    {"SEND \"ZModem\", \"f\"", "t.osp, line 1: Command Requires Connection"},
    {"RECEIVE \"ZModem\"", "t.osp, line 1: Command Requires Connection"},
    {"SEND \"Bogus\", \"f\"", "t.osp, line 1: Protocol Selection Error"},
    {"SEND \"XModem\"", "t.osp, line 1: Missing File Name"},
    {"RECEIVE \"XModem\", \"a\", \"b\"", "t.osp, line 1: Parameter Error"},
    {"SEND 1, \"f\"", "t.osp, line 1: Invalid Variable Type"},
    {"LOG CLOSE\nLOG RESUME", "t.osp, line 2: Log Not Held"},
    {"LOG OPEN \"/tmp/ostra-held-test.log\", APPEND\nLOG HOLD\nLOG HOLD", "t.osp, line 3: Log Already Held"},
    {"LOG OPEN \"/no-such-folder/x.log\"", "t.osp, line 1: Log File Create Error"},
    {"LOG OPEN \"/dev/null\"", "t.osp, line 1: Log File Already Exists"},
    {"LOG OPEN", "t.osp, line 1: Missing File Name"},
    {"LOG OPEN \"x\", TRUNCATE", "t.osp, line 1: Parameter Error"},
    {"LOG SHUT", "t.osp, line 1: Parameter Error"},
    {"SET A = HOSTDIR$(2)", "t.osp, line 1: Invalid Variable Type"},
    {"SET A$ = HOSTDIR$(2)", "t.osp, line 1: Parameter Error"},
    {"SET USERLEVEL = 1", "t.osp, line 1: Misplaced Built-In Function"},
    {"SET A = \"x\"", "t.osp, line 1: Invalid Variable Type"},
    {"SET A$ = 1", "t.osp, line 1: Invalid Variable Type"},
    {"SET A = 1 + \"x\"", "t.osp, line 1: Invalid Variable Type"},
    {"SET A$ = \"x\" - \"y\"", "t.osp, line 1: Invalid Variable Type"},
    {"SET A = LEN(3)", "t.osp, line 1: Invalid Variable Type"},
    {"TRANSMIT 5", "t.osp, line 1: Invalid Variable Type"},
    {"SET A = 1 +", "t.osp, line 1: Invalid Expression"},
    {"SET A = 1 2", "t.osp, line 1: Missing Comma"},
    {"SET A = (1 + 2", "t.osp, line 1: Unbalanced Parenthesis"},
    {"SET A = 1 + 2)", "t.osp, line 1: Unbalanced Parenthesis"},
    {"SET A 1", "t.osp, line 1: Equals sign expected"},
    {"SET", "t.osp, line 1: Statement requires Set Param"},
    {"SET ECHO MAYBE", "t.osp, line 1: Invalid Set Parameter"},
    {"SET PORT \"COM9:9600,N,8,1\"", "t.osp, line 1: Invalid Set Parameter"},
    {"SET PORT \"COM1:1234,N,8,1\"", "t.osp, line 1: Invalid Set Parameter"},
    {"SET TIMEOUT -1", "t.osp, line 1: Invalid Set Parameter"},
    {"SET THEN = 1", "t.osp, line 1: Invalid Variable"},
    {"SET LEN = 1", "t.osp, line 1: Misplaced Built-In Function"},
    {"SET A = LEN", "t.osp, line 1: Misplaced Built-In Function"},
    {"SET A = LEN(\"a\", 2)", "t.osp, line 1: Invalid Function Structure"},
    {"SET A$ = LEFT$(\"a\")", "t.osp, line 1: Invalid Function Structure"},
    {"SET A$ = \"abc", "t.osp, line 1: Unexpected End of Line"},
    {"SET A = 1 $", "t.osp, line 1: Undefined Element Detected"},
    {"SET A = 99999999999", "t.osp, line 1: Invalid Expression"},
    {"IF 1\nENDIF", "t.osp, line 1: Missing Then Statement"},
    {"IF THEN\nENDIF", "t.osp, line 1: Missing Conditional Statement"},
    {"WHILE\nWEND", "t.osp, line 1: Missing Conditional Statement"},
    {"SET A = 1\nIF 1 THEN", "t.osp, line 2: Unbalanced IF/ENDIF Statements"},
    {"ENDIF", "t.osp, line 1: Unbalanced IF/ENDIF Statements"},
    {"IF 1 THEN\nELSE\nELSE\nENDIF", "t.osp, line 3: Misplaced Keyword"},
    {"WEND", "t.osp, line 1: Unexpected While End"},
    {"IF 1 THEN\nWEND\nENDIF", "t.osp, line 2: Unexpected While End"},
    {"WHILE 1", "t.osp, line 1: Unbalanced WHILE/WEND Statements"},
    {"NEXT", "t.osp, line 1: Unexpected Next Statement"},
    {"FOR I = 1 TO 2\nNEXT J", "t.osp, line 2: Unexpected Next Statement"},
    {"FOR I = 1 TO 2", "t.osp, line 1: Unbalanced FOR/NEXT Statements"},
    {"FOR I = 1 2\nNEXT", "t.osp, line 1: Missing To Statement"},
    {"FOR I 1 TO 2\nNEXT", "t.osp, line 1: Equals sign expected"},
    {"FOR I = 1 TO 2\nFOR I = 1 TO 2\nNEXT\nNEXT", "t.osp, line 2: Duplicate Variable Name"},
    {repeated("WHILE 1\n", 100) + repeated("WEND\n", 100), "t.osp, line 9: While Nested To Deep"},
    {repeated("FOR I = 1 TO 2\n", 1) + "FOR J = 1 TO 2\n" + repeated("WHILE 0\n", 1) + "WEND\nNEXT\nNEXT", ""},
    {[] {
         std::string t;
         for (int i = 0; i < 100; ++i) t += "FOR I" + std::to_string(i) + " = 1 TO 2\n";
         // As many NEXT lines as FOR lines, so the loops balance and depth is the one thing wrong.
         return t + repeated("NEXT\n", 100);
     }(),
     "t.osp, line 9: For Nested To Deep"},
    {"SET A = " + repeated("(", 100) + "1" + repeated(")", 100), "t.osp, line 1: Invalid Expression"},
    {"GOTO nowhere", "t.osp, line 1: Undefined Label"},
    {"GOTO", "t.osp, line 1: Invalid Label"},
    {"GOSUB a b", "t.osp, line 1: Invalid Label"},
    {"a:\nb:\na:", "t.osp, line 3: Invalid Label"},
    {"SET A = 1\n\x01\x02\xff\x00junk", "t.osp, line 2: Undefined Element Detected"},
    {"SET A$ = \"bell\x07\"", "t.osp, line 1: Undefined Element Detected"},
    // Found when the line runs.
    {"SET A = 1\nTRANSMIT \"x\"", "t.osp, line 2: Command Requires Connection"},
    {"SET A = B", "t.osp, line 1: Not a Variable"},
    {"SET A = 1 / 0", "t.osp, line 1: Invalid Expression"},
    {"SET A = 5 MOD 0", "t.osp, line 1: Invalid Expression"},
    {"SET A$ = CHR$(300)", "t.osp, line 1: Parameter Error"},
    {"SET A$ = MID$(\"abc\", 0, 1)", "t.osp, line 1: Parameter Error"},
    {"SET A = ASC(\"\")", "t.osp, line 1: Parameter Error"},
    {"PAUSE -1", "t.osp, line 1: Parameter Error"},
    {"EXIT 256", "t.osp, line 1: Parameter Error"},
    {"RETURN", "t.osp, line 1: Invalid GoTo/Label Nesting Level"},
    {"SET A = 1\nrecurse:\nGOSUB recurse", "t.osp, line 3: Invalid GoTo/Label Nesting Level"},
    {sixtyFiveVariables(), "t.osp, line 65: Invalid Variable"},
    {"SET P$ = \"x\"\nWHILE LEN(P$) < 10240\nSET P$ = P$ + P$\nWEND\nWAITFOR P$",
     "t.osp, line 5: WaitFor Buffer OverFlow"},
    {"SET P$ = \"x\"\nWHILE 1\nSET P$ = P$ + P$\nWEND", "t.osp, line 3: Invalid Expression"},
};

class ScriptFault : public ScriptSession {};

// Load-time and run-time faults go through the same call, so a row does not depend on when its
// fault is found.
TEST_F(ScriptFault, EachFaultEndsWithItsMessageAndLine) {
    for (const Case& c : kCases) {
        // Some scripts run to hundreds of characters; the first 60 are enough to recognise a row.
        SCOPED_TRACE(c.script.substr(0, 60));
        // Compared in full, so a right message with a wrong line number fails too.
        EXPECT_EQ(outcome(c.script), c.message);
    }
}

// Loops left by GOTO keep their frames: the ninth open loop is too deep.
TEST_F(ScriptFault, LoopsLeftByGotoAreBounded) {
    std::string text;
    // Nine rounds, one more than the eight loops that may be open together. The number makes the
    // variables and labels distinct, since a repeated label would be a fault of its own.
    for (int i = 1; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        // GOTO jumps past NEXT to the label, so the loop is left without being closed. In the text
        // each FOR is followed by its own NEXT and the nesting is one deep, so loading finds
        // nothing wrong and the limit is met while running.
        text += "FOR I" + n + " = 1 TO 2\nGOTO out" + n + "\nNEXT\nout" + n + ":\n";
    }
    EXPECT_EQ(outcome(text), "t.osp, line 33: For Nested To Deep");
}

TEST_F(ScriptFault, AFailedCommandLineScriptClosesTheProgramWithStatus70) {
    EXPECT_EQ(outcome("SET A = 1\nSET B = C"), "t.osp, line 2: Not a Variable");
    EXPECT_EQ(s->exitStatus, 70);
    EXPECT_EQ(s->exitRequested, 1);
    // The program has to close without a question, as there may be nobody at the keyboard of a
    // command-line run.
    EXPECT_EQ(s->exitWithoutAsking, 1);
    EXPECT_EQ(s->online, 0);
}

} // namespace
