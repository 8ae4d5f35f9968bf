/*
 * Shows a table of cell texts and colours, stored row-major as rows_ × cols_ with column widths in
 * twips, through a Qt table view. Every change to the table only marks a sync as pending.
 * GridModel's zero-interval single-shot timer then runs syncView once per event-loop turn, which
 * resets or refreshes the model and pushes the widths, the current cell and the scroll positions
 * to the view. Fixed rows are left out of the model's rows, and row 0 feeds the horizontal header.
 * syncing_ is raised whenever the code changes the view, so the signal handlers call userMovedTo,
 * userScrolled, userResizedCol and onScroll only for the user's own actions.
 */
#include "platform/Grid.h"

#include "platform/LongText.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace platform {

namespace {
// This marks a cell with no colour of its own; the real background is chosen when it is drawn or
// read.
constexpr Color DefaultColor = 0xFFFFFFFFu;
// The width in twips given to each new column.
constexpr int DefaultColWidth = 960;
} // namespace

// The view's window onto the cell table. Its row and column counts change only
// when the view is told (once per event-loop turn), so the view never sees a
// count it was not told of; data() reads the live table with bounds checks.
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(Grid& g) : g_(g) {
        timer.setSingleShot(true);
        timer.setInterval(0);
        // A single-shot timer with zero interval fires on the next turn of the event loop, so many
        // changes in one turn cost one syncView.
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { g_.syncView(); });
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : shownRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : shownCols;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Model rows begin after the fixed rows: with fixedRows_ = 1, model row 3 is table row 4.
        const int r = index.row() + g_.fixedRows_, c = index.column();
        // The shown counts can lag the table until the next sync, so an index beyond it gives an
        // empty value.
        if (!g_.inRange(r, c)) return {};
        // Drawing a row lays out what its cells show: the start of a long
        // text. Whatever takes a cell's text (a copy, a drag) takes it whole.
        if (role == Qt::DisplayRole) return ShownStart(wholeText(r, c));
        if (role == Qt::EditRole) return wholeText(r, c);
        if (role == Qt::BackgroundRole) {
            // A cell's own colour wins; otherwise fixed columns use the palette's button colour
            // and the rest keep the view's default.
            const Color col = g_.colors_[g_.at(r, c)];
            if (col != DefaultColor) return QColor::fromRgb(toRgb(col));
            if (c < g_.fixedCols_) return QApplication::palette().color(QPalette::Button);
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // The header shows table row 0, and only when there is at least one fixed row.
        if (o != Qt::Horizontal || role != Qt::DisplayRole || g_.fixedRows_ < 1) return {};
        return g_.textMatrix(0, section);
    }
    Qt::ItemFlags flags(const QModelIndex&) const override {
        // Cells can be selected but never edited in place.
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    // Cells are joined by tabs in the order of the indexes given, each with its whole text.
    QMimeData* mimeData(const QModelIndexList& indexes) const override {
        QStringList texts;
        for (const QModelIndex& index : indexes)
            texts << data(index, Qt::EditRole).toString();
        auto* mime = new QMimeData;
        mime->setText(texts.join(u'\t'));
        return mime;
    }
    // A cell's text as the user sees it (a time before zero in its shown
    // form), however long.
    QString wholeText(int r, int c) const {
        const QString& text = g_.cells_[g_.at(r, c)];
        return g_.shownText ? g_.shownText(c, text) : text;
    }
    void reset(int rows, int cols) {
        beginResetModel();
        shownRows = rows;
        shownCols = cols;
        endResetModel();
    }
    void refreshAll() {
        // Guarded because index(-1, -1) would be invalid when there are no rows or columns.
        if (shownRows > 0 && shownCols > 0)
            emit dataChanged(index(0, 0), index(shownRows - 1, shownCols - 1));
        if (shownCols > 0) emit headerDataChanged(Qt::Horizontal, 0, shownCols - 1);
    }

    QTimer timer;
    int shownRows = 0, shownCols = 0;

private:
    Grid& g_;
};

