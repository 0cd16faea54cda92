// The scenario runner must fail loudly: a test that cannot fail proves nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "run_text.h"
#include "scenario.h"

namespace {

using scenario::runPath;
using scenario::runText;

// From the start through the soldier's button to the soldier's growth window (Form9), whose
// level-up draws once for each of its eight lists, all on "Random".
const std::string kToSoldier =
    "click Form58.Command1\nclick Form1.Command9\nclick Form3.Command19\n"
    "click Form4.Command1\nclick Form5.Command1\n";

TEST(ScenarioRunner, PassesAndFailsWithLineAndFinding) {
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Label16 \"1\"\n"), "PASS");
  EXPECT_EQ(runText("click Form58.Command1\n\nexpect Form1.Label16 \"2\"\n"),
            "FAIL:3: expected Form1.Label16 \"2\", found \"1\"\n");
  EXPECT_EQ(runText("click Form1.Command9\n"), "FAIL:1: Form1 is not shown\n");
  EXPECT_EQ(runText("expect Form1 absent # not created before the restart\n"), "PASS");
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Label16 not \"2\"\n"), "PASS");
}

// A file that checks nothing must not pass: no command at all, or lines ended in a way the
// runner would read as one comment. LF, CRLF and a lone CR all end a line.
TEST(ScenarioRunner, FailsAFileThatRunsNothingAndReadsEveryLineEnd) {
  const std::string wrong = "FAIL:2: expected Form1.Label16 \"2\", found \"1\"\n";
  struct Case {
    std::string text;
    std::string result;
  };
  const Case cases[] = {
      {"", "FAIL: no command in it\n"},
      {"# only a comment\n\n   \t\n# and another", "FAIL: no command in it\n"},
      {"# a comment\rclick Form58.Command1\rexpect Form1.Label16 \"2\"\r",
       "FAIL:3: expected Form1.Label16 \"2\", found \"1\"\n"},
      {"click Form58.Command1\rexpect Form1.Label16 \"1\"", "PASS"},
      {"click Form58.Command1\r\nexpect Form1.Label16 \"2\"\r\n", wrong},
      {"click Form58.Command1\r\nexpect Form1.Label16 \"1\"\r\n", "PASS"},
      {"click Form58.Command1\r\n\rexpect Form1.Label16 \"2\"\n",
       "FAIL:3: expected Form1.Label16 \"2\", found \"1\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(runText(c.text), c.result);
  }
}

// Only a regular file is read: a folder or a device fails at once, before any reading (from
// /dev/zero that would never end), and so does a file far larger than any script.
TEST(ScenarioRunner, FailsAPathThatIsNotAReadableFile) {
  char folder[] = "/tmp/scenario-dirXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string big = std::string(folder) + "/big.scenario";
  { std::ofstream(big) << "launch\n"; }
  ASSERT_EQ(truncate(big.c_str(), (16 << 20) + 1), 0);
  struct Case {
    std::string path;
    std::string result;
  };
  const Case cases[] = {
      {folder, "FAIL FILE: a folder, not a file\n"},
      {"/dev/zero", "FAIL FILE: not a regular file\n"},
      {std::string(folder) + "/missing.scenario", "FAIL FILE: no such file\n"},
      {big, "FAIL FILE: longer than 16777216 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(runPath(c.path), c.result);
  }
  std::remove(big.c_str());
  rmdir(folder);
}

TEST(ScenarioRunner, EveryMessageMustBeExpected) {
  const std::string refuse = "click Form58.Command1\nenter LV 0\n";
  EXPECT_EQ(runText(refuse), "FAIL:2: no message expected, found \"請輸入1~50的數字\"\n");
  EXPECT_EQ(runText(refuse + "expect message \"請輸入1~50的數字\"\n"), "PASS");
  EXPECT_EQ(runText(refuse + "launch\n"),
            "FAIL:3: no message expected, found \"請輸入1~50的數字\"\n");
}

// A script does only what a user can do: no typing into a box that other controls cover, and
// a draw is a number, read alike in every locale, with nothing after it.
TEST(ScenarioRunner, RefusesWhatNoUserCanDo) {
  EXPECT_EQ(runText("click Form58.Command1\nclick Form1.Command8\ntype Form1.Text1 \"9\"\n"),
            "FAIL:3: Form1.Text1 is out of reach\n");
  EXPECT_EQ(runText(kToSoldier + "draws 0.5 0.25 0 0 0 0 0 0\nclick Form9.Command1\n"), "PASS");
  EXPECT_EQ(runText("draws 0.5abc\n"), "FAIL:1: not a number: 0.5abc\n");
  EXPECT_EQ(runText("draws 0.5 ,5\n"), "FAIL:1: not a number: ,5\n");
  EXPECT_EQ(runText("draws 1\n"), "FAIL:1: a draw must lie in 0 <= r < 1: 1\n");
  EXPECT_EQ(runText("draws nan\n"), "FAIL:1: a draw must lie in 0 <= r < 1: nan\n");
}

TEST(ScenarioRunner, QuotedTextsAreNotStates) {
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Command9 enabled\n"), "PASS");
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Command9 \"enabled\"\n"),
            "FAIL:2: expected Form1.Command9 \"enabled\", found \"下一步\"\n");
}

