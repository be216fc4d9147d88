/*
 * Checks that PlaceRowMenu puts a row's menu left of the click and keeps it inside the work area.
 */
#include <QRect>

#include <gtest/gtest.h>

#include "app/RowMenus.h"

namespace {

struct PlaceCase {
    const char* what;
    QPoint click;
    QSize menu;
    QRect expected;
};

// Screen 0,0 1600x1000 with a 40-pixel panel at the bottom: work area 0,0 1600x960.
TEST(RowMenuTest, MenuOpensLeftOfTheClickAndStaysInTheWorkArea) {
    const QRect screen(0, 0, 1600, 1000);
    const QRect work(0, 0, 1600, 960);
    // For example, a click at 800 with width 150 gives x 650. At y 900, 900 + 150 passes 960, so y
    // becomes 810. At x 1550 the click is first clamped to 1450, then moved left to 1300. A menu
    // taller than the work area starts at 0.
    const PlaceCase cases[] = {
        {"room everywhere", {800, 300}, {150, 150}, QRect(650, 300, 150, 150)},
        {"near the bottom: bottom edge on the work area's",
         {800, 900},
         {150, 150},
         QRect(650, 810, 150, 150)},
        {"near the right edge: clamped, then moved left",
         {1550, 300},
         {150, 150},
         QRect(1300, 300, 150, 150)},
        {"bottom-right corner", {1590, 950}, {150, 150}, QRect(1300, 810, 150, 150)},
        {"taller than the work area: top of the screen", {800, 300}, {150, 980}, QRect(650, 0, 150, 980)},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(PlaceRowMenu(c.click, c.menu, work, screen), c.expected) << c.what;
    }
}

}  // namespace
