#include "BitBtn.h"
#include "Edit.h"
#include "Exceptions.h"
#include "Form.h"
#include "GuiTestMain.h"

#include <memory>
#include <QApplication>
#include <QFont>
#include <QTest>

namespace {

// The form's settings as a layout gives them, in its order.
void GiveLayoutSettings(TForm& form) {
    form.setProperty("Left", 10);
    form.setProperty("Top", 20);
    form.resize(300, 200);
    form.setProperty("Color", "clBtnFace");
    form.setProperty("FontName", "MS Sans Serif");
    form.setProperty("FontHeight", -11);
    form.setProperty("PixelsPerInch", 96);
}

// A form laid out in code as a layout would lay it out, with two handlers of its own.
class ProbeForm : public TForm {
public:
    ProbeForm() : TForm(1), button(new TBitBtn(this)), field(new TEdit(this)) {
        GiveLayoutSettings(*this);
        button->setObjectName("Button");
        field->setObjectName("Field");
    }

    void Load() {
        Loaded({
            {"ButtonClick", Publish(this, &ProbeForm::ButtonClick)},
            {"FieldKeyPress", Publish(this, &ProbeForm::FieldKeyPress)},
        });
    }

    void ButtonClick(TObject* Sender) { clickedBy = Sender; }
    void FieldKeyPress(TObject* Sender, Char& Key) {
        keyFrom = Sender;
        Key = u'!';
    }

    TBitBtn* button;
    TEdit* field;
    TObject* clickedBy = nullptr;
    TObject* keyFrom = nullptr;
};

// Made in the layout's order: the form's settings first, then the controls, noting the
// application's default font as the field is made.
class LayoutOrderForm : public TForm {
public:
    LayoutOrderForm() : TForm(1) {
        GiveLayoutSettings(*this);
        defaultWhileMade = QApplication::font();
        field = new TEdit(this);
        field->setObjectName("Field");
    }

    void Load(const HandlerTable& handlers) { Loaded(handlers); }

    QFont defaultWhileMade;
    TEdit* field = nullptr;
};

} // namespace

class FormLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void bindsEventsToTheHandlersNamed();
    void layoutNamingWhatTheFormLacksFails_data();
    void layoutNamingWhatTheFormLacksFails();
    void controlsAreMadeWithTheStoredFontAsTheDefault_data();
    void controlsAreMadeWithTheStoredFontAsTheDefault();
};

void FormLoadingTest::bindsEventsToTheHandlersNamed() {
    ProbeForm form;
    form.button->setProperty("OnClick", "ButtonClick");
    form.field->setProperty("OnKeyPress", "FieldKeyPress");
    form.Load();

    form.button->click();
    QCOMPARE(form.clickedBy, form.button);
    // The handler's changed Key is what the field takes.
    QTest::keyClick(form.field, Qt::Key_5);
    QCOMPARE(form.keyFrom, form.field);
    QCOMPARE(form.field->text(), QStringLiteral("!"));
}

void FormLoadingTest::layoutNamingWhatTheFormLacksFails_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("handler");

    QTest::newRow("unknown handler") << "Button" << QByteArray("OnClick") << "Missing";
    QTest::newRow("key-press handler for a click")
        << "Button" << QByteArray("OnClick") << "FieldKeyPress";
    QTest::newRow("click handler for a key press")
        << "Field" << QByteArray("OnKeyPress") << "ButtonClick";
    QTest::newRow("event the control lacks")
        << "Button" << QByteArray("OnKeyPress") << "FieldKeyPress";
    QTest::newRow("unknown event") << "Field" << QByteArray("OnChange") << "ButtonClick";
}

void FormLoadingTest::layoutNamingWhatTheFormLacksFails() {
    QFETCH(QString, control);
    QFETCH(QByteArray, event);
    QFETCH(QString, handler);

    ProbeForm form;
    form.findChild<QWidget*>(control)->setProperty(event.constData(), handler);
    try {
        form.Load();
        QFAIL("the form loaded");
    } catch (const Exception& error) {
        const QString message = QString::fromStdU16String(error.Message());
        QVERIFY2(message.startsWith(control + ": "), qPrintable(message));
        QVERIFY2(message.contains(handler) || message.contains(QString::fromLatin1(event)),
                 qPrintable(message));
    }
}

void FormLoadingTest::controlsAreMadeWithTheStoredFontAsTheDefault_data() {
    QTest::addColumn<QString>("end");
    QTest::newRow("loaded") << "loaded";
    QTest::newRow("loading fails") << "fails";
    QTest::newRow("destroyed unloaded") << "unloaded";
}

// While the controls are made the default font is the form's, so that none looks up a face
// of its own; whichever way the making ends, the platform's default is back.
void FormLoadingTest::controlsAreMadeWithTheStoredFontAsTheDefault() {
    QFETCH(QString, end);
    const QFont platformDefault = QApplication::font();
    {
        LayoutOrderForm form;
        QCOMPARE(form.defaultWhileMade, form.font());
        QVERIFY(form.defaultWhileMade != platformDefault);
        if (end == QStringLiteral("loaded")) {
            form.Load({});
            QCOMPARE(QApplication::font(), platformDefault);
            QCOMPARE(form.field->font(), form.font());
            QCOMPARE(form.font().pixelSize(), 11);
        } else if (end == QStringLiteral("fails")) {
            form.field->setProperty("OnKeyPress", "Missing");
            QVERIFY_THROWS_EXCEPTION(Exception, form.Load({}));
            QCOMPARE(QApplication::font(), platformDefault);
        }
    }
    QCOMPARE(QApplication::font(), platformDefault);
}

FIB_GUI_TEST_MAIN(FormLoadingTest)
#include "FormLoadingTest.moc"
