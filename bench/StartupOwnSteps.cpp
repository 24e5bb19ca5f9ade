// The steps of the program's start that are its own and not Qt's, each timed once in a
// fresh process, in the start's order after the Qt application exists: Qt's translations,
// the title (and the names the desktop knows the program by), the icon, and then the
// window, TForm1 from its layout, and the plain rewrite's window, one after the other in
// the order given. Writes their nanoseconds to standard output, one per line.
// Usage: bench_startup_steps program-first|rewrite-first
// Whichever window is made first also pays for what both need once (the style, the fonts,
// most of them Qt's first font lookup): the layout's work beyond the rewrite's is the
// window made second in one process less the rewrite's made second in another.
#include "ApplicationTitle.h"
#include "MonotonicClock.h"
#include "QtText.h"
#include "QtTranslations.h"
#include "RewriteWindow.h"
#include "StoredIcon.h"
#include "Unit1.h"

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTranslator>
#include <QWidget>
#include <string_view>

namespace {

template <class Step> long long Timed(Step step) {
    const long long start = MonotonicNanoseconds();
    step();
    return MonotonicNanoseconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view order = argc == 2 ? argv[1] : "";
    if (order != "program-first" && order != "rewrite-first") {
        std::fprintf(stderr, "usage: %s program-first|rewrite-first\n", argv[0]);
        return 2;
    }
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    std::unique_ptr<QTranslator> translations;
    const long long translating = Timed([&] { translations = InstallQtTranslations(QLocale()); });
    const long long naming = Timed([] {
        const String title = ApplicationTitle(
            FromQString(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
        QCoreApplication::setApplicationName(ToQString(title));
        QGuiApplication::setDesktopFileName(QStringLiteral(FIB_APP_ID));
    });
    const long long icon = Timed([] { QGuiApplication::setWindowIcon(StoredIcon()); });

    std::unique_ptr<TForm1> form;
    QWidget rewrite;
    const auto makeForm = [&] { return Timed([&] { form = std::make_unique<TForm1>(); }); };
    const auto makeRewrite = [&] { return Timed([&] { BuildRewriteWindow(rewrite); }); };
    long long formMaking = 0;
    long long rewriteMaking = 0;
    if (order == "program-first") {
        formMaking = makeForm();
        rewriteMaking = makeRewrite();
    } else {
        rewriteMaking = makeRewrite();
        formMaking = makeForm();
    }
    std::printf("%lld\n%lld\n%lld\n%lld\n%lld\n", translating, naming, icon, formMaking,
                rewriteMaking);
    return 0;
}
