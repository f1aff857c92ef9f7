#pragma once
// Work items done on several threads at once and handed out in their own
// order, one at a time, on the calling thread: the archive is written in one
// fixed order however the threads happen to finish.
//
// Every item has a cost (its size in bytes). An item is started only while
// the costs of the items started and not yet handed out stay within the
// budget, so that a few large files do not all sit in memory at once; the
// next item to hand out always starts, however large, so the work never
// stalls.
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace mkdist {

// Result must be default-constructible and movable.
template <class Result> class OrderedPool {
public:
    // work(worker, index) runs on worker threads; worker is 0 .. threads - 1,
    // so that each thread may keep state of its own.
    using Work = std::function<Result(unsigned worker, std::size_t index)>;

    OrderedPool(std::vector<std::uint64_t> costs, unsigned threads, std::uint64_t budget, Work work)
        : costs_(std::move(costs)), budget_(budget), work_(std::move(work)),
          results_(costs_.size()), errors_(costs_.size()), done_(costs_.size(), false) {
        threads = std::max(1u, threads);
        try {
            for (unsigned worker = 0; worker < threads; ++worker) {
                threads_.emplace_back([this, worker] { Serve(worker); });
            }
        } catch (...) {
            Stop();
            throw;
        }
    }

    // Stops the workers after the items they are at, unfinished or not handed out.
    ~OrderedPool() { Stop(); }

    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    bool HasNext() const { return next_ < costs_.size(); }

    // The next item's result, waiting for it if need be; rethrows what its
    // work raised.
    Result Next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return static_cast<bool>(done_[next_]); });
        const std::size_t index = next_++;
        inFlight_ -= costs_[index];
        Result result = std::exchange(results_[index], Result{});
        const std::exception_ptr error = std::exchange(errors_[index], nullptr);
        lock.unlock();
        changed_.notify_all();
        if (error) {
            std::rethrow_exception(error);
        }
        return result;
    }

private:
    void Stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    bool MayStart() const { return started_ == next_ || inFlight_ + costs_[started_] <= budget_; }

    void Serve(unsigned worker) {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock,
                          [&] { return stopping_ || started_ == costs_.size() || MayStart(); });
            if (stopping_ || started_ == costs_.size()) {
                return;
            }
            const std::size_t index = started_++;
            inFlight_ += costs_[index];
            lock.unlock();
            Result result{};
            std::exception_ptr error;
            try {
                result = work_(worker, index);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            results_[index] = std::move(result);
            errors_[index] = std::move(error);
            done_[index] = true;
            changed_.notify_all();
        }
    }

    const std::vector<std::uint64_t> costs_;
    const std::uint64_t budget_;
    const Work work_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Result> results_;
    std::vector<std::exception_ptr> errors_;
    std::vector<char> done_;
    std::size_t started_ = 0; // items given to a worker
    std::size_t next_ = 0;    // items handed out by Next
    std::uint64_t inFlight_ = 0;
    bool stopping_ = false;
    // Last: the threads end before anything they use goes.
    std::vector<std::thread> threads_;
};

} // namespace mkdist
