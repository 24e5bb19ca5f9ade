// The error box as the user meets it: errors raised by the real window's handlers, shown
// under the application's title with the stop icon and one OK button, modal to the whole
// application, after which the window works on.
#include "Application.h"
#include "BoxCloser.h"
#include "ExpectedTerms.h"
#include "Files.h"
#include "QtTestPrinting.h"
#include "QtText.h"
#include "ShownMainWindow.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPoint>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#ifdef _WIN32
#include "SystemBox.h"
#else
#include "ChildProcess.h"
#include "Unprivileged.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// The test program's own name, ErrorBox.Test, gives this title.
const QString expectedCaption = QStringLiteral("Errorbox");

// What feb.txt is before the run.
enum LogSetup { NoLog, ReadOnlyLog, LogAtSizeLimit };

#ifndef _WIN32
// Files of this process may not grow beyond bytes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

// Set in the child that runs a permission case without root's privileges.
constexpr char runAsVariable[] = "FIB_ERROR_BOX_TEST_RUN_AS";
#else
// Names the entry that runs the read-only case in place of this one.
constexpr char readOnlyElsewhereVariable[] = "FIB_READ_ONLY_LOG_ENTRY";
#endif

// Asked by opening the file: Windows' C library answers access() from the read-only
// attribute alone, whether or not it binds the process.
bool OpensForWriting(const QString& file) {
    QFile probe(file);
    return probe.open(QIODevice::WriteOnly | QIODevice::Append);
}

void Click(QWidget* control) {
    QTest::mouseClick(control, Qt::LeftButton);
}

// Through the window system, where a modal box blocks it, not straight to the control.
void ClickThroughWindow(QWidget* window, QWidget* control) {
#ifdef _WIN32
    // Through the system's input: Qt would hand a click of its own to a window that the
    // system's box has disabled.
    (void)window;
    ClickAt(control->mapToGlobal(control->rect().center()));
#else
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      control->mapTo(window, control->rect().center()));
#endif
}

} // namespace

Q_DECLARE_METATYPE(std::function<void()>)
Q_DECLARE_METATYPE(LogSetup)

class ErrorBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void errorFromTheComputeRun_data();
    void errorFromTheComputeRun();
    void errorThatIsNotAnException_data();
    void errorThatIsNotAnException();

private:
    void ExpectOneErrorBox(const std::vector<SeenBox>& seen, const QString& text);
    void ExpectWindowWorksOn(const QString& count, int newLines);
#ifndef _WIN32
    void RunInUnprivilegedChild();
#endif

    std::unique_ptr<ShownMainWindow> window_;
};

void ErrorBoxTest::init() {
    window_ = std::make_unique<ShownMainWindow>();
    QVERIFY(window_->IsActive());
}

void ErrorBoxTest::cleanup() {
    window_.reset();
}

void ErrorBoxTest::ExpectOneErrorBox(const std::vector<SeenBox>& seen, const QString& text) {
    QCOMPARE(seen.size(), std::size_t{1});
    const SeenBox& box = seen.front();
    QCOMPARE(box.caption, expectedCaption);
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttonCount, 1);
    QVERIFY(box.onlyOk);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // Owned by the window that was active, so it opens over it, on its screen.
    QCOMPARE(box.owner.data(), static_cast<QWidget*>(window_.get()));
}

void ErrorBoxTest::ExpectWindowWorksOn(const QString& count, int newLines) {
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.get()));
    QVERIFY(window_->isEnabled());
    const int before = window_->ListBox1->Items().Count();
    window_->Edit1->SetText(FromQString(count));
    BoxCloser closer;
    Click(window_->BitBtn1);
    QCOMPARE(closer.Seen().size(), std::size_t{0});
    QCOMPARE(window_->ListBox1->Items().Count(), before + newLines);
}

void ErrorBoxTest::errorFromTheComputeRun_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("listCapacity"); // 0: the list's default
    QTest::addColumn<LogSetup>("log");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("linesAdded");
    QTest::addColumn<QString>("nextCount");
    QTest::addColumn<int>("nextLines");

    QTest::newRow("empty field") << "" << 0 << NoLog << "'' is not a valid integer value." << 0
                                 << "3" << 3;
    QTest::newRow("trailing blank")
        << "7 " << 0 << NoLog << "'7 ' is not a valid integer value." << 0 << "3" << 3;
    QTest::newRow("negative count")
        << "-5" << 0 << NoLog << "'-5' is not a valid count; the count must be 0 or more." << 0
        << "3" << 3;
    QTest::newRow("read-only log")
        << "5" << 0 << ReadOnlyLog << "File access denied." << 1 << "3" << 3;
    // The write beyond the limit must fail, not kill the process with SIGXFSZ.
    QTest::newRow("file-size limit")
        << "5" << 0 << LogAtSizeLimit << "I/O error 112." << 1 << "3" << 3;
    // A full list stays full: what still works is a run that adds nothing.
    QTest::newRow("full list") << "5" << 2 << NoLog << "Unable to insert a line." << 2 << "0" << 0;
}

