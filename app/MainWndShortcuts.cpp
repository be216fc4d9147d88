// The main window's keyboard shortcuts; each acts on the list of the tab that shows.

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "app/ImageListView.h"
#include "app/MainWnd.h"
#include "app/VideoListView.h"
#include "ui/UILib.h"

// Each binding maps one key sequence to the same action on both lists. The list is picked when the
// key is pressed, so switching tabs needs no rebinding.
void CMainWnd::InstallShortcuts() {
    struct Binding {
        QKeySequence keys;
        void (VideoListView::*video)();
        void (ImageListView::*image)();
    };
    // Ctrl+Return and Ctrl+Enter both queue, which covers the main Enter key and the keypad Enter
    // key.
    const Binding bindings[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_O), &VideoListView::AddByDialog, &ImageListView::AddByDialog},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &VideoListView::AddFolder,
         &ImageListView::AddFolder},
        {QKeySequence(Qt::Key_Delete), &VideoListView::DeleteTicked, &ImageListView::DeleteTicked},
        {QKeySequence(Qt::CTRL | Qt::Key_A), &VideoListView::TickAll, &ImageListView::TickAll},
        {QKeySequence(Qt::CTRL | Qt::Key_Return), &VideoListView::QueueTicked, &ImageListView::QueueTicked},
        {QKeySequence(Qt::CTRL | Qt::Key_Enter), &VideoListView::QueueTicked, &ImageListView::QueueTicked},
    };
    for (const Binding& binding : bindings) {
        auto* shortcut = new QShortcut(binding.keys, GetWidget());
        // The shortcut fires only while the main window is the active window, so keys typed into a
        // separate dialog do not act on the lists.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, GetWidget(), [this, binding] {
            // Index 1 goes to the image list; any other index, or a missing tab control, goes to
            // the video list.
            if (mainTab_ && mainTab_->GetCurSel() == 1) {
                (imageListView_.get()->*binding.image)();
            } else {
                (videoListView_.get()->*binding.video)();
            }
        });
    }
}
