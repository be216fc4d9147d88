#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>

class QLocalServer;

// Keeps the program to one running instance per user session. The first instance holds an flock on
// the lock file "TarvoCompressProcessMutex" (in $XDG_RUNTIME_DIR, else the temporary folder) for its
// whole life and listens on the local socket "Tarvoclipsqueeze.socket" beside it; a later start finds the
// lock taken and asks the first, through the socket, to show its window and take the files it was
// given.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // The folder of the lock file and socket for the current environment.
    static std::string RuntimeFolder();

    SingleInstance();
    ~SingleInstance() override;

    // True when this process is the first instance (the lock is now held until destruction).
    bool Acquire();
    // Stops listening and lets go of the lock, so that a new start can take over at once.
    void Release();
    // The first instance starts listening; onActivate runs on the UI thread for each later start, with
    // the absolute paths that start was given (often none).
    bool Listen(std::function<void(const std::vector<std::string>&)> onActivate);
    // A later instance asks the first to show itself and take paths (absolute); false when nobody
    // answered.
    bool AskFirstToShow(const std::vector<std::string>& paths = {});

  private:
    std::string folder_;
    int lockFd_ = -1;
    std::unique_ptr<QLocalServer> server_;
};
