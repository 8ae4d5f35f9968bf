/*
 * Wraps a QComboBox in the program's Control so that its list and its text field behave as
 * ComboBox.h describes. The items live in ItemModel, a flat model of texts and values that
 * setItems replaces in one step. listIndex_ is the box's own record of the choice. Each method
 * that changes the items or the choice updates listIndex_ first and then calls showCurrent, which
 * brings the widget's current index and field text in line with it. User actions arrive through
 * activated (userChose, Click) and textEdited (userEdited, Change), and chosen_ records whether
 * the last change came from the user.
 */
#include "platform/ComboBox.h"

#include "platform/Host.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QLineEdit>

namespace platform {

namespace {

// A combo box's items: a text and a value each, in two plain lists, so that
// a whole list is replaced in one step however long it is.
class ItemModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        // The model is flat: only the invalid root parent has rows, and a valid parent has none.
        return parent.isValid() ? 0 : static_cast<int>(texts_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!has(index)) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_[index.row()];
        // Qt::UserRole is the role that QComboBox's itemData and setItemData use by default, so
        // the values set through ComboBox::setItemData are stored in values_.
        if (role == Qt::UserRole) return values_[index.row()];
        return {};
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!has(index)) return false;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            texts_[index.row()] = value.toString();
        else if (role == Qt::UserRole)
            values_[index.row()] = value;
        else
            return false;
        emit dataChanged(index, index, {role});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return has(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    bool insertRows(int row, int count, const QModelIndex& parent) override {
        // row may equal rowCount, which appends: with 3 items, row 3 and count 2 add rows 3 and 4.
        if (parent.isValid() || row < 0 || row > rowCount() || count < 1) return false;
        beginInsertRows(parent, row, row + count - 1);
        texts_.insert(row, count, QString());
        values_.insert(row, count, QVariant());
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex& parent) override {
        // A range running past the end is refused whole: with 3 items, row 2 and count 2 reach 4,
        // which is more than 3, so nothing is removed.
        if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount()) return false;
        beginRemoveRows(parent, row, row + count - 1);
        texts_.remove(row, count);
        values_.remove(row, count);
        endRemoveRows();
        return true;
    }
    void replace(const QStringList& texts) {
        // A reset tells the view once, however long the list is. values_ is refilled with as many
        // empty values as there are texts, so both lists keep the same length.
        beginResetModel();
        texts_ = texts;
        values_ = QList<QVariant>(texts.size());
        endResetModel();
    }

private:
    bool has(const QModelIndex& index) const {
        // texts_ and values_ always have the same length, so checking one of them covers both.
        return index.isValid() && index.row() < texts_.size();
    }
    QStringList texts_;
    QList<QVariant> values_;
};

QComboBox* makeCombo(bool editable) {
    auto* c = new QComboBox;
    c->setModel(new ItemModel(c));
    if (editable) {
        c->setEditable(true);
        // Typed text is never added to the list, and without a completer typing does not jump to a
        // matching item.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        // Leaving the field must not choose the item whose text it holds.
        QObject::disconnect(c->lineEdit(), &QLineEdit::editingFinished, c, nullptr);
    }
    return c;
}

} // namespace

ComboBox::ComboBox(Container& parent, const QString& name, int style)
    : Control(parent, name, makeCombo(style != DropDownList)),
      style_(style == DropDownList ? DropDownList : DropDownCombo) {
    setClickFromMouse(false); // Click comes from the list
    initColors(SysWindowBackground, SysWindowText);
    QComboBox* c = combo();
    // activated fires only for the user's choices, including a choice of the item already chosen.
    QObject::connect(c, &QComboBox::activated, c, [this](int i) { userChose(i); });
    if (QLineEdit* field = c->lineEdit()) {
        watch(field); // mouse events on the text field
        QObject::connect(field, &QLineEdit::textEdited, c, [this] { userEdited(); });
    }
    move(0, 0, 1455, 315);
}

QComboBox* ComboBox::combo() const {
    return static_cast<QComboBox*>(widget());
}

QString ComboBox::editText() const {
    return editable() ? combo()->lineEdit()->text() : QString();
}