// The layout checks read the window's layout, and focus reads the window as it stands; each must
// name what it expected and what it found.
TEST(ScenarioRunner, LayoutChecksFailOnAWrongRectOrderOrFocus) {
  const std::string& soldier = kToSoldier;
  const std::string order = "Combo1 Combo2 Combo3 Combo4 Combo5 Combo6 Combo7 Combo8 Command1";
  struct Case {
    std::string line;
    std::string result;
  };
  const Case cases[] = {
      {"expect Form9 client 4155 2055 3960 1950", "PASS"},
      {"expect Form9 client - - 3960 1950", "PASS"},
      {"expect Form9 client 4155 2055 3945 1950",
       "FAIL:6: expected Form9 client 4155 2055 3945 1950, found 4155 2055 3960 1950\n"},
      {"expect Form9 client - 2056 - -",
       "FAIL:6: expected Form9 client - 2056 - -, found 4155 2055 3960 1950\n"},
      {"expect Form9.Command2 at 2280 1560 1575 255", "PASS"},
      {"expect Form9.Command2 at 2280 1200 1575 255",
       "FAIL:6: expected Form9.Command2 at 2280 1200 1575 255, found 2280 1560 1575 255\n"},
      {"expect Form12.Combo2 at 960 480 1095 315",
       "FAIL:6: expected Form12.Combo2 at, found no such control\n"},
      {"expect Form9 taborder " + order + " Command2", "PASS"},
      {"expect Form9 taborder " + order,
       "FAIL:6: expected Form9 taborder " + order + ", found " + order + " Command2\n"},
      {"expect Form9 taborder Combo2 Combo1 Combo3 Combo4 Combo5 Combo6 Combo7 Combo8 Command1 "
       "Command2",
       "FAIL:6: expected Form9 taborder Combo2 Combo1 Combo3 Combo4 Combo5 Combo6 Combo7 Combo8 "
       "Command1 Command2, found " +
           order + " Command2\n"},
      {"expect Form9 focus Combo1", "PASS"},
      {"expect Form9 focus Command2", "FAIL:6: expected Form9 focus Command2, found Combo1\n"},
      {"expect Form10 focus Command2", "FAIL:6: expected Form10 focus Command2, found none\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(runText(soldier + c.line + "\n"), c.result);
  }
  EXPECT_EQ(runText("expect Form9 focus Combo1\n"),
            "FAIL:1: expected Form9 focus Combo1, found Form9 absent\n");
  EXPECT_EQ(runText("expect Form9 client 1 2 3\n"), "FAIL:1: expect Form9 client takes L T W H\n");
}

}  // namespace

namespace {

struct Case {
  std::string text;
  std::string result;
};

void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(runText(c.text), c.result);
  }
}

