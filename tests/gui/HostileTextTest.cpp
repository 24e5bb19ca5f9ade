// Whatever is pasted into the count field, through the real window: the error box opens at
// once with the whole text quoted, fits on the screen with its OK button in reach, and the
// list, the log and the window are as they were.
#include "BoxCloser.h"
#include "ExpectedTerms.h"
#include "Files.h"
#include "GuiTestMain.h"
#include "ProcessCpuStopwatch.h"
#include "QtTestPrinting.h"
#include "ShownMainWindow.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#ifdef _WIN32
#include "SystemBox.h"
#endif

namespace {

// A bound on a hang, not a benchmark, in the processor time the test's process spends;
// sanitized builds run several times slower.
#ifdef FIB_SANITIZED_BUILD
constexpr qint64 boxBoundMs = 10'000;
#else
constexpr qint64 boxBoundMs = 1'000;
#endif

constexpr qsizetype mebibyte = qsizetype{1} << 20;

const QString notAnInteger = QStringLiteral("' is not a valid integer value.");
const QString notACount = QStringLiteral("' is not a valid count; the count must be 0 or more.");

QString Cycle(const QString& pattern, qsizetype length) {
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += pattern.first(std::min(pattern.size(), length - text.size()));
    }
    return text;
}

QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t unit : units) {
        text += QChar(unit);
    }
    return text;
}

// Enough of a long text to tell which one failed, without a megabyte in the log.
QByteArray Described(const QString& text) {
    QByteArray shown;
    for (const QChar unit : text.first(std::min<qsizetype>(text.size(), 24))) {
        shown += unit.unicode() >= 0x20 && unit.unicode() < 0x7f
                     ? QByteArray(1, static_cast<char>(unit.unicode()))
                     : "\\u" + QByteArray::number(unit.unicode(), 16);
    }
    return QByteArray::number(text.size()) + " units, \"" + shown + "\"...";
}

QByteArray Shown(const QRect& rect) {
    return QByteArray::number(rect.width()) + "x" + QByteArray::number(rect.height()) + " at " +
           QByteArray::number(rect.x()) + "," + QByteArray::number(rect.y());
}

bool HasLoneSurrogate(QStringView text) {
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            ++at;
        } else if (text[at].isSurrogate()) {
            return true;
        }
    }
    return false;
}

// What the user could see of a box and do with it, taken while it was up.
struct BoxView {
    qint64 shownAfterMs = -1;
    QRect frame;
    QRect screen;
    bool okVisible = false;
    QRect ok;
    bool okHasFocus = false;
    QString visibleText;
    bool allLabelsPlain = true;
    bool closedByOk = false;
};

BoxView Inspect(QMessageBox& box, const ProcessCpuStopwatch& sinceClick) {
    BoxView view;
    // Drawn once as the user sees it: a label that takes long to lay out counts too.
    box.grab();
    view.shownAfterMs = sinceClick.ElapsedMs();
    view.frame = box.frameGeometry();
    view.screen = box.screen()->availableGeometry();
    for (QWidget* part : box.findChildren<QWidget*>()) {
        if (!part->isVisible()) {
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(part);
            label != nullptr && !label->text().isEmpty()) {
            view.visibleText += label->text();
            view.allLabelsPlain = view.allLabelsPlain && label->textFormat() == Qt::PlainText;
        } else if (auto* area = qobject_cast<QTextEdit*>(part)) {
            view.visibleText += area->toPlainText();
        }
    }
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (ok == nullptr) {
        return view;
    }
    view.okVisible = ok->isVisible();
    view.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    view.okHasFocus = ok->hasFocus();
    // A press where the user would press: through the box's window, at the button's middle.
    QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, ok->mapTo(&box, ok->rect().center()));
    view.closedByOk = !box.isVisible();
    return view;
}

