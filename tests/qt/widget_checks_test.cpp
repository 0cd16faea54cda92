// The Qt monkey's verdict says no: a widget that shows nothing, another text, a cut that drops
// more than the program's cut does (a number's exponent above all), the other Enabled flag or the
// other visibility does not count as showing the program's window.
#include "widget_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using widget_checks::controlDiffers;
using widget_checks::showsText;
using widget_checks::windowDiffers;

// Each row decides one branch of showsText: an exact match, no ellipsis, a tail that must keep the
// exponent, or the head and tail lengths and ends. "…" for "12345" passes because 0 + 0 < 5 and
// the text has no exponent. "…" for "" fails because 0 < 0 does not hold.
TEST(WidgetChecks, ShowsTheTextWholeOrCutAsTheProgramCutsIt) {
  struct Case {
    const char* shown;
    const char* text;
    bool shows;
  };
  // "7…E+14" and "7…+15" fail at the exponent rule: the text ends in "E+15", so the tail must end
  // with it. "518…" fails because a head of 3 plus a tail of 0 is not shorter than 3, so it cuts
  // nothing.
  const Case cases[] = {
      {"518", "518", true},
      {"", "", true},
      {"", "518", false},
      {" ", "518", false},
      {"51", "518", false},
      {"5180", "518", false},
      {"7…E+15", "7.77777777777778E+15", true},
      {"7.77…E+15", "7.77777777777778E+15", true},
      {"…E+15", "7.77777777777778E+15", true},
      {"…", "7.77777777777778E+15", false},
      {"…", "12345", true},
      {"8…E+15", "7.77777777777778E+15", false},
      {"7…E+14", "7.77777777777778E+15", false},
      {"7…", "7.77777777777778E+15", false},
      {"7…5", "7.77777777777778E+15", false},
      {"7…+15", "7.77777777777778E+15", false},
      {"518…", "518", false},
      {"…", "", false},
      {"人物…", "人物資料", true},
      {"人…料", "人物資料", true},
      {"物…", "人物資料", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " for " + c.text);
    // Both sides go through fromUtf8, so the ellipsis in the literals matches the QChar(0x2026)
    // that showsText looks for.
    EXPECT_EQ(showsText(QString::fromUtf8(c.shown), QString::fromUtf8(c.text)), c.shows);
  }
}

// controlDiffers checks the Enabled flag before the text, so a row that differs in both would
// report only the flag. An empty `shown` is a text that differs, while nullopt skips the text
// check.
TEST(WidgetChecks, ControlsAndWindowsDifferInEnabledTextOrVisibility) {
  struct Case {
    bool enabled;
    const char* text;
    bool widgetEnabled;
    std::optional<QString> shown;  // none: a picture
    const char* why;               // empty: alike
  };
  const Case cases[] = {
      {true, "OK", true, "OK", ""},
      {false, "OK", false, "OK", ""},
      {true, "OK", false, "OK", "Form3.Control is enabled, its widget not"},
      {false, "OK", true, "OK", "Form3.Control is disabled, its widget not"},
      {true, "OK", true, "", "Form3.Control holds \"OK\", its widget shows \"\""},
      {true, "518", true, "519", "Form3.Control holds \"518\", its widget shows \"519\""},
      {true, "face", true, std::nullopt, ""},
      {true, "face", false, std::nullopt, "Form3.Control is enabled, its widget not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // value_or("") turns "alike" into an empty reason, so the single `why` column covers both
    // outcomes.
    EXPECT_EQ(
        controlDiffers("Form3.Control", c.enabled, c.text, c.widgetEnabled, c.shown).value_or(""),
        c.why);
  }
  // windowDiffers gives nothing only when the widget's visibility equals the program's shown flag;
  // otherwise it names the side that is shown.
  EXPECT_EQ(windowDiffers("Form3", true, true), std::nullopt);
  EXPECT_EQ(windowDiffers("Form3", false, false), std::nullopt);
  EXPECT_EQ(windowDiffers("Form3", true, false), "Form3 is shown but its widget is not");
  EXPECT_EQ(windowDiffers("Form3", false, true), "Form3 is hidden but its widget is visible");
}

}  // namespace
