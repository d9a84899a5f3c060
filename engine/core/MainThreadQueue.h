#pragma once
// Work posted from any thread, run on the main thread at the start of the next frame, in posting order.
// A job posted with an owner is dropped if the owner is gone by then.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> job);
    void Post(std::shared_ptr<Lifeline> owner, std::function<void()> job);
    // Runs what was posted before the call; jobs posted while it runs wait for the next frame.
    void Drain();
    size_t Pending() const;

private:
    struct Job {
        std::weak_ptr<Lifeline> owner;
        bool owned = false;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Job> jobs_;
};

}  // namespace engine
