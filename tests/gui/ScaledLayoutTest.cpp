#include "GuiTestMain.h"
#include "ScrollBarCheck.h"
#include "ShownMainWindow.h"
#include "WindowRectangles.h"

#include <map>
#include <memory>
#include <optional>
#include <QApplication>
#include <QChildEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

// The window at the density of its screen, without a window manager: as stored at 96 dpi,
// scaled in proportion at another. CTest runs it once per density, naming the density the
// layout must come out at in LAYOUT_DENSITY.
class ScaledLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void controlsScaleInProportion_data();
    void controlsScaleInProportion();
    void windowKeepsItsStoredPlaceAndSize();
    void fontScalesEverywhere();
    void controlsAreMadeInTheScaledFont();
    void questionKeepsItsWidthAndFitsItsText();
    void scrollBarsWhileClientAreaIsSmallerThanTheScaledControls_data();
    void scrollBarsWhileClientAreaIsSmallerThanTheScaledControls();
    void scrollBarsAreAsThickAsTheDensityMakesThem();

private:
    struct Density {
        int fontPixels;
        int scrollBarThickness;            // the style's 14 at 96 dpi
        std::map<QString, QRect> controls; // a height of 0: it follows the text
        QSize extent;
        int rowPixels;     // 0: only as high as the font's lines
        int questionLines; // 0: at least two
    };
    const Density& Expected() const { return *expected_; }

    const Density* expected_ = nullptr;
    std::unique_ptr<ShownMainWindow> form_;
};

void ScaledLayoutTest::initTestCase() {
    // The stored layout, and worked out by hand from it, each length rounded on its own,
    // halves up.
    static const std::map<int, Density> densities = {
        {96,
         {11,
          14,
          {{"Label1", {24, 8, 138, 26}},
           {"Edit1", {40, 56, 121, 21}},
           {"BitBtn1", {200, 56, 75, 25}},
           {"ListBox1", {72, 144, 161, 289}},
           {"BitBtn2", {304, 56, 75, 25}}},
          {379, 433},
          13,
          2}},
        {144,
         {17,
          21,
          {{"Label1", {36, 12, 207, 0}},
           {"Edit1", {60, 84, 182, 32}},
           {"BitBtn1", {300, 84, 113, 38}},
           {"ListBox1", {108, 216, 242, 434}},
           {"BitBtn2", {456, 84, 113, 38}}},
          {569, 650},
          0,
          0}},
        {192,
         {22,
          28,
          {{"Label1", {48, 16, 276, 0}},
           {"Edit1", {80, 112, 242, 42}},
           {"BitBtn1", {400, 112, 150, 50}},
           {"ListBox1", {144, 288, 322, 578}},
           {"BitBtn2", {608, 112, 150, 50}}},
          {758, 866},
          0,
          0}},
    };
    const auto found = densities.find(qEnvironmentVariableIntValue("LAYOUT_DENSITY"));
    if (found == densities.end()) {
        QFAIL("LAYOUT_DENSITY names no density this test knows");
    }
    expected_ = &found->second;
}

void ScaledLayoutTest::init() {
    form_ = std::make_unique<ShownMainWindow>();
    QVERIFY(form_->IsActive());
}

void ScaledLayoutTest::cleanup() {
    form_.reset();
}

void ScaledLayoutTest::controlsScaleInProportion_data() {
    QTest::addColumn<QString>("name");
    for (const QString name : {"Label1", "Edit1", "BitBtn1", "ListBox1", "BitBtn2"}) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void ScaledLayoutTest::controlsScaleInProportion() {
    QFETCH(QString, name);

    const QWidget* control = form_->findChild<QWidget*>(name);
    if (control == nullptr) {
        QFAIL("no such control");
    }
    QRect expected = Expected().controls.at(name);
    if (expected.height() == 0) {
        expected.setHeight(control->height());
    }
    QVERIFY(control->isVisible());
    // In the form's client area, not merely in some parent.
    QCOMPARE(QRect(control->mapTo(form_.get(), QPoint(0, 0)), control->size()), expected);
}

void ScaledLayoutTest::windowKeepsItsStoredPlaceAndSize() {
    QCOMPARE(OuterRectangle(*form_), QRect(192, 114, 979, 563));
#ifdef _WIN32
    // Qt lays the form out in the client area that Windows leaves inside its frame.
    QCOMPARE(form_->geometry(), SystemClientArea(*form_));
#endif
    // Qt scales nothing of its own: a pixel of the window is a pixel of the screen.
    QCOMPARE(form_->screen()->devicePixelRatio(), 1.0);
    QCOMPARE(form_->devicePixelRatioF(), 1.0);
}

void ScaledLayoutTest::fontScalesEverywhere() {
    for (QWidget* widget : QList<QWidget*>{form_.get(), form_->Edit1, form_->Label1, form_->BitBtn1,
                                           form_->ListBox1, form_->BitBtn2}) {
        const QFontInfo shown(widget->font());
        QCOMPARE(shown.pixelSize(), Expected().fontPixels);
        QCOMPARE(shown.family(), QStringLiteral("DejaVu Sans Condensed"));
    }
    form_->ListBox1->Items().Add(u"3");
    QTRY_COMPARE(form_->ListBox1->model()->rowCount(), 1);
    QCOMPARE(form_->ListBox1->sizeHintForRow(0), QFontMetrics(form_->ListBox1->font()).height());
    if (Expected().rowPixels != 0) {
        QCOMPARE(form_->ListBox1->sizeHintForRow(0), Expected().rowPixels);
    }
}

namespace {

// Notes the application's default font each time a control is added to a parent: the font
// a control lays its text out in while it is being made.
class DefaultFontAtEachControl : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType()) {
            pixelSizes.push_back(QApplication::font().pixelSize());
        }
        return QObject::eventFilter(watched, event);
    }
    std::vector<int> pixelSizes;
};

} // namespace

