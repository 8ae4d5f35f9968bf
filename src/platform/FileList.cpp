/*
 * Lists the entries of a folder whose shown names match a semicolon-separated set of wildcard
 * patterns, in a list widget that refills itself each time it comes into view. Changing the
 * pattern rereads the folder. A refresh reselects the entry that was selected before, if it is
 * still there. Selection changes made by the code run while the Quiet guard on quiet_ is held, and
 * userSelected checks quiet_, so only the user's own choices reach onClick from the selection
 * signal. setListIndex raises onClick itself, once, after its quiet change.
 */
#include "platform/FileList.h"
#include "platform/Quiet.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

#include <QListWidget>
#include <QRegularExpression>
#include <vector>

namespace platform {

// The list widget, which tells when it comes into view.
class FileListView : public QListWidget {
public:
    std::function<void()> onShown;

protected:
    void showEvent(QShowEvent* e) override {
        QListWidget::showEvent(e);
        // The base show runs first, so a refresh started here fills a widget that is already being
        // shown.
        if (onShown) onShown();
    }
};

namespace {

// Splits on ';', skipping empty pieces and trimming each, and builds case-insensitive wildcard
// expressions; for example "*.txt; *.LOG" gives two expressions, and "a.log" matches the second.
std::vector<QRegularExpression> compile(const QString& patterns) {
    std::vector<QRegularExpression> out;
    for (QString p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        p = p.trimmed();
        if (p == QLatin1String("*.*")) p = QStringLiteral("*"); // every file, dotted or not
        out.emplace_back(QRegularExpression::wildcardToRegularExpression(p),
                         QRegularExpression::CaseInsensitiveOption);
    }
    // An empty string, or one with only separators, gives a single ".*" that lets every name
    // through.
    if (out.empty()) out.emplace_back(QStringLiteral(".*"));
    return out;
}

bool matchesAny(const QString& name, const std::vector<QRegularExpression>& res) {
    for (const QRegularExpression& re : res)
        if (re.match(name).hasMatch()) return true;
    return false;
}

} // namespace

FileListBox::FileListBox(Container& parent, const QString& name)
    : FolderList(parent, name, new FileListView, Access::Read) {
    QListWidget* v = view();
    v->setUniformItemSizes(true);
    QObject::connect(v, &QListWidget::itemSelectionChanged, v, [this] { userSelected(); });
    // Each time the list is shown it rereads the folder, so files added or removed while it was
    // hidden appear.
    static_cast<FileListView*>(v)->onShown = [this] { refresh(); };
}

QListWidget* FileListBox::view() const {
    return static_cast<QListWidget*>(widget());
}

void FileListBox::userSelected() {
    if (!quiet_ && onClick) onClick();
}

bool FileListBox::matches(const QString& fileName, const QString& patterns) {
    // The patterns are compiled again on every call.
    return matchesAny(fileName, compile(patterns));
}

void FileListBox::pathChanged() {
    if (onPathChange) onPathChange();
}

void FileListBox::setPattern(const QString& patterns) {
    // The same pattern string again causes no reread and no onPatternChange.
    if (patterns == pattern_) return;
    pattern_ = patterns;
    readFolder();
    if (onPatternChange) onPatternChange();
}

void FileListBox::readFolder() {
    // The guard is held while clearing and refilling, so the selection signals these raise do not
    // reach onClick.
    Quiet q(quiet_);
    QListWidget* v = view();
    v->clear();
    // With no path the list is left empty.
    if (path().isEmpty()) return;
    const std::vector<QRegularExpression> res = compile(pattern_);
    // Matching is done on the shown form of each name, but the item keeps the name as it was
    // listed.
    for (const QString& n : runtime::FolderNames(path(), false))
        if (matchesAny(runtime::ShownName(n), res)) v->addItem(n);
}

void FileListBox::refresh() {
    // The selected name is taken before readFolder clears the list.
    const QString selectedName = fileName();
    readFolder();
    if (selectedName.isEmpty()) return;
    // Only an exact, case-sensitive match of the old text is reselected.
    const QList<QListWidgetItem*> found = view()->findItems(selectedName, Qt::MatchExactly);
    if (found.isEmpty()) return; // the selection went with the file
    // The selection is restored quietly, so a refresh raises no onClick.
    Quiet q(quiet_);
    view()->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
}

int FileListBox::listCount() const {
    return view()->count();
}

QString FileListBox::list(int index) const {
    // Out-of-range indexes give an empty string.
    if (index < 0 || index >= listCount()) return {};
    return view()->item(index)->text();
}

int FileListBox::listIndex() const {
    const QModelIndexList sel = view()->selectionModel()->selectedIndexes();
    // Single selection, so the first selected index is the row; with nothing selected it is -1.
    return sel.isEmpty() ? -1 : sel.first().row();
}

void FileListBox::setListIndex(int index) {
    // -1 clears the selection; any other out-of-range index, or the index already selected, is
    // ignored and raises no onClick.
    if (index < -1 || index >= listCount() || index == listIndex()) return;
    {
        Quiet q(quiet_);
        if (index < 0) {
            view()->clearSelection();
            // NoUpdate drops the current item without selecting anything again.
            view()->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        } else {
            view()->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    // Raised once here, after the quiet scope ends, rather than through the selection signal.
    if (onClick) onClick();
}

} // namespace platform
