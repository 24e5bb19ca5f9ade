#pragma once

#include <QString>

// Messages longer than this are shown with their middle left out: a pasted megabyte helps
// nobody in a box, and laying it all out keeps the box from opening for many seconds.
inline constexpr qsizetype abridgedAbove = 2000;

// The text as a box shows it: whole, or its first and last thousand units (where the
// messages say what went wrong) around a line that tells how many characters are left out.
// The cuts fall between characters: neither a surrogate pair nor a letter and its combining
// marks are split.
QString Abridged(const QString& text);