#ifdef _WIN32
// Windows' own box can show no NUL (it shows the symbol for one), breaks words too long for
// a line, and shows a text it cannot hold whole by its start and end around lines that say
// how much is left out: whether the box's text is the message so, its start and end
// non-empty.
bool ShowsStartAndEnd(const QString& boxText, const QString& message) {
    const auto unbroken = [](QString text) {
        return text.replace(QChar(u'\0'), QChar(u'\u2400')).remove(u'\n');
    };
    const QString shown = unbroken(boxText);
    const QString whole = unbroken(message);
    static const QRegularExpression leftOut(
        QStringLiteral("\u2026 \\d+ (characters|lines) not shown \u2026"));
    const qsizetype first = shown.indexOf(leftOut);
    if (first < 0) {
        return shown == whole;
    }
    qsizetype tailStart = 0;
    for (auto lines = leftOut.globalMatch(shown); lines.hasNext();) {
        tailStart = lines.next().capturedEnd();
    }
    const QString head = shown.first(first);
    const QString tail = shown.sliced(tailStart);
    return !head.isEmpty() && !tail.isEmpty() && whole.startsWith(head) && whole.endsWith(tail);
}

// The same of Windows' own box, as far as the system shows its parts: its text is whatever
// the box was given, and it has no markup to read.
BoxView InspectSystemBox(HWND box, const ProcessCpuStopwatch& sinceClick) {
    BoxView view;
    UpdateWindow(box);
    view.shownAfterMs = sinceClick.ElapsedMs();
    view.frame = WindowRectOf(box);
    view.screen = WorkAreaOf(box);
    view.visibleText = SystemBoxText(box);
    const HWND ok = SystemBoxOk(box);
    if (ok == nullptr) {
        return view;
    }
    view.okVisible = IsWindowVisible(ok) != FALSE;
    view.ok = WindowRectOf(ok);
    view.okHasFocus = GetFocus() == ok;
    ClickAt(view.ok.center());
    view.closedByOk = WaitUntilClosed(box);
    return view;
}
#endif

} // namespace

class HostileTextTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pastedText_data();
    void pastedText();
    void fullListStopsTheRun();
    void messageBoxLaysItsTextOutInTheLabelTheBoxReplaces();

private:
    std::string ListLines() const { return ListAsLog(window_->ListBox1->Items()); }
    void Compute(const QString& typedCount, int newTerms);
    void Paste(const QString& text);
    void Click(QWidget* button);

    std::unique_ptr<ShownMainWindow> window_;
};

void HostileTextTest::init() {
    window_ = std::make_unique<ShownMainWindow>();
    QVERIFY(window_->IsActive());
}

void HostileTextTest::cleanup() {
    window_.reset();
}

void HostileTextTest::Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clears the field with its button, types the count and computes: no box, newTerms more
// lines in the list and in the log.
void HostileTextTest::Compute(const QString& typedCount, int newTerms) {
    const std::string listBefore = ListLines();
    const std::optional<std::string> logBefore = ReadLog();
    Click(window_->BitBtn2);
    QCOMPARE(window_->Edit1->text(), QString());
    QTest::keyClicks(window_->Edit1, typedCount);
    QCOMPARE(window_->Edit1->text(), typedCount);
    BoxCloser closer;
    Click(window_->BitBtn1);
    QCOMPARE(closer.Seen().size(), std::size_t{0});
    QCOMPARE(ListLines(), listBefore + ReferenceLog(newTerms));
    QCOMPARE(ReadLog(), logBefore.value_or("") + ReferenceLog(newTerms));
}

// As the user pastes: the whole field selected, then Shift+Insert.
void HostileTextTest::Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    window_->Edit1->setFocus(Qt::OtherFocusReason);
    window_->Edit1->selectAll();
    QTest::keyClick(window_->Edit1, Qt::Key_Insert, Qt::ShiftModifier);
}

