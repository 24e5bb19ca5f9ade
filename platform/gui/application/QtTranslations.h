#pragma once

#include <memory>

class QLocale;
class QTranslator;

// Qt's own texts (the line edit's context menu, the standard buttons) in the language of
// locale, from the translations Qt ships; installed for the application while the returned
// object lives. nullptr when Qt has no translation for that language.
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);
