#include "ListBox.h"

#include "Exceptions.h"
#include "GuiTestMain.h"

#include <memory>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

// The list box alone, shown at the main window's list size.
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

private:
    void AddNumbers(int from, int count);

    std::unique_ptr<TListBox> list_;
};

void ListBoxTest::init() {
    list_ = std::make_unique<TListBox>();
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    list_->setFont(font);
    list_->resize(161, 289);
    list_->show();
    QVERIFY(QTest::qWaitForWindowExposed(list_.get()));
}

void ListBoxTest::cleanup() {
    list_.reset();
}

void ListBoxTest::AddNumbers(int from, int count) {
    for (int i = from; i < from + count; ++i) {
        list_->Items().Add(QString::number(i).toStdU16String());
    }
}

void ListBoxTest::viewLearnsOfNewLinesOnceTheLoopRuns() {
    QAbstractItemModel& model = *list_->model();
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    AddNumbers(0, 100'000);
    QCOMPARE(list_->Items().Count(), 100'000);
    QCOMPARE(list_->Items()[99'999], u"99999");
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
    const int rowsShown = list_->viewport()->height() / 13;
    AddNumbers(0, rowsShown);
    QTRY_COMPARE(list_->model()->rowCount(), rowsShown);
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
    QTest::keyClick(list_.get(), Qt::Key_2);
    QCOMPARE(list_->currentIndex().row(), 4);
    QCOMPARE(list_->selectionModel()->selectedIndexes().size(), 1);
}

void ListBoxTest::refusesLinesBeyondItsCapacity() {
    list_->SetCapacity(3);
    AddNumbers(0, 3);
    try {
        list_->Items().Add(u"3");
        QFAIL("the fourth line was taken");
    } catch (const EOutOfResources& refused) {
        QCOMPARE(refused.Message(), u"Unable to insert a line");
    }
    QCOMPARE(list_->Items().Count(), 3);
    QTRY_COMPARE(list_->model()->rowCount(), 3);
}

void ListBoxTest::capacityIsFixedOnceLinesExist() {
    AddNumbers(0, 1);
    QVERIFY_THROWS_EXCEPTION(std::logic_error, list_->SetCapacity(10));
    QCOMPARE(list_->Items().Count(), 1);
}

FIB_GUI_TEST_MAIN(ListBoxTest)
#include "ListBoxTest.moc"
