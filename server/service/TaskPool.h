#pragma once
// A fixed number of threads taking jobs in order from one queue. The service keeps the store's
// reads on one pool and the password hashes on another, so a flood of logins never holds up a
// read, and the HTTP face's threads never wait on the disk.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class TaskPool {
  public:
    // `maxQueued` bounds the jobs waiting (not those running): past it Post refuses. A pool with
    // a `niceness` above 0 gives way to every other thread of the process when the cores are
    // busy (the password hashes: a flood of logins must not slow the reads).
    TaskPool(int threads, std::size_t maxQueued, int niceness = 0);
    // Runs every job already handed over, then joins the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // False (and the job dropped) when the queue is full or the pool is stopping.
    bool Post(std::function<void()> job);
    int Threads() const { return static_cast<int>(threads_.size()); }

  private:
    void Run(int niceness);

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_;
    std::size_t maxQueued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