// Puts the widget on listIndex_; a text field shows the chosen item's text, or
// editWhenNone when nothing is chosen.
void ComboBox::showCurrent(const QString& editWhenNone) {
    QComboBox* c = combo();
    if (c->currentIndex() != listIndex_) c->setCurrentIndex(listIndex_);
    if (!editable()) return;
    // With item 2 "abc" chosen, the field shows "abc". With nothing chosen, it shows editWhenNone,
    // which is usually the text saved before the item change.
    const QString want = listIndex_ >= 0 ? c->itemText(listIndex_) : editWhenNone;
    if (c->lineEdit()->text() != want) c->lineEdit()->setText(want);
}

void ComboBox::userChose(int index) {
    listIndex_ = index;
    chosen_ = true;
    showCurrent({});
    if (onClick) onClick();
}

// A paste or a drop keeps the text only.
void ComboBox::userEdited() {
    QLineEdit* field = combo()->lineEdit();
    const QString kept = host().clipboard.pasted(field->text());
    // TextOnly only removes characters, so an unchanged length means nothing was dropped, and the
    // field is left alone. Setting it from code does not raise textEdited again.
    if (kept.size() != field->text().size()) field->setText(kept);
    listIndex_ = -1;
    chosen_ = true;
    if (onChange) onChange();
}

int ComboBox::listCount() const {
    return combo()->count();
}

void ComboBox::addItem(const QString& text, int index) {
    if (index == -1) index = listCount();
    if (index < 0 || index > listCount()) return;
    const QString edit = editText();
    combo()->insertItem(index, text);
    // The same item stays chosen: if item 2 was chosen and a new item goes in at 1, the choice
    // becomes 3.
    if (listIndex_ >= index) ++listIndex_;
    showCurrent(edit); // an empty list's first item is not chosen
}

void ComboBox::removeItem(int index) {
    if (index < 0 || index >= listCount()) return;
    const QString edit = editText();
    combo()->removeItem(index);
    // Removing item 1 while 3 is chosen moves the choice to 2. Removing item 3 itself clears the
    // choice.
    if (index == listIndex_)
        listIndex_ = -1;
    else if (index < listIndex_)
        --listIndex_;
    showCurrent(edit);
}

void ComboBox::clear() {
    combo()->clear();
    listIndex_ = -1;
    showCurrent({});
}

void ComboBox::setItems(const QStringList& items) {
    // The cast holds because makeCombo gave every combo an ItemModel.
    static_cast<ItemModel*>(combo()->model())->replace(items);
    listIndex_ = -1;
    showCurrent({});
}

QString ComboBox::list(int index) const {
    if (index < 0 || index >= listCount()) return {};
    return combo()->itemText(index);
}

void ComboBox::setList(int index, const QString& text) {
    if (index < 0 || index >= listCount()) return;
    const QString edit = editText();
    combo()->setItemText(index, text);
    showCurrent(edit);
}

int ComboBox::itemData(int index) const {
    if (index < 0 || index >= listCount()) return 0;
    return combo()->itemData(index).toInt();
}

void ComboBox::setItemData(int index, int value) {
    if (index < 0 || index >= listCount()) return;
    const QString edit = editText();
    combo()->setItemData(index, value);
    showCurrent(edit); // the widget rewrites the field when its item changes
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) return;
    // Assigning the index already chosen keeps chosen_ as it was, though Click still runs.
    if (index != listIndex_) chosen_ = false;
    listIndex_ = index;
    showCurrent({});
    if (onClick) onClick();
}

QString ComboBox::text() const {
    if (editable()) return editText();
    return list(listIndex_);
}

void ComboBox::setText(const QString& text) {
    // MatchFixedString compares without case, so "abc" finds an item "ABC".
    const int match = combo()->findText(text, Qt::MatchFixedString);
    if (!editable()) {
        if (match >= 0) setListIndex(match);
        return;
    }
    // The same text returns here, before listIndex_ changes and before Change runs.
    if (text == editText()) return;
    listIndex_ = match;
    chosen_ = false;
    showCurrent({});
    combo()->lineEdit()->setText(text); // as given, even when the item differs in case
    if (onChange) onChange();
}

} // namespace platform
