#pragma once
// The request log of a busy server: the threads that serve connections only queue their lines,
// and one thread of its own writes them out together a few times a second. A log file on the
// same disk as the database can stall a write while the database syncs; queued, that stall
// holds up no answer. Past `maxQueued` waiting lines new ones are dropped and counted, and the
// count is logged, rather than letting memory grow without bound.
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

class RequestLog {
  public:
    explicit RequestLog(std::FILE* out = stderr, std::size_t maxQueued = 1'000'000);
    // Writes what is still queued, then stops.
    ~RequestLog();
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;

    void Write(std::string line);

  private:
    void Run();

    std::FILE* out_;
    std::size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::string> queued_;
    std::size_t dropped_ = 0;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace server