// Inside a quoted text, \" is a quote and \\ a backslash; any other escape is refused, and a
// failure writes the text found as a script would.
TEST(ScenarioRunner, ReadsEscapesInQuotedTexts) {
  runCases({
      {"set Form3.Label8 \"a\\\"b\\\\c\"\nexpect Form3.Label8 \"a\\\"b\\\\c\"\n", "PASS"},
      {"set Form3.Label8 \"a\\\"b\"\nexpect Form3.Label8 \"a\\\\\\\"b\"\n",
       "FAIL:2: expected Form3.Label8 \"a\\\\\\\"b\", found \"a\\\"b\"\n"},
      {"set Form3.Label8 \"a\\\\\"\nexpect Form3.Label8 \"a\"\n",
       "FAIL:2: expected Form3.Label8 \"a\", found \"a\\\\\"\n"},
      {"set Form3.Label8 \"#\\\"\" # a comment \"\nexpect Form3.Label8 \"#\\\"\"\n", "PASS"},
      {"set Form3.Label8 \"a\\\"\n", "FAIL:1: unclosed quote\n"},
      {"set Form3.Label8 \"a\\\n", "FAIL:1: unclosed quote\n"},
      {"expect Form3.Label8 \"a\\nb\"\n", "FAIL:1: unknown escape in a quoted text: \\n\n"},
  });
}

// Only the program's windows can be named: 1 to 58.
TEST(ScenarioRunner, RefusesAWindowNumberOutsideTheProgram) {
  runCases({
      {"expect Form58 shown\nexpect Form55 absent\nexpect Form1.Label16 absent\n",
       "FAIL:3: expected Form1.Label16 absent, found it\n"},
      {"expect Form58 shown\nexpect Form55 absent\n", "PASS"},
      {"expect Form59 absent\n", "FAIL:1: no such window: Form59\n"},
      {"expect Form63 absent\n", "FAIL:1: no such window: Form63\n"},
      {"expect Form64 absent\n", "FAIL:1: no such window: Form64\n"},
      {"expect Form0 absent\n", "FAIL:1: no such window: Form0\n"},
      {"expect Form-1 absent\n", "FAIL:1: no such window: Form-1\n"},
      {"expect Form59.Command1 absent\n", "FAIL:1: no such window: Form59.Command1\n"},
      {"click Form59.Command1\n", "FAIL:1: no such window: Form59.Command1\n"},
      {"set Form0.Label1 \"1\"\n", "FAIL:1: no such window: Form0.Label1\n"},
      {"expect Form+1 absent\n", "FAIL:1: not a window: Form+1\n"},
  });
}

// A control is absent only where its window has no control of that name, the first one
// included; items are compared one by one, in order, and only a list has them.
TEST(ScenarioRunner, ChecksAbsenceAndItemsControlByControl) {
  const std::string& soldier = kToSoldier;
  const std::string found = "found \"Random\" \"9\" \"8\" \"7\"\n";
  runCases({
      {"expect Form58.Label1 absent\n", "FAIL:1: expected Form58.Label1 absent, found it\n"},
      {"expect Form58.Command2 absent\n", "FAIL:1: expected Form58.Command2 absent, found it\n"},
      {"expect Form58.Label3 absent\n", "PASS"},
      {"expect Form3.Label15 absent\n", "FAIL:1: expected Form3.Label15 absent, found it\n"},
      {soldier + "expect Form9.Combo1 items \"Random\" \"9\" \"8\" \"7\"\n", "PASS"},
      {soldier + "expect Form9.Combo1 items \"Random\" \"9\" \"8\" \"6\"\n",
       "FAIL:6: expected Form9.Combo1 items \"Random\" \"9\" \"8\" \"6\", " + found},
      {soldier + "expect Form9.Combo1 items \"Random\" \"8\" \"9\" \"7\"\n",
       "FAIL:6: expected Form9.Combo1 items \"Random\" \"8\" \"9\" \"7\", " + found},
      {soldier + "expect Form9.Combo1 items \"Random\" \"9\" \"8\"\n",
       "FAIL:6: expected Form9.Combo1 items \"Random\" \"9\" \"8\", " + found},
      {soldier + "expect Form9.Combo1 items \"Random\" \"9\" \"8\" \"7\" \"6\"\n",
       "FAIL:6: expected Form9.Combo1 items \"Random\" \"9\" \"8\" \"7\" \"6\", " + found},
      {soldier + "expect Form9.Combo1 items\n",
       "FAIL:6: expected Form9.Combo1 items no items, " + found},
      {"expect Form58.Label1 items\n",
       "FAIL:1: expected Form58.Label1 items, found a control without a list\n"},
      {"expect Form58.Command1 items \"重新開始\"\n",
       "FAIL:1: expected Form58.Command1 items, found a control without a list\n"},
  });
}

