/*
 * Tests WindowImplBase through TestWindow: posting messages across threads, ShowModal's return
 * value, and scripted modal answers. It also covers close requests that OnClose can refuse,
 * centring with and without an owner, minimise and restore, failed skin builds, and an owned
 * window outliving its owner. Before each test, the fixture writes a small box skin with a button
 * named closer into a temporary skin folder.
 */
#include <thread>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "ui/Button.h"
#include "ui/WindowMessages.h"

namespace {

// TestWindow closes itself when the button named closer is clicked, using that button's tag as the
// result.
const char* kBoxSkin = R"(<Window size="240,120" caption="30"><VerticalLayout>
    <Label name="text"/><Button name="closer" text="OK"/></VerticalLayout></Window>)";

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { skins_.Write("box.xml", kBoxSkin); }
    // Clears leftover modal answers so an unused one cannot answer a later test's dialog.
    void TearDown() override { ClearModalAnswers(); }

    // Clicks "closer" with the tag as result, the way a user's click would.
    static ModalAnswer ClickCloser(int tag) {
        // A modal answer runs with the window whose modal loop takes it. It sets the tag before
        // activating the button, because Notify closes with the tag as the result.
        return [tag](WindowImplBase& window) {
            auto* closer = window.GetPaintManager().FindControl<CButtonUI>("closer");
            ASSERT_NE(closer, nullptr);
            closer->SetTag(static_cast<uintptr_t>(tag));
            closer->Activate();
        };
    }

    // Building the folder also creates the test application and points the resource path at it, so
    // skins are found by bare file name.
    SkinFolder skins_;
};

TEST_F(WindowTest, MessagesPostedFromAnotherThreadArriveInOrderOnTheUiThread) {
    TestWindow window("box.xml");
    ASSERT_TRUE(window.Create(nullptr, "box"));
    constexpr int kCount = 200;
    // Every post comes from another thread and finishes before the UI thread handles any, so the
    // order seen depends only on the queue.
    std::thread worker([&window] {
        for (int i = 0; i < kCount; ++i) {
            window.PostMessage(kMessageUser + 260, static_cast<uintptr_t>(i), -i);
        }
    });
    worker.join();
    // Posted messages reach HandleCustomMessage only while events are pumped.
    ASSERT_TRUE(PumpUntil([&] { return window.posted.size() == kCount; }));
    for (int i = 0; i < kCount; ++i) {
        // The type is recorded as the decimal message number, so kMessageUser + 260 reads as
        // "1284"; lParam carries -i.
        EXPECT_EQ(window.posted[static_cast<size_t>(i)], (Seen{"1284", "", static_cast<uintptr_t>(i), -i}));
    }
}

TEST_F(WindowTest, ShowModalReturnsTheValueGivenToCloseAfterTheFinalMessage) {
    int finals = 0;
    // The window is on the heap because OnFinalMessage deletes it when selfDeleting is set; once
    // ShowModal returns, the pointer must not be used again.
    auto* window = new TestWindow("box.xml", &finals);
    window->selfDeleting = true;
    ASSERT_TRUE(window->Create(nullptr, "box", WindowStyle::Dialog));
    window->CenterWindow();
    // Queued before ShowModal, so the answer runs inside the modal loop and clicks closer with tag
    // 7.
    QueueModalAnswer(ClickCloser(7));
    EXPECT_EQ(window->ShowModal(), 7);
    // The final message came exactly once, before ShowModal returned.
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(WindowImplBase::AllWindows().empty()) << "the window deleted itself";
    // Handles whatever the closed window left queued before the next test starts.
    DrainEvents();
}

TEST_F(WindowTest, ModalAnswersAreTakenOnePerLoopInOrder) {
    // Both answers are queued before either window exists; the first ShowModal takes 1 and the
    // second takes 0.
    QueueModalAnswer(ClickCloser(1));
    QueueModalAnswer(ClickCloser(0));
    TestWindow first("box.xml");
    TestWindow second("box.xml");
    ASSERT_TRUE(first.Create(nullptr, "1", WindowStyle::Dialog));
    ASSERT_TRUE(second.Create(nullptr, "2", WindowStyle::Dialog));
    EXPECT_EQ(first.ShowModal(), 1);
    EXPECT_EQ(second.ShowModal(), 0);
}

