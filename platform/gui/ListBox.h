#pragma once

#include "LineListModel.h"
#include "Strings.h"

#include <QListView>

// A list of one-line texts in the order added, one row of the font's height each, at most
// one selected. Adding lines neither scrolls the list nor touches its selection; a
// vertical scroll bar shows while the lines do not fit. Typing searches among the lines.
class TListBox : public QListView {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    TStrings& Items() { return lines_; }
    // Fewer lines than the default before adding raises; only before the first line.
    void SetCapacity(int capacity) { lines_.SetCapacity(capacity); }

private:
    LineListModel lines_;
};
