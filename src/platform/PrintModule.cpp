// The printing half of the printer control, a module of its own
// (libmirel_print.so) so that a start does not map the printing library.

#include "platform/PrintDevice.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <memory>

namespace {

// Point size of the single fixed-width font; line height and ascent come from it in open.
constexpr int FontPoints = 9;

class QtPrintDevice final : public platform::PrintDevice {
public:
    Opened open(const QString& documentName, bool testMode, const QString& testPdf) override {
        printer_.setDocName(documentName);
        // In a test no dialog shows: the printer is set to PDF output at testPdf, which the branch
        // below then turns into an in-memory PDF.
        if (testMode) {
            printer_.setOutputFormat(QPrinter::PdfFormat);
            printer_.setOutputFileName(testPdf);
        } else {
            QPrintDialog dialog(&printer_);
            dialog.setWindowTitle(documentName);
            // A cancelled dialog leaves the painter unstarted and device_ on the printer.
            if (dialog.exec() != QDialog::Accepted) return Opened::Cancelled;
        }
        // A PDF is made in memory: the printer hands its bytes to the writer
        // that replaces the chosen file whole, as a document is.
        if (printer_.outputFormat() == QPrinter::PdfFormat) {
            // The painter draws on the PDF writer, not the printer, so the chosen file name is
            // only kept here and the bytes gather in buffer_.
            pdfPath_ = printer_.outputFileName();
            buffer_.open(QIODevice::WriteOnly);
            pdf_ = std::make_unique<QPdfWriter>(&buffer_);
            pdf_->setTitle(documentName);
            pdf_->setCreator(QStringLiteral("Mirel"));
            // Copying resolution and page layout keeps page size and coordinates as the dialog
            // chose them.
            pdf_->setResolution(printer_.resolution());
            pdf_->setPageLayout(printer_.pageLayout());
            device_ = pdf_.get();
        }
        if (!painter_.begin(device_)) return Opened::Refused;
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSize(FontPoints);
        painter_.setFont(font);
        // Taken after setFont, so spacing and ascent belong to the printing font at the device's
        // resolution.
        const QFontMetrics metrics = painter_.fontMetrics();
        lineHeight_ = metrics.lineSpacing();
        ascent_ = metrics.ascent();
        return Opened::Yes;
    }

    QString pdfPath() const override { return pdfPath_; }
    QByteArray pdfBytes() const override { return buffer_.data(); }

    QStringList wrappedLines(const QString& text) const override {
        // An empty text still yields one empty piece, so a blank line takes its line on the page.
        if (text.isEmpty()) return {text};
        QTextLayout layout(text, painter_.font(), device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList pieces;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line is as wide as the page in device units; a word wider than that is cut
            // anywhere.
            line.setLineWidth(device_->width());
            pieces << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return pieces.isEmpty() ? QStringList{text} : pieces;
    }

    bool print(const QString& piece, bool* newPage) override {
        *newPage = false;
        if (pageUsed_ && y_ + lineHeight_ > device_->height()) {
            if (!device_->newPage()) return false;
            y_ = 0;
            *newPage = true;
        }
        // drawText takes a baseline, so adding ascent_ puts the glyph tops at y_.
        painter_.drawText(0, y_ + ascent_, piece);
        y_ += lineHeight_;
        pageUsed_ = true;
        return true;
    }

    bool close() override {
        const bool ended = painter_.end();
        if (!pdf_) return ended && printer_.printerState() != QPrinter::Error;
        // Destroying the writer before closing the buffer lets its last bytes land there.
        pdf_.reset(); // writes the PDF's last part into the buffer
        buffer_.close();
        return ended;
    }

private:
    QPrinter printer_{QPrinter::HighResolution};
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    // Points at the printer until open switches it to the PDF writer.
    QPagedPaintDevice* device_ = &printer_;
    QPainter painter_;
    QString pdfPath_;
    int lineHeight_ = 0, ascent_ = 0, y_ = 0;
    bool pageUsed_ = false;
};

} // namespace

// Each call makes one job's device; the caller owns and deletes it.
extern "C" Q_DECL_EXPORT platform::PrintDevice* MirelPrintDevice() {
    return new QtPrintDevice;
}
