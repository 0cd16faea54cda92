// A one-line label's room in its row (rowRoom), worked out by hand for each layout: the label is
// the first control, the others buttons unless a case says otherwise, the window 3000 by 2000
// twips unless a case says otherwise.
#include "platform/window_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using plat::ControlKind;
using plat::Rect;

// A control laid out after the label; its kind stays a button unless the case names another kind.
struct Other {
  Rect rect;
  ControlKind kind = ControlKind::Button;
};

// One hand-worked layout: what names it in the failure trace, label is the label's box, others its
// neighbours, want the box rowRoom must return, and width the window's width in twips.
struct Case {
  const char* what;
  Rect label;
  std::vector<Other> others;
  Rect want;
  int width = 3000;
};

// Boxes are left, top, width, height in twips, and the cases work a pixel out as 15 twips: a label
// ending at 615 beside a button at 615 shrinks to end at 600, while a button at 630 leaves it its
// box.
const Case kCases[] = {
    {"alone in its row: 120 twips from the window's edges, as far on both sides",
     {600, 120, 375, 255},
     {},
     {120, 120, 1334, 255}},
    {"between a caption and a button: a pixel short of each",
     {720, 480, 375, 255},
     {{{120, 480, 495, 255}, ControlKind::Label}, {{1200, 480, 615, 255}}},
     {630, 480, 554, 255},
     1890},
    {"reaching over the list on its right: cut a pixel short of it",
     {2280, 120, 495, 255},
     {{{960, 120, 1095, 315}, ControlKind::ComboBox}, {{2760, 120, 1095, 315}, ControlKind::ComboBox}},
     {2280, 120, 465, 255},
     3960},
    {"touching the control on its right", {120, 120, 495, 255}, {{{615, 120, 600, 255}}},
     {120, 120, 480, 255}},
    {"a pixel clear of the control on its right keeps its box", {120, 120, 495, 255},
     {{{630, 120, 600, 255}}}, {120, 120, 495, 255}},
    {"the next row a pixel over its box: no neighbour in the row, a pixel of air below",
     {240, 240, 1455, 255},
     {{{120, 480, 495, 255}}},
     {164, 240, 1606, 225},
     1890},
    {"a label a pixel over its box below: the texts keep to their sides of the middle",
     {120, 120, 2895, 255},
     {{{120, 360, 2415, 255}, ControlKind::Label}},
     {120, 120, 2895, 240},
     4710},
    {"between a label above and a text box below",
     {120, 360, 2415, 255},
     {{{120, 120, 2895, 255}, ControlKind::Label}, {{120, 600, 2175, 285}, ControlKind::TextBox}},
     {120, 375, 2415, 210},
     4710},
    {"under a button that ends well above it", {720, 480, 375, 255}, {{{600, 100, 600, 300}}},
     {120, 480, 1574, 255}},
    {"at the window's top edge: a pixel from it", {600, 0, 375, 255}, {}, {120, 15, 1334, 240}},
    {"a tall button beside it, over its middle", {720, 480, 375, 255}, {{{1200, 0, 600, 975}}},
     {629, 480, 556, 255}},
    {"over a picture across its whole width", {600, 120, 375, 255}, {{{480, 0, 900, 600}}},
     {600, 120, 375, 255}},
    {"at the window's left edge: a pixel from it", {0, 120, 495, 255}, {}, {15, 120, 480, 255}},
    {"near the window's right edge: as far on the left as it may go on the right",
     {2400, 120, 375, 255},
     {},
     {2294, 120, 586, 255}},
};

// Turns a box into an array so that one EXPECT_EQ compares all four fields in order and prints
// them when they differ.
std::array<int, 4> asArray(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

TEST(WindowLayout, RowRoom) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case builds a fresh layout, so no control carries over; the window starts at the origin
    // and is always 2000 twips high.
    plat::WindowLayout layout{1, "row", {0, 0, c.width, 2000}, {}};
    // The label is pushed first because rowRoom is asked about index 0; the neighbours follow in
    // the case's order.
    layout.controls.push_back({ControlKind::Label, "Label1", "text", c.label});
    for (const Other& other : c.others)
      layout.controls.push_back({other.kind, "Other", "", other.rect});
    EXPECT_EQ(asArray(plat::rowRoom(layout, 0)), asArray(c.want));
  }
}

}  // namespace