// Scrolled to the end, the table view lines the last row up with its bottom
// edge and leaves part of a row at the top; the grid keeps whole rows from
// its top row down instead, so that what is laid over a row lands on it.
class GridView : public QTableView {
public:
    // Set by the Grid constructor; while it is null, Copy falls through to the table view's own
    // handling.
    const Grid* grid = nullptr; // the grid it shows

protected:
    // A copy takes the grid's current cell, its whole text as the user sees
    // it, not the start the cell shows.
    void keyPressEvent(QKeyEvent* e) override {
        if (e == QKeySequence::Copy && grid) {
            // The current cell is copied even when it lies in a fixed row that the model does not
            // show.
            const int c = grid->col();
            const QString text = grid->textMatrix(grid->row(), c);
            QGuiApplication::clipboard()->setText(grid->shownText ? grid->shownText(c, text)
                                                                  : text);
            e->accept();
            return;
        }
        QTableView::keyPressEvent(e);
    }
    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        // The base scroll leaves a partial row at the top; realigning after every scroll and every
        // layout keeps whole rows.
        alignTopRow();
    }
    void updateGeometries() override {
        QTableView::updateGeometries();
        alignTopRow();
    }

private:
    void alignTopRow() {
        // Only per-row vertical scrolling is aligned, and a bar value that is no model row is
        // ignored.
        if (verticalScrollMode() != ScrollPerItem || !model()) return;
        const int top = verticalScrollBar()->value();
        if (top < 0 || top >= model()->rowCount()) return;
        QHeaderView* rows = verticalHeader();
        // The header offset is set to the top row's position: with 20-pixel rows and top row 5,
        // the offset is 100.
        const int offset = rows->sectionPosition(top);
        if (rows->offset() == offset) return;
        rows->setOffset(offset);
        viewport()->update();
    }
};

// Hands wheel turns over an overlay to the grid's view.
class WheelPass : public QObject {
public:
    explicit WheelPass(QAbstractScrollArea& to) : to_(&to) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // Other events pass on, and so does everything once the view is gone.
        if (e->type() != QEvent::Wheel || !to_) return false;
        auto* wheel = static_cast<QWheelEvent*>(e);
        QWidget* viewport = to_->viewport();
        // The wheel is re-sent at the pointer's place in the view's viewport, and returning true
        // keeps the overlay from handling it as well.
        const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
        QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                           wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                           wheel->source());
        QCoreApplication::sendEvent(viewport, &passed);
        return true;
    }

private:
    QPointer<QAbstractScrollArea> to_; // the grid may go first
};

// The model is made and attached before the signal connections, and the syncView at the end brings
// the view in line at once rather than on the next turn.
Grid::Grid(Container& parent, const QString& name, int rows, int cols)
    : Control(parent, name, new GridView) {
    initColors(SysWindowBackground, SysWindowText);
    setClickFromMouse(true);
    model_ = std::make_unique<GridModel>(*this);
    GridView* v = view();
    v->grid = this;
    v->setModel(model_.get());
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    v->setWordWrap(false);
    QObject::connect(v->selectionModel(), &QItemSelectionModel::currentChanged, v,
                     [this](const QModelIndex& cur) {
                         // Programmatic moves run with syncing_ raised, so only the user's moves
                         // reach userMovedTo.
                         if (!syncing_ && cur.isValid())
                             userMovedTo(cur.row() + fixedRows_, cur.column());
                     });
    QObject::connect(v->verticalScrollBar(), &QScrollBar::valueChanged, v, [this](int value) {
        // The bar counts model rows, so the fixed rows are added back to get a table row.
        if (!syncing_) userScrolled(value + fixedRows_);
    });
    QObject::connect(v->horizontalScrollBar(), &QScrollBar::valueChanged, v, [this](int) {
        if (!syncing_ && onScroll) onScroll();
    });
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized, v,
                     [this](int col, int, int px) {
                         if (!syncing_) userResizedCol(col, px);
                     });
    // Negative counts become 0.
    resizeTable(std::max(rows, 0), std::max(cols, 0));
    setRowHeight(rowHeight_);
    move(0, 0, 4800, 3000);
    syncView();
}

Grid::~Grid() = default;

GridView* Grid::view() const {
    return static_cast<GridView*>(widget());
}

void Grid::resizeTable(int rows, int cols) {
    // With the column count unchanged, the row-major layout keeps every kept cell at its index, so
    // rows are only added or cut at the end.
    if (cols == cols_) {
        cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        colors_.resize(cells_.size(), DefaultColor);
    } else {
        // With a new column count every index moves, so the overlapping block is copied: in a 3×4
        // to 3×2 change, cell (1,1) moves from index 5 to index 3.
        std::vector<QString> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
        std::vector<Color> colors(cells.size(), DefaultColor);
        const int keepRows = std::min(rows, rows_), keepCols = std::min(cols, cols_);
        for (int r = 0; r < keepRows; ++r)
            for (int c = 0; c < keepCols; ++c) {
                const std::size_t to = static_cast<std::size_t>(r) * cols + c;
                cells[to] = std::move(cells_[at(r, c)]);
                colors[to] = colors_[at(r, c)];
            }
        cells_ = std::move(cells);
        colors_ = std::move(colors);
        // New columns get the default width; cut columns lose theirs.
        colWidths_.resize(static_cast<std::size_t>(cols), DefaultColWidth);
    }
    rows_ = rows;
    cols_ = cols;
    // rows_ and cols_ must be set before clampCurrent, which bounds by them.
    clampCurrent();
    scheduleSync(true);
}

