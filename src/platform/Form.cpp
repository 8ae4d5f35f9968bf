#include "platform/Form.h"

#include "platform/Host.h"
#include "platform/Keys.h"
#include "platform/Label.h"
#include "platform/Menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QSet>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>

namespace platform {

class FormEvents : public QObject {
public:
    explicit FormEvents(Form& f) : f_(f) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != f_.window_) return false;
        switch (e->type()) {
        case QEvent::Close:
            e->ignore();
            f_.requestClose();
            return true;
        case QEvent::Resize:
            f_.windowResized(f_.window_->width(), f_.window_->height());
            return false;
        case QEvent::Move:
            f_.windowMoved(f_.window_->x(), f_.window_->y());
            return false;
        case QEvent::WindowActivate:
            f_.orderTabs(); // laid out by now
            if (f_.onActivate) f_.onActivate();
            return false;
        case QEvent::WindowDeactivate:
            if (f_.onDeactivate) f_.onDeactivate();
            return false;
        case QEvent::KeyPress:
            return keyDown(static_cast<QKeyEvent*>(e));
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return offerDrop(static_cast<QDragMoveEvent*>(e));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(e));
        default:
            return false;
        }
    }

private:
    bool keyDown(QKeyEvent* e) {
        if (e->key() == Qt::Key_Escape && f_.onEscape) {
            f_.onEscape();
            e->accept();
            return true;
        }
        if (!f_.onKeyDown) return false;
        int code = keyCodeFromQt(e->key());
        if (code == 0) return false;
        f_.onKeyDown(code, shiftFromQt(int(e->modifiers())));
        if (code != 0) return false;
        e->accept();
        return true;
    }
    bool offerDrop(QDragMoveEvent* e) {
        if (!f_.onDragDrop) return false;
        e->acceptProposedAction();
        return true;
    }
    bool drop(QDropEvent* e) {
        if (!f_.onDragDrop) return false;
        e->acceptProposedAction();
        f_.onDragDrop();
        return true;
    }

    Form& f_;
};

