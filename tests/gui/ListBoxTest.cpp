/*
 * Drives a TListBox on its own, from lines added through Items() to what the Qt model, scroll bar,
 * painting, keys, mouse and accessibility make of them. Each test starts with a new, shown list
 * box from init, and cleanup destroys it, so no lines or selection carry over. Added lines reach
 * the model only when the event loop runs, so tests that go on to use the view first wait for the
 * model's row count to catch up. The expected positions rest on rows 13 pixels high and on
 * wholeRows.
 */
#include "ListBox.h"

#include "Exceptions.h"
#include "GuiTestMain.h"

#include <memory>
#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <stdexcept>

// Notes the rows it is asked to paint, and paints them as the list's own delegate would.
class PaintedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        rows.append(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option,
                   const QModelIndex& /*index*/) const override {
        // The height is the font's line height alone, 13 pixels in the font init sets, so a list
        // using this delegate keeps the row height the tests reckon with.
        return {10, option.fontMetrics.height()};
    }

    // Mutable because paint is const. Rows are kept in the order painted, repeats included, so a
    // test must clear the list just before the repaint it wants to examine.
    mutable QList<int> rows;
};

// The list box alone, shown at the main window's list size. Its sunken border takes a pixel
// a side, so its viewport is 287 pixels high: 22 whole rows of 13 pixels and the first pixel
// of a 23rd. On Windows the border is the system's client edge, two pixels a side: 285
// pixels, 21 whole rows and 12 pixels of a 22nd.
#ifdef _WIN32
constexpr int wholeRows = 21;
#else
constexpr int wholeRows = 22;
#endif

// Qt Test runs the private slots as tests, with init and cleanup around each run and a _data slot
// supplying the rows for the test it is named after. AddNumbers is no slot, so it is not run as a
// test.
class ListBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void viewLearnsOfNewLinesOnceTheLoopRuns();
    void keepsAnyTextExactly();
    void appendingNeitherScrollsNorChangesSelection();
    void verticalScrollBarOnlyWhileLinesDoNotFit();
    void typingSearchesAmongLines();
    void refusesLinesBeyondItsCapacity();
    void capacityIsFixedOnceLinesExist();
    void scrollRangeCountsRowsNotPixels_data();
    void scrollRangeCountsRowsNotPixels();
    void paintsOnlyTheRowsInView_data();
    void paintsOnlyTheRowsInView();
    void keysMoveTheSelectionAndKeepItInView_data();
    void keysMoveTheSelectionAndKeepItInView();
    void clickSelectsTheRowUnderThePointer_data();
    void clickSelectsTheRowUnderThePointer();
    void rowsStayInPlaceFarDownALongList();
    void accessibilitySeesTheRows();

private:
    // Appends the numbers from `from` up to, not including, from + count. Numbered from 0 without
    // gaps, a line's text equals its row. It does not run the event loop, so the model still lags
    // when it returns.
    void AddNumbers(int from, int count);

    std::unique_ptr<TListBox> list_;
};

void ListBoxTest::init() {
    list_ = std::make_unique<TListBox>();
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // Set in pixels, not points, so that the row height does not follow the screen's density.
    font.setPixelSize(11);
    list_->setFont(font);
    list_->resize(161, 289);
    list_->show();
    QVERIFY(QTest::qWaitForWindowExposed(list_.get()));
}

void ListBoxTest::cleanup() {
    // Also destroys what the list box owns as a QObject parent, such as a PaintedRows delegate.
    list_.reset();
}

void ListBoxTest::AddNumbers(int from, int count) {
    for (int i = from; i < from + count; ++i) {
        list_->Items().Add(QString::number(i).toStdU16String());
    }
}

