/*
 * Tests the skin-built controls through a window loaded from one XML skin. Each test looks up
 * controls by name and drives them through their methods or the Qt widget inside. It checks both
 * the state the controls keep and the notifications the window records in `seen`, in order, each
 * with a type, the control's name and two numbers. Grouped options, checkbox, combo, slider,
 * progress, visibility, tab pages, list rows, menu items and recorded failed look-ups each get a
 * test.
 */
#include <QSlider>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "ui/Button.h"
#include "ui/Combo.h"
#include "ui/DialogBuilder.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/List.h"
#include "ui/Menu.h"
#include "ui/Option.h"
#include "ui/Slider.h"
#include "ui/TabLayout.h"

namespace {

// Option c sits in another container yet shares group g with a and b. The Chinese text checks
// non-ASCII text, and the slider starts inside its 18..51 range.
const char* kSkin = R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="400,300">
  <VerticalLayout name="root">
    <HorizontalLayout>
      <Option name="a" group="g" selected="true" text="A"/>
      <Option name="b" group="g" text="B"/>
    </HorizontalLayout>
    <VerticalLayout><Option name="c" group="g" text="C"/></VerticalLayout>
    <CheckBox name="check" text="勾选"/>
    <Combo name="combo"><Item text="zero"/><Item text="one"/><Item text="two"/></Combo>
    <Slider name="slider" min="18" max="51" value="28"/>
    <Progress name="progress"/>
    <Edit name="edit"/>
    <Label name="label" text="hello"/>
    <Label name="hidden" visible="false"/>
    <Button name="button" text="go"/>
    <TabLayout name="tab" selectedid="1"><Label name="p0"/><Label name="p1"/></TabLayout>
    <List name="list"/>
    <Menu name="menu"><MenuElement name="m0" text="first"/><MenuElement name="m1" text="second"/></Menu>
  </VerticalLayout>
</Window>)";

class ControlsTest : public ::testing::Test {
  protected:
    // The skin file must be written before Create, because Create loads it.
    void SetUp() override {
        skins_.Write("controls.xml", kSkin);
        ASSERT_TRUE(window_.Create(nullptr, "controls"));
    }
    template <class T>
    T* Find(const char* name) {
        // Returns null both when the name is missing and when the control is of another type; both
        // cases are recorded.
        return window_.GetPaintManager().FindControl<T>(name);
    }

    SkinFolder skins_;
    TestWindow window_{"controls.xml"};
};

TEST_F(ControlsTest, GroupedOptionsExcludeEachOtherAcrossContainers) {
    auto* a = Find<COptionUI>("a");
    auto* b = Find<COptionUI>("b");
    auto* c = Find<COptionUI>("c");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->IsSelected());

    // Activating another option of the group sends a click and then selectchanged, and deselects
    // the others even across containers.
    EXPECT_TRUE(c->Activate());
    EXPECT_TRUE(c->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"click", "c", 0, 0}, {"selectchanged", "c", 0, 0}}));

    // Clicking the selected option of a group changes nothing.
    window_.seen.clear();
    c->Activate();
    EXPECT_TRUE(c->IsSelected());
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"click", "c", 0, 0}}));

    // A programmatic selection can stay quiet.
    window_.seen.clear();
    // The second argument suppresses the notification, yet c is still deselected.
    b->Selected(true, false);
    EXPECT_TRUE(window_.seen.empty());
    EXPECT_FALSE(c->IsSelected());
}

TEST_F(ControlsTest, CheckBoxTogglesAndReportsEachChange) {
    auto* check = Find<CCheckBoxUI>("check");
    ASSERT_NE(check, nullptr);
    check->Activate();
    EXPECT_TRUE(check->GetCheck());
    check->Activate();
    EXPECT_FALSE(check->GetCheck());
    // Each activation flips the check and reports both a click and selectchanged.
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"click", "check", 0, 0},
                                               {"selectchanged", "check", 0, 0},
                                               {"click", "check", 0, 0},
                                               {"selectchanged", "check", 0, 0}}));
}

TEST_F(ControlsTest, ComboSelectsExistingItemsOnly) {
    auto* combo = Find<CComboUI>("combo");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), 0);
    EXPECT_TRUE(window_.seen.empty()) << "building the items is no selection";

    EXPECT_TRUE(combo->SelectItem(2));
    EXPECT_EQ(combo->GetText(), "two");
    // The itemselect notification carries the selected index, here 2.
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"itemselect", "combo", 2, 0}}));

    window_.seen.clear();
    // Indexes past the last item and negative indexes are refused without a notification.
    EXPECT_FALSE(combo->SelectItem(3));
    EXPECT_FALSE(combo->SelectItem(-1));
    EXPECT_TRUE(combo->SelectItem(1, false));
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_TRUE(window_.seen.empty());
}

TEST_F(ControlsTest, SliderClampsAndReportsUserChanges) {
    auto* slider = Find<CSliderUI>("slider");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetMinValue(), 18);
    EXPECT_EQ(slider->GetMaxValue(), 51);
    EXPECT_EQ(slider->GetValue(), 28);
    slider->SetValue(99);
    // Values above the maximum are clamped to 51.
    EXPECT_EQ(slider->GetValue(), 51);
    EXPECT_TRUE(window_.seen.empty()) << "a programmatic value is not a user's change";

    auto* qt = slider->findChild<QSlider*>();
    ASSERT_NE(qt, nullptr);
    qt->setValue(30);  // what a drag does
    EXPECT_EQ(slider->GetValue(), 30);
    // A change that starts in the Qt slider is reported with its new value.
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"valuechanged", "slider", 30, 0}}));

    auto* progress = Find<CProgressUI>("progress");
    ASSERT_NE(progress, nullptr);
    progress->SetValue(-5);
    // A negative progress value is clamped up to 0.
    EXPECT_EQ(progress->GetValue(), 0);
}

