// The request log written by a thread of its own: every line reaches the file, in the order
// each thread wrote its lines, by the time the log ends; a log that cannot keep up drops lines
// and says how many, and every line is either written or counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/RequestLog.h"

namespace servertest {
namespace {

std::vector<std::string> Lines(std::FILE* f) {
    std::rewind(f);
    std::vector<std::string> out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, f)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Several threads write at once; `queued` bounds what may wait.
std::vector<std::string> WriteFromThreads(std::FILE* f, std::size_t queued, int threads, int each) {
    {
        server::RequestLog log(f, queued);
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t)
            writers.emplace_back([&log, t, each] {
                for (int i = 0; i < each; ++i) log.Write(std::to_string(t) + " " + std::to_string(i));
            });
        for (auto& w : writers) w.join();
    }
    return Lines(f);
}

TEST(RequestLog, EveryLineIsWrittenInEachWritersOrderByTheEnd) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), std::fclose);
    ASSERT_TRUE(f);
    constexpr int kThreads = 4, kEach = 5000;
    const auto lines = WriteFromThreads(f.get(), 1'000'000, kThreads, kEach);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : lines) {
        const int t = std::stoi(line.substr(0, line.find(' ')));
        ASSERT_EQ(std::stoi(line.substr(line.find(' ') + 1)), next[t]) << line;
        ++next[t];
    }
}

TEST(RequestLog, ALogThatCannotKeepUpCountsWhatItDrops) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::tmpfile(), std::fclose);
    ASSERT_TRUE(f);
    constexpr int kThreads = 4, kEach = 20000;
    const auto lines = WriteFromThreads(f.get(), 8, kThreads, kEach);
    size_t written = 0, dropped = 0;
    for (const std::string& line : lines) {
        const auto said = line.find(" log lines dropped: the log could not keep up");
        if (said == std::string::npos)
            ++written;
        else
            dropped += std::stoul(line.substr(0, said));
    }
    EXPECT_EQ(written + dropped, static_cast<size_t>(kThreads * kEach));
    EXPECT_GT(dropped, 0u) << "eight lines may wait: most of eighty thousand written at once are dropped";
}

}  // namespace
}  // namespace servertest
