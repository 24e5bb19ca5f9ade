#include "ComputeRun.h"
#include "LineStore.h"
#include "LogTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

// A log marked read-only. Wine keeps the attribute as the file's write permission bits,
// which root ignores: CTest starts this program as an unprivileged user when it runs as
// root (run-unprivileged.sh), and the test fails if the attribute does not bind.

namespace {

using ReadOnlyLog = InTempWorkingDir;

TEST_F(ReadOnlyLog, IsAccessDeniedAfterOneListedTermAndStaysUnchanged) {
    WriteBytes("feb.txt", "1\r\n");
    ASSERT_TRUE(SetFileAttributesA("feb.txt", FILE_ATTRIBUTE_READONLY));
    const HANDLE writable = CreateFileA("feb.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writable != INVALID_HANDLE_VALUE) {
        CloseHandle(writable);
        SetFileAttributesA("feb.txt", FILE_ATTRIBUTE_NORMAL);
        FAIL() << "the read-only attribute does not bind this process";
    }

    LineStore store;
    EXPECT_EQ(MessageOf([&] { ComputeRun(u"5", store); }), "File access denied");
    EXPECT_EQ(store.Count(), 1);
    EXPECT_NE(GetFileAttributesA("feb.txt") & FILE_ATTRIBUTE_READONLY, 0U);
    EXPECT_EQ(ReadBytes("feb.txt"), "1\r\n");
    SetFileAttributesA("feb.txt", FILE_ATTRIBUTE_NORMAL); // so that the directory can go
}

} // namespace
