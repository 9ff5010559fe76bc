// A small HTTP/1.1 server on 127.0.0.1 for tests: one thread, one connection at a time, the answer
// chosen by a handler. A handler may also choose never to answer (the connection is held open
// until the server stops), to stand for a collector that hangs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pv::testing {

// The serving thread and the test's thread share handler_ and requests_ under mutex_, and stop_ as
// an atomic. listener_ and port_ are set before the thread starts and stay unchanged while it
// runs.
class LocalHttpServer {
 public:
  struct Request {
    std::string method;
    std::string path;
    std::string body;
  };
  struct Answer {
    int status = 200;
    std::string reason = "OK";
    std::string body{};
    bool hang = false;  // never answer (until the client closes the connection)
  };
  using Handler = std::function<Answer(const Request&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // The port stays 0, so the system picks a free one; getsockname() below reads it back for
    // Url().
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0) {
      throw std::runtime_error("LocalHttpServer: cannot listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~LocalHttpServer() {
    // The thread sees the flag at its next poll, within about 20 ms when idle. It is joined before
    // the listener is closed, so it never polls a closed descriptor.
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path = "/events") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Waits for a running handler, which is called under the same mutex. For that reason a handler
  // must not call SetHandler() or requests() itself: it would deadlock.
  void SetHandler(Handler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
  }
  std::vector<Request> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    while (!stop_) {
      // Waits in slices of 20 ms to notice stop_. A closed connection also counts as readable; the
      // recv() that follows then returns 0 or an error.
      if (::poll(&p, 1, 20) > 0) return true;
    }
    return false;
  }
  void Serve() {
    while (WaitReadable(listener_)) {
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      Handle(client);
      ::close(client);
    }
  }
  void Handle(int client) {
    std::string data;
    char buffer[65536];
    std::size_t headerEnd;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
      if (!WaitReadable(client)) return;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, std::size_t(n));
    }
    std::size_t contentLength = 0;
    // Matches this exact spelling, 16 characters long, and only within the headers. Without it the
    // body is taken as empty.
    if (auto at = data.find("Content-Length: "); at != std::string::npos && at < headerEnd) {
      contentLength = std::stoul(data.substr(at + 16));
    }
    // Part of the body may have come with the headers, so the total counts: headers ending at 100
    // and a length of 7 make 111 bytes.
    while (data.size() < headerEnd + 4 + contentLength) {
      if (!WaitReadable(client)) return;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, std::size_t(n));
    }
    Request request;
    request.method = data.substr(0, data.find(' '));
    // For "POST /events HTTP/1.1" the path starts at 5 and the next space is at 12, so its length
    // is 12 - 4 - 1 = 7.
    request.path = data.substr(request.method.size() + 1, data.find(' ', request.method.size() + 1) - request.method.size() - 1);
    request.body = data.substr(headerEnd + 4, contentLength);
    Answer answer;
    {
      std::lock_guard lock(mutex_);
      // Noted before the handler runs, so a request that is left hanging shows up in requests()
      // too.
      requests_.push_back(request);
      answer = handler_(request);
    }
    if (answer.hang) {  // until the client gives up and closes the connection
      while (WaitReadable(client) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
      }
      return;
    }
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason +
                           "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                           std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
    ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::mutex mutex_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace pv::testing
