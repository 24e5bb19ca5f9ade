#pragma once

#include "UnicodeString.h"

#ifdef _WIN32
inline constexpr Char NativePathSeparator = u'\\';
#else
inline constexpr Char NativePathSeparator = u'/';
#endif

// The application's title from the executable's full path: the file name without
// anything from its first "." on, every character after the first in lower case.
String ApplicationTitle(StringView executablePath, Char separator = NativePathSeparator);
