/*
 * Runs the main window. On start it wires drops, dialog folder memory, the tray icon, the skin's
 * controls, both list views and the stored options, then starts the job threads. Notify turns
 * control notifications into stored settings and tab switches. HandleCustomMessage drains the job
 * mailbox, lets the list views claim their row menu messages, then handles tray, menu and dialog
 * messages. OnClose chooses between minimising, asking and closing, and OnFinalMessage hides the
 * window, runs onFinal and deletes the window.
 */
#include "app/MainWnd.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/AppInfo.h"
#include "app/ImageListView.h"
#include "app/ListMessages.h"
#include "app/MainMessages.h"
#include "app/MainTaskMenu.h"
#include "app/MenuPlacement.h"
#include "app/MessageBoxDialog.h"
#include "app/OptionChoices.h"
#include "app/PromptBoxDialog.h"
#include "app/VideoListView.h"
#include "engine/ImageDispatcher.h"
#include "settings/ConfigKeys.h"
#include "settings/WorkingFolders.h"
#include "settings/dialogs/ParamMessages.h"
#include "ui/CoreTexts.h"
#include "ui/DesktopOpener.h"
#include "ui/FileDialogs.h"
#include "ui/RethrowAs.h"
#include "ui/UILib.h"

// feeder_ is built from jobMailbox_ and jobSetup_.durationProbe; the header declares both before
// feeder_, so they exist when it is made.
CMainWnd::CMainWnd(std::function<void()> onFinal, MainWndJobSetup jobSetup)
    : onFinal_(std::move(onFinal)),
      jobSetup_(std::move(jobSetup)),
      jobMailbox_(*this, kMsgJobMailbox),
      feeder_(std::make_unique<ListFeeder>(jobMailbox_, jobSetup_.durationProbe)) {
    // An empty onFinal is replaced so OnFinalMessage can always call it; the default ends the Qt
    // event loop with code 0.
    if (!onFinal_) {
        onFinal_ = [] { QCoreApplication::exit(0); };
    }
}

// Both hooks set in InitWindow are cleared here; the failure handler captures this window, so it
// must not outlive it.
CMainWnd::~CMainWnd() {
    DesktopOpener::SetFailureHandler({});
    SetDialogFolderMemory({});
}

QString CMainWnd::GetSkinFile() {
    return RethrowAs("CMainWnd::GetSkinFile", [] { return QStringLiteral("MainWindow.xml"); });
}

void CMainWnd::InitWindow() {
    RethrowAs("CMainWnd::Init", [this] {
        // A second start finds this window by the marker (through the single-instance socket).
        GetWidget()->setProperty("Tarvoclipsqueeze", 1);
        const QIcon icon = CResourceManager::GetInstance().AppIcon();
        GetWidget()->setWindowIcon(icon);
        AcceptFileDrops();
        // The file dialogs read and write their last folder through the kLastFolder setting.
        SetDialogFolderMemory({[] { return ReadString(kLastFolder); },
                               [](const std::string& folder) { WriteString(kLastFolder, folder); }});
        // A folder or page that the desktop cannot open is shown for the user to open by hand.
        DesktopOpener::SetFailureHandler(
            [this](const QString& message) { PromptBoxDialog::ShowPrompt(this, message); });
        // The icon posts kMsgTrayIcon with kTrayIconId; HandleCustomMessage opens the tray menu on
        // a right press and brings the window forward on a left press.
        tray_ = std::make_unique<CTrayIconUI>(this, kMsgTrayIcon, kTrayIconId, icon, kDisplayName);
        ReportProgramStart();
        // FindControls must come before the list views and RestoreOptions, which use the control
        // pointers it fills.
        FindControls();
        videoListView_ = std::make_unique<VideoListView>(*this);
        imageListView_ = std::make_unique<ImageListView>(*this);
        InstallShortcuts();
        RestoreOptions();
        // These run after RestoreOptions so the queues start from the restored control values.
        StoreVideoUiOptions();
        StoreImageBoxTexts();
        // The leading :: calls the free DefaultOutputDir, not the member of the same name; the
        // folder chain is created if needed.
        defaultOutputDir_ = EnsureDirChain(::DefaultOutputDir());
        tempDir_ = GetAppDataSubdir(kTempSubdir);
        // The start-up update check, the video worker and the image dispatcher start last, in this order.
        StartStartupUpdateCheck();
        StartJobThreads();
    });
}