void ListBoxTest::viewLearnsOfNewLinesOnceTheLoopRuns() {
    QAbstractItemModel& model = *list_->model();
    // The signal's arguments are parent, first row and last row, so [n][1] and [n][2] below are
    // the ends of the nth inserted range, both included.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    AddNumbers(0, 100'000);
    QCOMPARE(list_->Items().Count(), 100'000);
    QCOMPARE(list_->Items()[99'999], u"99999");
    // Items() already holds all the lines while the model still reports none. One turn of the
    // event loop then announces them in a single signal, rows 0 to 99'999, rather than one signal
    // per line.
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(inserted.count(), 0);

    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), 100'000);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted[0][1].toInt(), 0);
    QCOMPARE(inserted[0][2].toInt(), 99'999);

    // The next burst is reported on its own, from where the last one ended.
    AddNumbers(100'000, 2);
    QCOMPARE(model.rowCount(), 100'000);
    QCoreApplication::processEvents();
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted[1][1].toInt(), 100'000);
    QCOMPARE(inserted[1][2].toInt(), 100'001);
    QCOMPARE(model.index(100'001, 0).data().toString(), QStringLiteral("100001"));
}

void ListBoxTest::keepsAnyTextExactly() {
    // Non-Latin text, an empty line, a high surrogate without its partner, and the largest
    // unsigned 32-bit number. The lone surrogate is not valid Unicode and would not survive a trip
    // through UTF-8, so the comparisons are made in UTF-16.
    const String texts[] = {u"Сколько", u"", String(1, char16_t(0xD800)) + u"x", u"4294967295"};
    for (const String& text : texts) {
        list_->Items().Add(text);
    }
    QTRY_COMPARE(list_->model()->rowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(list_->Items()[i], texts[i]);
        QCOMPARE(list_->model()->index(i, 0).data().toString().toStdU16String(), texts[i]);
    }
}

void ListBoxTest::appendingNeitherScrollsNorChangesSelection() {
    AddNumbers(0, 60);
    QTRY_COMPARE(list_->model()->rowCount(), 60);
    QScrollBar& scroll = *list_->verticalScrollBar();
    const QModelIndex chosen = list_->model()->index(7, 0);
    list_->setCurrentIndex(chosen);
    scroll.setValue(5);
    // Read back rather than taken to be 5. It must be above zero, or a list that jumped to the top
    // on appending would pass as well.
    const int value = scroll.value();
    QVERIFY(value > 0);

    AddNumbers(60, 500);
    // Once the view has laid out the new rows, it still shows what it showed.
    QTRY_VERIFY(scroll.maximum() > 500);
    QCOMPARE(scroll.value(), value);
    QCOMPARE(list_->currentIndex(), chosen);
    QCOMPARE(list_->selectionModel()->selectedIndexes(), QModelIndexList{chosen});
}

void ListBoxTest::verticalScrollBarOnlyWhileLinesDoNotFit() {
    // Rounds down to the rows that fit whole: 287 / 13 is 22, with one pixel over.
    const int rowsShown = list_->viewport()->height() / 13;
    AddNumbers(0, rowsShown);
    QTRY_COMPARE(list_->model()->rowCount(), rowsShown);
    // No change is expected here, so there is no condition to wait for; the pause gives a scroll
    // bar that wrongly appears late time to do so.
    QTest::qWait(10);
    QVERIFY(!list_->verticalScrollBar()->isVisible());
    QVERIFY(!list_->horizontalScrollBar()->isVisible());
    AddNumbers(rowsShown, 1);
    QTRY_VERIFY(list_->verticalScrollBar()->isVisible());
    QVERIFY(!list_->horizontalScrollBar()->isVisible());
}

void ListBoxTest::typingSearchesAmongLines() {
    for (const char16_t* term : {u"3", u"5", u"8", u"13", u"21"}) {
        list_->Items().Add(term);
    }
    QTRY_COMPARE(list_->model()->rowCount(), 5);
    list_->setFocus();
    // Only "21", in row 4, begins with a 2.
    QTest::keyClick(list_.get(), Qt::Key_2);
    QCOMPARE(list_->currentIndex().row(), 4);
    QCOMPARE(list_->selectionModel()->selectedIndexes().size(), 1);
}

void ListBoxTest::refusesLinesBeyondItsCapacity() {
    list_->SetCapacity(3);
    AddNumbers(0, 3);
    // QFAIL returns from the test if no exception comes. An exception of another type is not
    // caught here and fails the test too.
    try {
        list_->Items().Add(u"3");
        QFAIL("the fourth line was taken");
    } catch (const EOutOfResources& refused) {
        QCOMPARE(refused.Message(), u"Unable to insert a line");
    }
    // The refused line leaves nothing behind, neither in Items() nor in the model.
    QCOMPARE(list_->Items().Count(), 3);
    QTRY_COMPARE(list_->model()->rowCount(), 3);
}

void ListBoxTest::capacityIsFixedOnceLinesExist() {
    AddNumbers(0, 1);
    // Ten would hold the one line there is, so it is the line's presence and not the size asked
    // for that makes the call throw. The capacity has to be set before the first line is added.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, list_->SetCapacity(10));
    QCOMPARE(list_->Items().Count(), 1);
}

void ListBoxTest::scrollRangeCountsRowsNotPixels_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("maximum");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("as many as fit whole") << wholeRows << 0;
    QTest::newRow("one more") << wholeRows + 1 << 1;
    // With 22 whole rows the maximum is 99'978, the top row at which the last line is just wholly
    // in view.
    QTest::newRow("many") << 100'000 << 100'000 - wholeRows;
}

void ListBoxTest::scrollRangeCountsRowsNotPixels() {
    QFETCH(int, lines);
    QFETCH(int, maximum);
    AddNumbers(0, lines);
    QTRY_COMPARE(list_->model()->rowCount(), lines);
    const QScrollBar& scroll = *list_->verticalScrollBar();
    QCOMPARE(scroll.maximum(), maximum);
    QCOMPARE(scroll.pageStep(), wholeRows);
    QCOMPARE(scroll.singleStep(), 1);
}

void ListBoxTest::paintsOnlyTheRowsInView_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<QList<int>>("painted");
    QList<int> fromTop;
    QList<int> fromMiddle;
    QList<int> atEnd;
    // One more than fits whole, for the partly shown row at the bottom: rows 0 to 22 from the top,
    // 50'000 to 50'022 from the middle.
    for (int i = 0; i < wholeRows + 1; ++i) {
        fromTop.append(i);
        fromMiddle.append(50'000 + i);
    }
    // Scrolled to the end, the last line is the lowest whole row and nothing follows it to be
    // shown in part, so only wholeRows rows are painted: 99'978 to 99'999.
    for (int i = 100'000 - wholeRows; i < 100'000; ++i) {
        atEnd.append(i);
    }
    QTest::newRow("fewer than fit") << 3 << 0 << QList<int>{0, 1, 2};
    QTest::newRow("top, the partly shown row too") << 100'000 << 0 << fromTop;
    QTest::newRow("middle") << 100'000 << 50'000 << fromMiddle;
    QTest::newRow("end") << 100'000 << 100'000 - wholeRows << atEnd;
}

void ListBoxTest::paintsOnlyTheRowsInView() {
    QFETCH(int, lines);
    QFETCH(int, topRow);
    QFETCH(QList<int>, painted);
    // The list box is made its parent because setItemDelegate does not take ownership.
    auto* delegate = new PaintedRows(list_.get());
    list_->setItemDelegate(delegate);
    AddNumbers(0, lines);
    QTRY_COMPARE(list_->model()->rowCount(), lines);
    list_->verticalScrollBar()->setValue(topRow);
    QCoreApplication::processEvents();

    // Paints still pending from the scrolling were handled by processEvents. repaint() paints at
    // once, so after the clear the list holds just this one pass.
    delegate->rows.clear();
    list_->viewport()->repaint();
    QCOMPARE(delegate->rows, painted);
    // Each row is painted where visualRect places it.
    const QRect first = list_->visualRect(list_->model()->index(painted.first(), 0));
    QCOMPARE(first, QRect(0, 0, list_->viewport()->width(), 13));
}

void ListBoxTest::keysMoveTheSelectionAndKeepItInView_data() {
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("endRow");
    QTest::newRow("down") << 5 << int(Qt::Key_Down) << 6;
    // The row below the last whole one shows only a strip, so moving onto it must also scroll the
    // list.
    QTest::newRow("down onto the partly shown row")
        << wholeRows - 1 << int(Qt::Key_Down) << wholeRows;
    QTest::newRow("down at the last row") << 99 << int(Qt::Key_Down) << 99;
    QTest::newRow("up") << 5 << int(Qt::Key_Up) << 4;
    QTest::newRow("up at the first row") << 0 << int(Qt::Key_Up) << 0;
    // A page is wholeRows rows: from 0 it leads to 22, while 90 + 22 stops at the last row, 99,
    // and 10 - 22 stops at 0.
    QTest::newRow("page down") << 0 << int(Qt::Key_PageDown) << wholeRows;
    QTest::newRow("page down near the end") << 90 << int(Qt::Key_PageDown) << 99;
    QTest::newRow("page up near the start") << 10 << int(Qt::Key_PageUp) << 0;
    QTest::newRow("end") << 0 << int(Qt::Key_End) << 99;
    QTest::newRow("home") << 99 << int(Qt::Key_Home) << 0;
}

void ListBoxTest::keysMoveTheSelectionAndKeepItInView() {
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, endRow);
    AddNumbers(0, 100);
    QTRY_COMPARE(list_->model()->rowCount(), 100);
    list_->setFocus();
    list_->setCurrentIndex(list_->model()->index(startRow, 0));

    QTest::keyClick(list_.get(), static_cast<Qt::Key>(key));
    const QModelIndex current = list_->currentIndex();
    QCOMPARE(current.row(), endRow);
    QCOMPARE(list_->selectionModel()->selectedIndexes(), QModelIndexList{current});
    const QRect place = list_->visualRect(current);
    // The whole rectangle must lie inside the viewport; a partly shown row would not pass.
    QVERIFY2(list_->viewport()->rect().contains(place), "the current row is not wholly in view");
}

void ListBoxTest::clickSelectsTheRowUnderThePointer_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("selectedRow"); // -1: nothing selected
    QTest::newRow("first pixel of the first row") << 100 << 0 << 0 << 0;
    QTest::newRow("last pixel of the first row") << 100 << 0 << 12 << 0;
    QTest::newRow("first pixel of the second row") << 100 << 0 << 13 << 1;
    // y is 45, in the middle of the fourth row in view, and 40 + 3 is 43.
    QTest::newRow("scrolled") << 100 << 40 << 13 * 3 + 6 << 43;
    QTest::newRow("last line's last pixel") << 30 << 30 - wholeRows << 13 * wholeRows - 1 << 29;
    QTest::newRow("just below the last line") << 30 << 30 - wholeRows << 13 * wholeRows << -1;
}

void ListBoxTest::clickSelectsTheRowUnderThePointer() {
    QFETCH(int, lines);
    QFETCH(int, topRow);
    QFETCH(int, y);
    QFETCH(int, selectedRow);
    AddNumbers(0, lines);
    QTRY_COMPARE(list_->model()->rowCount(), lines);
    list_->verticalScrollBar()->setValue(topRow);
    // Makes sure the scroll bar took topRow unclamped; otherwise y would fall on a different row
    // than the case reckons with.
    QCOMPARE(list_->verticalScrollBar()->value(), topRow);
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, QPoint(20, y));
    // An invalid index has row -1, which is how a click on no row shows here, since nothing was
    // current before it.
    QCOMPARE(list_->currentIndex().row(), selectedRow);
    QCOMPARE(list_->selectionModel()->selectedIndexes().size(), selectedRow < 0 ? 0 : 1);
}

void ListBoxTest::rowsStayInPlaceFarDownALongList() {
    const int lines = 3'000'000;
    AddNumbers(0, lines);
    QTRY_COMPARE(list_->model()->rowCount(), lines);
    list_->scrollToBottom();
    const QModelIndex last = list_->model()->index(lines - 1, 0);
    const QRect place = list_->visualRect(last);
    // The last line takes the lowest whole row: its top is at 21 * 13 = 273, although some 39
    // million pixels' worth of rows lie above it.
    QCOMPARE(place, QRect(0, (wholeRows - 1) * 13, list_->viewport()->width(), 13));
    QCOMPARE(list_->indexAt(place.center()), last);
    // QRect's bottom() is the last pixel inside, so one more is the first pixel below the last
    // line.
    QCOMPARE(list_->indexAt(QPoint(5, place.bottom() + 1)), QModelIndex());
    // A row far above the view is placed above it, not on it.
    QVERIFY(list_->visualRect(list_->model()->index(0, 0)).bottom() < 0);

    // A click below the last line leaves the selection as it was.
    list_->setCurrentIndex(last);
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, QPoint(5, place.bottom() + 5));
    QCOMPARE(list_->currentIndex(), last);
}

void ListBoxTest::accessibilitySeesTheRows() {
    for (const char16_t* term : {u"3", u"5", u"8"}) {
        list_->Items().Add(term);
    }
    QTRY_COMPARE(list_->model()->rowCount(), 3);
    list_->setCurrentIndex(list_->model()->index(1, 0));
    // Qt keeps ownership of the interface, so it is not deleted here.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_.get());
    QVERIFY(list != nullptr);
    QCOMPARE(list->role(), QAccessible::List);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->cellAt(2, 0)->text(QAccessible::Name), QStringLiteral("8"));
    QCOMPARE(table->selectedRows(), QList<int>{1});
    // A row's place reaches a screen reader as the view places it.
    const QRect onScreen = table->cellAt(1, 0)->rect();
    // Accessible rectangles are in screen coordinates. Row 1 starts 13 pixels down the viewport,
    // hence the mapping.
    QCOMPARE(onScreen.topLeft(), list_->viewport()->mapToGlobal(QPoint(0, 13)));
}

FIB_GUI_TEST_MAIN(ListBoxTest)
#include "ListBoxTest.moc"
