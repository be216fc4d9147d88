/*
 * Tests the message and prompt boxes, mostly through modal answers queued before each modal call.
 * Each answer reads the text the box shows and activates a button; the test then checks the
 * returned value and that the box is gone. The other tests create boxes modelessly and pump events
 * until their windows have closed. Along the way they check the shadow parameters, the centring,
 * the framed edge and that two prompts close independently.
 */
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include "AppFixture.h"
#include "app/MessageBoxDialog.h"
#include "app/PromptBoxDialog.h"
#include "app/WndShadow.h"
#include "ui/UILib.h"

namespace {

// A modal answer that checks the box's text and clicks one of its buttons.
ModalAnswer Click(const char* button, QString* shownText = nullptr) {
    // Captures button and shownText by value; the string shownText points to must outlive the
    // modal run that calls the answer.
    return [button, shownText](WindowImplBase& box) {
        if (shownText) {
            *shownText = box.GetPaintManager().FindControl<CLabelUI>("msgText")->GetText();
        }
        box.GetPaintManager().FindControl<CButtonUI>(button)->Activate();
    };
}

using BoxesTest = AppTest;

TEST_F(BoxesTest, MessageBoxAnswersOneForConfirmAndZeroForCancel) {
    const QString question = QString::fromUtf8("正在压缩中,确定要退出吗?");
    // msgConfirm is expected to give 1 and msgCancel 0; each round queues its own answer before
    // Ask runs modally.
    for (auto [button, result] : {std::pair{"msgConfirm", 1}, std::pair{"msgCancel", 0}}) {
        QString shown;
        QueueModalAnswer(Click(button, &shown));
        EXPECT_EQ(MessageBoxDialog::Ask(nullptr, question), result) << button;
        EXPECT_EQ(shown, question);
        EXPECT_TRUE(WindowsOfClass("MessageBoxDialog").empty()) << "the box deleted itself";
    }
}

TEST_F(BoxesTest, BothBoxesCarryTheSoftGreyShadow) {
    // Shadows are initialised before either box is created, so Find has a shadow to return for
    // each one.
    CWndShadow::Initialize();
    auto* question = new MessageBoxDialog(nullptr, "?");
    ASSERT_TRUE(question->Create(nullptr, "", WindowStyle::Dialog));
    PromptBoxDialog* prompt = PromptBoxDialog::ShowPrompt(nullptr, "!");
    for (WindowImplBase* box : std::vector<WindowImplBase*>{question, prompt}) {
        const CWndShadow* shadow = CWndShadow::Find(box->GetWidget());
        ASSERT_NE(shadow, nullptr) << box->GetWindowClassName().toStdString();
        EXPECT_EQ(shadow->Params().size, 4);
        EXPECT_EQ(shadow->Params().xOffset, 0);
        EXPECT_EQ(shadow->Params().yOffset, 0);
        // Only the low 24 bits are compared, which leaves the top byte out.
        EXPECT_EQ(shadow->Params().color & 0xFFFFFFu, 0x9E9D9Du);
        box->Close(1);
    }
    // Close only starts the closing; the pump waits until both windows are gone before the test
    // ends.
    ASSERT_TRUE(PumpUntil([] { return WindowImplBase::AllWindows().empty(); }));
}

TEST_F(BoxesTest, ModalPromptAnswersOne) {
    QString shown;
    QueueModalAnswer(Click("msgConfirm", &shown));
    EXPECT_EQ(PromptBoxDialog::ShowModalPrompt(nullptr, QString::fromUtf8("请先添加文件!")), 1);
    EXPECT_EQ(shown, QString::fromUtf8("请先添加文件!"));
    EXPECT_TRUE(WindowsOfClass("PromptBoxDialog").empty());
}

TEST_F(BoxesTest, APromptWithoutOwnerIsCentredOnTheScreen) {
    PromptBoxDialog* prompt = PromptBoxDialog::ShowPrompt(nullptr, "!");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint centre = prompt->GetWindowRect().center();
    EXPECT_LE(std::abs(centre.x() - work.center().x()), 1);
    EXPECT_LE(std::abs(centre.y() - work.center().y()), 1);
    prompt->Close(1);
    ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("PromptBoxDialog").empty(); }));
}

// Without shadows a dialog's outermost pixels show the skin's edge colour; with them, its content
// reaches the border.
TEST_F(BoxesTest, FramedDialogsShowAnEdge) {
    for (const bool framed : {true, false}) {
        // The setting is made before each prompt is created, and the loop ends with it false.
        WindowImplBase::SetFramedDialogs(framed);
        PromptBoxDialog* prompt = PromptBoxDialog::ShowPrompt(nullptr, "!");
        const QImage picture = prompt->GetWidget()->grab().toImage();
        // The middle of the top row and the middle of the left column are compared with the edge
        // colour: both must match it when framed is true, and neither when it is false.
        const QPoint inside(picture.width() / 2, 0);
        EXPECT_EQ(picture.pixelColor(inside) == QColor("#B8C0D0"), framed) << framed;
        EXPECT_EQ(picture.pixelColor(0, picture.height() / 2) == QColor("#B8C0D0"), framed) << framed;
        prompt->Close(1);
        ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("PromptBoxDialog").empty(); }));
    }
}

TEST_F(BoxesTest, TwoModelessPromptsAreIndependent) {
    PromptBoxDialog* first = PromptBoxDialog::ShowPrompt(nullptr, QString::fromUtf8("网络异常,请稍后重试!"));
    PromptBoxDialog* second = PromptBoxDialog::ShowPrompt(nullptr, QString::fromUtf8("网络异常,请稍后重试!"));
    ASSERT_EQ(WindowsOfClass("PromptBoxDialog").size(), 2u);
    QWidget* secondWidget = second->GetWidget();

    // Confirming the first prompt must close only that one. The pump waits until one prompt is
    // left, which must be the second and still visible.
    first->GetPaintManager().FindControl<CButtonUI>("msgConfirm")->Activate();
    ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("PromptBoxDialog").size() == 1; }));
    EXPECT_EQ(WindowsOfClass("PromptBoxDialog").front(), second);
    EXPECT_TRUE(secondWidget->isVisible());

    second->GetPaintManager().FindControl<CButtonUI>("msgConfirm")->Activate();
    ASSERT_TRUE(PumpUntil([] { return WindowsOfClass("PromptBoxDialog").empty(); }));
}

}  // namespace