Form::Form(Host& host, const QString& name, Style style)
    : TwipsGeometry(4800, 3600), host_(host), name_(name), style_(style) {
    if (style == Style::Main) {
        auto* mw = new QMainWindow;
        canvas_ = new QWidget(mw);
        mw->setCentralWidget(canvas_);
        window_ = mw;
    } else {
        window_ = new QWidget(nullptr, style == Style::Borderless
                                           ? Qt::Window | Qt::FramelessWindowHint
                                           : Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        canvas_ = window_;
    }
    window_->setObjectName(name);
    events_ = std::make_unique<FormEvents>(*this);
    window_->installEventFilter(events_.get());
    window_->setAcceptDrops(true);
    applyGeometry();
}

Form::~Form() {
    window_->removeEventFilter(events_.get());
    if (modalLoop_) modalLoop_->quit();
    delete window_;
}

QWidget* Form::containerWidget() const {
    return canvas_;
}
QWidget* Form::window() const {
    return window_;
}
QMainWindow* Form::mainWindow() const {
    return qobject_cast<QMainWindow*>(window_);
}

// The first lookup indexes every control of the window in one walk (the
// first of a name wins, as in a search). A name not in the index, or whose
// control has gone, is searched for: controls are also made later.
Control* Form::findControl(const QString& name) const {
    if (!indexed_) {
        for (QWidget* w : window_->findChildren<QWidget*>())
            if (Control::ofWidget(w) && !controlIndex_.contains(w->objectName()))
                controlIndex_.insert(w->objectName(), w);
        indexed_ = true;
    }
    if (QWidget* w = controlIndex_.value(name); w && w->objectName() == name)
        if (Control* c = Control::ofWidget(w)) return c;
    for (QWidget* w : window_->findChildren<QWidget*>(name))
        if (Control* c = Control::ofWidget(w)) {
            controlIndex_.insert(name, w);
            return c;
        }
    return nullptr;
}

Menu* Form::findMenu(const QString& name) const {
    for (QAction* a : window_->findChildren<QAction*>(name))
        if (Menu* m = Menu::ofAction(a)) return m;
    return nullptr;
}

void Form::setStatusBarWidget(QWidget* bar) {
    if (auto* mw = mainWindow()) mw->setStatusBar(qobject_cast<QStatusBar*>(bar));
}

void Form::setCaption(const QString& text) {
    caption_ = text;
    window_->setWindowTitle(text);
}

namespace {
// A start that keeps a span of `size` inside 0 .. `room` where it can.
int KeptInside(int start, int size, int room) {
    return std::max(0, std::min(start, room - size));
}
} // namespace

void Form::centreOver(const Form* owner) {
    const bool shown = owner && owner->visible();
    const int screenWidth = host_.screen.width(), screenHeight = host_.screen.height();
    const int centreX = shown ? owner->left() + owner->width() / 2 : screenWidth / 2;
    const int centreY = shown ? owner->top() + owner->height() / 2 : screenHeight / 2;
    move(KeptInside(centreX - width() / 2, width(), screenWidth),
         KeptInside(centreY - height() / 2, height(), screenHeight));
}

void Form::applyGeometry() {
    window_->move(toPixels(left()), toPixels(top()));
    window_->resize(toPixels(width()), toPixels(height()));
}

// The window system changed the size: keep the twips unless they already
// round to the new pixels, then tell the form.
void Form::windowResized(int pxWidth, int pxHeight) {
    takePixelSize(pxWidth, pxHeight);
    if (onResize) onResize();
}

void Form::windowMoved(int pxX, int pxY) {
    takePixelPosition(pxX, pxY);
}

namespace {

// A widget and its place, in the coordinates of the container being ordered.
struct Placed {
    QWidget* widget;
    QRect rect;
};

// Reading order: sorted from the top; one whose top lies within half the
// height of the shortest of a row so far joins that row; each row from the
// left, and at one left the one that ends higher first (a tab row before its
// pages). Equal places keep the order in which they were made.
QList<Placed> InReadingOrder(QList<Placed> kids) {
    std::stable_sort(kids.begin(), kids.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.y() < b.rect.y(); });
    QList<Placed> out;
    auto row = kids.begin();
    int rowTop = 0, rowHeight = 0;
    const auto close = [&out, &row](auto end) {
        std::stable_sort(row, end, [](const Placed& a, const Placed& b) {
            return a.rect.x() != b.rect.x() ? a.rect.x() < b.rect.x()
                                            : a.rect.bottom() < b.rect.bottom();
        });
        out.append(QList<Placed>(row, end));
    };
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        const int height = std::max(1, it->rect.height());
        if (it != row && it->rect.y() < rowTop + rowHeight / 2) {
            rowHeight = std::min(rowHeight, height);
            continue;
        }
        close(it);
        row = it;
        rowTop = it->rect.y();
        rowHeight = height;
    }
    close(kids.end());
    return out;
}

QList<Placed> ChildrenOf(const QWidget* parent, QPoint offset) {
    QList<Placed> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            kids.push_back({w, w->geometry().translated(offset)});
    return kids;
}

// A widget that Tab reaches stands for all it holds; any other is looked
// into. A frame takes, besides its own controls, those drawn over it.
void CollectTabStops(const QList<Placed>& kids, QList<QWidget*>& out) {
    QHash<QWidget*, QList<Placed>> drawnOver;
    QList<Placed> free;
    for (const Placed& kid : kids) {
        const Placed* frame = nullptr;
        for (const Placed& f : kids)
            if (&f != &kid && qobject_cast<QGroupBox*>(f.widget) && f.rect.contains(kid.rect) &&
                (!frame || frame->rect.contains(f.rect)))
                frame = &f;
        if (frame)
            drawnOver[frame->widget].push_back(kid);
        else
            free.push_back(kid);
    }
    for (const Placed& kid : InReadingOrder(free)) {
        QWidget* w = kid.widget;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            out << w;
        else
            CollectTabStops(ChildrenOf(w, kid.rect.topLeft()) + drawnOver.value(w), out);
    }
}

