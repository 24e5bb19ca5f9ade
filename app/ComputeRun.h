#pragma once

#include "Strings.h"
#include "Term.h"
#include "UnicodeString.h"

#include <cstdint>

// Unit1's run state: one set for the whole program, reset at the start of every run and
// left as the run left it afterwards. Module-level on purpose, not members of TForm1 nor of
// a run object: a run keeps no state of its own, the values outlive every run and every
// window, and what a failed run left is there to be read. LogFile, the last member, lives
// with the log step (NumberLog.h).
extern Term PrevTerm;
extern Term CurrTerm;
extern Term NextTerm;
extern std::int32_t TermsWanted;
extern std::int32_t TermsDone;
extern String TermText;

// The compute run behind "Вычислить": converts the count, then for every term adds its
// text to Items and appends it to the number log before the next one is computed.
// Raises whatever ends the run; what was done before stays done.
void ComputeRun(StringView CountText, TStrings& Items);
