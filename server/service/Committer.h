#pragma once
// Group commit: the increments of many requests (vow raises, task views, score uploads, and the
// sliding of sessions in use) wait in one queue; a single writer per process takes everything
// waiting, writes it in one transaction with one sync, and only then answers every request of
// the batch. An answer therefore still means "on disk", but a thousand requests share one sync
// instead of each paying its own, and the hot counter rows are touched once per batch.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "service/Clock.h"
#include "store/Store.h"

namespace server {

class Committer {
  public:
    enum class Result {
        Counted,         // on disk
        NothingToCount,  // no active vow, no current task
        Failed,          // the store failed: nothing of the batch was written
    };
    using Done = std::function<void(Result)>;

    // `sessionMs`: how far a slid session's expiry moves from the batch's time.
    Committer(Store& store, Clock clock, Millis sessionMs);
    // Writes what still waits, answers it, then stops.
    ~Committer();
    Committer(const Committer&) = delete;
    Committer& operator=(const Committer&) = delete;

    void RaiseVow(Done done);
    void TaskView(std::optional<int64_t> user, Done done);
    void Score(int64_t user, int64_t score, Done done);
    // Nobody waits for a slide: it goes with the next batch.
    void SlideSession(std::string tokenHash);

    struct Counts {
        uint64_t batches = 0;
        uint64_t requests = 0;
    };
    Counts Written() const;

  private:
    enum class Kind { Vow, View, Score };
    struct Waiting {
        Kind kind;
        int64_t user;
        int64_t score;
        bool hasUser;
        Done done;
    };
    void Add(Waiting w);
    void Run();
    // Writes one batch and answers everyone in it; false when the store failed it.
    bool Apply(std::vector<Waiting>& batch, std::vector<std::string>& slides);

    Store& store_;
    Clock clock_;
    Millis sessionMs_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> slides_;
    bool stopping_ = false;
    Counts written_;
    std::thread writer_;
};

}  // namespace server
