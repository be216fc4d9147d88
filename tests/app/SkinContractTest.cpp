/*
 * Checks that the skin XML files and the windows built from them agree. One test walks the folder
 * given by CPaintManagerUI::GetResourcePath and builds every .xml file except res.xml, each with
 * its own CDialogBuilder and CPaintManagerUI, expecting a root control back. The other creates the
 * main window first, then each dialog and the task menu against it, and asks each window's paint
 * manager for the names of controls it looked up but did not find. All windows are closed at the
 * end, and the test pumps events until WindowImplBase::AllWindows() is empty.
 */
#include <filesystem>
#include <memory>

#include "AppFixture.h"
#include "app/MainTaskMenu.h"
#include "app/MainWnd.h"
#include "app/MessageBoxDialog.h"
#include "app/PromptBoxDialog.h"
#include "online/dialogs/FeedbackDialog.h"
#include "online/dialogs/UpgradeMessageBoxDialog.h"
#include "settings/dialogs/ParamDialog.h"
#include "settings/dialogs/SetingDialog.h"
#include "ui/DialogBuilder.h"
#include "ui/UILib.h"

namespace {

using SkinContractTest = AppTest;

TEST_F(SkinContractTest, EverySkinFileBuilds) {
    const std::filesystem::path folder = CPaintManagerUI::GetResourcePath().toStdString();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The extension test compares path strings exactly, so only lower-case ".xml" files are
        // built; res.xml is excluded from the build.
        if (entry.path().extension() != ".xml" || name == "res.xml") {
            continue;
        }
        ++files;
        CDialogBuilder builder;
        CPaintManagerUI manager;
        // The root is declared after the manager, so unique_ptr deletes it first at the end of
        // each pass, while the manager it was built into still exists.
        std::unique_ptr<CControlUI> root(builder.Create(QString::fromStdString(name), &manager));
        EXPECT_NE(root, nullptr) << builder.LastError().toStdString();
    }
    // A lower bound on the count makes an empty or wrong resource folder fail instead of passing
    // with nothing checked.
    EXPECT_GE(files, 4);
}

// Every window, created from its skin, finds every control it looks up, with the right kind.
TEST_F(SkinContractTest, EveryWindowFindsAllItsControls) {
    // Each window is allocated with new and only closed at the end; the final PumpUntil on
    // AllWindows() is what shows they all went away.
    auto* main = new CMainWnd([] {});
    ASSERT_TRUE(main->Create(nullptr, "main"));
    // Comparing with an empty vector, rather than checking a flag, makes a failure print the names
    // of the missing controls.
    EXPECT_EQ(main->GetPaintManager().MissingControls(), std::vector<std::string>{});

    auto* question = new MessageBoxDialog(main, "?");
    ASSERT_TRUE(question->Create(main, "", WindowStyle::Dialog));
    EXPECT_EQ(question->GetPaintManager().MissingControls(), std::vector<std::string>{});

    // The prompt is the one dialog created with no parent window.
    auto* prompt = new PromptBoxDialog(nullptr, "!");
    ASSERT_TRUE(prompt->Create(nullptr, "", WindowStyle::Dialog));
    EXPECT_EQ(prompt->GetPaintManager().MissingControls(), std::vector<std::string>{});

    auto* upgrade = new UpgradeMessageBoxDialog(main, "notes", 0);
    ASSERT_TRUE(upgrade->Create(main, "", WindowStyle::Dialog));
    EXPECT_EQ(upgrade->GetPaintManager().MissingControls(), std::vector<std::string>{});

    // The download window is checked where its download is served (tests/onlineui).
    auto* feedback = new FeedbackDialog(main, {});
    ASSERT_TRUE(feedback->Create(main, "", WindowStyle::Dialog));
    EXPECT_EQ(feedback->GetPaintManager().MissingControls(), std::vector<std::string>{});

    auto* seting = new SetingDialog({});
    ASSERT_TRUE(seting->Create(main, "", WindowStyle::Dialog));
    EXPECT_EQ(seting->GetPaintManager().MissingControls(), std::vector<std::string>{});

    // The parameter dialog takes the main window's Mailbox, index 1 and the default record for
    // that same index.
    auto* param = new ParamDialog(main->Mailbox(), 1, DefaultParamRecord(1));
    ASSERT_TRUE(param->Create(main, "", WindowStyle::Dialog));
    EXPECT_EQ(param->GetPaintManager().MissingControls(), std::vector<std::string>{});

    auto* menu = new CMainTaskMenu("MainTaskMenu.xml", main, QPoint());
    ASSERT_TRUE(menu->Create(main, "MenuWnd", WindowStyle::Popup));
    // The menu's items are looked up by name as CMenuElementUI, so an item that exists with the
    // wrong control kind also fails.
    for (const char* item : {"main_menu_item_quit", "main_menu_item_home", "main_menu_item_feedback",
                             "main_menu_item_help", "main_menu_item_upgrade", "main_menu_item_seting"}) {
        EXPECT_NE(menu->GetPaintManager().FindControl<CMenuElementUI>(item), nullptr) << item;
    }
    // The menu and dialogs are closed before the main window they were created against.
    for (WindowImplBase* window :
         std::vector<WindowImplBase*>{menu, param, seting, feedback, upgrade, prompt, question, main}) {
        window->Close(0);
    }
    ASSERT_TRUE(PumpUntil([] { return WindowImplBase::AllWindows().empty(); }));
}

}  // namespace
