/*
 * Shows a one-column model in rows of one fixed height, finding every position by arithmetic
 * instead of keeping a layout. The vertical scroll bar's value is the number of the top row; RowAt
 * and visualRect use it to turn pixels into rows and back, and painting, hit testing and selection
 * build on those two. updateGeometries keeps the scroll range in step with the row count, the font
 * and the viewport's height. The current row is set aside while the list lacks the focus and put
 * back when the focus returns.
 */
#include "ListBox.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Every row is exactly as high as the font, as in a standard list box.
class FontHeightRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
    }
};

} // namespace

TListBox::TListBox(QWidget* parent) : QListView(parent) {
    setModel(&lines_);
    setItemDelegate(new FontHeightRows(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}

// At least 1, because other methods divide by it.
int TListBox::RowHeight() const {
    return std::max(1, fontMetrics().height());
}

int TListBox::TopRow() const {
    return verticalScrollBar()->value();
}

// A row cut off at the bottom does not count: 100 pixels at 16 a row give 6. The minimum of 1
// keeps paging and scrolling moving in a viewport lower than a row.
int TListBox::WholeRowsShown() const {
    return std::max(1, viewport()->height() / RowHeight());
}

// Integer division rounds towards zero, so a negative y is shifted first: with rows of 16, y = -1
// gives -16 / 16 = -1 and y = -17 gives -32 / 16 = -2, counted from the top row.
int TListBox::RowAt(int y) const {
    // Rounded down for a y above the viewport too, in 64 bits so no row number overflows.
    const qint64 offset = y >= 0 ? y / RowHeight() : (y - RowHeight() + 1) / RowHeight();
    // The result may be -1, above the first row, or rowCount(), below the last; callers must check
    // or clamp both ends before making an index of it.
    return static_cast<int>(std::clamp<qint64>(TopRow() + offset, -1, model()->rowCount()));
}

QRect TListBox::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model()) {
        return {};
    }
    // Row 200,000,000 at 16 pixels a row lies 3,200,000,000 pixels down, more than an int holds,
    // so the value stays in 64 bits until it is clamped.
    const qint64 top = static_cast<qint64>(index.row() - TopRow()) * RowHeight();
    // Far-off rows are placed just beyond the viewport, where a widget's int reaches.
    const auto y = static_cast<int>(
        std::clamp<qint64>(top, -2 * RowHeight() - 1, viewport()->height() + RowHeight()));
    return {0, y, viewport()->width(), RowHeight()};
}

void TListBox::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model()) {
        return;
    }
    const int row = index.row();
    const int shown = WholeRowsShown();
    int top = TopRow();
    switch (hint) {
    case EnsureVisible:
        if (row < top) {
            top = row;
        } else if (row >= top + shown) {
            // Makes the row the last whole one: with 5 rows shown from row 10, row 15 moves the
            // top to 11.
            top = row - shown + 1;
        }
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    // The scroll bar limits the value to its range, so a top below 0 or too near the end needs no
    // check above.
    verticalScrollBar()->setValue(top);
}

QModelIndex TListBox::indexAt(const QPoint& point) const {
    const int row = RowAt(point.y());
    // The empty space below the last row yields rowCount() from RowAt, and so an invalid index.
    if (!viewport()->rect().contains(point) || row < 0 || row >= model()->rowCount()) {
        return {};
    }
    return model()->index(row, 0);
}

QModelIndex TListBox::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers /*modifiers*/) {
    const int rows = model()->rowCount();
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    // Without a current row, whichever key was pressed leads to the first row.
    if (!current.isValid()) {
        return model()->index(0, 0);
    }
    const int row = current.row();
    const int page = WholeRowsShown();
    int target = row;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        target = row - 1;
        break;
    case MoveDown:
    case MoveNext:
        target = row + 1;
        break;
    case MovePageUp:
        target = row - page;
        break;
    case MovePageDown:
        target = row + page;
        break;
    case MoveHome:
        target = 0;
        break;
    case MoveEnd:
        target = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Steps past either end stop there: from row 3, a page of 10 upwards aims at -7 and lands on
    // 0.
    return model()->index(std::clamp(target, 0, rows - 1), 0);
}

int TListBox::horizontalOffset() const {
    return 0;
}

int TListBox::verticalOffset() const {
    const qint64 offset = static_cast<qint64>(TopRow()) * RowHeight();
    // Capped where an int ends, so it is inexact very far down; the positions in this class come
    // from TopRow instead.
    return static_cast<int>(std::min<qint64>(offset, std::numeric_limits<int>::max()));
}

bool TListBox::isIndexHidden(const QModelIndex& /*index*/) const {
    return false;
}

void TListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    const int rows = model()->rowCount();
    const QRect normal = rect.normalized();
    const int first = std::max(0, RowAt(normal.top()));
    const int last = std::min(rows - 1, RowAt(normal.bottom()));
    QItemSelection selection;
    // A rectangle wholly below 3 rows gives first = 3 and last = 2. The selection then stays empty
    // but is still applied, so a command that clears takes effect.
    if (first <= last) {
        selection.select(model()->index(first, 0), model()->index(last, 0));
    }
    selectionModel()->select(selection, command);
}

