#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QLocalServer>
#include <QLocalSocket>

namespace {

constexpr const char* kLockName = "TarvoCompressProcessMutex";
// The server "Tarvoclipsqueeze"; its socket file carries a suffix so that it never takes the name of
// the default output folder when the runtime folder is the home folder.
constexpr const char* kSocketName = "Tarvoclipsqueeze.socket";
// The request is one line: "show", then for each path a space and the path percent-encoded (so that
// spaces and line breaks in names travel safely).
constexpr QByteArrayView kShowRequest = "show";
constexpr QByteArrayView kShownReply = "shown\n";
constexpr int kAnswerBoundMs = 3000;

QString SocketPath(const std::string& folder) {
    return QString::fromStdString((std::filesystem::path(folder) / kSocketName).string());
}

QByteArray ShowRequest(const std::vector<std::string>& paths) {
    QByteArray request = kShowRequest.toByteArray();
    for (const std::string& path : paths) {
        request += ' ' + QByteArray::fromStdString(path).toPercentEncoding();
    }
    return request + '\n';
}

// The paths of a request line; nullopt when the line is no request.
std::optional<std::vector<std::string>> PathsOfRequest(QByteArray line) {
    if (!line.endsWith('\n')) {
        return std::nullopt;
    }
    line.chop(1);
    const QList<QByteArray> words = line.split(' ');
    if (words.front() != kShowRequest) {
        return std::nullopt;
    }
    std::vector<std::string> paths;
    for (qsizetype i = 1; i < words.size(); ++i) {
        paths.push_back(QByteArray::fromPercentEncoding(words[i]).toStdString());
    }
    return paths;
}

}  // namespace

std::string SingleInstance::RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && std::filesystem::is_directory(runtime)) {
        return runtime;
    }
    return std::filesystem::temp_directory_path().string();
}

SingleInstance::SingleInstance() : folder_(RuntimeFolder()) {}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::Release() {
    if (server_) {
        server_->close();
        server_.reset();
    }
    if (lockFd_ >= 0) {
        close(lockFd_);
        lockFd_ = -1;
    }
}

bool SingleInstance::Acquire() {
    const std::string path = (std::filesystem::path(folder_) / kLockName).string();
    lockFd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        // Without a lock file nothing can tell instances apart; running is better than refusing.
        return true;
    }
    if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        close(lockFd_);
        lockFd_ = -1;
        return false;
    }
    return true;
}

bool SingleInstance::Listen(std::function<void(const std::vector<std::string>&)> onActivate) {
    const QString path = SocketPath(folder_);
    // Holding the lock means any socket file left there belongs to a process that is gone.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, [this, onActivate = std::move(onActivate)] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, peer, [peer, onActivate] {
                if (!peer->canReadLine()) {
                    return;
                }
                if (const auto paths = PathsOfRequest(peer->readLine())) {
                    onActivate(*paths);
                    peer->write(kShownReply.toByteArray());
                    peer->flush();
                }
            });
        }
    });
    return server_->listen(path);
}

bool SingleInstance::AskFirstToShow(const std::vector<std::string>& paths) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(folder_));
    if (!socket.waitForConnected(kAnswerBoundMs)) {
        return false;
    }
    socket.write(ShowRequest(paths));
    if (!socket.waitForBytesWritten(kAnswerBoundMs)) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerBoundMs)) {
            return false;
        }
    }
    return socket.readLine() == kShownReply.toByteArray();
}
