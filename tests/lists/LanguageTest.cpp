/*
 * Checks how the interface language is chosen and that the chosen language reaches every layer
 * that shows text. ChooseUiLanguage is tested on its own against a table of settings and locales.
 * The window tests install the translations first, open the main window, and compare texts from
 * the skin, the program, list rows and Qt's own file dialog. They also check the core's messages
 * passed through CoreText, and scan every skin file for text left untranslated. LanguageWindowTest
 * removes the installed translations when each test ends.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <QFileDialog>
#include <QLocale>
#include <QRegularExpression>

#include "ListsFixture.h"
#include "app/FileListScan.h"
#include "app/MainMessages.h"
#include "engine/ImageBoxText.h"
#include "engine/ImageFailure.h"
#include "engine/VideoFailureText.h"
#include "engine/VideoJobSettings.h"
#include "online/Feedback.h"
#include "online/OnlineMessages.h"
#include "ui/CoreTexts.h"
#include "ui/DialogBuilder.h"
#include "ui/Translations.h"

namespace {

struct ChoiceCase {
    const char* setting;
    const char* locale;
    UiLanguage expected;
};

// An empty setting leaves the choice to the locale: only English locales give English, and any
// other locale, including "C", gives Chinese. A known setting beats the locale, and the last case
// shows that an unknown setting ("fr") still yields English under an en_US locale.
TEST(LanguageTest, TheSettingWinsElseTheLocalesLanguagesElseChinese) {
    const ChoiceCase cases[] = {
        {"", "en_US", UiLanguage::English},   {"", "en_GB", UiLanguage::English},
        {"", "zh_CN", UiLanguage::Chinese},   {"", "zh_TW", UiLanguage::Chinese},
        {"", "de_DE", UiLanguage::Chinese},   {"", "C", UiLanguage::Chinese},
        {"en", "zh_CN", UiLanguage::English}, {"zh_CN", "en_US", UiLanguage::Chinese},
        {"fr", "en_US", UiLanguage::English},
    };
    for (const ChoiceCase& c : cases) {
        // The setting and the locale are streamed with the failure so the failing row of the table
        // can be told apart.
        EXPECT_EQ(ChooseUiLanguage(c.setting, QLocale(c.locale)), c.expected) << c.setting << " " << c.locale;
    }
}

// Each field samples a different source of text, so a language that reached only some sources
// fails on that field.
struct ShownCase {
    UiLanguage language;
    const char* compressAll;      // a button of the skin
    const char* deepToolTip;      // a tool tip of the skin
    const char* deepText;         // a choice's text, set by the program
    const char* emptyListPrompt;  // a prompt of the program
    const char* rowButton;        // a row built from its template
    const char* fileNameLabel;    // Qt's own file dialog
};

class LanguageWindowTest : public MainWindowTest {
  protected:
    // Removing the translations here keeps a language installed by one test from changing the
    // texts that later tests in the same process compare against.
    ~LanguageWindowTest() override { RemoveTranslations(); }
};

// The whole window follows the language: the skin's texts, the program's own texts and Qt's dialogs.
TEST_F(LanguageWindowTest, TheWindowAndTheFileDialogShowTheChosenLanguage) {
    const ShownCase cases[] = {
        {UiLanguage::English, "Compress all", "Balance quality and size", "Deep",
         "Please add the files to compress first!", "Compress", "File &name:"},
        {UiLanguage::Chinese, "全部压缩", "兼顾画质与体积", "深度压缩", "请先添加要压缩的文件!", "压 缩",
         "文件名称(&N)："},
    };
    for (const ShownCase& c : cases) {
        const char* name = c.language == UiLanguage::English ? "English" : "Chinese";
        // Translations go in before Open, so the window is built with them; ASSERT stops the loop
        // at once if a language cannot be installed.
        ASSERT_TRUE(InstallTranslations(c.language)) << name;
        Open();
        EXPECT_EQ(Find<CButtonUI>("all-compress")->GetText(), QString::fromUtf8(c.compressAll)) << name;
        EXPECT_EQ(Find<CControlUI>("compress-type-deep")->toolTip(), QString::fromUtf8(c.deepToolTip))
            << name;
        EXPECT_EQ(Find<COptionUI>("compress-type-deep")->GetText(), QString::fromUtf8(c.deepText)) << name;
        QString shown;
        // The prompt is modal, so its answer must be queued before the click. ConfirmPrompt copies
        // the prompt's text into shown and then confirms it.
        QueueModalAnswer(ConfirmPrompt(&shown));
        Click("all-compress");
        EXPECT_EQ(shown, QString::fromUtf8(c.emptyListPrompt)) << name;
        WriteText(files_ / "a.mp4", "1");
        dialogs_.QueueFiles({(files_ / "a.mp4").string()});
        Click("add-video-file");
        // The row read is the one whose id is one below what TakeTaskId now returns, which is the
        // row just added, since ids are handed out consecutively.
        EXPECT_EQ(RowText(*Find<CListUI>("videoList"), window_->TakeTaskId() - 1, "compressBtn"),
                  QString::fromUtf8(c.rowButton))
            << name;

        QFileDialog dialog(nullptr, VideoListKind().folderTitle);
        // Forcing Qt's widget-based dialog makes labelText report Qt's translated label rather
        // than that of a platform dialog.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(dialog.labelText(QFileDialog::FileName), QString::fromUtf8(c.fileNameLabel)) << name;
        // Closing, waiting for the final callback, then clearing window_ and finals_ lets the next
        // language open a fresh window. It also keeps the fixture's destructor, which closes only
        // while finals_ is zero, from closing the window twice.
        window_->Close(static_cast<int>(kExplicitQuit));
        ASSERT_TRUE(PumpUntil([this] { return finals_ > 0; }));
        window_ = nullptr;
        finals_ = 0;
    }
}

// The core's texts reach the user translated at the window layer's edge; a text the program does not
// know (an update's notes from the server) is shown as it came.
TEST_F(LanguageWindowTest, TheCoresTextsAreTranslatedAtTheEdge) {
    ASSERT_TRUE(InstallTranslations(UiLanguage::English));
    // Each pair maps a core text to what the user sees. The last pair is a text with no
    // translation, which must come back unchanged.
    const std::pair<std::string, const char*> cases[] = {
        {std::string(*ImageBoxPrompt("", "1")), "Please enter the picture width!"},
        {kNoNewVersionText, "No new version found!"},
        {kFeedbackContactEmptyTip, "Please give a contact!"},
        {"1. 新增功能", "1. 新增功能"},
    };
    for (const auto& [core, shown] : cases) {
        EXPECT_EQ(CoreText(core), QString::fromUtf8(shown)) << core;
    }
    // The failures the engine writes in English are shown in Chinese in a Chinese window.
    ASSERT_TRUE(InstallTranslations(UiLanguage::Chinese));
    EXPECT_EQ(CoreText(PlainImageFailure(ImageFailure::TooLarge)), QString::fromUtf8("图片太大"));
    VideoJobSettings av1InMov;
    av1InMov.codec = VideoCodec::Av1;
    av1InMov.container = VideoContainer::Mov;
    EXPECT_EQ(CoreText(CodecMisfit(av1InMov, 320, 240)),
              QString::fromUtf8("AV1 不能写入 MOV 格式:请选择 MP4 或 MKV,或改用 H.264 或 H.265"));
    VideoJobSettings tinyAv1;
    tinyAv1.codec = VideoCodec::Av1;
    const std::string videoFailures[] = {
        CodecMisfit(tinyAv1, 48, 240),
        PlainVideoFailure(VideoFailure::EncoderExited, "Unknown encoder 'libx265'"),
        PlainVideoFailure(VideoFailure::EncoderExited, "Unknown encoder 'libsvtav1'"),
        PlainVideoFailure(VideoFailure::EncoderStalled, ""),
    };
    // This range is the CJK unified ideographs, so the check proves only that some Chinese was
    // added, not the exact wording.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const std::string& failure : videoFailures) {
        EXPECT_TRUE(CoreText(failure).contains(chinese)) << failure;
    }
    // Under Chinese, this core text is shown exactly as its own UTF-8 bytes.
    EXPECT_EQ(CoreText(kNoNewVersionText), QString::fromUtf8(kNoNewVersionText));
}

// Every shown text of every skin file has its English translation (a text added to a skin without
// running scripts/update_translations.sh and translating it stays Chinese).
TEST_F(LanguageWindowTest, EverySkinTextIsTranslatedIntoEnglish) {
    ASSERT_TRUE(InstallTranslations(UiLanguage::English));
    // The range is wider than the one above: it also covers CJK punctuation and full-width forms,
    // so a stray full-width comma fails the test as well.
    const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    const std::filesystem::path folder = CPaintManagerUI::GetResourcePath().toStdString();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        // res.xml is loaded through LoadResource in the fixture rather than built by
        // CDialogBuilder, so it is skipped.
        if (entry.path().extension() != ".xml" || file == "res.xml") {
            continue;
        }
        CDialogBuilder builder;
        CPaintManagerUI manager;
        std::unique_ptr<CControlUI> root(builder.Create(QString::fromStdString(file), &manager));
        ASSERT_NE(root, nullptr) << file;
        // findChildren searches recursively by default, so the list holds the root and every
        // descendant.
        std::vector<CControlUI*> controls = {root.get()};
        for (CControlUI* child : root->findChildren<CControlUI*>()) {
            controls.push_back(child);
        }
        for (const CControlUI* control : controls) {
            // A control can carry text in its caption or in its tool tip, so both are checked.
            for (const QString& text : {control->GetText(), control->toolTip()}) {
                EXPECT_FALSE(text.contains(chinese)) << file << ": " << text.toStdString();
            }
        }
    }
}

}  // namespace
