/*
 * Checks OverlapArea and GapBetween on a table of rectangle pairs, with edge cases of touching,
 * empty and inside-out rectangles and both ends of the LONG range. The area is checked in both
 * argument orders, the gap in one order, with the reversed pair covered by its own row.
 */
#include "monitors/rect_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vantry {
namespace {

TEST(RectGeometryTest, OverlapAreaAndGaps) {
  constexpr LONG kMin = std::numeric_limits<LONG>::min();
  constexpr LONG kMax = std::numeric_limits<LONG>::max();
  const struct {
    const char* name;
    RECT a;
    RECT b;
    // The area is unsigned and the gaps signed 64-bit because extreme LONG rectangles overflow 32
    // bits: the farthest-apart gap is (2^31 - 2) - (-2^31 + 1) = 4294967293 on each axis.
    std::uint64_t area;
    std::int64_t dx;
    std::int64_t dy;
  } cases[] = {
      {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, 25, 0, 0},
      {"one inside the other", {-100, -100, 100, 100}, {-10, 0, 10, 5}, 100, 0, 0},
      {"touching at an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, 0, 0, 0},
      {"apart on both axes", {0, 0, 10, 10}, {13, 14, 20, 20}, 0, 3, 4},
      {"apart, the other way round", {13, 14, 20, 20}, {0, 0, 10, 10}, 0, 3, 4},
      {"apart on one axis only", {0, 0, 10, 10}, {2, -30, 8, -20}, 0, 0, 20},
      {"an empty rectangle", {5, 5, 5, 5}, {0, 0, 10, 10}, 0, 0, 0},
      {"inside out", {10, 10, 0, 0}, {0, 0, 10, 10}, 0, 0, 0},
      // A side of 2^32 - 1: the area overflows a signed 64-bit product.
      {"the whole coordinate range", {kMin, kMin, kMax, kMax}, {kMin, kMin, kMax, kMax},
       std::uint64_t{0xFFFFFFFFu} * 0xFFFFFFFFu, 0, 0},
      {"the farthest apart", {kMin, kMin, kMin + 1, kMin + 1}, {kMax - 1, kMax - 1, kMax, kMax}, 0,
       std::int64_t{kMax} - 1 - (std::int64_t{kMin} + 1), std::int64_t{kMax} - 1 - (std::int64_t{kMin} + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OverlapArea(c.a, c.b), c.area);
    EXPECT_EQ(OverlapArea(c.b, c.a), c.area);
    const RectGap gap = GapBetween(c.a, c.b);
    EXPECT_EQ(gap.dx, c.dx);
    EXPECT_EQ(gap.dy, c.dy);
  }
}

}  // namespace
}  // namespace vantry
