#pragma once

#include <QIcon>

// The program's icon, the resource MAINICON: its width and height as 32-bit little-endian
// numbers, then its pixels row by row as R, G, B, A bytes, decoded from the icon's
// source when the program was built, so that a start spends nothing on decoding it. A
// missing or malformed resource gives a null icon. On Windows the resource is the
// executable's icon resource MAINICON, as Windows loads it.
QIcon StoredIcon();