void ErrorBoxTest::errorFromTheComputeRun() {
    QFETCH(QString, count);
    QFETCH(int, listCapacity);
    QFETCH(LogSetup, log);
    QFETCH(QString, text);
    QFETCH(int, linesAdded);
    QFETCH(QString, nextCount);
    QFETCH(int, nextLines);

#ifdef _WIN32
    if (log == LogAtSizeLimit) {
        QSKIP("Windows sets no process a file-size limit; the log's report of a full disk is "
              "number_log_win32_test's");
    }
    // Wine keeps the read-only attribute as the file's write bits, which root ignores: where
    // root runs the tests, this case runs in an entry of its own as an unprivileged user.
    if (const char* entry = std::getenv(readOnlyElsewhereVariable);
        log == ReadOnlyLog && entry != nullptr) {
        QSKIP(qPrintable(QStringLiteral("runs unprivileged in the entry %1").arg(entry)));
    }
#else
    if (log == ReadOnlyLog && geteuid() == 0) {
        RunInUnprivilegedChild();
        return;
    }
#endif
    const std::string logBefore = log != NoLog ? "1\r\n2\r\n" : "";
    if (log != NoLog) {
        WriteBytes("feb.txt", logBefore);
    }
    if (log == ReadOnlyLog) {
        QVERIFY(QFile::setPermissions(QStringLiteral("feb.txt"), QFileDevice::ReadOwner |
                                                                     QFileDevice::ReadGroup |
                                                                     QFileDevice::ReadOther));
        QVERIFY2(!OpensForWriting(QStringLiteral("feb.txt")),
                 "the read-only log is writable for this user");
    }
    if (listCapacity > 0) {
        window_->ListBox1->SetCapacity(listCapacity);
    }
    TStrings& items = window_->ListBox1->Items();
    window_->Edit1->SetText(FromQString(count));

    {
#ifndef _WIN32
        std::optional<FileSizeLimit> limit;
        if (log == LogAtSizeLimit) {
            limit.emplace(logBefore.size());
        }
#endif
        // While the box is up, a click on the compute button must not start a second run.
        int linesWhileUp = -1;
        BoxCloser closer([&] {
            ClickThroughWindow(window_.get(), window_->BitBtn1);
            linesWhileUp = items.Count();
        });
        Click(window_->BitBtn1);

        ExpectOneErrorBox(closer.Seen(), text);
        QCOMPARE(linesWhileUp, linesAdded);
    }
    QCOMPARE(items.Count(), linesAdded);
    QCOMPARE(window_->Edit1->Text(), FromQString(count));
    // A run that stops before its first term creates no log.
    const std::optional<std::string> logAfter = log != NoLog     ? std::optional(logBefore)
                                                : linesAdded > 0 ? std::optional(ListAsLog(items))
                                                                 : std::nullopt;
    QCOMPARE(ReadLog(), logAfter);

    if (log == ReadOnlyLog) {
        QVERIFY(QFile::setPermissions(QStringLiteral("feb.txt"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    ExpectWindowWorksOn(nextCount, nextLines);
    if (log != NoLog) {
        QCOMPARE(ReadLog(), logBefore + "3\r\n5\r\n8\r\n");
    }
}

#ifndef _WIN32
void ErrorBoxTest::RunInUnprivilegedChild() {
    // Root writes to read-only files all the same: the case runs again in a child that
    // gives up root, in a directory of its own.
    const ScratchDirectory home;
    const std::string given = GiveToUnprivileged(home.Path());
    QVERIFY2(given.empty(), given.c_str());
    const std::string homePath = home.Path().string();
    const std::string report = homePath + "/report.txt";
    const std::string testCase =
        std::string(QTest::currentTestFunction()) + ":" + QTest::currentDataTag();
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    ChildProcess child({
        .arguments = {self, testCase, "-o", report + ",txt"},
        .environment = {{runAsVariable, "1"},
                        {"HOME", homePath},
                        {"TMPDIR", homePath},
                        {"XDG_RUNTIME_DIR", std::nullopt},
                        {"QT_QPA_PLATFORM", "offscreen"}},
        .workingDirectory = homePath,
        .standardError = homePath + "/stderr.txt",
    });
    const auto status = child.WaitForExit(std::chrono::seconds(60));
    QVERIFY2(status.has_value(), "the unprivileged child did not end");
    const QByteArray output = QByteArray::fromStdString(ReadBytes(report).value_or("(no report)") +
                                                        child.StandardError());
    QVERIFY2(WIFEXITED(*status) && WEXITSTATUS(*status) == 0, output.constData());
    const QByteArray passed = QByteArray("PASS   : ErrorBoxTest::") + QTest::currentTestFunction() +
                              "(" + QTest::currentDataTag() + ")\n";
    QVERIFY2(output.contains(passed), output.constData());
}
#endif

void ErrorBoxTest::errorThatIsNotAnException_data() {
    QTest::addColumn<std::function<void()>>("raise");
    QTest::addColumn<QString>("text");

    QTest::newRow("bad_alloc") << std::function<void()>([] { throw std::bad_alloc(); })
                               << "Out of memory.";
    QTest::newRow("runtime_error")
        << std::function<void()>([] { throw std::runtime_error("disk on fire"); })
        << "disk on fire.";
    QTest::newRow("runtime_error ending in !")
        << std::function<void()>([] { throw std::runtime_error("Stop!"); }) << "Stop!";
    QTest::newRow("int") << std::function<void()>([] { throw 42; })
                         << "An unexpected error occurred.";
}

void ErrorBoxTest::errorThatIsNotAnException() {
    QFETCH(std::function<void()>, raise);
    QFETCH(QString, text);

    // In place of the clear button's handler, one that raises.
    QObject::disconnect(window_->BitBtn2, &TBitBtn::OnClick, nullptr, nullptr);
    QObject::connect(window_->BitBtn2, &TBitBtn::OnClick, window_.get(),
                     [raise](TObject*) { raise(); });
    BoxCloser closer;
    Click(window_->BitBtn2);
    ExpectOneErrorBox(closer.Seen(), text);
    ExpectWindowWorksOn(QStringLiteral("3"), 3);
}

int main(int argc, char* argv[]) {
#ifndef _WIN32
    if (std::getenv(runAsVariable) != nullptr) {
        if (const std::string why = DropToUnprivileged(); !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 3;
        }
    }
#endif
    TApplication application(argc, argv);
    ErrorBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorBoxTest.moc"