TEST_F(ControlsTest, AControlTheSkinHidesStaysHidden) {
    window_.ShowWindow();
    auto* hidden = Find<CLabelUI>("hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    // Both the control's own flag and the Qt widget stay hidden after the window is shown.
    EXPECT_FALSE(hidden->isVisible());
    hidden->SetVisible(true);
    EXPECT_TRUE(hidden->isVisible());
}

TEST_F(ControlsTest, CommonCallsKeepTheControlsOwnState) {
    auto* label = Find<CLabelUI>("label");
    auto* button = Find<CButtonUI>("button");
    auto* edit = Find<CEditUI>("edit");
    ASSERT_TRUE(label && button && edit);
    // The window is not shown, yet the controls' own flags hold.
    EXPECT_TRUE(label->IsVisible());
    label->SetVisible(false);
    EXPECT_FALSE(label->IsVisible());
    label->SetTextColor(0xFFFF0000);
    EXPECT_EQ(label->GetTextColor(), 0xFFFF0000u);
    label->SetText("五");
    EXPECT_EQ(label->GetText(), "五");

    button->SetTag(42);
    EXPECT_EQ(button->GetTag(), 42u);
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsEnabled());
    // A disabled button refuses activation and sends nothing, so only the later click shows up in
    // `seen`.
    EXPECT_FALSE(button->Activate());
    button->SetEnabled(true);
    EXPECT_TRUE(button->Activate());

    edit->SetText(" 640 ");
    // The text is kept as given, spaces included; unlike a slider value, setting it in code still
    // sends textchanged.
    EXPECT_EQ(edit->GetText(), " 640 ");
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"click", "button", 0, 0}, {"textchanged", "edit", 0, 0}}));
}

TEST_F(ControlsTest, TabLayoutShowsOnePage) {
    auto* tab = Find<CTabLayoutUI>("tab");
    ASSERT_NE(tab, nullptr);
    window_.ShowWindow();
    EXPECT_EQ(tab->GetCurSel(), 1);
    // Only the current page is drawn; the others would paint over it.
    EXPECT_FALSE(Find<CLabelUI>("p0")->isVisible());
    EXPECT_TRUE(Find<CLabelUI>("p1")->isVisible());
    EXPECT_TRUE(tab->SelectItem(0));
    EXPECT_EQ(tab->GetCurSel(), 0);
    // Index 2 does not exist; the call fails and the current page stays 0.
    EXPECT_FALSE(tab->SelectItem(2));
    EXPECT_EQ(tab->GetCurSel(), 0);
}

TEST_F(ControlsTest, ListAddsFindsAndRemovesRows) {
    auto* list = Find<CListUI>("list");
    ASSERT_NE(list, nullptr);
    CDialogBuilder builder;
    for (int i = 0; i < 3; ++i) {
        CControlUI* row = builder.CreateFromText(R"(<ListContainerElement><Button name="compressBtn"/>
            </ListContainerElement>)",
                                                 &window_.GetPaintManager());
        ASSERT_NE(row, nullptr);
        row->SetName(QString("item-%1").arg(i));
        // Each row gets a distinct name and tag so it can be found and told apart after rows are
        // removed.
        row->SetTag(static_cast<uintptr_t>(i));
        ASSERT_TRUE(list->Add(row));
    }
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItemAt(1)->GetName(), "item-1");
    // One past the last row gives null.
    EXPECT_EQ(list->GetItemAt(3), nullptr);

    CControlUI* middle = window_.GetPaintManager().FindControl("item-1");
    ASSERT_NE(middle, nullptr);
    // A row's controls report to the window that built it.
    static_cast<CButtonUI*>(middle->FindSubControl("compressBtn"))->Activate();
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"click", "compressBtn", 0, 0}}));

    EXPECT_TRUE(list->Remove(middle));
    // A row that was already removed is refused the second time.
    EXPECT_FALSE(list->Remove(middle));
    EXPECT_EQ(list->GetCount(), 2);
    // The rows after the removed one move up, so index 1 is now item-2.
    EXPECT_EQ(list->GetItemAt(1)->GetName(), "item-2");
    EXPECT_EQ(window_.GetPaintManager().FindControl("item-1"), nullptr);
    DrainEvents();  // the removed row is deleted here
}

TEST_F(ControlsTest, MenuItemsSendClickThenSelectWithTheirIndex) {
    auto* second = Find<CMenuElementUI>("m1");
    ASSERT_NE(second, nullptr);
    second->Activate();
    // A menu element sends itemclick and then itemselect, each with its position in the menu.
    EXPECT_EQ(window_.seen, (std::vector<Seen>{{"itemclick", "m1", 1, 0}, {"itemselect", "m1", 1, 0}}));
}

TEST_F(ControlsTest, FailedLookUpsAreRemembered) {
    CPaintManagerUI& pm = window_.GetPaintManager();
    EXPECT_NE(pm.FindControl("label"), nullptr);
    EXPECT_EQ(pm.FindControl<CButtonUI>("label"), nullptr);
    EXPECT_EQ(pm.FindControl("no-such-control"), nullptr);
    // Failed look-ups are recorded in the order they happen; a look-up that succeeds adds nothing.
    EXPECT_EQ(pm.MissingControls(),
              (std::vector<std::string>{"label has the wrong kind", "no-such-control is missing"}));
}

}  // namespace
