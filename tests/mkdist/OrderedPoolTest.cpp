// Work done on several threads comes out in its own order, errors included,
// and the items under way stay within their budget.
#include "OrderedPool.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

namespace {

using mkdist::OrderedPool;

TEST(MkdistOrderedPool, ResultsComeInOrderHoweverTheThreadsFinish) {
    constexpr std::size_t kItems = 200;
    std::vector<int> delays(kItems);
    std::mt19937 random(3);
    for (int& d : delays) {
        d = static_cast<int>(random() % 300);
    }
    OrderedPool<std::size_t> pool(
        std::vector<std::uint64_t>(kItems, 1), 4, 1000, [&](unsigned, std::size_t index) {
            std::this_thread::sleep_for(std::chrono::microseconds(delays[index]));
            return index * 10;
        });
    for (std::size_t i = 0; i < kItems; ++i) {
        ASSERT_TRUE(pool.HasNext());
        EXPECT_EQ(pool.Next(), i * 10);
    }
    EXPECT_FALSE(pool.HasNext());
}

TEST(MkdistOrderedPool, AnErrorComesOutAtItsOwnPlace) {
    OrderedPool<int> pool(std::vector<std::uint64_t>(50, 1), 3, 100,
                          [](unsigned, std::size_t index) {
                              if (index == 7 || index == 30) {
                                  throw std::runtime_error("item " + std::to_string(index));
                              }
                              return static_cast<int>(index);
                          });
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(pool.Next(), i);
    }
    try {
        pool.Next();
        FAIL() << "item 7 must raise its error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "item 7");
    }
    // Leaving the rest undone ends the pool cleanly.
}

TEST(MkdistOrderedPool, ItemsUnderWayStayWithinTheBudgetExceptOneLargeItemAlone) {
    // Costs in bytes: the large item exceeds the budget on its own.
    const std::vector<std::uint64_t> costs = {30, 30, 30, 250, 30, 30, 60, 60, 60, 10, 10};
    constexpr std::uint64_t kBudget = 100;
    std::atomic<std::uint64_t> busy{0};
    std::atomic<std::uint64_t> most{0};
    std::atomic<bool> largeShared{false};
    OrderedPool<int> pool(costs, 4, kBudget, [&](unsigned, std::size_t index) {
        const std::uint64_t now = busy += costs[index];
        if (costs[index] > kBudget && now != costs[index]) {
            largeShared = true;
        }
        if (costs[index] <= kBudget) {
            std::uint64_t seen = most;
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        busy -= costs[index];
        return 0;
    });
    for (std::size_t i = 0; i < costs.size(); ++i) {
        pool.Next();
    }
    EXPECT_LE(most.load(), kBudget);
    EXPECT_FALSE(largeShared.load());
}

} // namespace
