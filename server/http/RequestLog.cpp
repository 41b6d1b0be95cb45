/*
 * Write() appends to queued_ under mutex_, while the writer thread in Run() swaps the whole queue
 * out and does its file output with the mutex released, so slow output does not hold up callers.
 * The destructor sets stopping_, wakes the writer and joins it after a last batch.
 */
#include "http/RequestLog.h"

#include <chrono>

namespace server {

namespace {
// A line waits at most this long; a burst this large is written at once.
constexpr auto kFlushEvery = std::chrono::milliseconds(100);
constexpr std::size_t kFlushAt = 4096;
}  // namespace

RequestLog::RequestLog(std::FILE* out, std::size_t maxQueued)
    : out_(out), maxQueued_(maxQueued), writer_([this] { Run(); }) {}

RequestLog::~RequestLog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void RequestLog::Write(std::string line) {
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        if (queued_.size() >= maxQueued_) {
            ++dropped_;
            return;
        }
        queued_.push_back(std::move(line));
        // Equality lets just the line that reaches 4096 send the wake-up; smaller batches go out
        // on the timeout.
        full = queued_.size() == kFlushAt;
    }
    if (full) wake_.notify_one();
}

void RequestLog::Run() {
    std::vector<std::string> lines;
    std::string text;
    for (;;) {
        std::size_t dropped = 0;
        bool stopping = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || queued_.size() >= kFlushAt; });
            lines.swap(queued_);
            std::swap(dropped, dropped_);
            // Read under the same lock as the swap, so lines queued before the stop are in this
            // batch.
            stopping = stopping_;
        }
        text.clear();
        for (const std::string& line : lines) text.append(line).append(1, '\n');
        if (dropped) text += std::to_string(dropped) + " log lines dropped: the log could not keep up\n";
        if (!text.empty()) {
            std::fwrite(text.data(), 1, text.size(), out_);
            std::fflush(out_);
        }
        lines.clear();
        if (stopping) return;
    }
}

}  // namespace server