void Grid::setRows(int n) {
    if (n < 0) n = 0;
    if (n != rows_) resizeTable(n, cols_);
}

// Only reserves room for n rows; the row count does not change.
void Grid::reserveRows(int n) {
    const std::size_t cells =
        static_cast<std::size_t>(std::max(n, 0)) * static_cast<std::size_t>(cols_);
    cells_.reserve(cells);
    colors_.reserve(cells);
}

void Grid::setCols(int n) {
    if (n < 0) n = 0;
    if (n != cols_) resizeTable(rows_, n);
}

void Grid::setFixedRows(int n) {
    // At least one row stays below the fixed ones; a table of 0 or 1 rows has none fixed.
    fixedRows_ = std::clamp(n, 0, std::max(0, rows_ - 1));
    view()->horizontalHeader()->setVisible(fixedRows_ > 0);
    // The top row is never one of the fixed rows.
    topRow_ = std::max(topRow_, fixedRows_);
    scheduleSync(true);
}

void Grid::setFixedCols(int n) {
    fixedCols_ = std::clamp(n, 0, std::max(0, cols_ - 1));
    // No structural sync is needed, because only the shown backgrounds change.
    scheduleSync(false);
}

QString Grid::textMatrix(int row, int col) const {
    return inRange(row, col) ? cells_[at(row, col)] : QString();
}

QStringView Grid::cellText(int row, int col) const {
    // The view points into the stored string, so it is good only until that cell or the table
    // changes.
    return inRange(row, col) ? QStringView(cells_[at(row, col)]) : QStringView();
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    // Writes outside the table are ignored.
    if (!inRange(row, col)) return;
    cells_[at(row, col)] = text;
    scheduleSync(false);
}

void Grid::clampCurrent() {
    // Bounded to the table; an empty table gives (0, 0).
    int r = std::clamp(row_, 0, std::max(0, rows_ - 1));
    int c = std::clamp(col_, 0, std::max(0, cols_ - 1));
    // topRow_ is kept between fixedRows_ and maxTopRow.
    topRow_ = std::clamp(topRow_, fixedRows_, maxTopRow());
    if (r != row_ || c != col_) changeCurrent(r, c, true);
}

void Grid::changeCurrent(int r, int c, bool notify) {
    const bool changed = r != row_ || c != col_;
    row_ = r;
    col_ = c;
    // The column is scrolled into view only when the cell actually changes.
    if (changed) scrollColIntoView(c);
    scheduleSync(false);
    // While held, the event is put off until the matching release.
    if (changed && notify && held_ == 0 && onRowColChange) onRowColChange();
}

void Grid::holdRowColChange() {
    // Holds nest; only the outermost one records the starting cell.
    if (held_++ == 0) {
        heldRow_ = row_;
        heldCol_ = col_;
    }
}

void Grid::releaseRowColChange() {
    // A release with no hold is ignored. Only the last release fires, and only when the cell
    // differs from the start: holding at (2,1), then moving to (3,1) and back, raises nothing.
    if (held_ == 0 || --held_ > 0) return;
    if ((row_ != heldRow_ || col_ != heldCol_) && onRowColChange) onRowColChange();
}

void Grid::setRow(int r) {
    setCurrentCell(r, col_);
}
void Grid::setCol(int c) {
    setCurrentCell(row_, c);
}

void Grid::setCurrentCell(int r, int c) {
    // Out-of-range cells are ignored, not clamped.
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return;
    changeCurrent(r, c, true);
}

void Grid::userMovedTo(int r, int c) {
    // The row has already been shifted from the model's numbering.
    if (inRange(r, c)) changeCurrent(r, c, true);
}

