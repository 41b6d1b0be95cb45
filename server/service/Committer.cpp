/*
 * Runs a single writer thread that turns queued increments into store transactions. Callers append
 * to waiting_ or slides_ under mutex_ and wake the writer; Run swaps both queues out, and Apply
 * folds them into one IncrementBatch, writes it with the mutex released and then calls each
 * request's Done on the writer thread. Callers never wait for the store, but a slow callback holds
 * up the next batch.
 */
#include "service/Committer.h"

namespace server {

// The thread starts inside the initialiser list, so writer_ has to stay the last member: Run uses
// the mutex, the queues and stopping_ at once.
Committer::Committer(Store& store, Clock clock, Millis sessionMs)
    : store_(store), clock_(std::move(clock)), sessionMs_(sessionMs), writer_([this] { Run(); }) {}

Committer::~Committer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the writer cannot test the old value and then sleep through the
        // notification.
        stopping_ = true;
    }
    ready_.notify_all();
    writer_.join();
}

void Committer::RaiseVow(Done done) {
    Add({Kind::Vow, 0, 0, false, std::move(done)});
}

void Committer::TaskView(std::optional<int64_t> user, Done done) {
    Add({Kind::View, user.value_or(0), 0, user.has_value(), std::move(done)});
}

void Committer::Score(int64_t user, int64_t score, Done done) {
    Add({Kind::Score, user, score, true, std::move(done)});
}

void Committer::SlideSession(std::string tokenHash) {
    {
        std::lock_guard lock(mutex_);
        slides_.push_back(std::move(tokenHash));
    }
    ready_.notify_one();
}

Committer::Counts Committer::Written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

void Committer::Add(Waiting w) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(w));
    }
    ready_.notify_one();
}

void Committer::Run() {
    std::vector<Waiting> batch;
    std::vector<std::string> slides;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !waiting_.empty() || !slides_.empty(); });
            // Queues are looked at before stopping_, so a shutdown still writes and answers what
            // was queued.
            if (waiting_.empty() && slides_.empty()) return;  // stopping, and nothing left
            // Everything waiting goes into this batch; what arrives while it is written waits
            // for the next one.
            batch.swap(waiting_);
            slides.swap(slides_);
        }
        if (Apply(batch, slides)) {
            std::lock_guard lock(mutex_);
            written_.batches += 1;
            written_.requests += batch.size();
        }
        batch.clear();
        // Apply moved from this vector; clearing it gives a known empty state before the next swap
        // hands it to the callers.
        slides.clear();
    }
}

bool Committer::Apply(std::vector<Waiting>& batch, std::vector<std::string>& slides) {
    IncrementBatch b;
    b.now = clock_();
    b.slideTo = b.now + sessionMs_;
    b.slides = std::move(slides);
    for (const Waiting& w : batch) {
        switch (w.kind) {
            case Kind::Vow:
                ++b.vowRaises;
                break;
            case Kind::View:
                ++b.taskViews;
                // A view without a user still counts in taskViews but adds no viewer.
                if (w.hasUser) b.viewers.push_back(w.user);
                break;
            case Kind::Score:
                b.scores.emplace_back(w.user, w.score);
                break;
        }
    }
    IncrementOutcome out;
    bool failed = false;
    try {
        out = store_.ApplyIncrements(b);
    } catch (...) {
        // Nothing of the batch was written, so nobody in it is told otherwise.
        failed = true;
    }
    for (Waiting& w : batch) {
        // Scores have no counter that can be missing, so they end as Counted or Failed.
        Result r = Result::Counted;
        if (failed)
            r = Result::Failed;
        else if (w.kind == Kind::Vow && !out.vowCounter)
            r = Result::NothingToCount;
        else if (w.kind == Kind::View && !out.taskDone)
            r = Result::NothingToCount;
        try {
            if (w.done) w.done(r);
        } catch (...) {
            // An answer that cannot be given must not stop the answers after it.
        }
    }
    return !failed;
}

}  // namespace server
