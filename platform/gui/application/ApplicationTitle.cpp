/*
 * Turns a path into a title: "/opt/my.d/MyApp.x.bin" gives "Myapp".
 */
#include "ApplicationTitle.h"

#include "QtText.h"

#include <QString>
#include <QTextBoundaryFinder>

String ApplicationTitle(StringView executablePath, Char separator) {
    StringView name = executablePath;
    if (const auto lastSeparator = name.rfind(separator); lastSeparator != StringView::npos) {
        name.remove_prefix(lastSeparator + 1);
    }
    // The directory must be gone by now, or "my.d" would end the name; without a dot, npos keeps
    // it whole.
    name = name.substr(0, name.find(u'.'));

    const QString title = ToQString(name);
    // Reached by a path ending in the separator or a name starting with a dot.
    if (title.isEmpty()) {
        return {};
    }
    // The first character may take more than one code unit.
    const qsizetype first =
        QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, title).toNextBoundary();
    return FromQString(title.first(first) + title.sliced(first).toLower());
}
