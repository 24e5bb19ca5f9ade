#pragma once

#include "UnicodeString.h"

// What the program sees of a list's lines: it appends and reads, never removes.
class TStrings {
public:
    virtual ~TStrings() = default;

    // Appends a line at the end; raises EOutOfResources "Unable to insert a line" when the
    // list cannot take it, and then holds exactly what it held before.
    virtual void Add(StringView line) = 0;
    virtual int Count() const = 0;
    virtual String Get(int index) const = 0;

    String operator[](int index) const { return Get(index); }
};
