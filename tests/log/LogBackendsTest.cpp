#include "ComputeRun.h"
#include "LineStore.h"
#include "LogBackend.h"
#include "LogTestSupport.h"
#include "OsFile.h"

#include <gtest/gtest.h>
#include <string>

// What the system does to the log the same way on both backends, each case written once and
// run through the backend's own calls (LogBackend.h).

namespace {

const std::filesystem::path Log = "feb.txt";

using LogOnEitherBackend = InTempWorkingDir;

TEST_F(LogOnEitherBackend, HandlesAreNotInheritedByProgramsStarted) {
    WriteBytes(Log, "");
    for (const auto open : {OpenExistingForAppend, OpenOrCreateForAppend}) {
        OsFile file;
        ASSERT_EQ(open("feb.txt", file), 0U);
        EXPECT_FALSE(InheritedByProgramsStarted(file));
    }
}

TEST_F(LogOnEitherBackend, ReadOnlyLogIsAccessDeniedAfterOneListedTermAndStaysUnchanged) {
    WriteBytes(Log, "1\r\n");
    ASSERT_EQ(MarkReadOnly(Dir(), Log), "");
    const std::string report = AsUserTheMarkBinds(Log, [] {
        LineStore store;
        const std::string message = MessageOf([&] { ComputeRun(u"5", store); });
        return message + "|" + std::to_string(store.Count()) + "|" + std::to_string(TermsDone);
    });
    UnmarkReadOnly(Log);
    EXPECT_EQ(report, "File access denied|1|1");
    EXPECT_EQ(ReadBytes(Log), "1\r\n");
}

} // namespace
