#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "GuiTestMain.h"
#include "ProbeForm.h"

#include <cstring>
#include <memory>
#include <QApplication>
#include <QFont>
#include <QTest>

namespace {

// The form's settings as a layout gives them, in its order; a setting named in changed
// takes that value instead, or none where the value is invalid.
void GiveLayoutSettings(TForm& form, const char* changed = "", const QVariant& value = {}) {
    const std::pair<const char*, QVariant> settings[] = {
        {"Left", 10},           {"Top", 20},
        {"Color", "clBtnFace"}, {"FontName", "MS Sans Serif"},
        {"FontHeight", -11},    {"PixelsPerInch", 96},
    };
    form.setObjectName("Probe");
    form.resize(300, 200);
    for (const auto& [name, stored] : settings) {
        const QVariant given = std::strcmp(name, changed) == 0 ? value : stored;
        if (given.isValid()) {
            form.setProperty(name, given);
        }
    }
}

// Made in the layout's order: the form's settings first (one of them otherwise, where
// changed names it), then the controls, noting the application's default font as the field
// is made.
class LayoutOrderForm : public TForm {
public:
    explicit LayoutOrderForm(const char* changed = "", const QVariant& value = {}) {
        GiveLayoutSettings(*this, changed, value);
        defaultWhileMade = QApplication::font();
        field = new TEdit(this);
        field->setObjectName("Field");
    }

    void Load() { Loaded(); }

    QFont defaultWhileMade;
    TEdit* field = nullptr;
};

} // namespace

class FormLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void bindsEventsToTheHandlersNamed();
    void storedSettingsAreChecked_data();
    void storedSettingsAreChecked();
    void controlsAreMadeWithTheStoredFontAsTheDefault_data();
    void controlsAreMadeWithTheStoredFontAsTheDefault();
};

// The layout's connections, as uic writes them: each handler hears its control's event,
// with the control as Sender, and the field takes the Key the handler leaves.
void FormLoadingTest::bindsEventsToTheHandlersNamed() {
    ProbeForm form;
    form.Button->click();
    QCOMPARE(form.clickedBy, form.Button);
    QTest::keyClick(form.Field, Qt::Key_5);
    QCOMPARE(form.keyFrom, form.Field);
    QCOMPARE(form.Field->text(), QStringLiteral("!"));
}

void FormLoadingTest::storedSettingsAreChecked_data() {
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error"); // empty: the form loads

    QTest::newRow("no Left") << QByteArray("Left") << QVariant() << "the layout gives no Left";
    QTest::newRow("Top not a number")
        << QByteArray("Top") << QVariant("high") << "Top is not a number";
    QTest::newRow("no Color") << QByteArray("Color") << QVariant() << "the layout gives no Color";
    QTest::newRow("unknown Color")
        << QByteArray("Color") << QVariant("clRed") << "unknown Color clRed";
    QTest::newRow("clWindow") << QByteArray("Color") << QVariant("clWindow") << "";
    QTest::newRow("clBtnFace") << QByteArray("Color") << QVariant("clBtnFace") << "";
    QTest::newRow("no FontName") << QByteArray("FontName") << QVariant()
                                 << "the layout gives no FontName";
    QTest::newRow("FontHeight not a number")
        << QByteArray("FontHeight") << QVariant("big") << "FontHeight is not a number";
    QTest::newRow("no PixelsPerInch")
        << QByteArray("PixelsPerInch") << QVariant() << "the layout gives no PixelsPerInch";
    QTest::newRow("PixelsPerInch 0")
        << QByteArray("PixelsPerInch") << QVariant(0) << "PixelsPerInch is not above 0";
    QTest::newRow("PixelsPerInch 1") << QByteArray("PixelsPerInch") << QVariant(1) << "";
}

void FormLoadingTest::storedSettingsAreChecked() {
    QFETCH(QByteArray, setting);
    QFETCH(QVariant, value);
    QFETCH(QString, error);

    LayoutOrderForm form(setting.constData(), value);
    try {
        form.Load();
        QVERIFY2(error.isEmpty(), "the form loaded");
        const QPalette colors = form.palette();
        const auto background = value == QVariant("clWindow") ? QPalette::Base : QPalette::Button;
        QCOMPARE(colors.color(QPalette::Window), colors.color(background));
        QVERIFY(colors.color(QPalette::Base) != colors.color(QPalette::Button));
    } catch (const Exception& raised) {
        QCOMPARE(QString::fromStdU16String(raised.Message()), QStringLiteral("Probe: ") + error);
    }
}

void FormLoadingTest::controlsAreMadeWithTheStoredFontAsTheDefault_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("loaded") << "loaded";
    QTest::newRow("loading fails") << "fails";
    QTest::newRow("destroyed unloaded") << "unloaded";
}

// While the controls are made the default font is the form's, so that none looks up a face
// of its own; whichever way the making ends, the platform's default is back. A layout
// whose settings are wrong never makes its font the default, and fails to load.
void FormLoadingTest::controlsAreMadeWithTheStoredFontAsTheDefault() {
    QFETCH(QString, end);
    const QFont platformDefault = QApplication::font();
    {
        if (end == QStringLiteral("fails")) {
            LayoutOrderForm form("FontHeight", "big");
            QCOMPARE(form.defaultWhileMade, platformDefault);
            QVERIFY_THROWS_EXCEPTION(Exception, form.Load());
            QCOMPARE(QApplication::font(), platformDefault);
            return;
        }
        LayoutOrderForm form;
        QCOMPARE(form.defaultWhileMade, form.font());
        QVERIFY(form.defaultWhileMade != platformDefault);
        if (end == QStringLiteral("loaded")) {
            form.Load();
            QCOMPARE(QApplication::font(), platformDefault);
            QCOMPARE(form.field->font(), form.font());
            QCOMPARE(form.font().pixelSize(), 11);
        }
    }
    QCOMPARE(QApplication::font(), platformDefault);
}

FIB_GUI_TEST_MAIN(FormLoadingTest)
#include "FormLoadingTest.moc"
