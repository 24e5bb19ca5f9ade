/*
 * Stores added lines at once but tells the views about them in batches. Add arms a zero-interval
 * timer, and CatchUp announces everything stored since the last batch when the event loop next
 * runs it. Until then rowCount and data answer from reportedRows_, so a view sees no row it was
 * not told of.
 */
#include "LineListModel.h"

#include "QtText.h"

#include <stdexcept>

LineListModel::LineListModel(QObject* parent)
    : QAbstractListModel(parent), store_(std::make_unique<LineStore>()) {
    catchUp_.setSingleShot(true);
    catchUp_.setInterval(0);
    connect(&catchUp_, &QTimer::timeout, this, &LineListModel::CatchUp);
}

void LineListModel::SetCapacity(int capacity) {
    if (store_->Count() != 0) {
        throw std::logic_error("a list's capacity is set before its first line");
    }
    store_ = std::make_unique<LineStore>(capacity);
}

void LineListModel::Add(StringView line) {
    store_->Add(line);
    if (!catchUpArmed_) {
        catchUpArmed_ = true;
        catchUp_.start();
    }
}

void LineListModel::CatchUp() {
    // Cleared first, so a line added while the views react to the insertion arms the timer again.
    catchUpArmed_ = false;
    const int count = store_->Count();
    if (count > reportedRows_) {
        // With 3 rows reported and 10 stored, rows 3 to 9 are announced.
        beginInsertRows(QModelIndex(), reportedRows_, count - 1);
        reportedRows_ = count;
        endInsertRows();
    }
}

int LineListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : reportedRows_;
}

QVariant LineListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= reportedRows_) {
        return {};
    }
    return ToQString(store_->Get(index.row()));
}
