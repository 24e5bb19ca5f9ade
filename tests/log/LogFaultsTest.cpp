#include "LogFaultSeam.h"
#include "LogTestSupport.h"
#include "NumberLog.h"

#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

// Every system call of the log step made to fail, one at a time, with each native error of
// the backend's table: the user reads the message that error maps to, no handle is left
// open, no lock is left held, and feb.txt holds what it held (or, where the call comes
// after the line has gone in, the whole line). The same cells run against the POSIX and the
// Win32 backend, each through its own seam.

namespace {

namespace fs = std::filesystem;

const std::string Before = "21\r\n";
const std::string Line = "4294967295\r\n";
constexpr std::size_t ShortBy = 5; // bytes a short write lets through before a rollback fault

// What feb.txt must hold after the cell.
enum class Left { AsItWas, WithTheLine, WithPartOfTheLine, CreatedEmpty };

// The message the user reads ("": none, the line went in) and what feb.txt holds.
struct Expected {
    std::string message;
    Left left;
};

// The step fails with message and leaves the file so; no message means the call was
// retried or passed over and the line went in.
Expected FailsWith(const std::string& message, Left left) {
    return message.empty() ? Expected{"", Left::WithTheLine} : Expected{message, left};
}

// A failure while a short write is taken back: the cut did not happen, part of the line
// stays and the failure is reported; no message means it was retried and the cut made.
Expected CutFails(const std::string& message) {
    return message.empty() ? Expected{"I/O error 112", Left::AsItWas}
                           : Expected{message, Left::WithPartOfTheLine};
}

// "Not found" sends the step from the append open to the create open.
bool SendsToTheCreateOpen(const ErrorCase& e) {
    return std::string(e.message) == "File not found";
}

// One place in the log step where the fault goes, and what each error there must give.
struct Site {
    const char* name;
    std::optional<Backend> only; // a call that one backend alone makes
    bool logExists;
    std::vector<Fault> before; // faults that take the step onto this path
    Call call;
    int ordinal;
    Expected (*expect)(const ErrorCase&);
    bool afterPart = false; // the call writes ShortBy bytes before it fails
};

std::vector<Site> Sites() {
    const Fault shortWrite = {Call::Write, 1, 0, ShortBy};
    const int deviceError = DeviceError().error;
    return {
        {"append open",
         {},
         true,
         {},
         Call::Open,
         1,
         [](const ErrorCase& e) {
             // The create open then finds the file.
             return SendsToTheCreateOpen(e) ? Expected{"", Left::WithTheLine}
                                            : FailsWith(e.message, Left::AsItWas);
         }},
        {"append open of a missing log",
         {},
         false,
         {},
         Call::Open,
         1,
         [](const ErrorCase& e) {
             return SendsToTheCreateOpen(e) ? Expected{"", Left::WithTheLine}
                                            : FailsWith(e.message, Left::AsItWas);
         }},
        {"create open",
         {},
         false,
         {},
         Call::Open,
         2,
         [](const ErrorCase& e) { return FailsWith(e.fromCreateOpen, Left::AsItWas); }},
        {"lock after the append open",
         Backend::Posix,
         true,
         {},
         Call::Lock,
         1,
         [](const ErrorCase& e) { return FailsWith(e.afterOpen, Left::AsItWas); }},
        {"lock after the create open",
         Backend::Posix,
         false,
         {},
         Call::Lock,
         1,
         [](const ErrorCase& e) { return FailsWith(e.afterOpen, Left::CreatedEmpty); }},
        {"move to the end after the append open",
         Backend::Win32,
         true,
         {},
         Call::Position,
         1,
         [](const ErrorCase& e) { return FailsWith(e.afterOpen, Left::AsItWas); }},
        {"move to the end after the create open",
         Backend::Win32,
         false,
         {},
         Call::Position,
         1,
         [](const ErrorCase& e) { return FailsWith(e.afterOpen, Left::CreatedEmpty); }},
        {"write",
         {},
         true,
         {},
         Call::Write,
         1,
         [](const ErrorCase& e) { return FailsWith(e.message, Left::AsItWas); }},
        {"write to a created log",
         {},
         false,
         {},
         Call::Write,
         1,
         [](const ErrorCase& e) { return FailsWith(e.message, Left::CreatedEmpty); }},
        {"write failing after part of the line",
         Backend::Win32,
         true,
         {},
         Call::Write,
         1,
         [](const ErrorCase& e) { return FailsWith(e.message, Left::AsItWas); },
         true},
        {"close after a whole write",
         {},
         true,
         {},
         Call::Close,
         1,
         [](const ErrorCase& e) { return FailsWith(e.message, Left::WithTheLine); }},
        {"close of a created log after a whole write",
         {},
         false,
         {},
         Call::Close,
         1,
         [](const ErrorCase& e) { return FailsWith(e.message, Left::WithTheLine); }},
        {"close after a failed write",
         {},
         true,
         {{Call::Write, 1, deviceError, {}}},
         Call::Close,
         1,
         [](const ErrorCase&) {
             return Expected{"I/O error 1117", Left::AsItWas};
         }},
        {"fstat taking back a short write",
         Backend::Posix,
         true,
         {shortWrite},
         Call::Measure,
         1,
         [](const ErrorCase&) {
             return Expected{"I/O error 112", Left::AsItWas};
         }},
        {"lseek after fstat failed taking back a short write",
         Backend::Posix,
         true,
         {shortWrite, {Call::Measure, 1, deviceError, {}}},
         Call::Position,
         1,
         [](const ErrorCase& e) {
             // With neither the length nor the end the bytes cannot be cut off.
             return CutFails(std::string(e.message).empty() ? "" : "I/O error 1117");
         }},
        {"move back over a short write",
         Backend::Win32,
         true,
         {shortWrite},
         Call::Position,
         2,
         [](const ErrorCase& e) { return CutFails(e.message); }},
        {"cut taking back a short write",
         {},
         true,
         {shortWrite},
         Call::Cut,
         1,
         [](const ErrorCase& e) { return CutFails(e.message); }},
    };
}

std::optional<std::string> ExpectedContent(bool logExists, Left left) {
    const std::string start = logExists ? Before : "";
    switch (left) {
    case Left::AsItWas:
        return logExists ? std::optional<std::string>(Before) : std::nullopt;
    case Left::WithTheLine:
        return start + Line;
    case Left::WithPartOfTheLine:
        return start + Line.substr(0, ShortBy);
    case Left::CreatedEmpty:
        return "";
    }
    return std::nullopt;
}

class LogUnderFaults : public InTempWorkingDir {
protected:
    // Runs one log step of the largest term with these faults planned and checks all
    // that must hold after it.
    void RunCell(const std::string& label, bool logExists, std::vector<Fault> faults,
                 const Expected& expected) {
        SCOPED_TRACE(label);
        std::error_code ignored;
        fs::remove("feb.txt", ignored);
        if (logExists) {
            WriteBytes("feb.txt", Before);
        }
        plan = FaultPlan{std::move(faults), {}};
        const int handlesBefore = OpenHandles();

        const std::string message = MessageOf([] { AppendTermToLog(4294967295U); });

        for (const Fault& fault : plan.faults) {
            EXPECT_GE(plan.made[static_cast<std::size_t>(fault.call)], fault.ordinal)
                << "the step never made " << NameOf(fault.call) << " #" << fault.ordinal;
        }
        made_ = plan.made;
        plan = FaultPlan{};
        EXPECT_EQ(message, expected.message);
        EXPECT_EQ(OpenHandles(), handlesBefore);
        EXPECT_FALSE(LogFile.Handle.IsOpen());
        EXPECT_EQ(ReadBytes("feb.txt"), ExpectedContent(logExists, expected.left));
        EXPECT_TRUE(LogIsFree());
        ++cells_;
    }

