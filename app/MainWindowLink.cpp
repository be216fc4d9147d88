#include "app/MainWindowLink.h"

#include <memory>

#include "app/MainWnd.h"

WindowLink<CMainWnd>& MainWindowLink() {
    // Never destroyed: detached threads may still post through it while the process ends.
    static auto* link = new std::shared_ptr<WindowLink<CMainWnd>>(std::make_shared<WindowLink<CMainWnd>>());
    return **link;
}
