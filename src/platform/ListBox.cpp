/*
 * Wraps a QListWidget as a list box whose Click callback follows selection changes. A change the
 * user makes arrives through itemSelectionChanged in userSelected, which marks it as chosen. Code
 * that changes items or the selection wraps the change in a Quiet guard on quiet_, which makes
 * userSelected ignore the signal. Where the change is one Click should report, the code clears
 * chosen_ and calls onClick itself, once. An item whose text is long shows only its start and
 * keeps its whole text in an extra data role, and every read goes through itemText.
 */
#include "platform/ListBox.h"
#include "platform/LongText.h"
#include "platform/Quiet.h"

#include <QListWidget>

namespace platform {

namespace {

// An item far longer than a list shows keeps its whole text here and shows
// its start: a list lays out and paints what it shows, line by line.
constexpr int WholeTextRole = Qt::UserRole + 1;

// The whole-text role is reset to an invalid QVariant for short text, so an item once long and now
// short does not keep stale text.
void setItemText(QListWidgetItem* item, const QString& text) {
    item->setText(ShownStart(text));
    item->setData(WholeTextRole, IsLongText(text) ? QVariant(text) : QVariant());
}

QString itemText(const QListWidgetItem* item) {
    const QVariant whole = item->data(WholeTextRole);
    // When no whole text is stored, the shown text is the whole text.
    return whole.isValid() ? whole.toString() : item->text();
}

// Any value other than 1 or 2 gives single selection.
QAbstractItemView::SelectionMode selectionModeOf(int multiSelect) {
    switch (multiSelect) {
    case ListBox::SelectSimple:
        return QAbstractItemView::MultiSelection;
    case ListBox::SelectExtended:
        return QAbstractItemView::ExtendedSelection;
    default:
        return QAbstractItemView::SingleSelection;
    }
}

} // namespace

ListBox::ListBox(Container& parent, const QString& name, bool sorted, int multiSelect)
    : Control(parent, name, new QListWidget), sorted_(sorted),
      multiSelect_(multiSelect == SelectSimple || multiSelect == SelectExtended ? multiSelect
                                                                                : SelectOne) {
    setClickFromMouse(false); // Click comes from the selection
    initColors(SysWindowBackground, SysWindowText);
    QListWidget* v = view();
    v->setSelectionMode(selectionModeOf(multiSelect_));
    v->setUniformItemSizes(true); // long lists lay out at once
    // The view is the connection's context, so the connection ends when the view is destroyed.
    QObject::connect(v, &QListWidget::itemSelectionChanged, v, [this] { userSelected(); });
    move(0, 0, 1455, 1035);
}

QListWidget* ListBox::view() const {
    return static_cast<QListWidget*>(widget());
}

void ListBox::userSelected() {
    // Selection signals caused by code under a Quiet guard are neither reported nor marked as
    // chosen.
    if (quiet_) return;
    chosen_ = true;
    if (onClick) onClick();
}

int ListBox::listCount() const {
    return view()->count();
}

// A case-insensitive binary search for the first item greater than the text, which places the new
// item after equal items. For items "a", "B", "b", "c" and text "b", mid 2 ("b") moves lo to 3,
// and mid 3 ("c") moves hi to 3, so the result is 3. This relies on the items already being in
// order, which explicit indexes can break.
int ListBox::sortedPosition(const QString& text) const {
    int lo = 0, hi = listCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (QString::compare(itemText(view()->item(mid)), text, Qt::CaseInsensitive) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void ListBox::addItem(const QString& text, int index) {
    // An index equal to the count appends.
    if (index == -1) index = sorted_ ? sortedPosition(text) : listCount();
    if (index < 0 || index > listCount()) return;
    Quiet q(quiet_);
    auto* item = new QListWidgetItem;
    setItemText(item, text);
    view()->insertItem(index, item);
}

void ListBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    Quiet q(quiet_);
    QListWidget* v = view();
    // The current row and the selection are captured before removal so the view's own refocusing
    // can be undone.
    const bool wasCurrent = v->currentRow() == index;
    const QList<QListWidgetItem*> before = v->selectedItems();
    delete v->takeItem(index);
    // NoUpdate drops the current row without touching the selection, which leaves listIndex at -1
    // in multi-select mode.
    if (wasCurrent) v->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    // The view moves the focus to a neighbour, which must not select it.
    for (QListWidgetItem* item : v->selectedItems())
        if (!before.contains(item)) item->setSelected(false);
}

void ListBox::clear() {
    Quiet q(quiet_);
    view()->clear();
}

QString ListBox::list(int index) const {
    if (index < 0 || index >= listCount()) return {};
    return itemText(view()->item(index));
}

void ListBox::setList(int index, const QString& text) {
    if (index < 0 || index >= listCount()) return;
    // Rewriting an item neither re-sorts it nor runs Click.
    setItemText(view()->item(index), text);
}

int ListBox::itemData(int index) const {
    if (index < 0 || index >= listCount()) return 0;
    // An item never given data has an invalid value, which reads as 0.
    return view()->item(index)->data(Qt::UserRole).toInt();
}

void ListBox::setItemData(int index, int value) {
    if (index < 0 || index >= listCount()) return;
    view()->item(index)->setData(Qt::UserRole, value);
}

bool ListBox::selected(int index) const {
    if (index < 0 || index >= listCount()) return false;
    return view()->selectionModel()->isSelected(view()->model()->index(index, 0));
}

int ListBox::selCount() const {
    // The list has one column, so each selected item adds exactly one index.
    return int(view()->selectionModel()->selectedIndexes().size());
}

void ListBox::setSelected(int index, bool on) {
    // Setting an item to the state it already has returns early, so Click does not run.
    if (index < 0 || index >= listCount() || selected(index) == on) return;
    // A single-select list selects through setListIndex, and deselecting an item means no
    // selection (-1).
    if (multiSelect_ == SelectOne) {
        setListIndex(on ? index : -1);
        return;
    }
    {
        // The guard ends before onClick so the callback runs once, outside the quiet span.
        Quiet q(quiet_);
        view()->item(index)->setSelected(on);
    }
    chosen_ = false;
    if (onClick) onClick();
}

int ListBox::listIndex() const {
    // In multi-select mode this is the focused row, whether or not it is selected.
    if (multiSelect_ != SelectOne) return view()->currentRow();
    const QModelIndexList sel = view()->selectionModel()->selectedIndexes();
    return sel.isEmpty() ? -1 : sel.first().row();
}

void ListBox::setListIndex(int index) {
    // -1 is valid here and means none; asking for the current value returns without running Click.
    if (index < -1 || index >= listCount() || index == listIndex()) return;
    chosen_ = false;
    {
        Quiet q(quiet_);
        if (multiSelect_ != SelectOne) {
            // NoUpdate moves only the focus, leaving the selection as it is.
            view()->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        } else if (index < 0) {
            view()->clearSelection();
            view()->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        } else {
            view()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    if (onClick) onClick();
}

int ListBox::topIndex() const {
    // This is the item at the viewport's top-left corner; an empty list reads as 0.
    const QModelIndex top = view()->indexAt(QPoint(0, 0));
    return top.isValid() ? top.row() : 0;
}

void ListBox::setTopIndex(int index) {
    if (index < 0 || index >= listCount()) return;
    // Near the end of the list the view cannot scroll that item fully to the top.
    view()->scrollToItem(view()->item(index), QAbstractItemView::PositionAtTop);
}

} // namespace platform
