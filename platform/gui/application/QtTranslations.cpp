#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

namespace {

// The Windows program and the portable one are an executable without Qt's folders beside
// it, so they carry Qt's translations inside (platform/gui/CMakeLists.txt); elsewhere they
// are the system's.
QString QtTranslationsFolder() {
#ifdef FIB_QT_TRANSLATIONS_EMBEDDED
    return QStringLiteral(":/qt-translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace

std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QtTranslationsFolder()) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}