// A sideways scroll bar takes its height from the rows.
int Grid::visibleRows() const {
    const QScrollBar* sideways = view()->horizontalScrollBar();
    const int bar = sideways->isVisible() ? toTwips(sideways->height()) : 0;
    // This is the height left for scrolling rows after the fixed rows, a two-pixel allowance and
    // the sideways bar; the result is at least one row, even in a grid shorter than a row.
    const int body = height() - fixedRows_ * rowHeight_ - 2 * TwipsPerPixel - bar;
    return std::max(1, body / std::max(1, rowHeight_));
}

int Grid::maxTopRow() const {
    // For example 50 rows with 10 visible and one fixed row give 40; a table that fits gives
    // fixedRows_.
    return std::max(fixedRows_, rows_ - visibleRows());
}

void Grid::setTopRow(int r) {
    const int t = std::clamp(r, fixedRows_, maxTopRow());
    if (t == topRow_) return;
    topRow_ = t;
    scheduleSync(false);
}

void Grid::userScrolled(int top) {
    // User scrolls are bounded by the last row, not by maxTopRow. No sync is scheduled, because
    // the view is already there.
    topRow_ = std::clamp(top, fixedRows_, std::max(fixedRows_, rows_ - 1));
    if (onScroll) onScroll();
}

Color Grid::cellBackColorAt(int row, int col) const {
    // Cells outside the table read as white.
    if (!inRange(row, col)) return ColorWhite;
    const Color c = colors_[at(row, col)];
    if (c != DefaultColor) return c;
    // The marker colour reads as button face in fixed rows and columns, and as white elsewhere.
    return (row < fixedRows_ || col < fixedCols_) ? SysButtonFace : ColorWhite;
}

void Grid::setCellBackColor(Color c) {
    setCellBackColorAt(row_, col_, c);
}

void Grid::setCellBackColorAt(int row, int col, Color c) {
    if (!inRange(row, col)) return;
    colors_[at(row, col)] = c;
    scheduleSync(false);
}

int Grid::cellLeft() const {
    // This sums the widths of the columns to the left of the current one: with two 960-twip
    // columns before it and no scroll, the result is 1920.
    int x = 0;
    for (int c = 0; c < col_ && c < cols_; ++c)
        x += colWidths_[static_cast<std::size_t>(c)];
    return x - scrolledLeft();
}

// How far the columns are scrolled sideways, in twips.
int Grid::scrolledLeft() const {
    return toTwips(view()->horizontalScrollBar()->value());
}

// Sideways, the view shows the whole of the column where it can (its left
// edge when it is wider than the view). A grid out of sight has no width to
// scroll by: it stays as it is.
void Grid::scrollColIntoView(int col) {
    GridView* v = view();
    // The grid does not scroll when it is hidden, when the column is outside the table, or when
    // the header does not hold the column yet (before the next sync).
    if (!v->isVisible() || col < 0 || col >= cols_ || col >= v->horizontalHeader()->count()) return;
    QScrollBar* bar = v->horizontalScrollBar();
    const int left = v->horizontalHeader()->sectionPosition(col);
    const int right = left + v->horizontalHeader()->sectionSize(col);
    const int shown = v->viewport()->width();
    int value = bar->value();
    // Pixels here. With a 300-pixel view at 0: a column at 350 to 500 moves the bar to 200, while
    // a column at 350 to 800 is wider than the view and moves it to 350, its left edge.
    if (left < value)
        value = left;
    else if (right > value + shown)
        value = std::min(left, right - shown);
    if (value == bar->value()) return;
    // syncing_ keeps this move from raising onScroll.
    syncing_ = true;
    bar->setValue(value);
    syncing_ = false;
}

void Grid::userResizedCol(int col, int px) {
    if (col < 0 || col >= cols_) return;
    colWidths_[static_cast<std::size_t>(col)] = toTwips(px);
    if (onColResize) onColResize();
}

void Grid::passWheelFrom(Control& overlay) {
    // The filter is owned by the overlay, so it goes with it. It is installed on the overlay and
    // on the children it has now; widgets added later do not get it.
    auto* pass = new WheelPass(*view());
    pass->setParent(overlay.widget());
    overlay.widget()->installEventFilter(pass);
    for (QWidget* inner : overlay.widget()->findChildren<QWidget*>())
        inner->installEventFilter(pass);
}

int Grid::cellTop() const {
    // A fixed row stays at its own place; others count from topRow_. With one fixed row of 240,
    // topRow_ 5 and row 7, the result is 240 + 480 = 720.
    if (row_ < fixedRows_) return row_ * rowHeight_;
    return fixedRows_ * rowHeight_ + (row_ - topRow_) * rowHeight_;
}

