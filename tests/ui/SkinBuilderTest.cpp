/*
 * Tests the skin builder, which turns XML text or files into control trees. A table of good and
 * bad skins checks that each build either succeeds with an empty error or gives null with an error
 * naming the fault. Further tests check that a skin file's window attributes reach the paint
 * manager, and that a missing file is an error. They also check that one template text builds
 * independent trees, and which colour notations parse.
 */
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "support/QtTestApp.h"
#include "support/TempDir.h"
#include "ui/Combo.h"
#include "ui/Container.h"
#include "ui/DialogBuilder.h"
#include "ui/Label.h"
#include "ui/PaintManager.h"

namespace {

// errorPart only needs to appear somewhere inside LastError; it is not the whole message.
struct BuildCase {
    const char* what;
    const char* xml;
    const char* errorPart;  // nullptr: the skin builds
};

class SkinBuilderTest : public ::testing::TestWithParam<BuildCase> {
  protected:
    // Creates the Qt test application before any control of a case is built.
    void SetUp() override { TestApp(); }
};

TEST_P(SkinBuilderTest, BuildsGoodSkinsAndNamesTheFaultOfBadOnes) {
    const BuildCase& c = GetParam();
    CDialogBuilder builder;
    // The root is owned here and freed when the case ends; a failed build leaves it null.
    std::unique_ptr<CControlUI> root(builder.CreateFromText(QString::fromUtf8(c.xml)));
    if (!c.errorPart) {
        ASSERT_NE(root, nullptr) << builder.LastError().toStdString();
        EXPECT_TRUE(builder.LastError().isEmpty());
    } else {
        EXPECT_EQ(root, nullptr);
        EXPECT_NE(builder.LastError().toStdString().find(c.errorPart), std::string::npos)
            << builder.LastError().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkinBuilderTest,
    ::testing::Values(
        BuildCase{"window", R"(<Window size="300,200" caption="30"><VerticalLayout name="root">
            <Label name="a" text="文本" align="center"/><Button name="b" width="80"/></VerticalLayout></Window>)",
                  nullptr},
        BuildCase{"template", R"(<ListContainerElement height="40"><Label name="x"/></ListContainerElement>)",
                  nullptr},
        BuildCase{"combo", R"(<Combo name="c"><Item text="一"/><Item text="二"/></Combo>)", nullptr},
        BuildCase{"broken", R"(<Window><VerticalLayout></Window>)", "at byte"},
        BuildCase{"empty", "", "(text)"},
        BuildCase{"unknown element", R"(<Window><Frobnicator/></Window>)", "unknown element Frobnicator"},
        BuildCase{"unknown attribute", R"(<Label name="l" colour="red"/>)", "bad attribute colour"},
        BuildCase{"bad number", R"(<Button name="b" width="wide"/>)", "bad attribute width"},
        BuildCase{"bad colour", R"(<Label name="l" textcolor="red"/>)", "bad attribute textcolor"},
        BuildCase{"bad window attribute", R"(<Window size="1"><Label/></Window>)",
                  "Window has a bad attribute size"},
        BuildCase{"two roots", R"(<Window><Label/><Label/></Window>)", "exactly one root control"},
        BuildCase{"no root", R"(<Window/>)", "exactly one root control"},
        BuildCase{"combo child", R"(<Combo name="c"><Label/></Combo>)", "holds Label, not Item"},
        BuildCase{"leaf with child", R"(<Label name="l"><Label/></Label>)", "cannot hold controls"}),
    [](const auto& info) {
        // Parameter names in test names may hold only letters, digits and underscores, so every
        // other byte becomes '_' ("bad number" gives "bad_number"). The cast to unsigned char
        // keeps isalnum defined for bytes with the high bit set.
        std::string name = info.param.what;
        for (char& ch : name) {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(SkinFiles, WindowAttributesReachTheManagerAndMissingFilesAreErrors) {
    TestApp();
    TempDir dir;
    std::ofstream(dir / "w.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<Window size="320,200" mininfo="300,180" caption="32" title="标题"><HorizontalLayout name="row"/></Window>)";
    // Create looks up "w.xml" under the resource path, so the folder is set first and cleared
    // again at the end.
    CPaintManagerUI::SetResourcePath(QString::fromStdString(dir.path().string()));
    CPaintManagerUI manager;
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(builder.Create("w.xml", &manager));
    ASSERT_NE(root, nullptr) << builder.LastError().toStdString();
    // The size, mininfo, caption and title attributes of the Window element end up in the
    // manager's skin info. The root control is attached to the same manager.
    EXPECT_EQ(manager.SkinInfo().size, QSize(320, 200));
    EXPECT_EQ(manager.SkinInfo().minSize, QSize(300, 180));
    EXPECT_EQ(manager.SkinInfo().captionHeight, 32);
    EXPECT_EQ(manager.SkinInfo().title, QString::fromUtf8("标题"));
    EXPECT_EQ(root->GetManager(), &manager);

    // A failed Create gives null and an error that starts with the file name and a colon.
    EXPECT_EQ(builder.Create("missing.xml", &manager), nullptr);
    EXPECT_TRUE(builder.LastError().startsWith("missing.xml:")) << builder.LastError().toStdString();
    CPaintManagerUI::SetResourcePath({});
}

TEST(SkinFiles, ATemplateBuildsIndependentRows) {
    TestApp();
    const char* row = R"(<ListContainerElement><Label name="fileNameLabel"/><Button name="compressBtn"/>
        </ListContainerElement>)";
    CDialogBuilder builder;
    // Two builds from the same text; setting the label text in one must not show in the other.
    std::unique_ptr<CControlUI> first(builder.CreateFromText(row));
    std::unique_ptr<CControlUI> second(builder.CreateFromText(row));
    ASSERT_TRUE(first && second);
    auto* label1 = dynamic_cast<CLabelUI*>(first->FindSubControl("fileNameLabel"));
    auto* label2 = dynamic_cast<CLabelUI*>(second->FindSubControl("fileNameLabel"));
    ASSERT_TRUE(label1 && label2);
    label1->SetText("a.mp4");
    EXPECT_EQ(label2->GetText(), "");
    // FindSubControl gives null for a name that is not in the tree.
    EXPECT_EQ(first->FindSubControl("nothing"), nullptr);
}

TEST(SkinColors, ParsesTheSkinColourForms) {
    struct Row {
        const char* text;
        bool ok;
        uint32_t argb;
    };
    // "#" with six hex digits gets full alpha 0xFF, while "#" with eight digits and "0x" with
    // eight digits carry their own alpha. A missing prefix, five digits or non-hex digits all
    // fail.
    const Row rows[] = {{"#9E9D9D", true, 0xFF9E9D9D},
                        {"0xFF10C00B", true, 0xFF10C00B},
                        {"#80FF0000", true, 0x80FF0000},
                        {"9E9D9D", false, 0},
                        {"#12345", false, 0},
                        {"#GGGGGG", false, 0}};
    for (const Row& row : rows) {
        uint32_t argb = 0;
        EXPECT_EQ(ParseSkinColor(row.text, argb), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(argb, row.argb) << row.text;
        }
    }
}

}  // namespace
