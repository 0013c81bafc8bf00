// Threads that run handed-out work, for computing long tables on every core.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace daylit {

class TWorkerPool {
  public:
    // With no threads, work runs at once on the thread that hands it out.
    explicit TWorkerPool(int threads);
    // Waits for the work under way; work not yet started is dropped.
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // Runs work() on a worker; its result, or what it threw, comes back through the future.
    template <class Work> auto Submit(Work work) -> std::future<decltype(work())> {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto result = task->get_future();
        Post([task] { (*task)(); });
        return result;
    }

  private:
    void Post(std::function<void()> job);
    void Serve();

    std::mutex Lock;
    std::condition_variable Wake;
    std::deque<std::function<void()>> Queue;
    bool Stopping = false;
    std::vector<std::thread> Threads;
};

} // namespace daylit