void HostileTextTest::pastedText_data() {
    QTest::addColumn<QString>("text");
    // What the box must say, or empty where the text is a valid count.
    QTest::addColumn<QString>("message");
    // Terms a valid count adds.
    QTest::addColumn<int>("terms");

    const auto invalid = [](const char* name, const QString& text) {
        QTest::newRow(name) << text << "'" + text + notAnInteger << 0;
    };
    invalid("1 MiB of digits and letters",
            Cycle(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                  mebibyte));
    invalid("1 MiB of digits, out of range", Cycle(QStringLiteral("9876543210"), mebibyte));
    invalid("1 MiB of emoji", Cycle(QStringLiteral("\U0001F600"), mebibyte));
    const QString spacesThenMinusOne = QString(mebibyte - 2, u' ') + QStringLiteral("-1");
    QTest::newRow("1 MiB of spaces, then -1")
        << spacesThenMinusOne << "'" + spacesThenMinusOne + notACount << 0;
    QTest::newRow("1 MiB of zeros, then 7") << QString(mebibyte - 1, u'0') + u'7' << QString() << 7;
    QTest::newRow("10,000 spaces, then 7") << QString(10'000, u' ') + u'7' << QString() << 7;
    invalid("300 lines", Cycle(QStringLiteral("7\n"), 600));
    invalid("200 digits", Cycle(QStringLiteral("1234567890"), 200));

    invalid("tab before the digit", QStringLiteral("\t7"));
    invalid("CR after the digit", QStringLiteral("7\r"));
    invalid("LF between digits", QStringLiteral("1\n2"));
    invalid("a line with CR LF", QStringLiteral("7\r\n"));
    invalid("ESC", QStringLiteral("\x1b"
                                  "7"));
    invalid("DEL", QStringLiteral("7\x7f"));
    invalid("NUL inside", Units({u'1', 0, u'2'}));
    invalid("NUL first", Units({0, u'7'}));
    invalid("NUL last", Units({u'7', 0}));
    invalid("lone high surrogate", Units({u'7', 0xD83D}));
    invalid("lone low surrogate", Units({0xDE00, u'7'}));
    invalid("surrogates the wrong way round", Units({u'7', 0xDE00, 0xD83D}));
    invalid("emoji", QStringLiteral("7\U0001F600"));
    invalid("right-to-left mark", QStringLiteral("\u200F"
                                                 "7"));
    invalid("right-to-left override", QStringLiteral("\u202E"
                                                     "12"));
    invalid("left-to-right mark", QStringLiteral("7\u200E"));
    invalid("left-to-right override", QStringLiteral("\u202D"
                                                     "12"));
    invalid("combining mark on a digit", QStringLiteral("7\u0301"));
    invalid("combining mark first", QStringLiteral("\u0301"
                                                   "7"));
    invalid("byte-order mark", QStringLiteral("\uFEFF"
                                              "7"));
    invalid("ideographic space", QStringLiteral("\u3000"
                                                "7"));
    invalid("fullwidth digits", QStringLiteral("\uFF11\uFF12"));
    invalid("Arabic-Indic digits", QStringLiteral("\u0661\u0662"));
    invalid("markup", QStringLiteral("<b>7</b>"));
}

void HostileTextTest::pastedText() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(int, terms);

    // A run's lines already in the list and the log, which the hostile text must leave.
    Compute(QStringLiteral("2"), 2);
    const std::string listBefore = ListLines();
    const std::optional<std::string> logBefore = ReadLog();

    Paste(text);
    QVERIFY2(window_->Edit1->text() == text,
             "the paste did not arrive whole: " + Described(window_->Edit1->text()));

    std::optional<BoxView> view;
    ProcessCpuStopwatch sinceClick;
    BoxCloser closer([&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            view = Inspect(*box, sinceClick);
        }
#ifdef _WIN32
        else if (const HWND box = FindSystemBox()) {
            view = InspectSystemBox(box, sinceClick);
        }
#endif
    });
    sinceClick.Start();
    Click(window_->BitBtn1);
    const qint64 runMs = sinceClick.ElapsedMs();

    QCOMPARE(window_->Edit1->text().size(), text.size());
    QVERIFY(window_->Edit1->text() == text);
    if (message.isEmpty()) {
        QCOMPARE(closer.Seen().size(), std::size_t{0});
        QVERIFY2(runMs <= boxBoundMs, QByteArray::number(runMs) + " ms");
        QCOMPARE(ListLines(), listBefore + ReferenceLog(terms));
        QCOMPARE(ReadLog(), logBefore.value_or("") + ReferenceLog(terms));
        Compute(QStringLiteral("3"), 3);
        return;
    }

    QCOMPARE(closer.Seen().size(), std::size_t{1});
    const SeenBox& seen = closer.Seen().front();
