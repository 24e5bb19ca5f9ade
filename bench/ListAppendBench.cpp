// How fast the list store takes term lines, against a vector of strings taking the same
// texts. Each side gets the texts in its own form (the store UTF-16, as the window hands
// them over; the vector 8-bit), and each starts empty, as a list does.
#include "FigureRow.h"
#include "LineStore.h"
#include "MedianReporter.h"
#include "TermCorpus.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int LineCount = 10'000'000;

// Filling happens in the measured part, dropping the full container outside it.
template <class Container, class Append>
void MeasureFill(benchmark::State& state, const TermCorpus& corpus, Append append) {
    std::optional<Container> lines;
    for (auto _ : state) {
        state.PauseTiming();
        lines.reset();
        lines.emplace();
        state.ResumeTiming();
        for (int i = 0; i < corpus.Count(); ++i) {
            append(*lines, corpus, i);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * corpus.Count());
}

void Register(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
}

} // namespace

int main(int argc, char** argv) {
    const TermCorpus corpus(LineCount);
    benchmark::RegisterBenchmark("LineStoreAppend", [&](benchmark::State& state) {
        MeasureFill<LineStore>(state, corpus, [](LineStore& store, const TermCorpus& texts, int i) {
            store.Add(texts.Wide(i));
        });
    })->Apply(Register);
    benchmark::RegisterBenchmark("StringVectorAppend", [&](benchmark::State& state) {
        MeasureFill<std::vector<std::string>>(
            state, corpus, [](std::vector<std::string>& lines, const TermCorpus& texts, int i) {
                lines.emplace_back(texts.Narrow(i));
            });
    })->Apply(Register);

    MedianReporter reporter;
    if (!RunInterleaved(argc, argv, reporter)) {
        return 1;
    }
    const double product = reporter.MedianSeconds("LineStoreAppend") / LineCount * 1e9;
    const double baseline = reporter.MedianSeconds("StringVectorAppend") / LineCount * 1e9;
    const double ratio = product / baseline;
    PrintFigureRow({"3 append a term line: LineStore vs std::vector<std::string>",
                    WithUnit(product, 2, "ns"), WithUnit(baseline, 2, "ns"), ratio, "<= 1.00",
                    YesNo(ratio <= 1.0)});
    return 0;
}