TEST_F(WindowTest, OnCloseCanRefuseAndTheFrameButtonAsksToo) {
    int finals = 0;
    TestWindow window("box.xml", &finals);
    ASSERT_TRUE(window.Create(nullptr, "box"));
    window.ShowWindow();
    // With refuseClose set, OnClose sets handled, and that keeps the window open.
    window.refuseClose = true;
    // The frame's close asks OnClose with wParam 0, which is why the requests read 0 and then
    // 1234.
    window.GetWidget()->close();  // the frame's close button
    window.Close(1234);
    DrainEvents();
    EXPECT_EQ(window.closeRequests, (std::vector<uintptr_t>{0, 1234}));
    EXPECT_TRUE(window.GetWidget()->isVisible());
    EXPECT_EQ(finals, 0);

    window.refuseClose = false;
    // This close is accepted, so the window hides and the final message follows once events are
    // processed.
    window.Close(3);
    ASSERT_TRUE(PumpUntil([&] { return finals == 1; }));
    EXPECT_FALSE(window.GetWidget()->isVisible());
    // Once closed, further requests are ignored and the final message stays single.
    window.Close(4);
    DrainEvents();
    EXPECT_EQ(finals, 1);
    EXPECT_EQ(window.closeRequests.back(), 3u);
}

TEST_F(WindowTest, AWindowWithoutOwnerIsCentredOnTheScreen) {
    TestWindow window("box.xml");
    ASSERT_TRUE(window.Create(nullptr, "box", WindowStyle::Dialog));
    window.CenterWindow();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect rect = window.GetWindowRect();
    EXPECT_EQ(rect.size(), QSize(240, 120));
    // Centres are compared within one pixel, since halving odd sizes in integers can land one
    // pixel apart.
    EXPECT_LE(std::abs(rect.center().x() - work.center().x()), 1);
    EXPECT_LE(std::abs(rect.center().y() - work.center().y()), 1);
}

TEST_F(WindowTest, AnOwnedWindowIsCentredOverItsOwner) {
    skins_.Write("big.xml", R"(<Window size="600,400"><VerticalLayout/></Window>)");
    TestWindow owner("big.xml");
    ASSERT_TRUE(owner.Create(nullptr, "owner"));
    owner.MoveWindow(QRect(100, 80, 600, 400));
    owner.ShowWindow();
    TestWindow box("box.xml");
    ASSERT_TRUE(box.Create(&owner, "box", WindowStyle::Dialog));
    box.CenterWindow();
    // The box is centred over the owner's rectangle rather than the screen, so both centres are
    // those of (100, 80, 600, 400).
    EXPECT_EQ(box.GetWindowRect().center(), QRect(100, 80, 600, 400).center());
    // The owner's controls are not the box's.
    EXPECT_EQ(owner.GetPaintManager().FindControl("closer"), nullptr);
}

TEST_F(WindowTest, MinimiseAndRestore) {
    TestWindow window("box.xml");
    ASSERT_TRUE(window.Create(nullptr, "box"));
    window.ShowWindow();
    window.Minimize();
    EXPECT_TRUE(window.IsMinimized());
    window.Restore();
    EXPECT_FALSE(window.IsMinimized());
    EXPECT_TRUE(window.GetWidget()->isVisible());
}

TEST_F(WindowTest, ASkinThatDoesNotBuildGivesAnEmptyWindowAndFalse) {
    skins_.Write("bad.xml", "<Window><Nonsense/></Window>");
    TestWindow window("bad.xml");
    // Create returns false when the skin does not build, and the window is left with no controls.
    EXPECT_FALSE(window.Create(nullptr, "bad"));
    EXPECT_EQ(window.GetPaintManager().FindControl("anything"), nullptr);
}

// A modeless window whose owner closed first loses its Qt window with the owner's; messages posted to
// it afterwards go nowhere instead of to a deleted window.
TEST_F(WindowTest, PostingToAnOwnedWindowAfterItsOwnerWentIsHarmless) {
    int ownerFinals = 0;
    auto* owner = new TestWindow("box.xml", &ownerFinals);
    owner->selfDeleting = true;
    // The owner deletes itself in its final message, so it lives on the heap; the owned window is
    // on the stack and outlives it.
    ASSERT_TRUE(owner->Create(nullptr, "owner"));
    TestWindow owned("box.xml");
    ASSERT_TRUE(owned.Create(owner, "owned", WindowStyle::Dialog));
    owned.ShowWindow();
    owner->Close(0);
    ASSERT_TRUE(PumpUntil([&] { return ownerFinals == 1; }));
    DrainEvents();
    // Closing the owner also destroyed the owned window's Qt widget along with its controls.
    EXPECT_EQ(owned.GetWidget(), nullptr) << "the owner's window took the owned one with it";
    EXPECT_EQ(owned.GetPaintManager().FindControl("closer"), nullptr) << "its controls went too";
    // Neither the post nor the close reaches HandleCustomMessage, so posted stays empty.
    owned.PostMessage(kMessageUser + 1, 0, 0);
    owned.Close(0);
    DrainEvents();
    EXPECT_TRUE(owned.posted.empty());
}

}  // namespace
