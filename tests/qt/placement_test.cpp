// Where a window goes on the screen's available area, worked out by hand for each case: the client
// area that keptOnScreen gives for a designed client area, its frame and the area.
#include "platform/qt/placement.h"

#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <array>

namespace {

struct Case {
  const char* what;
  QRect client;
  QMargins frame;  // left, top, right, bottom
  QRect area;
  qreal ratio;
  QRect want;
};

// A frame as most window managers draw it: 4 pixels a side, a 24-pixel title bar.
const QMargins kFrame(4, 24, 4, 4);
const QRect kScreen(0, 0, 800, 600);

const Case kCases[] = {
    {"inside stays", {100, 100, 200, 100}, kFrame, kScreen, 1, {100, 100, 200, 100}},
    {"frame just on the area", {4, 24, 792, 572}, kFrame, kScreen, 1, {4, 24, 792, 572}},
    {"off the right edge", {700, 100, 200, 100}, kFrame, kScreen, 1, {596, 100, 200, 100}},
    {"off the bottom edge", {100, 550, 200, 100}, kFrame, kScreen, 1, {100, 496, 200, 100}},
    {"off the bottom by its frame alone", {100, 497, 200, 100}, kFrame, kScreen, 1,
     {100, 496, 200, 100}},
    {"off the left and top edges", {-50, 10, 200, 100}, kFrame, kScreen, 1, {4, 24, 200, 100}},
    {"off the right and bottom edges", {750, 580, 200, 100}, kFrame, kScreen, 1,
     {596, 496, 200, 100}},
    // A panel takes the top 30 pixels.
    {"under a panel", {100, 40, 200, 100}, kFrame, {0, 30, 800, 570}, 1, {100, 54, 200, 100}},
    {"off the bottom over a panel", {100, 550, 200, 100}, kFrame, {0, 30, 800, 570}, 1,
     {100, 496, 200, 100}},
    {"a second screen to the right", {1700, 100, 200, 100}, kFrame, {800, 0, 1024, 768}, 1,
     {1620, 100, 200, 100}},
    // Larger than the area: the title bar's corner stays on it.
    {"wider and taller than the area", {300, 200, 900, 700}, kFrame, kScreen, 1,
     {4, 24, 900, 700}},
    {"taller only, off the right", {700, 50, 200, 700}, kFrame, kScreen, 1, {596, 24, 200, 700}},
    {"wider only, off the bottom", {10, 550, 900, 100}, kFrame, kScreen, 1, {4, 496, 900, 100}},
    {"no frame yet", {700, 550, 200, 100}, {}, kScreen, 1, {600, 500, 200, 100}},
    // 800 by 600 device pixels at 1.5: 533 by 400. icewm's frame is 5 device pixels a side under
    // a 24-pixel title bar, which Qt reports as 3 and 16. The sheet's 141 by 272 client, 408
    // device pixels tall, at 125 would start at device pixel 188 (187.5 rounded) and its frame
    // would end at 601; at 124 it starts at 186 and the frame ends at 599.
    {"1.5: the frame rounded down by Qt", {136, 137, 141, 272}, {3, 16, 3, 3}, {0, 0, 533, 400},
     1.5, {136, 124, 141, 272}},
    // The offscreen frame, 2 device pixels a side (1 logical): 600 - 2 - 408 = 190 is the last
    // start, 126 (189) the last logical one before it.
    {"1.5: a frame of 2 device pixels", {136, 137, 141, 272}, {1, 1, 1, 1}, {0, 0, 533, 400},
     1.5, {136, 126, 141, 272}},
    // The right edge: 533 logical pixels stand for 799 or 800 device ones; the frame keeps to
    // 799. 150 wide is 225 device pixels: a start at 381 (571.5, so 572) ends the frame at 799.
    {"1.5: off the right edge", {500, 100, 150, 100}, {1, 1, 1, 1}, {0, 0, 533, 400}, 1.5,
     {381, 100, 150, 100}},
    {"1.5: taller than the area", {136, 137, 141, 420}, {3, 16, 3, 3}, {0, 0, 533, 400}, 1.5,
     {136, 16, 141, 420}},
    // 800 by 600 at 2: 400 by 300, a 5-pixel frame reported as 3 (2.5 rounded up), which may be
    // 6. 300 logical pixels may stand for 599 device ones: the frame keeps to those, and starts
    // at 599 - 6 - 300 = 293 at the latest, so at 292.
    {"2: off the bottom edge", {100, 150, 100, 150}, {3, 12, 3, 3}, {0, 0, 400, 300}, 2,
     {100, 146, 100, 150}},
    // A panel of 15 device pixels: the area from 8 (7.5 rounded), which may be device pixel 16;
    // the title bar, 12 reported, may be 24 device pixels, so the client starts at 40.
    {"2: under a panel", {100, 5, 100, 150}, {3, 12, 3, 3}, {0, 8, 400, 293}, 2,
     {100, 20, 100, 150}},
    {"2: off the bottom under a panel", {100, 200, 100, 150}, {3, 12, 3, 3}, {0, 8, 400, 293},
     2, {100, 147, 100, 150}},
};

std::array<int, 4> asArray(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

TEST(Placement, KeptOnScreen) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const QRect placed = plat::qt::keptOnScreen(c.client, c.frame, c.area, c.ratio);
    EXPECT_EQ(asArray(placed), asArray(c.want));
  }
}

