#pragma once
/// A small HTTP server on 127.0.0.1 and a free port, for tests of downloads and remote
/// configuration. Every route is a plain handler; the server stops (and its thread ends) with
/// the object. Connections are bounded: short read/write timeouts and no keep-alive.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackServer {
public:
    LoopbackServer() {
        _server.set_keep_alive_max_count(1);
        _server.set_read_timeout(2, 0);
        _server.set_write_timeout(2, 0);
        _server.set_payload_max_length(64 * 1024);
        _server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++requests;
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return _server; }

    /// Serves `body` with `status` and `type` at `path`.
    void Serve(const std::string& path, std::string body, int status = 200,
               std::string type = "application/json") {
        _server.Get(path, [body = std::move(body), status, type = std::move(type)](const httplib::Request&,
                                                                                   httplib::Response& res) {
            res.status = status;
            res.set_content(body, type.c_str());
        });
    }

    /// Binds to a free port and starts serving on its own thread.
    bool Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) return false;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return _server.is_running();
    }
    void Stop() {
        if (_thread.joinable()) {
            _stopping = true;
            _server.stop();
            _thread.join();
        }
    }
    bool stopping() const { return _stopping; }
    int port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    std::atomic<int> requests{0};

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
};

}  // namespace testsupport
