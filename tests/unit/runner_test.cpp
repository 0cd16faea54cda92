// The scenario runner must fail loudly: a test that cannot fail proves nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "scenario.h"

namespace {

std::string runText(const std::string& text) {
  char name[] = "/tmp/scenarioXXXXXX";
  const int fd = mkstemp(name);
  close(fd);
  std::ofstream(name) << text;
  std::ostringstream out;
  scenario::runFile(name, out);
  std::remove(name);
  std::string s = out.str();
  return s.substr(0, 4) + s.substr(s.find(':') == std::string::npos ? s.size() : s.find(':'));
}

TEST(ScenarioRunner, PassesAndFailsWithLineAndFinding) {
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Label16 \"1\"\n"), "PASS");
  EXPECT_EQ(runText("click Form58.Command1\n\nexpect Form1.Label16 \"2\"\n"),
            "FAIL:3: expected Form1.Label16 \"2\", found \"1\"\n");
  EXPECT_EQ(runText("click Form1.Command9\n"), "FAIL:1: Form1 is not shown\n");
  EXPECT_EQ(runText("expect Form1 absent # not created before the restart\n"), "PASS");
}

TEST(ScenarioRunner, EveryMessageMustBeExpected) {
  const std::string refuse = "click Form58.Command1\nenter LV 0\n";
  EXPECT_EQ(runText(refuse), "FAIL:2: no message expected, found \"請輸入1~50的數字\"\n");
  EXPECT_EQ(runText(refuse + "expect message \"請輸入1~50的數字\"\n"), "PASS");
  EXPECT_EQ(runText(refuse + "launch\n"), "FAIL:3: no message expected, found \"請輸入1~50的數字\"\n");
}

TEST(ScenarioRunner, QuotedTextsAreNotStates) {
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Command9 enabled\n"), "PASS");
  EXPECT_EQ(runText("click Form58.Command1\nexpect Form1.Command9 \"enabled\"\n"),
            "FAIL:2: expected Form1.Command9 \"enabled\", found \"下一步\"\n");
}

}  // namespace
