#include <memory>

#include <QGuiApplication>
#include <QScreen>

#include "ListsFixture.h"
#include "app/RowMenus.h"

namespace {

struct NamedPart {
    const char* name;
    const char* kind;  // the skin element the code expects
};

struct RowTemplate {
    const RowNames& names;
    std::vector<NamedPart> parts;
};

bool IsKind(CControlUI* control, const std::string& kind) {
    if (kind == "CheckBox")
        return dynamic_cast<CCheckBoxUI*>(control) != nullptr;
    if (kind == "Button")
        return dynamic_cast<CButtonUI*>(control) != nullptr;
    if (kind == "Label")
        return dynamic_cast<CLabelUI*>(control) != nullptr;
    if (kind == "Progress")
        return dynamic_cast<CProgressUI*>(control) != nullptr;
    return control != nullptr;
}

using RowSkinTest = MainWindowTest;

// Every control the code and the workers' messages use is in both row templates, with its kind.
TEST_F(RowSkinTest, RowTemplatesCarryEveryNamedControl) {
    const RowTemplate templates[] = {
        {VideoRowNames(),
         {{"videocheckBox", "CheckBox"},
          {"fileNameLabel", "Label"},
          {"fileSizeLabel", "Label"},
          {"durationLabel", "Label"},
          {"compressBtn", "Button"},
          {"videoMenuBtn", "Button"},
          {"progress-container", "Control"},
          {"progress-slider", "Progress"},
          {"progress-label", "Label"},
          {"s1Label", "Label"},
          {"y1Label", "Label"},
          {"errorLabel", "Label"},
          {"paramFlag", "Label"}}},
        {ImageRowNames(),
         {{"imagecheckBox", "CheckBox"},
          {"fileNameLabel", "Label"},
          {"fileSizeLabel", "Label"},
          {"imageCompressBtn", "Button"},
          {"imageMenuBtn", "Button"},
          {"progress-label", "Label"},
          {"s1Label", "Label"},
          {"y1Label", "Label"}}},
    };
    CPaintManagerUI manager;
    int32_t taskId = 40;
    for (const RowTemplate& row : templates) {
        CListUI list;
        ASSERT_TRUE(UseRowTemplate(list, manager, row.names)) << row.names.templateFile.toStdString();
        AppendListRows(list, {{taskId, FileEntry{"a.mp4", "/x/a.mp4", 2048}}});
        CControlUI* built = list.RowWidget(taskId);
        ASSERT_NE(built, nullptr) << row.names.templateFile.toStdString();
        EXPECT_EQ(built->GetName(), RowName(taskId));
        for (const NamedPart& part : row.parts) {
            EXPECT_TRUE(IsKind(built->FindSubControl(part.name), part.kind))
                << row.names.templateFile.toStdString() << ": " << part.name << " as " << part.kind;
        }
        EXPECT_EQ(RowText(list, taskId, "fileSizeLabel"), "2KB");
        // Until a job shows them, no progress, failure or own-parameters mark.
        for (const char* hidden : {"progress-container", "errorLabel", "paramFlag"}) {
            if (CControlUI* control = built->FindSubControl(hidden)) {
                EXPECT_FALSE(control->IsVisible()) << hidden;
            }
        }
        ++taskId;
    }
}

// The row menus hold their items, and a click on a row's menu button opens its menu to the left of the
// click.
TEST_F(RowSkinTest, MenuButtonOpensTheRowMenuLeftOfTheClick) {
    Open();
    WriteText(files_ / "a.mp4", "1");
    dialogs_.QueueFiles({(files_ / "a.mp4").string()});
    Click("add-video-file");
    ClickInRow(*Find<CListUI>("videoList"), 0, "videoMenuBtn");
    ASSERT_EQ(CountWindows("PopMenu"), 1u);
    auto* menu = static_cast<PopMenu*>(WindowImplBase::AllWindows().back());
    EXPECT_EQ(menu->TaskId(), 0);
    const QRect place = menu->GetWindowRect();
    // The row sits where the window lays it out, which may reach past the small offscreen screen; the
    // menu then keeps to the work area as PlaceRowMenu says.
    const QScreen* screen = QGuiApplication::screenAt(menu->ClickPoint());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    EXPECT_EQ(place, PlaceRowMenu(menu->ClickPoint(), place.size(), screen->availableGeometry(),
                                  screen->geometry()));
    EXPECT_LE(place.x() + place.width(), menu->ClickPoint().x());
    for (const char* item : {"seting-param", "open-dir", "repeat-compress", "file-delete"}) {
        EXPECT_NE(menu->GetPaintManager().FindControl<CMenuElementUI>(item), nullptr) << item;
    }
    menu->Close();
    ASSERT_TRUE(PumpUntil([] { return CountWindows("PopMenu") == 0; }));
}

}  // namespace
