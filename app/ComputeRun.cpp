/*
 * Turns the count text into that many terms, working through globals that keep their last values
 * when an error ends the run.
 */
#include "ComputeRun.h"

#include "CountConversion.h"
#include "DecimalText.h"
#include "Exceptions.h"
#include "NumberLog.h"

Term PrevTerm = 0;
Term CurrTerm = 0;
Term NextTerm = 0;
std::int32_t TermsWanted = 0;
std::int32_t TermsDone = 0;
String TermText;

namespace {

// A negative count would only be met after the counter wrapped through its whole range.
std::int32_t CountFromText(StringView text) {
    const std::int32_t count = StrToInt(text);
    if (count < 0) {
        throw EConvertError(u"'" + String(text) +
                            u"' is not a valid count; the count must be 0 or more");
    }
    return count;
}

} // namespace

void ComputeRun(StringView CountText, TStrings& Items) {
    TermsDone = 0;
    // The seeds 1 and 2 are not output themselves: a count of 3 gives 3, 5, 8.
    PrevTerm = 1;
    CurrTerm = 2;
    // Converted after the resets, so a rejected count leaves TermsDone at 0 but TermsWanted
    // unchanged.
    TermsWanted = CountFromText(CountText);
    while (TermsDone != TermsWanted) {
        NextTerm = PrevTerm + CurrTerm;
        PrevTerm = CurrTerm;
        CurrTerm = NextTerm;
        ++TermsDone;
        UIntToStr(NextTerm, TermText);
        Items.Add(TermText);
        AppendTermToLog(NextTerm);
    }
}
