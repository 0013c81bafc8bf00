/*
 * Threads started once take jobs from a shared queue, oldest first, until the destructor raises a
 * stop flag, wakes them and joins them.
 */
#include "WorkerPool.h"

namespace daylit {

TWorkerPool::TWorkerPool(int threads) {
    Threads.reserve(static_cast<std::size_t>(threads > 0 ? threads : 0));
    for (int i = 0; i < threads; ++i) {
        Threads.emplace_back([this] { Serve(); });
    }
}

TWorkerPool::~TWorkerPool() {
    {
        // Under the lock, so that no thread misses the wake between testing the flag and going to
        // sleep.
        const std::lock_guard<std::mutex> guard(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& thread : Threads) {
        thread.join();
    }
}

void TWorkerPool::Post(std::function<void()> job) {
    if (Threads.empty()) {
        job();
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Queue.push_back(std::move(job));
    }
    Wake.notify_one();
}

void TWorkerPool::Serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> guard(Lock);
            Wake.wait(guard, [this] { return Stopping || !Queue.empty(); });
            // Tested before the queue: waiting jobs are dropped and their futures get a broken
            // promise.
            if (Stopping) {
                return;
            }
            job = std::move(Queue.front());
            Queue.pop_front();
        }
        // Runs unlocked, so that others can post and take jobs meanwhile.
        job();
    }
}

} // namespace daylit