void CMainWnd::FindControls() {
    compressVideo_ = m_pm.FindControl<COptionUI>("compress-video");
    compressImage_ = m_pm.FindControl<COptionUI>("compress-image");
    mainTab_ = m_pm.FindControl<CTabLayoutUI>("main-tab");
    videoList_ = m_pm.FindControl<CListUI>("videoList");
    imageList_ = m_pm.FindControl<CListUI>("image-list");
    videoRatio_ = m_pm.FindControl<CComboUI>("video-ratio");
    imageRatio_ = m_pm.FindControl<CComboUI>("image-ratio");
    gifDropFrame_ = m_pm.FindControl<CComboUI>("gif-drop-frame");
    videoCompressCheck_ = m_pm.FindControl<CCheckBoxUI>("video-compress-check");
    videoBalancedCheck_ = m_pm.FindControl<CCheckBoxUI>("video-compress-balanced-check");
    videoCompressSlider_ = m_pm.FindControl<CSliderUI>("video-compress-slider");
    videoCompressLabel_ = m_pm.FindControl<CLabelUI>("video-compress-label");
    imageDefineParam_ = m_pm.FindControl<CCheckBoxUI>("image-define-param");
    gifDefineParam_ = m_pm.FindControl<CCheckBoxUI>("gif-define-param");
    // Controls used by name only; looked up here so a skin without them is caught.
    for (const char* name : {"add-video-file", "add-video-file-info", "add-video-dir", "add-image-file",
                             "add-image-dir", "feedback", "help", "seting"}) {
        // The result is thrown away; only the lookup matters.
        m_pm.FindControl<CButtonUI>(name);
    }
    m_pm.FindControl<CLabelUI>("add-video-dir-label");
    imageWidth_ = m_pm.FindControl<CEditUI>("image-width");
    imageHeight_ = m_pm.FindControl<CEditUI>("image-height");
    for (const OptionKey& option : OptionKeys()) {
        m_pm.FindControl<COptionUI>(QString::fromStdString(option.control));
    }
}

void CMainWnd::RestoreOptions() {
    // A missing key reads as its default 0: the first option of each group, the first combo item.
    for (const OptionKey& option : OptionKeys()) {
        // An option is ticked only when its key's stored value equals its own value: if a group's
        // key holds 2, only that group's option with value 2 is selected.
        if (auto* control = m_pm.FindControl<COptionUI>(QString::fromStdString(option.control))) {
            control->SetText(CoreText(option.text));
            control->Selected(ReadInt(option.key) == option.value, false);
        }
    }
    if (videoRatio_) {
        videoRatio_->SelectItem(ReadInt(kVideoRatioIndex), false);
    }
    if (imageRatio_) {
        imageRatio_->SelectItem(ReadInt(kImageRatioIndex), false);
    }
    if (gifDropFrame_) {
        gifDropFrame_->SelectItem(ReadInt(kGifDropFrameIndex), false);
    }
    if (imageDefineParam_) {
        imageDefineParam_->SetCheck(ReadInt(kImageDefineParam) != 0, false);
    }
    if (gifDefineParam_) {
        gifDefineParam_->SetCheck(ReadInt(kGifDefineParam) != 0, false);
    }
    for (const auto& [field, key] :
         {std::pair{imageWidth_, kImageWidthText}, std::pair{imageHeight_, kImageHeightText}}) {
        // An empty stored text leaves the box with its skin text; a missing box is skipped.
        if (const std::string text = ReadString(key); field && !text.empty()) {
            field->SetText(QString::fromStdString(text));
        }
    }
    UpdateQualityLabel();
}