// Made at the density it is shown at, no control lays its text out in a font it is not
// shown in.
void ScaledLayoutTest::controlsAreMadeInTheScaledFont() {
    DefaultFontAtEachControl watch;
    qApp->installEventFilter(&watch);
    const TForm1 another;
    qApp->removeEventFilter(&watch);
    QVERIFY(watch.pixelSizes.size() >= 5);
    for (const int pixels : watch.pixelSizes) {
        QCOMPARE(pixels, Expected().fontPixels);
    }
}

void ScaledLayoutTest::questionKeepsItsWidthAndFitsItsText() {
    const TLabel& label = *form_->Label1;
    QCOMPARE(label.focusPolicy(), Qt::NoFocus);
    const QFontMetrics metrics(label.font());
    const QRect text =
        metrics.boundingRect(QRect(0, 0, label.width(), 1000), Qt::TextWordWrap, label.text());
    QVERIFY2(text.width() <= label.width(), qPrintable(QString::number(text.width())));
    QCOMPARE(label.height(), text.height());
    QVERIFY(text.height() >= 2 * metrics.height());
    if (Expected().questionLines != 0) {
        QCOMPARE(text.height(), Expected().questionLines * metrics.height());
    }
    // One line would need more than the label's width.
    QVERIFY(metrics.horizontalAdvance(label.text()) > label.width());
    // Above the field, as at the stored density.
    QVERIFY(label.geometry().bottom() < form_->Edit1->geometry().top());
}

void ScaledLayoutTest::scrollBarsWhileClientAreaIsSmallerThanTheScaledControls_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("across");
    QTest::addColumn<bool>("down");

    const QSize extent = Expected().extent;
    // Room for the other way's scroll bar where one way is a pixel short.
    const int room = 60;
    QTest::newRow("just the controls") << extent << false << false;
    QTest::newRow("a pixel too narrow") << extent + QSize(-1, room) << true << false;
    QTest::newRow("a pixel too low") << extent + QSize(room, -1) << false << true;
    QTest::newRow("too narrow") << extent + QSize(-79, 67) << true << false;
    QTest::newRow("too low") << extent + QSize(121, -133) << false << true;
    QTest::newRow("too small both ways") << extent + QSize(-179, -233) << true << true;
    // The window's own client area, which at 96 dpi holds every control.
    QTest::newRow("stored size") << QSize(979, 563) << (extent.width() > 979)
                                 << (extent.height() > 563);
}

void ScaledLayoutTest::scrollBarsWhileClientAreaIsSmallerThanTheScaledControls() {
    QFETCH(QSize, client);
    QFETCH(bool, across);
    QFETCH(bool, down);

    if (const std::optional<QString> why = WhyNoSuchClientArea(*form_, client)) {
        QSKIP(qPrintable(*why));
    }
    CheckScrollBars(*form_, client, across, down);
}

// The list's and the client area's, whichever way the density is set.
void ScaledLayoutTest::scrollBarsAreAsThickAsTheDensityMakesThem() {
#ifdef _WIN32
    // Windows' scroll bars are as wide as the system's metric at the density.
    const int density = qEnvironmentVariableIntValue("LAYOUT_DENSITY");
    const int thickness = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(density));
#else
    const int thickness = Expected().scrollBarThickness;
#endif
    // The list's, whatever the window's size.
    for (int line = 0; line < 100; ++line) {
        form_->ListBox1->Items().Add(u"3");
    }
    QTRY_VERIFY(form_->ListBox1->verticalScrollBar()->isVisible());
    QCOMPARE(form_->ListBox1->verticalScrollBar()->width(), thickness);

    // Too narrow and too low for the controls, so that the client area scrolls both ways at
    // every density, and small enough for a window on a screen of 1280 x 800.
    const QSize client = Expected().extent.boundedTo(QSize(700, 600)) - QSize(1, 1);
    if (const std::optional<QString> why = WhyNoSuchClientArea(*form_, client)) {
        QSKIP(qPrintable(*why));
    }
    CheckScrollBars(*form_, client, true, true);
    const auto* scroller = form_->findChild<QScrollArea*>();
    QVERIFY(scroller != nullptr);
    QCOMPARE(scroller->verticalScrollBar()->width(), thickness);
    QCOMPARE(scroller->horizontalScrollBar()->height(), thickness);
}

FIB_GUI_TEST_MAIN(ScaledLayoutTest)
#include "ScaledLayoutTest.moc"