// Whether the window's focus chain meets the stops in their order.
bool ChainFollows(QWidget* window, const QList<QWidget*>& stops) {
    const QSet<QWidget*> wanted(stops.begin(), stops.end());
    qsizetype next = 0;
    QWidget* w = window;
    do {
        if (wanted.contains(w) && (next == stops.size() || stops[next++] != w)) return false;
        w = w->nextInFocusChain();
    } while (w && w != window);
    return next == stops.size();
}

} // namespace

QList<QWidget*> Form::tabOrder() const {
    QList<QWidget*> stops;
    CollectTabStops(ChildrenOf(canvas_, QPoint()), stops);
    return stops;
}

void Form::orderTabs() {
    // A label or picture with a Click is a button: the keyboard reaches it.
    for (QWidget* w : window_->findChildren<QWidget*>())
        if (Control* c = Control::ofWidget(w); c && c->onClick && qobject_cast<QLabel*>(w))
            c->takeKeyPresses();
    const QList<QWidget*> stops = tabOrder();
    // Moving a widget moves the widgets that follow it in the chain and lie
    // inside it; a later move may part what an earlier one joined, so the
    // order is set again until the chain holds it (twice is enough).
    for (int pass = 0; pass < 4 && !ChainFollows(window_, stops); ++pass)
        for (qsizetype i = 1; i < stops.size(); ++i)
            QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void Form::load() {
    if (loaded_) return;
    if (!initialized_) {
        initialized_ = true;
        if (onInitialize) onInitialize();
    }
    loaded_ = true;
    if (onLoad) onLoad();
}

// An unload already running (its handler still asking the user) is not
// started a second time.
void Form::unload() {
    if (!loaded_ || unloading_) return;
    int cancel = 0;
    unloading_ = true;
    if (onUnload) onUnload(cancel);
    unloading_ = false;
    if (cancel) return;
    loaded_ = false;
    hide();
}

void Form::requestClose() {
    int cancel = 0;
    if (onQueryUnload) onQueryUnload(cancel, 0);
    if (cancel) return;
    unload();
}

void Form::show() {
    load();
    if (!loaded_) return;
    const bool opening = !visible_;
    if (opening && owner_) centreOver(owner_());
    if (opening) orderTabs();
    visible_ = true;
    window_->show();
    window_->raise();
    if (opening && onShow) onShow();
}

void Form::showModal() {
    host_.modal.run(*this);
}

void Form::hide() {
    visible_ = false;
    window_->hide();
    if (modalLoop_) modalLoop_->quit();
}

void Form::attachDragStrip(Control& strip) {
    strip.onMouseDown = [this](int, int, int x, int y) {
        dragActive_ = true;
        dragStartX_ = x;
        dragStartY_ = y;
        host_.screen.setMousePointer(Screen::PointerSizeAll);
    };
    strip.onMouseMove = [this](int, int, int x, int y) {
        if (!dragActive_) return;
        setTop(top() + y - dragStartY_);
        setLeft(left() + x - dragStartX_);
    };
    strip.onMouseUp = [this](int, int, int, int) {
        dragActive_ = false;
        host_.screen.setMousePointer(Screen::PointerDefault);
    };
}

namespace {
constexpr Color StripColor = 6582129; // the grey of the strips that drag windows
} // namespace

void Form::makeBorderless(PictureBox& strip, int width, int height, int stripHeight) {
    move(0, 0, width, height);
    strip.move(0, 0, width, stripHeight);
    strip.setBackColor(StripColor);
    attachDragStrip(strip);
}

} // namespace platform
