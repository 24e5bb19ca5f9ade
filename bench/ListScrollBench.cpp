// What a full list costs the window: the time to scroll ListBox1 of a shown main window to
// its last line and paint it, with ten million term lines, against the same with a thousand.
#include "Application.h"
#include "FigureRow.h"
#include "MedianReporter.h"
#include "TermCorpus.h"
#include "Unit1.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <exception>
#include <QApplication>
#include <QEvent>
#include <stdexcept>

namespace {

constexpr int FullLines = 10'000'000;
constexpr int ShortLines = 1'000;

// Counts the paints of the list's viewport, so that a measured step that painted nothing
// is caught instead of reported as fast.
class PaintCounter : public QObject {
public:
    // The watched widget becomes the parent, so it deletes the counter along with itself.
    explicit PaintCounter(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }
    int Paints() const { return paints_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        // The event is passed on, not swallowed, so the widget still paints as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    int paints_ = 0;
};

// Neither pointer owns its object; the counter belongs to the list's viewport.
struct ShownList {
    TForm1* form = nullptr;
    PaintCounter* paints = nullptr;
    int lines = 0;
};

ShownList ShowFormWithLines(const TermCorpus& corpus, int lines) {
    ShownList shown;
    Application->CreateForm(shown.form);
    shown.form->show();
    for (int i = 0; i < lines; ++i) {
        shown.form->ListBox1->Items().Add(corpus.Wide(i));
    }
    // The view learns of the lines from the event loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Each turn of the loop lets the view take in more rows. The deadline turns a view that stalls
    // into an exception, which main reports before it exits with 1.
    while (shown.form->ListBox1->model()->rowCount() < lines) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the list's view never learned of all its lines");
        }
        QCoreApplication::processEvents();
    }
    // One more turn handles events still waiting after the last row arrived, before the counter is
    // attached.
    QCoreApplication::processEvents();
    shown.paints = new PaintCounter(*shown.form->ListBox1->viewport());
    shown.lines = lines;
    return shown;
}

// Needs at least one line: for 1,000 lines it looks at row 999, while 0 lines would give an
// invalid index with an empty rectangle, and so false.
bool LastLineVisible(const TListBox& list, int lines) {
    const QModelIndex last = list.model()->index(lines - 1, 0);
    return list.viewport()->rect().intersects(list.visualRect(last));
}

// Each pass returns to the top untimed, then times the scroll to the end together with its
// painting. The result is checked after the clock has been read, so the check costs the figure
// nothing.
void MeasureScrollToEnd(benchmark::State& state, const ShownList& shown) {
    TListBox& list = *shown.form->ListBox1;
    while (state.KeepRunning()) {
        list.scrollToTop();
        QCoreApplication::processEvents();
        // Taken after the events of the scroll to the top have run, so those paints cannot pass
        // for paints of the last line.
        const int paintsBefore = shown.paints->Paints();

        const auto start = std::chrono::steady_clock::now();
        list.scrollToBottom();
        list.repaint();
        // Kept inside the timed part so that layout and paint work the scroll has put off to the
        // event loop is counted too.
        QCoreApplication::processEvents();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

        if (shown.paints->Paints() == paintsBefore || !LastLineVisible(list, shown.lines)) {
            state.SkipWithError("the list did not paint its last line");
            break;
        }
    }
}

void Register(benchmark::internal::Benchmark* benchmark) {
    // UseManualTime makes the library use the time given to SetIterationTime; otherwise the return
    // to the top would be measured as well.
    benchmark->Unit(benchmark::kMicrosecond)->Iterations(50)->Repetitions(5)->UseManualTime();
}

} // namespace

int main(int argc, char** argv) try {
    TApplication application(argc, argv);
    ShownList fullList;
    ShownList shortList;
    {
        // The corpus is confined to this block, so it is released before any measuring starts.
        // Both windows are filled from it and stay open through both benchmarks.
        const TermCorpus corpus(FullLines);
        const auto start = std::chrono::steady_clock::now();
        fullList = ShowFormWithLines(corpus, FullLines);
        std::fprintf(
            stderr, "filled and laid out %d lines in %.2f s\n", FullLines,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        shortList = ShowFormWithLines(corpus, ShortLines);
    }
    benchmark::RegisterBenchmark("ScrollFullList", [&](benchmark::State& state) {
        MeasureScrollToEnd(state, fullList);
    })->Apply(Register);
    benchmark::RegisterBenchmark("ScrollShortList", [&](benchmark::State& state) {
        MeasureScrollToEnd(state, shortList);
    })->Apply(Register);

    MedianReporter reporter;
    if (!RunInterleaved(argc, argv, reporter)) {
        return 1;
    }
    // Medians are looked up by the names registered above, so the two must stay the same. Seconds
    // become milliseconds here: 0.00042 against 0.00040 gives 0.420 ms and 0.400 ms, a ratio of
    // 1.05 that meets the goal.
    const double product = reporter.MedianSeconds("ScrollFullList") * 1e3;
    const double baseline = reporter.MedianSeconds("ScrollShortList") * 1e3;
    const double ratio = product / baseline;
    PrintFigureRow({"4 scroll ListBox1 to its end and paint: 10,000,000 vs 1,000 lines",
                    WithUnit(product, 3, "ms"), WithUnit(baseline, 3, "ms"), ratio, "<= 1.10",
                    YesNo(ratio <= 1.10)});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