void CMainWnd::Notify(TNotifyUI& msg) {
    // Clicks reach the image view only when the video view does not take them, and no view sees
    // them before InitWindow has made the views. The same click still falls through to the
    // "seting" and online checks below.
    if (msg.sType == kNotifyClick && videoListView_ && !videoListView_->OnClick(msg)) {
        imageListView_->OnClick(msg);
    }
    if (msg.sType == kNotifySelectChanged) {
        OnSelectChanged(msg);
    } else if (msg.sType == kNotifyValueChanged) {
        UpdateQualityLabel();
        StoreVideoUiOptions();
    } else if (msg.sType == kNotifyItemSelect) {
        OnItemSelect(msg);
    } else if (msg.sType == kNotifyTextChanged &&
               (msg.pSender == imageWidth_ || msg.pSender == imageHeight_)) {
        // The changed box's text is stored under its own key, then both texts are handed to the
        // image queue.
        WriteString(msg.pSender == imageWidth_ ? kImageWidthText : kImageHeightText,
                    msg.pSender->GetText().toStdString());
        StoreImageBoxTexts();
    } else if (msg.sType == kNotifyClick && msg.pSender && msg.pSender->GetName() == "seting") {
        RunSetingDialog();
    } else if (msg.sType == kNotifyClick && msg.pSender) {
        OnOnlineClick(msg.pSender->GetName());
    }
    // Every notification, handled above or not, also goes to the base class.
    WindowImplBase::Notify(msg);
}

void CMainWnd::OnSelectChanged(TNotifyUI& msg) {
    CControlUI* sender = msg.pSender;
    if (sender == compressVideo_ && mainTab_) {
        mainTab_->SelectItem(0);
        return;
    }
    if (sender == compressImage_ && mainTab_) {
        mainTab_->SelectItem(1);
        return;
    }
    if (sender == videoCompressCheck_ || sender == videoBalancedCheck_) {
        StoreVideoUiOptions();
        return;
    }
    if (sender == imageDefineParam_ || sender == gifDefineParam_) {
        // The static_cast rests on sender being one of the two check box pointers just compared.
        const bool checked = static_cast<CCheckBoxUI*>(sender)->GetCheck();
        WriteInt(sender == imageDefineParam_ ? kImageDefineParam : kGifDefineParam, checked ? 1 : 0);
        return;
    }
    auto* option = dynamic_cast<COptionUI*>(sender);
    // A notification for an option that is not selected writes nothing, so only the newly chosen
    // option of a group is stored.
    if (!option || !option->IsSelected()) {
        return;
    }
    // The first entry whose control name matches is written; an option not in the table writes
    // nothing.
    for (const OptionKey& entry : OptionKeys()) {
        if (option->GetName() == QString::fromStdString(entry.control)) {
            WriteInt(entry.key, entry.value);
            return;
        }
    }
}

void CMainWnd::OnItemSelect(TNotifyUI& msg) {
    auto* combo = dynamic_cast<CComboUI*>(msg.pSender);
    if (!combo) {
        return;
    }
    // Combos other than the three known ones are ignored.
    const int index = combo->GetCurSel();
    if (combo == videoRatio_) {
        SaveVideoRatioChoice(index);
    } else if (combo == imageRatio_) {
        SaveImageRatioChoice(index);
    } else if (combo == gifDropFrame_) {
        SaveGifDropFrameChoice(index);
    }
}

void CMainWnd::UpdateQualityLabel() {
    if (videoCompressSlider_ && videoCompressLabel_) {
        videoCompressLabel_->SetText(QualityLabelText(videoCompressSlider_->GetValue(),
                                                      videoCompressSlider_->GetMinValue(),
                                                      videoCompressSlider_->GetMaxValue()));
    }
}

void CMainWnd::StoreVideoUiOptions() {
    // The video worker reads these when it takes a job; it never touches the widgets.
    VideoUiValues values = videoQueue_.UiValues();
    if (videoCompressCheck_) {
        values.qualityCheck = videoCompressCheck_->GetCheck();
    }
    if (videoBalancedCheck_) {
        values.balancedCheck = videoBalancedCheck_->GetCheck();
    }
    if (videoCompressSlider_) {
        values.qualitySlider = videoCompressSlider_->GetValue();
    }
    videoQueue_.SetUiValues(values);
}