int Grid::colWidth(int col) const {
    // Out-of-range columns have width 0.
    return (col >= 0 && col < cols_) ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, twips);
    const bool wasSyncing = syncing_; // the program's own width, kept to the twip
    // The sectionResized signal this raises is then ignored, so userResizedCol does not overwrite
    // the twips with a value rounded from pixels.
    syncing_ = true;
    view()->horizontalHeader()->resizeSection(col, toPixels(colWidths_[std::size_t(col)]));
    syncing_ = wasSyncing;
}

void Grid::setRowHeight(int twips) {
    // At least one pixel; the header is made the same height as a row.
    rowHeight_ = std::max(TwipsPerPixel, twips);
    const int px = toPixels(rowHeight_);
    // A minimum section size of 1 lets short rows keep their height instead of being raised to the
    // header's minimum.
    view()->verticalHeader()->setMinimumSectionSize(1);
    view()->verticalHeader()->setDefaultSectionSize(px);
    view()->horizontalHeader()->setFixedHeight(px);
    // The row height changes how many rows are visible, so the top row is bounded again.
    topRow_ = std::clamp(topRow_, fixedRows_, maxTopRow());
}

bool Grid::removeItem(int row) {
    // Fixed rows and the last scrolling row cannot be removed; the call then returns false.
    if (row < fixedRows_ || row >= rows_ || rows_ - fixedRows_ <= 1) return false;
    // Row-major, so a row is one run of cols_ entries.
    const auto first = static_cast<std::ptrdiff_t>(at(row, 0));
    cells_.erase(cells_.begin() + first, cells_.begin() + first + cols_);
    colors_.erase(colors_.begin() + first, colors_.begin() + first + cols_);
    --rows_;
    clampCurrent();
    scheduleSync(true);
    return true;
}

void Grid::addItem(const QString& tabbedCells, int index) {
    // An index outside 0 to rows_ appends the row.
    if (index < 0 || index > rows_) index = rows_;
    const auto first = static_cast<std::ptrdiff_t>(static_cast<std::size_t>(index) * cols_);
    cells_.insert(cells_.begin() + first, static_cast<std::size_t>(cols_), QString());
    colors_.insert(colors_.begin() + first, static_cast<std::size_t>(cols_), DefaultColor);
    ++rows_;
    // Extra parts are dropped and missing ones leave cells empty: "a\tb" in three columns gives
    // "a", "b", "".
    const QStringList parts = tabbedCells.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < parts.size(); ++c)
        cells_[at(index, c)] = parts[c];
    scheduleSync(true);
}

void Grid::clear() {
    // The size and column widths stay; only the texts and colours are reset.
    for (QString& s : cells_)
        s.clear();
    std::fill(colors_.begin(), colors_.end(), DefaultColor);
    scheduleSync(false);
}

void Grid::applyGeometry() {
    Control::applyGeometry();
    // A new height changes the visible rows, so the top row is bounded again, but only once the
    // model exists.
    if (model_) topRow_ = std::clamp(topRow_, fixedRows_, maxTopRow());
}

void Grid::scheduleSync(bool structural) {
    // A structural request is kept until a sync runs, even if later requests are not structural.
    structurePending_ = structurePending_ || structural;
    if (syncPending_) return;
    syncPending_ = true;
    model_->timer.start();
}

// Brings the view in line with the table: counts, widths, current cell, top row.
void Grid::syncView() {
    // The flag is cleared first, so changes made during the sync schedule another one.
    syncPending_ = false;
    syncing_ = true;
    GridView* v = view();
    if (structurePending_) {
        structurePending_ = false;
        // The model's rows leave out the fixed rows.
        model_->reset(std::max(0, rows_ - fixedRows_), cols_);
        for (int c = 0; c < cols_; ++c)
            v->horizontalHeader()->resizeSection(c, toPixels(colWidths_[std::size_t(c)]));
    } else {
        model_->refreshAll();
    }
    // The grid decides what is scrolled into view, not the view's own
    // scrolling to its current cell: overlays were placed by the grid's.
    const int sideways = v->horizontalScrollBar()->value();
    if (row_ >= fixedRows_ && inRange(row_, col_))
        v->setCurrentIndex(model_->index(row_ - fixedRows_, col_));
    else
        v->selectionModel()->clearCurrentIndex();
    v->horizontalScrollBar()->setValue(sideways);
    // The bar counts model rows, so the top row is given without the fixed rows.
    v->verticalScrollBar()->setValue(topRow_ - fixedRows_);
    syncing_ = false;
}

} // namespace platform
