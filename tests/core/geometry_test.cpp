#include <gtest/gtest.h>

#include <climits>

#include "util/geometry.h"
#include "util/rect_ops.h"

TEST(Rect, ExtremeCoordinatesDoNotOverflow) {
    const Rect huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_EQ(huge.width(), INT32_MAX);
    EXPECT_EQ(huge.width64(), int64_t{INT32_MAX} - INT32_MIN);
    EXPECT_EQ(huge.area(), INT64_MAX);
    EXPECT_EQ((Rect{0, 0, 70000, 70000}).area(), int64_t{70000} * 70000);
    EXPECT_EQ((Rect{5, 5, 1, 9}).area(), 0);  // inverted counts as empty
}

TEST(Rect, IntersectAndContainsAreRightAndBottomExclusive) {
    EXPECT_EQ(intersect({0, 0, 10, 10}, {5, 5, 20, 20}), (Rect{5, 5, 10, 10}));
    EXPECT_TRUE(intersect({0, 0, 10, 10}, {10, 0, 20, 10}).empty());
    EXPECT_TRUE((Rect{0, 0, 10, 10}).contains(9, 9));
    EXPECT_FALSE((Rect{0, 0, 10, 10}).contains(10, 0));
}

TEST(WorkArea, ClearOfABarDockedAlongAnEdge) {
    // A second monitor right of the primary; the taskbar is 20 or 40 pixels. Only a work area
    // that is still the whole monitor (the stale one) is cut, and never at a bar that hides itself.
    const Rect monitor{1920, 0, 3840, 1080};
    struct Case { const char* name; Rect work, bar; bool hides; Rect want; };
    const Case cases[] = {
        {"a work area still the whole monitor, the bar at the bottom", monitor, {1920, 1060, 3840, 1080}, false,
         {1920, 0, 3840, 1060}},
        {"the bar already outside the work area", {1920, 0, 3840, 1040}, {1920, 1040, 3840, 1080}, false,
         {1920, 0, 3840, 1040}},
        {"a work area the system has cut, another bar at the top", {1920, 0, 3840, 1040}, {1920, 0, 3840, 40}, false,
         {1920, 0, 3840, 1040}},
        {"at the top", monitor, {1920, 0, 3840, 40}, false, {1920, 40, 3840, 1080}},
        {"on the left", monitor, {1920, 0, 1980, 1080}, false, {1980, 0, 3840, 1080}},
        {"on the right", monitor, {3780, 0, 3840, 1080}, false, {1920, 0, 3780, 1080}},
        {"a bar partly off the monitor", monitor, {1920, 1078, 3840, 1118}, false, {1920, 0, 3840, 1078}},
        {"an auto-hidden bar, two pixels showing", monitor, {1920, 1078, 3840, 1080}, true, monitor},
        {"an auto-hidden bar popped up", monitor, {1920, 1040, 3840, 1080}, true, monitor},
        {"a bar on the other monitor", monitor, {0, 1040, 1920, 1080}, false, monitor},
        {"a window along no whole edge", monitor, {2000, 1040, 3000, 1080}, false, monitor},
        {"a bar over the whole monitor", monitor, monitor, false, monitor},
    };
    for (const Case& c : cases) EXPECT_EQ(clear_of_docked_bar(c.work, monitor, c.bar, c.hides), c.want) << c.name;
}