#ifdef _WIN32
    // Windows' own box holds the text it shows, so what it holds is checked as what the user
    // reads, below.
    QVERIFY2(ShowsStartAndEnd(seen.text, message), "the box says " + Described(seen.text));
#else
    QVERIFY2(seen.text == message, "the box says " + Described(seen.text));
#endif
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(seen.onlyOk);
    QCOMPARE(seen.modality, Qt::ApplicationModal);

    QVERIFY2(view.has_value(), "no modal box to look at");
    QVERIFY2(view->shownAfterMs <= boxBoundMs,
             "the box took " + QByteArray::number(view->shownAfterMs) + " ms");
    QVERIFY2(view->screen.contains(view->frame),
             Shown(view->frame) + " off the screen " + Shown(view->screen));
    QVERIFY(view->okVisible);
    QVERIFY2(view->frame.contains(view->ok) && view->screen.contains(view->ok),
             "OK at " + Shown(view->ok));
    QVERIFY(view->okHasFocus);
    QVERIFY(view->closedByOk);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // What the user reads: plain text that opens with the quoted text and ends with what is
    // wrong with it, and no half of a character the message did not have.
    QVERIFY(view->allLabelsPlain);
#ifdef _WIN32
    QVERIFY2(ShowsStartAndEnd(view->visibleText, message), Described(view->visibleText));
#else
    const qsizetype ends = std::min<qsizetype>(message.size(), 40);
    QVERIFY2(view->visibleText.startsWith(message.first(ends)), Described(view->visibleText));
    QVERIFY2(view->visibleText.endsWith(message.last(ends)), Described(view->visibleText));
#endif
    QVERIFY(HasLoneSurrogate(view->visibleText) == HasLoneSurrogate(message));

    QCOMPARE(ListLines(), listBefore);
    QCOMPARE(ReadLog(), logBefore);
    Compute(QStringLiteral("3"), 3);
}

// A list that cannot take another line ends the run there, with that term in neither the
// list nor the log, and the window goes on.
void HostileTextTest::fullListStopsTheRun() {
    constexpr int capacity = 1'000;
    window_->ListBox1->SetCapacity(capacity);
    QTest::keyClicks(window_->Edit1, QStringLiteral("5000"));
    BoxCloser closer;
    Click(window_->BitBtn1);

    QCOMPARE(closer.Seen().size(), std::size_t{1});
    QCOMPARE(closer.Seen().front().text, QStringLiteral("Unable to insert a line."));
    QCOMPARE(window_->ListBox1->Items().Count(), capacity);
    QCOMPARE(ListLines(), ReferenceLog(capacity));
    QCOMPARE(ReadLog(), ReferenceLog(capacity));

    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_.get()));
    Click(window_->BitBtn2);
    QCOMPARE(window_->Edit1->text(), QString());
    QCOMPARE(closer.Seen().size(), std::size_t{1});
}

// The box puts a scrolling area where QMessageBox lays out its own label, which is private
// to Qt: in Qt 6.4 a QLabel named qt_msgbox_label in the box's grid layout. Should another
// Qt lay its text out otherwise, this says so before a long message meets the box.
void HostileTextTest::messageBoxLaysItsTextOutInTheLabelTheBoxReplaces() {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Errorbox"),
                    QStringLiteral("I/O error 32."), QMessageBox::Ok);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY2(label != nullptr, "QMessageBox of Qt " QT_VERSION_STR
                               " has no qt_msgbox_label: the error box was made for Qt 6.4's");
    QCOMPARE(label->text(), QStringLiteral("I/O error 32."));
    const auto* grid = qobject_cast<const QGridLayout*>(box.layout());
    QVERIFY2(grid != nullptr && grid->indexOf(label) >= 0,
             "QMessageBox of Qt " QT_VERSION_STR " lays qt_msgbox_label out otherwise than 6.4");
}

FIB_GUI_TEST_MAIN(HostileTextTest)

#include "HostileTextTest.moc"
