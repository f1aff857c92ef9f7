// The library's containers and strings, linked as in setup.exe and
// dravelko.exe: what they raise for a bad position, an impossible size or a
// failed allocation still reaches a handler of std::exception, with the
// library's words, and an allocation failure is still std::bad_alloc.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::string WhatOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::bad_alloc&) {
        return "bad_alloc";
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(LibraryErrorsTest, ContainerErrorsReachAHandlerOfStdExceptionWithTheLibrarysWords) {
    const struct {
        const char* name;
        std::function<void()> action;
        const char* expected; // part of what()
    } cases[] = {
        {"a position past the end of a string", [] { (void)std::string("ab").substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 2)"},
        {"an index past the end of a vector", [] { (void)std::vector<int>(2).at(7); },
         "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)"},
        {"a vector larger than it can ever be",
         [] { std::vector<std::string>().reserve(std::vector<std::string>().max_size() + 1); },
         "vector::reserve"},
        {"a string longer than it can ever be",
         [] { std::string().append(std::string().max_size() + 1, 'x'); }, "basic_string"},
        {"a call through an empty function", [] { std::function<void()>()(); },
         "bad_function_call"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(WhatOf(c.action).find(c.expected), std::string::npos)
            << c.name << ": " << WhatOf(c.action);
    }
}

TEST(LibraryErrorsTest, AnImpossibleAllocationIsStillBadAlloc) {
    // More elements than the allocator can ever hand out, yet a size that
    // does not overflow: the library's allocation failure.
    EXPECT_EQ(WhatOf([] {
                  std::allocator<std::uint64_t> allocator;
                  const std::size_t tooMany =
                      std::allocator_traits<std::allocator<std::uint64_t>>::max_size(allocator) + 1;
                  (void)allocator.allocate(tooMany);
              }),
              "bad_alloc");
}

} // namespace
