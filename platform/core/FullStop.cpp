/*
 * Compares code units: "Done" gains a stop, "Done!" doesn't.
 */
#include "FullStop.h"

String WithFullStop(StringView message) {
    String text(message);
    if (!text.empty() && text.back() > u'.') {
        text += u'.';
    }
    return text;
}
