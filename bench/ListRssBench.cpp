// What a line costs the whole program: the term lines of a run added to ListBox1 of a shown
// main window, the process's resident size measured before, after the adding and once the
// view has caught up, with its peak in between; and the time the view takes to catch up,
// against the same for a thousand lines added right after.
// Usage: bench_list_rss [lines]  (20,000,000 unless given)
#include "Application.h"
#include "DecimalText.h"
#include "ExpectedTerms.h"
#include "FigureRow.h"
#include "ProcessMemory.h"
#include "Unit1.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <QApplication>
#include <QScrollBar>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int DefaultLines = 20'000'000;
constexpr int ShortLines = 1'000;

// The texts are made one at a time into one string, as the run makes them, so that
// nothing but the list holds them.
void AddTermLines(TStrings& items, const std::vector<std::uint32_t>& terms) {
    String text;
    for (const std::uint32_t term : terms) {
        UIntToStr(term, text);
        items.Add(text);
    }
}

// The view has caught up once its model reports every line and its scroll bar spans them
// all, whether it scrolls by rows or by pixels.
bool CaughtUp(const TListBox& list, int lines) {
    const QScrollBar& scroll = *list.verticalScrollBar();
    return list.model()->rowCount() == lines && scroll.maximum() + scroll.pageStep() >= lines;
}

// Runs the event loop until the view has caught up; returns the seconds that took.
double CatchUp(const TListBox& list, int lines) {
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::minutes(1);
    while (!CaughtUp(list, lines)) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the list's view never caught up with its lines");
        }
        QCoreApplication::processEvents();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TForm1* ShownForm() {
    TForm1* form = nullptr;
    Application->CreateForm(form);
    form->show();
    // A first show takes the loop a few turns to expose and paint; none of that is the
    // list's catching up.
    for (int turn = 0; turn < 10; ++turn) {
        QCoreApplication::processEvents();
    }
    form->repaint();
    return form;
}

} // namespace

int main(int argc, char** argv) try {
    TApplication application(argc, argv);
    const int lines = argc > 1 ? std::stoi(argv[1]) : DefaultLines;

    TForm1& form = *ShownForm();
    const std::vector<std::uint32_t> terms = ExpectedTerms(lines);
    const std::size_t before = ResidentBytes();
    const bool peakKnown = ResetPeakResident();
    AddTermLines(form.ListBox1->Items(), terms);
    const std::size_t added = ResidentBytes();
    const double catchUp = CatchUp(*form.ListBox1, lines);
    const std::size_t shown = ResidentBytes();
    const std::size_t peak = PeakResidentBytes();

    // After the long run too, so that both catch up with caches the run has cooled alike.
    TForm1& small = *ShownForm();
    AddTermLines(small.ListBox1->Items(), ExpectedTerms(ShortLines));
    const double shortCatchUp = CatchUp(*small.ListBox1, ShortLines);

    const auto perLine = [&](std::size_t bytes) {
        return static_cast<double>(bytes - before) / lines;
    };
    const auto megabytes = [](std::size_t bytes) { return static_cast<double>(bytes) / 1e6; };
    std::fprintf(stderr,
                 "%d lines: resident %.1f MB before, %.1f MB after adding (%.2f B a line), "
                 "%.1f MB once shown (%.2f B a line), peak %.1f MB (%.2f B a line)%s\n",
                 lines, megabytes(before), megabytes(added), perLine(added), megabytes(shown),
                 perLine(shown), megabytes(peak), perLine(peak),
                 peakKnown ? "" : " since the start");
    std::fprintf(stderr, "catch-up: %.3f ms for %d lines, %.3f ms for %d\n", catchUp * 1e3, lines,
                 shortCatchUp * 1e3, ShortLines);

    const std::string count = std::to_string(lines);
    PrintFigureRow({"6 process growth per term line, " + count + " lines shown: vs adding them",
                    WithUnit(perLine(shown), 2, "B"), WithUnit(perLine(added), 2, "B"),
                    perLine(shown) / perLine(added), "<= 12.5 B", YesNo(perLine(shown) <= 12.5)});
    PrintFigureRow({"6' peak growth during the run: vs growth once shown",
                    WithUnit(perLine(peak), 2, "B"), WithUnit(perLine(shown), 2, "B"),
                    perLine(peak) / perLine(shown), "<= 1.05",
                    YesNo(peakKnown && perLine(peak) <= 1.05 * perLine(shown))});
    PrintFigureRow({"7 view catches up with " + count + " appended lines: vs 1,000 lines",
                    WithUnit(catchUp * 1e3, 3, "ms"), WithUnit(shortCatchUp * 1e3, 3, "ms"),
                    catchUp / shortCatchUp, "<= 20 ms", YesNo(catchUp * 1e3 <= 20)});
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
