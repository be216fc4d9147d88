/*
 * Covers the tray menu in two parts. PlaceTrayMenu is checked against a table of cursor positions,
 * menu sizes, work areas and screens, each with the exact rectangle expected. CMainTaskMenu is
 * checked against a Recorder window that stores every custom message it receives: activating each
 * named item must post exactly its message and close the menu, and losing focus must close it
 * without posting anything.
 */
#include "AppFixture.h"
#include "app/MainMessages.h"
#include "app/MainTaskMenu.h"
#include "app/MenuPlacement.h"
#include "ui/UILib.h"

namespace {

// One placement case: a label printed on failure, the inputs passed to PlaceTrayMenu and the
// rectangle it must return.
struct PlacementCase {
    const char* what;
    QPoint cursor;
    QSize menu;
    QRect work;
    QRect screen;
    QRect expected;
};

class MenuPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(MenuPlacementTest, PlacesTheMenuInsideTheWorkArea) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(PlaceTrayMenu(c.cursor, c.menu, c.work, c.screen), c.expected) << c.what;
}

// The screen is 1080 high and the work area 1040, so these cases place menus against a bottom edge
// of 1040, not 1080.
const QRect kScreen(0, 0, 1920, 1080);
const QRect kWork(0, 0, 1920, 1040);  // a task bar of 40 pixels at the bottom

// The cases show the rule: the menu's top-left sits 6 right of and 6 above the cursor, as in "room
// enough" where (400, 300) gives (406, 294). When that would run past the work area's right edge,
// the right edge lands 6 past the cursor... instead at 1920 + 6, giving left 1776 for width 150.
// When the bottom would pass 1040, the bottom is set to 6 above the cursor: 1000 - 6 - 236 = 758.
// The "second screen" case, with a cursor at (3800, 1050), applies the same rule to a work area
// starting at x 1920, giving (3696, 808).
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlacementTest,
    ::testing::Values(
        // Near the bottom-right corner: bottom edge 6 above the cursor, right edge 6 past the work area.
        PlacementCase{"corner", {1900, 1060}, {150, 236}, kWork, kScreen, QRect(1776, 818, 150, 236)},
        PlacementCase{"room enough", {400, 300}, {150, 236}, kWork, kScreen, QRect(406, 294, 150, 236)},
        PlacementCase{"bottom only", {400, 1000}, {150, 236}, kWork, kScreen, QRect(406, 758, 150, 236)},
        PlacementCase{"right only", {1850, 300}, {150, 236}, kWork, kScreen, QRect(1776, 294, 150, 236)},
        PlacementCase{
            "taller than the work area", {400, 500}, {150, 1100}, kWork, kScreen, QRect(406, -6, 150, 1100)},
        PlacementCase{
            "wider than the work area", {1800, 100}, {2000, 200}, kWork, kScreen, QRect(6, 94, 2000, 200)},
        PlacementCase{"second screen",
                      {3800, 1050},
                      {150, 236},
                      QRect(1920, 0, 1920, 1040),
                      QRect(1920, 0, 1920, 1080),
                      QRect(3696, 808, 150, 236)}),
    [](const auto& info) { return std::to_string(info.index); });

// Records what the menu posts.
class Recorder : public WindowImplBase {
  public:
    // The message box skin is borrowed only so that the window can be created.
    QString GetSkinFile() override { return "MessageBox.xml"; }
    QString GetWindowClassName() const override { return "Recorder"; }
    // Marks every custom message handled and keeps its id, so the test sees exactly what the menu
    // posted to its owner.
    intptr_t HandleCustomMessage(uint32_t message, uintptr_t, intptr_t, bool& handled) override {
        messages.push_back(message);
        handled = true;
        return 0;
    }
    std::vector<uint32_t> messages;
};

using MainTaskMenuTest = AppTest;

// Each item gets a fresh menu, because activating an item is expected to close the menu that holds
// it.
TEST_F(MainTaskMenuTest, EachItemPostsItsMessageAndClosesTheMenu) {
    const std::pair<const char*, uint32_t> items[] = {
        {"main_menu_item_quit", kMsgMenuQuit},         {"main_menu_item_home", kMsgMenuHome},
        {"main_menu_item_feedback", kMsgMenuFeedback}, {"main_menu_item_help", kMsgMenuHelp},
        {"main_menu_item_upgrade", kMsgMenuUpgrade},   {"main_menu_item_seting", kMsgMenuSeting},
    };
    Recorder main;
    ASSERT_TRUE(main.Create(nullptr, "main"));
    for (const auto& [item, message] : items) {
        auto* menu = new CMainTaskMenu("MainTaskMenu.xml", &main, QPoint(10, 10));
        ASSERT_TRUE(menu->Create(&main, "MenuWnd", WindowStyle::Popup));
        menu->ShowWindow();
        // Cleared after the menu is created and shown, so only messages caused by Activate are
        // compared.
        main.messages.clear();
        menu->GetPaintManager().FindControl<CMenuElementUI>(item)->Activate();
        // The menu counts as closed once no window of that class is left; the owner must then hold
        // exactly one message, the item's own.
        ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("CDuiMenu ").empty(); })) << item;
        EXPECT_EQ(main.messages, std::vector<uint32_t>{message}) << item;
    }
}

TEST_F(MainTaskMenuTest, LosingTheFocusClosesTheMenu) {
    Recorder main;
    ASSERT_TRUE(main.Create(nullptr, "main"));
    auto* menu = new CMainTaskMenu("MainTaskMenu.xml", &main, QPoint(10, 10));
    ASSERT_TRUE(menu->Create(&main, "MenuWnd", WindowStyle::Popup));
    menu->ShowWindow();
    // Called directly instead of moving focus, so the result does not depend on the window manager
    // giving focus away.
    menu->OnKillFocus();
    ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("CDuiMenu ").empty(); }));
    EXPECT_TRUE(main.messages.empty());
}

}  // namespace
