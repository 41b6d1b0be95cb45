// The debug log: the window of recent lines that tests read, the sink, and writes from threads
// other than the game's (network workers).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/ProcessState.h"

using namespace sg;

namespace {

// Drives the log through its static calls: Write adds a line to a window that holds at most
// Log::kKeptLines and hands it to the sink, while Lines and Contains read that window back. The
// log belongs to the process, so the fixture resets the process state before and after each test.
// The sinks capture locals of the test body by reference, and those are gone by TearDown, so an
// empty sink is set before the reset.
class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override {
        Log::SetSink({});
        ResetProcessState();
    }
};

TEST_F(LogTest, WindowKeepsTheNewestLinesAndTheSinkGetsEveryOne) {
    constexpr size_t kWritten = Log::kKeptLines * 3 + 5;
    size_t sunk = 0;
    std::string lastSunk;
    Log::SetSink([&](const std::string& line) {
        ++sunk;
        lastSunk = line;
    });
    for (size_t i = 0; i < kWritten; ++i) Log::Write("line " + std::to_string(i));

    const std::vector<std::string> lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines);  // bounded, however long the session
    EXPECT_EQ(lines.front(), "line " + std::to_string(kWritten - Log::kKeptLines));
    EXPECT_EQ(lines.back(), "line " + std::to_string(kWritten - 1));
    for (size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i], "line " + std::to_string(kWritten - Log::kKeptLines + i));
    EXPECT_TRUE(Log::Contains("line " + std::to_string(kWritten - 1)));
    EXPECT_FALSE(Log::Contains("line 0"));
    EXPECT_FALSE(Log::Contains("line " + std::to_string(kWritten - Log::kKeptLines - 1)));
    EXPECT_EQ(sunk, kWritten);
    EXPECT_EQ(lastSunk, "line " + std::to_string(kWritten - 1));
}

TEST_F(LogTest, LinesIsACopyThatLaterWritesDoNotChange) {
    Log::Write("first");
    const std::vector<std::string> before = Log::Lines();
    Log::Write("second");
    EXPECT_EQ(before, std::vector<std::string>{"first"});
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"first", "second"}));
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    Log::Write("third");
    ResetProcessState();
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LogTest, ASinkThatWritesALineKeepsItWithoutCallingItselfAgain) {
    int calls = 0;
    Log::SetSink([&](const std::string& line) {
        ++calls;
        // This inner write reaches the window but not the sink; if it did reach the sink, the two
        // would call each other without end.
        Log::Write("echo " + line);
    });
    Log::Write("hello");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Log::Lines(), (std::vector<std::string>{"hello", "echo hello"}));
}

// Several threads write while another reads the window. The sink, which does no locking of its
// own, must see whole lines one at a time and each thread's lines in the order it wrote them.
TEST_F(LogTest, WritesFromSeveralThreadsAreKeptWholeAndInOrder) {
    // Keep this at 10 or below: lines look like "t3 127", and the sink reads the thread from the
    // single digit at index 1 and the number from index 3.
    constexpr int kThreads = 6;
    constexpr int kPerThread = 3000;
    std::vector<int> nextOf(kThreads, 0);
    bool inOrder = true;
    int sunk = 0;
    Log::SetSink([&](const std::string& line) {
        ++sunk;
        const int t = line[1] - '0';
        const int n = std::stoi(line.substr(3));
        if (t < 0 || t >= kThreads || n != nextOf[t]) inOrder = false;
        if (t >= 0 && t < kThreads) nextOf[t] = n + 1;
    });

    std::atomic<bool> done{false};
    std::atomic<size_t> largestWindow{0};
    std::thread reader([&] {
        while (!done) {
            const size_t n = Log::Lines().size();
            if (n > largestWindow) largestWindow = n;
            Log::Contains("t0 ");
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i)
                Log::Write("t" + std::to_string(t) + " " + std::to_string(i));
        });
    // The joins also make it sound to read the plain variables sunk, inOrder and nextOf below,
    // since no writer can still be inside the sink.
    for (auto& w : writers) w.join();
    done = true;
    reader.join();

    EXPECT_EQ(sunk, kThreads * kPerThread);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(nextOf, std::vector<int>(kThreads, kPerThread));
    EXPECT_LE(largestWindow.load(), Log::kKeptLines);
    const std::vector<std::string> lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kKeptLines);
    for (const std::string& l : lines) {
        // The shortest line is "t0 0", four characters; the assert also guards the indexing below.
        ASSERT_GE(l.size(), 4u) << l;
        EXPECT_EQ(l[0], 't') << l;
        EXPECT_EQ(l[2], ' ') << l;
    }
}

}  // namespace
