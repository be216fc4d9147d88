#include "app/MainWindowLink.h"

#include <memory>

#include "app/MainWnd.h"

namespace {

class MainWindowEventLink : public OnlineEventReceiver {
  public:
    void PostEvent(OnlineEvent event) override { MainWindowLink().PostEvent(std::move(event)); }
};

}  // namespace

WindowLink<CMainWnd>& MainWindowLink() {
    // Never destroyed: detached threads may still post through it while the process ends.
    static auto* link = new std::shared_ptr<WindowLink<CMainWnd>>(std::make_shared<WindowLink<CMainWnd>>());
    return **link;
}

OnlineEventReceiver& MainWindowEvents() {
    // Never destroyed, like the link itself.
    static auto* events = new MainWindowEventLink();
    return *events;
}
