/*
 * Builds the label and picture box controls on one QLabel subclass that draws a focus frame while
 * it holds keyboard focus. Label stores its caption as given and shows a copy with carriage
 * returns turned into line breaks. Its numeric alignment maps to a Qt horizontal alignment that is
 * always top-aligned. PictureBox uses the same view to show either an image file or one of the
 * style's standard message icons.
 */
#include "platform/Label.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace platform {

namespace {

// A label that shows the focus a label button takes from the keyboard.
class LabelView : public QLabel {
protected:
    // The normal label is painted first, and the focus frame is drawn over it only while the
    // widget has focus.
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        // The frame is inset one pixel on each side so it stays inside the widget's edge: for a
        // 100 x 20 widget, rect (0,0,100,20) becomes (1,1,98,18).
        frame.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
};

QLabel* makeLabel(const QString& caption) {
    auto* l = new LabelView;
    l->setText(caption);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps a caption that looks like markup from being shown as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}
} // namespace

Label::Label(Container& parent, const QString& name, const QString& caption)
    : Control(parent, name, makeLabel({})) {
    initColors(SysButtonFace, SysButtonText);
    setCaption(caption);
    move(0, 0, 975, 255);
}

// A label in colours of its own (a label used as a button) dims its text
// while it is disabled, as the system's colours do by themselves.
void Label::applyColors() {
    Control::applyColors();
    QWidget* w = widget();
    // The dimmed disabled colour applies only to a filled background; a label on the system's
    // colours keeps that palette's own disabled colours.
    if (!w->autoFillBackground()) return;
    QPalette pal = w->palette();
    const QColor fore = pal.color(QPalette::Active, QPalette::WindowText);
    const QColor back = pal.color(QPalette::Active, QPalette::Window);
    // The disabled text is the mean of the text and back colours, truncated: white (255,255,255)
    // on black (0,0,0) gives (127,127,127).
    pal.setColor(QPalette::Disabled, QPalette::WindowText,
                 QColor((fore.red() + back.red()) / 2, (fore.green() + back.green()) / 2,
                        (fore.blue() + back.blue()) / 2));
    w->setPalette(pal);
}

QLabel* Label::label() const {
    return static_cast<QLabel*>(widget());
}
QString Label::caption() const {
    return caption_;
}
// A carriage return breaks the line, as in the program's messages.
void Label::setCaption(const QString& text) {
    caption_ = text;
    QString shown = text;
    // "\r\n" is replaced first so it yields one break, not two: "a\r\nb" becomes "a\nb", and then
    // any lone "\r" becomes "\n".
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label()->setText(shown);
}
bool Label::wordWrap() const {
    return label()->wordWrap();
}
void Label::setWordWrap(bool on) {
    label()->setWordWrap(on);
}
int Label::textHeight() const {
    // With word wrap on, this is the height needed at the current width in pixels; otherwise it is
    // the size hint's height, one line per explicit break.
    const int px = label()->wordWrap() ? label()->heightForWidth(toPixels(width()))
                                       : label()->sizeHint().height();
    return toTwips(px);
}

void Label::setAlignment(int a) {
    alignment_ = a;
    // Any value other than 1 or 2 shows left-aligned, but alignment_ keeps the raw value, so
    // alignment() can return 5 while the text sits left.
    Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    label()->setAlignment(h | Qt::AlignTop);
}

PictureBox::PictureBox(Container& parent, const QString& name)
    : Control(parent, name, new LabelView) {
    initColors(SysButtonFace, SysButtonText);
    static_cast<QLabel*>(widget())->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    move(0, 0, 1215, 1215);
}

bool PictureBox::loadPicture(const QString& path) {
    auto* l = static_cast<QLabel*>(widget());
    // An empty path clears the picture and counts as success.
    if (path.isEmpty()) {
        l->clear();
        return true;
    }
    QPixmap pm(path);
    // A missing or unreadable file leaves the current picture as it was.
    if (pm.isNull()) return false;
    l->setPixmap(pm);
    return true;
}

void PictureBox::setStockIcon(StockIcon icon) {
    // Information is also the starting value, used for any value the switch does not name.
    QStyle::StandardPixmap which = QStyle::SP_MessageBoxInformation;
    switch (icon) {
    case StockIcon::Stop:
        which = QStyle::SP_MessageBoxCritical;
        break;
    case StockIcon::Question:
        which = QStyle::SP_MessageBoxQuestion;
        break;
    case StockIcon::Exclamation:
        which = QStyle::SP_MessageBoxWarning;
        break;
    case StockIcon::Information:
        break;
    }
    constexpr int Size = 32;
    auto* l = static_cast<QLabel*>(widget());
    l->setPixmap(l->style()->standardIcon(which, nullptr, l).pixmap(Size, Size));
}

} // namespace platform
