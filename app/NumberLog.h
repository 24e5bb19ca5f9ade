#pragma once

#include "Term.h"
#include "TextFile.h"

// The number log "feb.txt" in the current working directory, and its handle object, named
// once for the whole program.
extern TextFile LogFile;

// Appends the term's decimal text and CR LF to the log as one line, creating the file when
// it is missing. Raises EInOutError when the line cannot be added; the file then holds
// what it held before, unless the close fails after a whole write (the line stays) or the
// file cannot even be cut back after a short write (the cut's error is raised).
void AppendTermToLog(Term Value);
