/*
 * Tests CWndShadow against real Qt windows. Each WndShadowTest case starts from a frameless 200 x
 * 150 parent at (100, 100) with the 4-pixel message-box settings, then pumps the event loop until
 * the shadow window reaches the expected geometry or visibility. An expected rectangle is the
 * parent's frame grown by the shadow size on every side and shifted by the offset. Other tests
 * cover which of parent and shadow is destroyed first, and a parameterised suite checks the values
 * the size and position setters accept.
 */
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/ShadowImage.h"
#include "app/TranslucencySupport.h"
#include "app/WndShadow.h"
#include "shadow/QtAppEnvironment.h"

namespace {

// The shadow of the message boxes: 4 pixels on every side, no offset.
void UseMessageBoxShadow(CWndShadow& shadow) {
    shadow.SetSize(4);
    shadow.SetPosition(0, 0);
    shadow.SetColor(0x9E9D9D);
}

// Polls through ProcessEventsUntil, so a shadow that never gets there fails after its deadline
// instead of hanging; the window must exist, be visible and match the rectangle exactly.
bool ShadowShownAt(const CWndShadow& shadow, const QRect& where) {
    return ProcessEventsUntil([&] {
        const ShadowWindow* window = shadow.Window();
        return window != nullptr && window->isVisible() && window->geometry() == where;
    });
}

// A shadow window that no longer exists does not count as hidden here, so this also checks that
// hiding the parent keeps the window alive.
bool ShadowHidden(const CWndShadow& shadow) {
    return ProcessEventsUntil([&] { return shadow.Window() != nullptr && !shadow.Window()->isVisible(); });
}

// Matches the 4-pixel, zero-offset settings, for example (100, 100, 200, 150) becomes (96, 96,
// 208, 158).
QRect Around(const QRect& rect) {
    return rect.adjusted(-4, -4, 4, 4);
}

class WndShadowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The parent is held by a QPointer, so the delete in TearDown does nothing when a test has
        // already deleted it.
        parent = new QWidget(nullptr, Qt::FramelessWindowHint);
        parent->setGeometry(100, 100, 200, 150);
        UseMessageBoxShadow(shadow);
    }
    void TearDown() override { delete parent.data(); }

    void ShowParent() {
        parent->show();
        // Uses the frame geometry rather than fixed numbers, so the check holds wherever the
        // platform finally places the window.
        ASSERT_TRUE(ShadowShownAt(shadow, Around(parent->frameGeometry())));
    }

    CWndShadow shadow;
    QPointer<QWidget> parent;
};

TEST(ShadowAvailability, OffscreenWindowsCanShowShadowsAndInitialisationHappensOnce) {
    EXPECT_TRUE(TranslucentWindowsAvailable());
    // The first call's result is left unchecked and only the repeat must report false.
    CWndShadow::Initialize();
    EXPECT_FALSE(CWndShadow::Initialize());
}

TEST_F(WndShadowTest, ShadowOfHiddenParentAppearsWhenItShows) {
    // Before the parent shows, the shadow window already exists and is registered, but stays
    // hidden.
    ASSERT_TRUE(shadow.Create(parent));
    EXPECT_EQ(CWndShadow::Find(parent), &shadow);
    ASSERT_NE(shadow.Window(), nullptr);
    EXPECT_FALSE(shadow.Window()->isVisible());

    parent->show();
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(96, 96, 208, 158)));
    // With no mask, the image must equal a shadow drawn for the parent's whole rectangle.
    EXPECT_EQ(shadow.Window()->Image(),
              MakeShadow(QRegion(0, 0, 200, 150), QSize(200, 150), shadow.Params()));
}

TEST_F(WndShadowTest, ShadowOfVisibleParentAppearsAtOnce) {
    parent->show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return parent->isVisible(); }));
    ASSERT_TRUE(shadow.Create(parent));
    // Visibility is checked without pumping events, because the shadow must show during Create;
    // only the geometry may wait for the loop.
    EXPECT_TRUE(shadow.Window()->isVisible());
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(96, 96, 208, 158)));
}

TEST_F(WndShadowTest, FollowsMovesAndResizes) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();

    parent->move(300, 250);
    // The parent's position minus 4 on each axis: (300, 250) gives (296, 246).
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(296, 246, 208, 158)));
    parent->resize(260, 190);  // larger: redrawn once the parent has painted
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(296, 246, 268, 198)));
    // The shadow image is drawn at the window's own size, the parent grown by 8 in each dimension.
    EXPECT_EQ(shadow.Window()->Image().size(), QSize(268, 198));
    parent->resize(120, 90);  // smaller: redrawn at once
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(296, 246, 128, 98)));
    EXPECT_EQ(shadow.Window()->Image().size(), QSize(128, 98));
}

