#pragma once

#include "UnicodeString.h"

#include <QString>

// Both are UTF-16: the code units are copied as they are, so any text survives the trip.
QString ToQString(StringView text);
String FromQString(const QString& text);
