// The font reader's one binary search (font_file.h), over counts that a damaged font may give:
// it finds the first entry that is not before the point in a few dozen looks, whatever the count.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/qt/font_file.h"

namespace {

TEST(FontSearch, FindsTheFirstEntryNotBeforeThePointInFewLooks) {
  struct Row {
    quint64 count, point;
  };
  const Row rows[] = {
      {0, 0},
      {1, 0},
      {1, 1},
      {5, 3},
      {0x90000000, 0x8FFFFFFF},
      {0xC0000000, 0xC0000000},
      {0xC0000000, 0xBFFFFFFF},
      {0xFFFFFFFF, 0xFFFFFFFE},
      {0x100000000, 0xFFFFFFFF},
      {0x200000005, 0x100000003},
      {UINT64_MAX, UINT64_MAX - 1},
      {UINT64_MAX, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.count << " entries, " << row.point << " before");
    // A search that would go round for ever is stopped after a hundred looks.
    struct RoundForEver {};
    int looks = 0;
    try {
      const quint64 found = plat::qt::font_file::firstNotBefore(row.count, [&](quint64 k) {
        EXPECT_LT(k, row.count);
        if (++looks > 100) throw RoundForEver();
        return k < row.point;
      });
      EXPECT_EQ(found, row.point);
      EXPECT_LE(looks, 64);
    } catch (const RoundForEver&) {
      ADD_FAILURE() << "no end after 100 looks";
    }
  }
}

}  // namespace
