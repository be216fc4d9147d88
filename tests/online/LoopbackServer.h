#pragma once

#include <string>
#include <thread>

#include <httplib.h>

// A cpp-httplib server on 127.0.0.1 at a free port, serving on its own thread for the life of the object.
class LoopbackServer {
  public:
    LoopbackServer() { port_ = server_.bind_to_any_port("127.0.0.1"); }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return server_; }

    // Starts answering; the routes must be set before. Connections made earlier wait in the backlog.
    void Start() {
        if (port_ <= 0) {
            return;
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server that has entered its accept loop.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    void Stop() {
        server_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};