void CMainWnd::StoreImageBoxTexts() {
    // The image dispatcher reads the custom size when it takes a job; it never touches the widgets.
    if (imageWidth_ && imageHeight_) {
        imageQueue_.SetBoxTexts(imageWidth_->GetText().toStdString(), imageHeight_->GetText().toStdString());
    }
}

intptr_t CMainWnd::HandleCustomMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) {
    // handled stays true unless the default case hands the message to the base class.
    handled = true;
    // The mailbox message is checked first, so job events are drained before anything else.
    if (message == kMsgJobMailbox) {
        TakeMailboxEvents();
        return 0;
    }
    if (videoListView_ && (videoListView_->HandleMessage(message, wParam, lParam) ||
                           imageListView_->HandleMessage(message, wParam, lParam))) {
        return 0;
    }
    switch (message) {
        case kMsgMenuQuit:
            // Closing with kExplicitQuit makes OnClose skip the minimise path.
            Close(static_cast<int>(kExplicitQuit));
            break;
        case kMsgMenuHome:
            BringToFront();
            break;
        case kMsgMenuSeting:
            BringToFront();
            RunSetingDialog();
            break;
        case kParamDialogOpenMessage:
            // wParam carries the row's task id, as with the row menu messages.
            RunParamDialog(static_cast<int32_t>(wParam));
            break;
        case kMsgTrayIcon:
            if (lParam == kMouseRightDown) {
                OpenTrayMenu(QCursor::pos());
            } else if (lParam == kMouseLeftDown) {
                BringToFront();
            }
            break;
        default:
            // Online menu messages are tried before the base class; the rest go to WindowImplBase
            // with handled passed on.
            if (HandleOnlineMessage(message)) {
                break;
            }
            return WindowImplBase::HandleCustomMessage(message, wParam, lParam, handled);
    }
    return 0;
}

void CMainWnd::OnClose(uintptr_t wParam, bool& handled) {
    handled = false;
    // With kWindowClose set to 1 and a plain close, the window minimises and handled stops the
    // close; a kMsgMenuQuit close skips this branch.
    if (wParam != kExplicitQuit && ReadInt(kWindowClose) != 0) {
        // Closing only hides the window in the taskbar; the tray icon stays and jobs go on.
        Minimize();
        handled = true;
        return;
    }
    // Only a running video job makes quitting a question; image jobs simply end with the program.
    if (videoQueue_.RunningCount() == 0) {
        return;
    }
    // An answer of 0 sets handled and the window stays open; any other answer leaves handled false
    // and the close goes on.
    if (MessageBoxDialog::Ask(this, QCoreApplication::translate("MainWnd", "正在压缩中,确定要退出吗?")) ==
        0) {
        handled = true;
    }
}

void CMainWnd::OnFinalMessage() {
    tray_.reset();
    // The window and whatever the program holds go at once; only then are the job threads stopped,
    // which may take a moment while an image job gives up.
    if (QWidget* widget = GetWidget()) {
        widget->hide();
    }
    // onFinal_ is moved into a local because delete this follows; the callable is kept alive for
    // the call and no member is read after it.
    const std::function<void()> onFinal = std::move(onFinal_);
    onFinal();
    // Members are destroyed in reverse declaration order, so onlineThreads_, the image dispatcher
    // and the video worker stop before the mailbox and queues they use.
    delete this;
}

void CMainWnd::OpenTrayMenu(QPoint cursor) {
    GetWidget()->activateWindow();
    // The menu deletes itself in its OnFinalMessage, so this new has no delete here.
    auto* menu = new CMainTaskMenu("MainTaskMenu.xml", this, cursor);
    menu->Create(this, "MenuWnd", WindowStyle::Popup);
    // A cursor on no screen falls back to the primary screen.
    QScreen* screen = QGuiApplication::screenAt(cursor);
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    // The menu is created before it is placed so its window size is known; PlaceTrayMenu also gets
    // the screen's available and full rectangles.
    const QRect place =
        PlaceTrayMenu(cursor, menu->GetWindowRect().size(), screen->availableGeometry(), screen->geometry());
    menu->MoveWindow(place);
    menu->ShowWindow(true, true);
}

void CMainWnd::BringToFront() {
    Restore();
    // A running modal dialog is raised above the restored window so it keeps the focus.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}