// Once the program has ended, only a new run or the check that it ended goes through.
TEST(ScenarioRunner, AfterTheEndOnlyLaunchAndTheCheckThatItEnded) {
  const std::string after = " after the program has ended\n";
  const std::string ended = "click Form58.Command2\n";
  runCases({
      {ended + "expect ended\n", "PASS"},
      {"close Form58\nexpect ended\nexpect ended\n", "PASS"},
      {ended + "launch\nexpect Form58 shown\n", "PASS"},
      {ended + "launch\nexpect ended\n",
       "FAIL:3: expected the program to have ended, found it running\n"},
      {ended + "expect Form58 shown\n", "FAIL:2: expect" + after},
      {"close Form58\nexpect Form58 hidden\n", "FAIL:2: expect" + after},
      {ended + "expect Form9 absent\n", "FAIL:2: expect" + after},
      {ended + "expect Form58.Command1 enabled\n", "FAIL:2: expect" + after},
      {ended + "expect Form58 client - - - -\n", "FAIL:2: expect" + after},
      {ended + "expect message \"結束\"\n", "FAIL:2: expect" + after},
      {ended + "expect ended now\n", "FAIL:2: expect ended takes nothing more\n"},
      {ended + "set Form1.Label16 \"1\"\nexpect Form1.Label16 \"1\"\n", "FAIL:2: set" + after},
      {ended + "draws 0.5\n", "FAIL:2: draws" + after},
      {ended + "click Form58.Command1\n", "FAIL:2: click" + after},
      {ended + "type Form58.Text1 \"x\"\n", "FAIL:2: type" + after},
      {ended + "pick Form9.Combo1 \"9\"\n", "FAIL:2: pick" + after},
      {ended + "activate Form58\n", "FAIL:2: activate" + after},
      {ended + "close Form58\n", "FAIL:2: close" + after},
      {ended + "enter LV 5\n", "FAIL:2: enter" + after},
  });
}

}  // namespace

