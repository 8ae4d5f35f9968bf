/*
 * Builds a keyed tree on a QTreeWidget. Each item holds its key under KeyRole in column 0, and
 * items_ maps each key back to its item; add, remove and clear keep the two in step. A click
 * reaches onNodeClick through itemClicked. A key goes through TreeWidget, which notes the selected
 * key before the widget handles the key, then tells keyPressed whether the key presses the node.
 */
#include "platform/TreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>

namespace platform {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
}

// The tree widget, which tells the tree of each key it handled.
class TreeWidget : public QTreeWidget {
public:
    TreeView* tree = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Return, Enter and Space press the node only without modifiers; the keypad modifier is
        // let through so that Keypad Enter counts. A pressing key is swallowed, not handed to
        // QTreeWidget.
        const bool presses = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
                              e->key() == Qt::Key_Space) &&
                             !(e->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier));
        // Read before the widget moves the current item, so that keyPressed can tell whether the
        // key moved it.
        const QString before = tree->selectedKey();
        if (presses)
            e->accept();
        else
            QTreeWidget::keyPressEvent(e);
        tree->keyPressed(before, presses);
    }
};

TreeView::TreeView(Container& parent, const QString& name) : Control(parent, name, new TreeWidget) {
    static_cast<TreeWidget*>(widget())->tree = this;
    initColors(SysWindowBackground, SysWindowText);
    setClickFromMouse(false);
    QTreeWidget* t = tree();
    t->setHeaderHidden(true);
    t->setColumnCount(1);
    t->setRootIsDecorated(true);
    // A text too long for the pane loses its start, so a path keeps its file name.
    t->setTextElideMode(Qt::ElideLeft);
    QObject::connect(t, &QTreeWidget::itemClicked, t, [this](QTreeWidgetItem* item, int) {
        if (onNodeClick) onNodeClick(keyOf(item));
    });
    move(0, 0, 3195, 4800);
}

QTreeWidget* TreeView::tree() const {
    return static_cast<QTreeWidget*>(widget());
}

QString TreeView::keyOf(const QTreeWidgetItem* item) const {
    // A null item gives an empty key, which no node has, since add refuses it.
    return item ? item->data(0, KeyRole).toString() : QString();
}

bool TreeView::add(const QString& parentKey, const QString& key, const QString& text) {
    if (key.isEmpty() || items_.contains(key)) return false;
    QTreeWidgetItem* parent = itemOf(parentKey);
    // A non-empty parentKey that names no node is refused rather than made a root.
    if (!parentKey.isEmpty() && !parent) return false;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree());
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    items_.insert(key, item);
    return true;
}

// Drops the keys of the whole subtree from items_, so that no key keeps pointing at an item the
// delete frees.
void TreeView::forget(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    items_.remove(keyOf(item));
}

bool TreeView::remove(const QString& key) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item) return false;
    forget(item);
    delete item;
    return true;
}

void TreeView::clear() {
    // tree()->clear() deletes every item, so items_ is emptied along with it.
    items_.clear();
    tree()->clear();
}

QString TreeView::nodeText(const QString& key) const {
    const QTreeWidgetItem* item = itemOf(key);
    return item ? item->text(0) : QString();
}

void TreeView::setNodeText(const QString& key, const QString& text) {
    if (QTreeWidgetItem* item = itemOf(key)) item->setText(0, text);
}

QString TreeView::nodeToolTip(const QString& key) const {
    const QTreeWidgetItem* item = itemOf(key);
    return item ? item->toolTip(0) : QString();
}

void TreeView::setNodeToolTip(const QString& key, const QString& text) {
    if (QTreeWidgetItem* item = itemOf(key)) item->setToolTip(0, text);
}

QString TreeView::parentKey(const QString& key) const {
    const QTreeWidgetItem* item = itemOf(key);
    return item ? keyOf(item->parent()) : QString();
}

QStringList TreeView::childKeys(const QString& key) const {
    QStringList out;
    if (key.isEmpty()) {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            out << keyOf(tree()->topLevelItem(i));
        return out;
    }
    if (const QTreeWidgetItem* item = itemOf(key))
        for (int i = 0; i < item->childCount(); ++i)
            out << keyOf(item->child(i));
    return out;
}

bool TreeView::expanded(const QString& key) const {
    const QTreeWidgetItem* item = itemOf(key);
    return item && item->isExpanded();
}

void TreeView::setExpanded(const QString& key, bool on) {
    if (QTreeWidgetItem* item = itemOf(key)) item->setExpanded(on);
}

QString TreeView::selectedKey() const {
    return keyOf(tree()->currentItem());
}

void TreeView::keyPressed(const QString& before, bool pressesNode) {
    const QString now = selectedKey();
    if (now.isEmpty() || !onNodeClick) return;
    // Example: with keyMovesClick_ true, Down from A to B fires NodeClick for B; with it false,
    // only Return, Enter or Space fire, for the current node.
    if (pressesNode || (keyMovesClick_ && now != before)) onNodeClick(now);
}

void TreeView::clickNode(const QString& key) {
    QTreeWidgetItem* item = itemOf(key);
    if (!item) return;
    // setCurrentItem emits no itemClicked, so NodeClick is fired here, once.
    tree()->setCurrentItem(item);
    if (onNodeClick) onNodeClick(key);
}

} // namespace platform
