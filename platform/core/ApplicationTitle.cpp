#include "ApplicationTitle.h"

namespace {

// Upper-case letters of the scripts an executable's name is likely to use; anything else
// is kept as it is.
Char ToLower(Char c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) ||
        (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) || (c >= 0x0410 && c <= 0x042F)) {
        return static_cast<Char>(c + 0x20);
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<Char>(c + 0x50);
    }
    return c;
}

} // namespace

String ApplicationTitle(StringView executablePath, Char separator) {
    StringView name = executablePath;
    if (const auto lastSeparator = name.rfind(separator); lastSeparator != StringView::npos) {
        name.remove_prefix(lastSeparator + 1);
    }
    name = name.substr(0, name.find(u'.'));

    String title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = ToLower(title[i]);
    }
    return title;
}