namespace {

// Every check fails where the run differs from it, on the line of the check: a judge that cannot
// say no passes every file. (The items and the layout checks have their own tables above.)
TEST(ScenarioRunner, EveryCheckFailsOnItsLine) {
  const std::string start = "click Form58.Command1\n";
  const std::string refused = "\"請輸入1~50的數字\"";
  runCases({
      // A text is compared as it stands now, not as its window was made.
      {start + "enter LV 5\nexpect Form1.Label16 \"1\"\n",
       "FAIL:3: expected Form1.Label16 \"1\", found \"5\"\n"},
      {"set Form1.Command9 \"x\"\nexpect Form1.Command9 \"下一步\"\n",
       "FAIL:2: expected Form1.Command9 \"下一步\", found \"x\"\n"},
      {start + "expect Form1.Command8 disabled\n",
       "FAIL:2: expected Form1.Command8 disabled, found enabled\n"},
      {start + "enter LV 0\nexpect message " + refused + "\nexpect Form1.Command8 enabled\n",
       "FAIL:4: expected Form1.Command8 enabled, found disabled\n"},
      {"expect Form1.Command8 enabled\n", "FAIL:1: expected Form1.Command8, found Form1 absent\n"},
      {"expect Form1.Label16 \"1\"\n", "FAIL:1: expected Form1.Label16, found Form1 absent\n"},
      // Absent reads the window's layout: a window not made yet still has its controls.
      {"expect Form9.Combo1 absent\n", "FAIL:1: expected Form9.Combo1 absent, found it\n"},
      {start + "expect Form58 hidden\n", "FAIL:2: expected Form58 hidden, found shown\n"},
      {start + "expect Form1 absent\n", "FAIL:2: expected Form1 absent, found shown\n"},
      {start + "click Form1.Command9\nexpect Form1 shown\n",
       "FAIL:3: expected Form1 shown, found hidden\n"},
      {start + "click Form1.Command9\nexpect Form1 absent\n",
       "FAIL:3: expected Form1 absent, found hidden\n"},
      {"expect Form1 shown\n", "FAIL:1: expected Form1 shown, found absent\n"},
      {"expect Form1 hidden\n", "FAIL:1: expected Form1 hidden, found absent\n"},
      {start + "enter LV 0\nexpect message \"請輸入1~99的數字\"\n",
       "FAIL:3: expected message \"請輸入1~99的數字\", found " + refused + "\n"},
      {start + "expect message " + refused + "\n",
       "FAIL:2: expected message " + refused + ", found none\n"},
      // Each message is expected once: the second of two is left over, or not there.
      {start + "enter LV 0\nexpect message " + refused + "\nexpect message " + refused + "\n",
       "FAIL:4: expected message " + refused + ", found none\n"},
      {start + "enter LV 0\nclick Form2.Command10\nclick Form2.Command12\nexpect message " +
           refused + "\n",
       "FAIL:5: no message expected, found " + refused + "\n"},
      {start + "expect ended\n", "FAIL:2: expected the program to have ended, found it running\n"},
      {start + "expect Form1.Label16 not \"1\"\n",
       "FAIL:2: expected Form1.Label16 not \"1\", found it\n"},
      {start + "expect Form1.Label16 not 1\n", "FAIL:2: expect Form1.Label16 not takes a text\n"},
      {start + "expect Form1.Label16 not \"1\" \"2\"\n",
       "FAIL:2: expect Form1.Label16 takes one text or state\n"},
  });
}

// A name is a whole word: a window number without leading zeros and nothing after it, and a
// control name that some window of the program has. A misspelt control is refused, never
// reported absent, while a real control of another window is.
TEST(ScenarioRunner, RefusesNamesNoWindowHas) {
  runCases({
      {"expect Form058 shown\n", "FAIL:1: not a window: Form058\n"},
      {"expect Form00 absent\n", "FAIL:1: not a window: Form00\n"},
      {"expect Form1x absent\n", "FAIL:1: not a window: Form1x\n"},
      {"click Form058.Command1\n", "FAIL:1: not a window: Form058.Command1\n"},
      {"expect Form58. shown\n", "FAIL:1: not a control name: Form58.\n"},
      {"expect Form58.Command1. enabled\n", "FAIL:1: not a control name: Form58.Command1.\n"},
      {"expect Form58.Command1.x enabled\n", "FAIL:1: not a control name: Form58.Command1.x\n"},
      {"expect Form1.Commnad8 absent\n",
       "FAIL:1: no window has a control named Commnad8: Form1.Commnad8\n"},
      {"click Form58.command1\n",
       "FAIL:1: no window has a control named command1: Form58.command1\n"},
      {"set Form3.Lable8 \"1\"\n", "FAIL:1: no window has a control named Lable8: Form3.Lable8\n"},
      {"expect Form58.Command9 absent\nexpect Form1.Combo1 absent\n", "PASS"},
  });
}

// A scripted draw that the run never takes fails it when it ends, at launch or at the file's end:
// the checks after it did not see the values the script chose.
TEST(ScenarioRunner, EveryScriptedDrawMustBeTaken) {
  const std::string levelUp = "click Form9.Command1\n";
  runCases({
      {kToSoldier + "draws 0 0 0 0\ndraws 0 0 0 0\n" + levelUp, "PASS"},
      {kToSoldier + "draws 0 0 0 0\ndraws 0 0 0 0 0.5 0.25\n" + levelUp + "expect Form9 shown\n",
       "FAIL:9: scripted draws never taken: 0.5 0.25 (from line 7)\n"},
      {kToSoldier + "draws 0.5\n" + levelUp + "draws 0.25\n",
       "FAIL:8: scripted draws never taken: 0.25 (from line 8)\n"},
      {"draws 0.5 0.5\nexpect Form58 shown\n",
       "FAIL:2: scripted draws never taken: 0.5 0.5 (from line 1)\n"},
      {"draws 0.5\nlaunch\nexpect Form58 shown\n",
       "FAIL:2: scripted draws never taken: 0.5 (from line 1)\n"},
      {"draws 0.5\nclick Form58.Command2\nexpect ended\n",
       "FAIL:3: scripted draws never taken: 0.5 (from line 1)\n"},
  });
}

}  // namespace
