/*
 * Sets up a read-only list view over a line model it holds as a member, with a delegate that fixes
 * the row height.
 */
#include "ListBox.h"

#include <QStyledItemDelegate>

namespace {

// Every row is exactly as high as the font, as in a standard list box.
class FontHeightRows final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width stays the style's; the height drops whatever the style would add around the
        // text.
        return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
    }
};

} // namespace

TListBox::TListBox(QWidget* parent) : QListView(parent) {
    setModel(&lines_);
    // The view does not take ownership of a delegate, so the parent deletes it.
    setItemDelegate(new FontHeightRows(this));
    // One row's size is reused for the others, which holds because the height ignores the row's
    // content.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
}
