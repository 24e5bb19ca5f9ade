// The window's font on Windows: the stored "MS Sans Serif" at 11 pixels, in the face Windows
// maps it to by the font substitutes of its registry (the tests' Wine prefix maps it to a
// sans face), never in the face Qt takes by itself for a face it does not list, a serif
// under Wine.
#include "GuiTestMain.h"
#include "StandInFaces.h"
#include "Unit1.h"

#include <optional>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <string>
#include <windows.h>

namespace {

constexpr wchar_t substitutesKey[] =
    LR"(Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes)";

QString SubstituteOf(const wchar_t* face) {
    wchar_t value[64]{};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, substitutesKey, face, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return {};
    }
    return QString::fromWCharArray(value);
}

// A font substitute of the registry for as long as it lives.
class Substitute {
public:
    Substitute(const QString& face, const QString& substitute) : face_(face.toStdWString()) {
        const std::wstring value = substitute.toStdWString();
        RegSetKeyValueW(HKEY_LOCAL_MACHINE, substitutesKey, face_.c_str(), REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }
    ~Substitute() { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, substitutesKey, face_.c_str()); }
    Substitute(const Substitute&) = delete;
    Substitute& operator=(const Substitute&) = delete;

private:
    std::wstring face_;
};

QFont AtElevenPixels(const QString& face) {
    QFont font(face);
    font.setPixelSize(11);
    return font;
}

} // namespace

class WindowFontTest : public QObject {
    Q_OBJECT
private slots:
    void controlsDrawInTheSubstitute();
    void standInsPutTheSubstituteFirst_data();
    void standInsPutTheSubstituteFirst();
};

void WindowFontTest::controlsDrawInTheSubstitute() {
    const QString substitute = SubstituteOf(L"MS Sans Serif");
    QVERIFY2(!substitute.isEmpty(), "the prefix maps MS Sans Serif to no face");
    // What the fault would look like: Qt alone resolves the stored face to another family.
    QVERIFY(QFontInfo(AtElevenPixels(QStringLiteral("MS Sans Serif"))).family() != substitute);

    const TForm1 form;
    const QString sample = form.Label1->text() + QStringLiteral(" 0123456789 Вычислить");
    const QFontMetrics expected(AtElevenPixels(substitute));
    const QWidget* controls[] = {&form,        form.Label1,   form.Edit1,
                                 form.BitBtn1, form.ListBox1, form.BitBtn2};
    for (const QWidget* control : controls) {
        const QFontInfo shown(control->font());
        const QString name = control->objectName();
        QVERIFY2(shown.family() == substitute,
                 qPrintable(name + QStringLiteral(": ") + shown.family()));
        QVERIFY2(shown.pixelSize() == 11,
                 qPrintable(name + QStringLiteral(": ") + QString::number(shown.pixelSize())));
        // Drawn with that face's glyphs, not merely named after it.
        QCOMPARE(QFontMetrics(control->font()).horizontalAdvance(sample),
                 expected.horizontalAdvance(sample));
        QCOMPARE(QFontMetrics(control->font()).height(), expected.height());
    }
}

void WindowFontTest::standInsPutTheSubstituteFirst_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("substitute"); // written to the registry; empty: none
    QTest::addColumn<QStringList>("first");  // the stand-ins that come first, in order

    QTest::newRow("substitute") << "Fib Face A"
                                << "Tahoma" << QStringList{"Tahoma", "Fib Face A"};
    QTest::newRow("substitute naming a character set")
        << "Fib Face B"
        << "Tahoma,204" << QStringList{"Tahoma", "Fib Face B"};
    QTest::newRow("no substitute") << "Fib Face C"
                                   << "" << QStringList{"Fib Face C"};
    // The prefix's own substitute for the layout's face.
    QTest::newRow("the stored face")
        << "MS Sans Serif"
        << ""
        << QStringList{SubstituteOf(L"MS Sans Serif"), "MS Sans Serif", "Microsoft Sans Serif"};
}

void WindowFontTest::standInsPutTheSubstituteFirst() {
    QFETCH(QString, face);
    QFETCH(QString, substitute);
    QFETCH(QStringList, first);
    std::optional<Substitute> entry;
    if (!substitute.isEmpty()) {
        entry.emplace(face, substitute);
    }
    const QStringList faces = StandInFaces(face);
    QCOMPARE(faces.mid(0, first.size()), first);
    // Whatever comes before, the system's own dialog face is the last resort.
    QCOMPARE(faces.last(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

FIB_GUI_TEST_MAIN(WindowFontTest)
#include "WindowFontTest.moc"
