/*
 * Checks the upgrade prompt that UpgradeMessageBoxDialog::Ask runs modally: the queued answer
 * checks the notes and which buttons show for a given forced flag, then presses one, and Ask's
 * result and the prompt's removal are checked after it returns.
 */
#include "online/dialogs/UpgradeMessageBoxDialog.h"

#include <string>

#include "OnlineUiSupport.h"
#include "ui/Button.h"

namespace {

struct PromptCase {
    const char* name;
    int forced;
    bool cancelShown;
    const char* click;  // the button the user presses
    int result;
};

class UpgradePromptTest : public OnlineUiTest, public ::testing::WithParamInterface<PromptCase> {};

// Any nonzero forced flag leaves only the confirm button; the answer is 1 for confirm, 0 for cancel.
TEST_P(UpgradePromptTest, ShowsTheNotesAndTheButtonsOfTheUpdateKind) {
    const PromptCase& row = GetParam();
    // The notes hold a line break, so the label must keep multi-line text unchanged.
    const QString notes = QString::fromUtf8("1. 压缩速度提升\n2. 修复已知问题");
    bool answered = false;
    QueueModalAnswer([&](WindowImplBase& box) {
        EXPECT_EQ(box.GetWindowClassName(), "UpgradeMessageBoxDialog");
        EXPECT_EQ(box.GetPaintManager().MissingControls(), std::vector<std::string>{});
        EXPECT_EQ(Find<CLabelUI>(box, "msgText")->GetText(), notes);
        // The cancel button, its container and its split line must share one visibility, so none
        // is left showing on its own.
        for (const char* name : {"cancelContainer", "cancelSplit", "msgCancel"}) {
            EXPECT_EQ(Find<CControlUI>(box, name)->IsVisible(), row.cancelShown) << name;
        }
        EXPECT_TRUE(Find<CControlUI>(box, "msgConfirm")->IsVisible());
        // Records that the press was accepted, checked after Ask returns.
        answered = Find<CButtonUI>(box, row.click)->Activate();
    });
    EXPECT_EQ(UpgradeMessageBoxDialog::Ask(nullptr, notes, row.forced), row.result);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(WindowsOfClass("UpgradeMessageBoxDialog").empty()) << "the prompt deletes itself";
}

// UpdateTwoHasNoCancel shows that 2, not only 1, hides cancel.
INSTANTIATE_TEST_SUITE_P(Kinds, UpgradePromptTest,
                         ::testing::Values(PromptCase{"OptionalConfirmed", 0, true, "msgConfirm", 1},
                                           PromptCase{"OptionalCancelled", 0, true, "msgCancel", 0},
                                           PromptCase{"ForcedConfirmed", 1, false, "msgConfirm", 1},
                                           PromptCase{"UpdateTwoHasNoCancel", 2, false, "msgConfirm", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
