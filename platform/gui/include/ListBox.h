#pragma once

#include "LineListModel.h"
#include "Strings.h"

#include <QListView>
#include <QPersistentModelIndex>

// A list of one-line texts in the order added, one row of the font's height each, at most
// one selected. Adding lines neither scrolls the list nor touches its selection; a
// vertical scroll bar shows while the lines do not fit. Typing searches among the lines.
//
// Every row is as high as every other, so a row's place is worked out from its number and
// nothing is kept per row: the view costs the same with a thousand lines as with millions,
// and a batch of new rows needs only a new scroll range. It scrolls by whole rows. It is a
// QListView for what finds views by their class (accessibility reads it as a list), but
// none of QListView's own layout runs: every place that would lay rows out is replaced. Its
// current line is its own only while it has the focus, so that nothing reads a line as
// focused while another control is; the line is taken up again with the focus.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    TStrings& Items() { return lines_; }
    // Fewer lines than the default before adding raises; only before the first line.
    void SetCapacity(int capacity) { lines_.SetCapacity(capacity); }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void doItemsLayout() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void updateGeometries() override;
    void resizeEvent(QResizeEvent* event) override;
    QSize viewportSizeHint() const override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int RowHeight() const;
    int TopRow() const;
    // Rows that fit the viewport whole, at least one.
    int WholeRowsShown() const;
    // The row under a viewport's y, which may lie outside the rows that exist.
    int RowAt(int y) const;

    LineListModel lines_;
    // The current line while the focus is elsewhere, to go on from when it comes back.
    QPersistentModelIndex currentWhileAway_;
};
