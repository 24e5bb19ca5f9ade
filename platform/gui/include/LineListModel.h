#pragma once

#include "LineStore.h"
#include "Strings.h"

#include <memory>
#include <QAbstractListModel>
#include <QTimer>

// The lines of a list box, kept in a compact LineStore and shown through Qt's model. Add
// does not tell the view row by row: a run may add millions of lines without the event
// loop running. The first Add after the view caught up arms a zero-timer, which reports the whole
// new range in one insertion; until then rowCount lags behind Count.
class LineListModel final : public QAbstractListModel, public TStrings {
    Q_OBJECT
public:
    explicit LineListModel(QObject* parent = nullptr);

    // Replaces the store with an empty one of the given capacity; only while no line exists.
    void SetCapacity(int capacity);

    void Add(StringView line) override;
    int Count() const override { return store_->Count(); }
    String Get(int index) const override { return store_->Get(index); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void CatchUp();

    std::unique_ptr<LineStore> store_;
    int reportedRows_ = 0;
    // Armed by the first Add after a catch-up; fires once the event loop runs. The flag
    // spares every later Add asking the timer.
    QTimer catchUp_;
    bool catchUpArmed_ = false;
};