TEST_F(WndShadowTest, HidesAndShowsWithParent) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();
    parent->hide();
    EXPECT_TRUE(ShadowHidden(shadow));
    // The move happens while both windows are hidden, so the shadow must take up the new position
    // when it shows again.
    parent->move(150, 120);
    parent->show();
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(146, 116, 208, 158)));
}

TEST_F(WndShadowTest, MaximisedParentHasNoShadowUntilRestored) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();
    parent->showMaximized();
    EXPECT_TRUE(ShadowHidden(shadow));
    parent->showNormal();
    // Waits for the state to settle before checking geometry, because the restored frame is only
    // known afterwards.
    EXPECT_TRUE(ProcessEventsUntil([&] { return parent->windowState() == Qt::WindowNoState; }));
    EXPECT_TRUE(ShadowShownAt(shadow, Around(parent->frameGeometry())));
}

TEST_F(WndShadowTest, ShadowFollowsTheParentsMask) {
    // The parent with a 50 x 40 notch cut from its top-right corner; the shadow image must follow
    // this outline, not the full rectangle.
    const QRegion notched = QRegion(0, 0, 200, 150).subtracted(QRegion(150, 0, 50, 40));
    parent->setMask(notched);
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();
    EXPECT_EQ(shadow.Window()->Image(), MakeShadow(notched, QSize(200, 150), shadow.Params()));
}

TEST_F(WndShadowTest, SettersRedrawAVisibleShadowAtOnce) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();

    ASSERT_TRUE(shadow.SetSize(10));
    // The image grows at once, without pumping events: 200 + 2 * 10 by 150 + 2 * 10.
    EXPECT_EQ(shadow.Window()->Image().size(), QSize(220, 170));
    ASSERT_TRUE(shadow.SetPosition(6, -3));
    // With size 10 and offset (6, -3), the left edge is 100 - 10 + 6 = 96 and the top edge is 100
    // - 10 - 3 = 87.
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(96, 87, 220, 170)));
    ASSERT_TRUE(shadow.SetColor(0xFF0000));
    // Row 85 of the image is screen row 87 + 85 = 172, inside the parent's height, so this pixel
    // lies in the side band of the shadow.
    const QRgb edge = shadow.Window()->Image().pixel(0, 85);  // 4 pixels left of the window
    EXPECT_GT(qAlpha(edge), 0);
    // Red equal to alpha with no green or blue is what premultiplied pure red gives.
    EXPECT_EQ(qRed(edge), qAlpha(edge));
    EXPECT_EQ(qGreen(edge), 0);
    EXPECT_EQ(qBlue(edge), 0);
}

TEST_F(WndShadowTest, DeletedParentTakesItsShadowAlong) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();
    const QPointer<ShadowWindow> window = shadow.Window();
    const QWidget* key = parent;

    // The shadow window is deleted with its parent, and the CWndShadow forgets both the window and
    // its registration.
    delete parent.data();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(shadow.Window(), nullptr);
    EXPECT_EQ(CWndShadow::Find(key), nullptr);
    EXPECT_TRUE(shadow.SetSize(2));  // a shadow without a parent stays usable

    QWidget next(nullptr, Qt::FramelessWindowHint);
    next.setGeometry(10, 20, 50, 40);
    ASSERT_TRUE(shadow.Create(&next));
    next.show();
    // The size is now 2, so (10, 20, 50, 40) grows to (8, 18, 54, 44).
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(8, 18, 54, 44)));
}

TEST_F(WndShadowTest, CreatingForAnotherParentLeavesTheFirst) {
    ASSERT_TRUE(shadow.Create(parent));
    ShowParent();
    QWidget other(nullptr, Qt::FramelessWindowHint);
    other.setGeometry(400, 300, 80, 60);

    ASSERT_TRUE(shadow.Create(&other));
    EXPECT_EQ(CWndShadow::Find(parent), nullptr);
    EXPECT_EQ(CWndShadow::Find(&other), &shadow);
    // The old shadow window was a child of the first parent and must be gone from it, not just
    // hidden.
    EXPECT_TRUE(parent->findChildren<ShadowWindow*>().isEmpty());
    other.show();
    EXPECT_TRUE(ShadowShownAt(shadow, QRect(396, 296, 88, 68)));
    // Once the parent's move has been processed, the shadow must still be where the second parent
    // put it.
    parent->move(0, 0);  // the first parent no longer moves the shadow
    ProcessEventsUntil([&] { return parent->pos() == QPoint(0, 0); });
    EXPECT_EQ(shadow.Window()->geometry(), QRect(396, 296, 88, 68));
}

