/*
 * Collects jobs under a mutex and runs them in Drain with the mutex released, so a job may post
 * another without deadlocking.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Guard.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{{}, false, std::move(job)});
}

void MainThreadQueue::Post(std::shared_ptr<Lifeline> owner, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{owner, true, std::move(job)});
}

void MainThreadQueue::Drain() {
    std::vector<Job> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) {
        // An empty weak_ptr cannot tell "no owner" from "owner gone"; the flag does, so a job
        // posted with a null owner is skipped.
        if (job.owned) {
            auto owner = job.owner.lock();
            if (!owner || !owner->alive) continue;
        }
        Guard("main-thread job", job.fn);
    }
}

size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

}  // namespace engine
