// What a list line costs in memory: the list store holding the first ten million term
// lines, against a QStringList holding the same texts, both as the allocator counts them
// (bytes in use, including what it maps for large blocks).
#include "FigureRow.h"
#include "LineStore.h"
#include "TermCorpus.h"

#include <cstdio>
#include <malloc.h>
#include <QString>
#include <QStringList>

namespace {

constexpr int LineCount = 10'000'000;

std::size_t BytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <class Fill> double BytesPerLine(const char* name, Fill fill) {
    const std::size_t before = BytesInUse();
    const std::size_t held = fill() - before;
    const double perLine = static_cast<double>(held) / LineCount;
    std::fprintf(stderr, "%-12s %zu bytes for %d lines: %.2f bytes per line\n", name, held,
                 LineCount, perLine);
    return perLine;
}

} // namespace

int main() {
    const TermCorpus corpus(LineCount);
    std::fprintf(stderr, "texts: %zu characters, %.2f per line\n", corpus.TotalCharacters(),
                 static_cast<double>(corpus.TotalCharacters()) / LineCount);

    const double product = BytesPerLine("LineStore", [&] {
        LineStore store;
        for (int i = 0; i < corpus.Count(); ++i) {
            store.Add(corpus.Wide(i));
        }
        const std::size_t held = BytesInUse();
        std::fprintf(stderr, "LineStore reports %zu bytes allocated\n", store.AllocatedBytes());
        return held;
    });
    const double baseline = BytesPerLine("QStringList", [&] {
        QStringList list;
        for (int i = 0; i < corpus.Count(); ++i) {
            const StringView text = corpus.Wide(i);
            list.append(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
        }
        // Its best case: no spare room at the end of the array.
        list.squeeze();
        return BytesInUse();
    });

    const double ratio = product / baseline;
    PrintFigureRow({"2 memory per term line: LineStore vs QStringList", WithUnit(product, 2, "B"),
                    WithUnit(baseline, 2, "B"), ratio, "<= 16 B and <= 0.20",
                    YesNo(product <= 16 && ratio <= 0.20)});
    return 0;
}