TEST(WndShadowLifetime, ShadowDestroyedFirstLeavesItsParentWorking) {
    QWidget parent(nullptr, Qt::FramelessWindowHint);
    parent.setGeometry(50, 50, 100, 80);
    auto shadow = std::make_unique<CWndShadow>();
    ASSERT_TRUE(shadow->Create(&parent));
    parent.show();
    // No shadow settings are applied here, and the expected rectangle is the parent's (50, 50,
    // 100, 80) moved 5 pixels right and down.
    ASSERT_TRUE(ShadowShownAt(*shadow, QRect(55, 55, 100, 80)));
    const QPointer<ShadowWindow> window = shadow->Window();

    // Destroying the shadow first must remove its window and registration; the moves, resize, hide
    // and show that follow must then run without touching it.
    shadow.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(CWndShadow::Find(&parent), nullptr);
    parent.move(70, 70);
    parent.resize(300, 200);
    parent.hide();
    parent.show();
    EXPECT_TRUE(ProcessEventsUntil([&] { return parent.geometry() == QRect(70, 70, 300, 200); }));
}

// The way dialogs hold their shadow: as a member, the window deleting itself when closed.
class ShadowedWindow : public QWidget {
  public:
    // The member shadow is destroyed after this class's destructor body but before the QWidget
    // base, so it goes while its parent widget still exists.
    ShadowedWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        setGeometry(200, 200, 120, 90);
        UseMessageBoxShadow(shadow);
        shadow.Create(this);
    }
    CWndShadow shadow;
};

TEST(WndShadowLifetime, WindowClosingItselfTakesItsMemberShadowAlong) {
    QPointer<ShadowedWindow> window = new ShadowedWindow;
    const QWidget* key = window;
    window->show();
    // (200, 200, 120, 90) grown by 4 on every side.
    ASSERT_TRUE(ShadowShownAt(window->shadow, QRect(196, 196, 128, 98)));
    const QPointer<ShadowWindow> shadowWindow = window->shadow.Window();

    window->close();
    EXPECT_TRUE(ProcessEventsUntil([&] {
        // Deletions asked for outside any event loop wait for an explicit flush.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
    EXPECT_TRUE(shadowWindow.isNull());
    EXPECT_EQ(CWndShadow::Find(key), nullptr);
}

struct SetterCase {
    const char* name;
    // A, and b for positions, are the values passed; accepted is the return value the case
    // expects.
    bool position;  // SetPosition(a, b) rather than SetSize(a)
    int a;
    int b;
    bool accepted;
};

class ShadowSetterTest : public ::testing::TestWithParam<SetterCase> {};

// The starting values 3 and (-7, 9) are set first, so a rejected call can be shown to leave all
// three parameters untouched.
TEST_P(ShadowSetterTest, AcceptsMinus20To20AndChangesNothingOtherwise) {
    const SetterCase& c = GetParam();
    CWndShadow shadow;
    ASSERT_TRUE(shadow.SetSize(3));
    ASSERT_TRUE(shadow.SetPosition(-7, 9));

    const bool accepted = c.position ? shadow.SetPosition(c.a, c.b) : shadow.SetSize(c.a);
    EXPECT_EQ(accepted, c.accepted);
    const ShadowParams& params = shadow.Params();
    // For example size_21 returns false and leaves size at 3, while position_limits sets xOffset
    // 20 and yOffset -20 and keeps size 3.
    EXPECT_EQ(params.size, !c.position && c.accepted ? c.a : 3);
    EXPECT_EQ(params.xOffset, c.position && c.accepted ? c.a : -7);
    EXPECT_EQ(params.yOffset, c.position && c.accepted ? c.b : 9);
}

// The limits -20 and 20 and the values just outside them are both covered, for size and for each
// offset.
const std::vector<SetterCase> kSetterCases = {
    {"size_21", false, 21, 0, false},
    {"size_minus_21", false, -21, 0, false},
    {"size_minus_20", false, -20, 0, true},
    {"size_20", false, 20, 0, true},
    {"size_0", false, 0, 0, true},
    {"size_byte_wraps_to_small", false, 256 + 4, 0, false},
    {"size_int_min", false, INT_MIN, 0, false},
    {"position_y_minus_21", true, 0, -21, false},
    {"position_x_minus_21", true, -21, 0, false},
    {"position_both_21", true, 21, 21, false},
    {"position_x_int_max", true, INT_MAX, 0, false},
    {"position_limits", true, 20, -20, true},
    {"position_other_limits", true, -20, 20, true},
    {"position_zero", true, 0, 0, true},
};

// Each case's name becomes the test name suffix, for example
// Ranges/ShadowSetterTest.AcceptsMinus20To20AndChangesNothingOtherwise/size_21.
INSTANTIATE_TEST_SUITE_P(Ranges, ShadowSetterTest, ::testing::ValuesIn(kSetterCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
