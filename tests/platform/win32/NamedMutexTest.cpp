// The named mutex that keeps two runs apart, against the real system: one
// owner at a time, across threads as across processes, and given up however
// its owner ends.
#include "platform/NamedMutex.h"

#include "platform/HeldMutex.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

using testing_support::HeldMutex;
using testing_support::TakableElsewhere;

// A name of this test run's own, in the namespace the setup uses.
std::string UniqueName(const char* what) {
    return "Global\\MirvaleTest." + std::to_string(GetCurrentProcessId()) + "." + what;
}

TEST(NamedMutexLock, OneOwnerAtATime) {
    const std::string name = UniqueName("one");
    {
        HeldMutex other(name);
        ASSERT_TRUE(other.Owned());
        EXPECT_FALSE(platform::NamedMutexLock(name).Owned());
        // Another name is another lock.
        EXPECT_TRUE(platform::NamedMutexLock(UniqueName("two")).Owned());
        other.Release();
        EXPECT_TRUE(platform::NamedMutexLock(name).Owned());
    }
    {
        const platform::NamedMutexLock mine(name);
        ASSERT_TRUE(mine.Owned());
        EXPECT_FALSE(TakableElsewhere(name));
    }
    // Released with the object.
    EXPECT_TRUE(TakableElsewhere(name));
}

TEST(NamedMutexLock, AnOwnerThatEndedWithoutReleasingGivesItUp) {
    const std::string name = UniqueName("abandoned");
    HeldMutex other(name);
    ASSERT_TRUE(other.Owned());
    other.Release(/*abandon=*/true);
    // The handle is still open in this process; only the owner is gone.
    EXPECT_TRUE(platform::NamedMutexLock(name).Owned());
}

TEST(NamedMutexLock, ANameTakenByAnotherKindOfObjectCannotBeHad) {
    const std::string name = UniqueName("event");
    const std::wstring wide(name.begin(), name.end());
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, wide.c_str());
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(platform::NamedMutexLock(name).Owned());
    CloseHandle(event);
    EXPECT_TRUE(platform::NamedMutexLock(name).Owned());
}

} // namespace