QRegion TListBox::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.isValid() && range.model() == model()) {
            // The two end rows suffice, as rows are contiguous. An end far outside is clamped to
            // just beyond the viewport, so the union still covers the visible part between them.
            region += visualRect(model()->index(range.top(), 0))
                          .united(visualRect(model()->index(range.bottom(), 0)));
        }
    }
    return region;
}

// The overrides below call QAbstractItemView's, passing over QListView's own, which lays
// rows out: this list places them by arithmetic.
// NOLINTBEGIN(bugprone-parent-virtual-call)
void TListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // Only rows that land in the viewport need painting.
    const QRect first = visualRect(model()->index(start, 0));
    if (first.top() < viewport()->height()) {
        // Repaints from the first new row down to the bottom, since rows that followed the
        // insertion point have moved.
        viewport()->update(0, first.top(), viewport()->width(), viewport()->height());
    }
}

void TListBox::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are still in the model at this point, so the scroll range can only be worked out
    // afterwards, by the delayed layout.
    scheduleDelayedItemsLayout();
}

void TListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles) {
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TListBox::doItemsLayout() {
    // The base paints and sets the scroll range; there is nothing to lay out.
    QAbstractItemView::doItemsLayout();
}

// A list's accessible child is its row; QListView would look the row up in its layout.
void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Focus is announced only while the list has it; a change of current row made elsewhere must
    // not draw a screen reader here.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (QAccessible::isActive()) {
        const auto tell = [this](const QItemSelection& rows, QAccessible::Event change) {
            if (!rows.isEmpty()) {
                QAccessibleEvent event(this, change);
                // Only the first row of a change is named, which is enough under single selection.
                event.setChild(rows.first().top());
                QAccessible::updateAccessibility(&event);
            }
        };
        tell(selected, QAccessible::SelectionAdd);
        tell(deselected, QAccessible::SelectionRemove);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TListBox::resizeEvent(QResizeEvent* event) {
    // The base calls updateGeometries, so the page step and scroll range follow the new height.
    QAbstractItemView::resizeEvent(event);
}

QSize TListBox::viewportSizeHint() const {
    return {viewport()->width(), static_cast<int>(std::min<qint64>(
                                     static_cast<qint64>(model()->rowCount()) * RowHeight(),
                                     std::numeric_limits<int>::max()))};
}

void TListBox::updateGeometries() {
    const int shown = WholeRowsShown();
    QScrollBar& scroll = *verticalScrollBar();
    scroll.setSingleStep(1);
    scroll.setPageStep(shown);
    // The highest value is the top row that brings the last row fully into view: 100 rows with 10
    // shown give 90. When all rows fit, the range is 0 to 0.
    scroll.setRange(0, std::max(0, model()->rowCount() - shown));
    QAbstractItemView::updateGeometries();
}

// NOLINTEND(bugprone-parent-virtual-call)

void TListBox::scrollContentsBy(int /*dx*/, int dy) {
    // dy counts rows, as the scroll bar does: going from top row 5 to 7 gives -2, which at 16
    // pixels a row moves the picture up by 32.
    const qint64 pixels = static_cast<qint64>(dy) * RowHeight();
    // Past a full viewport height nothing painted can be reused. Below it, the distance also fits
    // the int that scroll takes.
    if (std::abs(pixels) < viewport()->height()) {
        viewport()->scroll(0, static_cast<int>(pixels));
    } else {
        viewport()->update();
    }
}

void TListBox::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int rows = model()->rowCount();
    const int first = std::max(0, RowAt(area.top()));
    // In an empty list this is -1, and the loop paints nothing.
    const int last = std::min(rows - 1, RowAt(area.bottom()));

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() && current.isValid();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        // A fresh copy for each row, so the selected or focused state of one does not carry over
        // to the next.
        QStyleOptionViewItem rowOption = option;
        rowOption.rect = visualRect(index);
        if (selectionModel()->isSelected(index)) {
            rowOption.state |= QStyle::State_Selected;
        }
        if (focused && index == current) {
            rowOption.state |= QStyle::State_HasFocus;
        }
        if (!isEnabled()) {
            rowOption.palette.setCurrentColorGroup(QPalette::Disabled);
        } else if (!hasFocus()) {
            rowOption.palette.setCurrentColorGroup(QPalette::Inactive);
        }
        itemDelegateForIndex(index)->paint(&painter, rowOption, index);
    }
}

void TListBox::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The row height comes from the font, so the number of rows shown and the scroll range
        // change with it.
        updateGeometries();
        viewport()->update();
    }
}

// Accessibility reads a view's current item as focused whoever has the focus.
void TListBox::focusOutEvent(QFocusEvent* event) {
    if (currentIndex().isValid()) {
        // Saved before it is cleared below. The persistent index keeps pointing at the same row if
        // rows are inserted or removed meanwhile, and NoUpdate leaves the selection as it is.
        currentWhileAway_ = currentIndex();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QListView::focusOutEvent(event);
}

void TListBox::focusInEvent(QFocusEvent* event) {
    // A current row set while the focus was away takes precedence over the saved one.
    if (currentWhileAway_.isValid() && !currentIndex().isValid()) {
        selectionModel()->setCurrentIndex(currentWhileAway_, QItemSelectionModel::NoUpdate);
    }
    currentWhileAway_ = QPersistentModelIndex();
    // Comes after the restoring, because Qt's own handling may make the first row current when it
    // finds none.
    QListView::focusInEvent(event);
}