// A frame that lies exactly along an edge of the area, on the inside, is already on it: the window
// stays where it is, whichever edge (or two) it touches. At 1.5 and 2 a frame reported as 2
// logical pixels is at most 3 and 4 device pixels, which a client at 2 leaves clear of the
// screen's edge.
TEST(Placement, AFrameOnTheAreasEdgeStays) {
  struct Edge {
    const char* what;
    QRect client;
    QRect area;
    qreal ratio;
    QMargins frame;
  };
  const QRect panel(0, 30, 800, 570);     // a panel takes the top 30 pixels
  const QRect second(800, 0, 1024, 768);  // a second screen to the right
  const Edge edges[] = {
      {"left", {4, 100, 200, 100}, kScreen, 1, kFrame},
      {"top", {100, 24, 200, 100}, kScreen, 1, kFrame},
      {"right", {596, 100, 200, 100}, kScreen, 1, kFrame},
      {"bottom", {100, 496, 200, 100}, kScreen, 1, kFrame},
      {"top left", {4, 24, 200, 100}, kScreen, 1, kFrame},
      {"bottom right", {596, 496, 200, 100}, kScreen, 1, kFrame},
      {"under a panel", {100, 54, 200, 100}, panel, 1, kFrame},
      {"bottom, under a panel", {100, 496, 200, 100}, panel, 1, kFrame},
      {"left of a second screen", {804, 100, 200, 100}, second, 1, kFrame},
      {"right of a second screen", {1620, 100, 200, 100}, second, 1, kFrame},
      {"bottom of a second screen", {900, 664, 200, 100}, second, 1, kFrame},
      {"no frame, top left", {0, 0, 200, 100}, kScreen, 1, {}},
      {"no frame, bottom right", {600, 500, 200, 100}, kScreen, 1, {}},
      {"1.5: left", {2, 100, 150, 100}, {0, 0, 533, 400}, 1.5, {2, 2, 2, 2}},
      {"1.5: top", {100, 2, 150, 100}, {0, 0, 533, 400}, 1.5, {2, 2, 2, 2}},
      {"2: left", {2, 100, 100, 100}, {0, 0, 400, 300}, 2, {2, 2, 2, 2}},
      {"2: top", {100, 2, 100, 100}, {0, 0, 400, 300}, 2, {2, 2, 2, 2}},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    EXPECT_EQ(asArray(plat::qt::keptOnScreen(e.client, e.frame, e.area, e.ratio)),
              asArray(e.client));
  }
}

}  // namespace