    int cells_ = 0;
    std::array<int, CallKinds> made_ = {}; // calls of each kind in the last cell

private:
    FaultyCalls faulty_;
};

TEST_F(LogUnderFaults, EveryCallFailingWithEveryError) {
    int sites = 0;
    for (const Site& site : Sites()) {
        if (site.only && *site.only != ThisBackend()) {
            continue;
        }
        ++sites;
        for (const ErrorCase& e : NativeErrors()) {
            std::vector<Fault> faults = site.before;
            faults.push_back({site.call, site.ordinal, e.error,
                              site.afterPart ? std::optional(ShortBy) : std::nullopt});
            RunCell(std::string(site.name) + " fails with " + e.name, site.logExists,
                    std::move(faults), site.expect(e));
        }
    }
    std::cout << "fault matrix: " << cells_ << " cells (" << sites << " calls x "
              << NativeErrors().size() << " errors)\n";
    RecordProperty("cells", cells_);
}

TEST_F(LogUnderFaults, ShortWriteOfEveryLengthIsTakenBack) {
    for (const bool logExists : {true, false}) {
        for (std::size_t bytes = 0; bytes < Line.size(); ++bytes) {
            RunCell("short write of " + std::to_string(bytes) +
                        (logExists ? " bytes" : " bytes to a created log"),
                    logExists, {{Call::Write, 1, 0, bytes}},
                    {"I/O error 112", logExists ? Left::AsItWas : Left::CreatedEmpty});
        }
    }
    std::cout << "short writes: " << cells_ << " cells\n";
    RecordProperty("cells", cells_);
}

TEST_F(LogUnderFaults, SuccessMakesOnlyTheStepsOwnCalls) {
    for (const bool logExists : {true, false}) {
        RunCell(logExists ? "no fault" : "no fault, created log", logExists, {},
                {"", Left::WithTheLine});
        std::array<int, CallKinds> expected = CallsOfAStep();
        // A missing log costs the failed append open.
        expected[static_cast<std::size_t>(Call::Open)] = logExists ? 1 : 2;
        for (std::size_t call = 0; call < CallKinds; ++call) {
            EXPECT_EQ(made_[call], expected[call]) << NameOf(static_cast<Call>(call));
        }
    }
}

} // namespace
