#include "platform/Printer.h"

#include "platform/Host.h"
#include "platform/Modules.h"
#include "platform/PrintDevice.h"

#include "runtime/SafeWrite.h"
#include "runtime/Strings.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace platform {

namespace {

// Why a PDF cannot be written under a name, before anything is printed: its
// folder is missing, or the name is no plain file. "" when it can.
QString PdfTargetProblem(const QString& pdf) {
    if (pdf.isEmpty()) return {};
    struct stat st {};
    if (::stat(QFile::encodeName(pdf).constData(), &st) == 0 && !S_ISREG(st.st_mode))
        return runtime::English("it is not a plain file");
    const QString folder = QFileInfo(pdf).path();
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    return S_ISDIR(st.st_mode) ? QString() : QString::fromLocal8Bit(std::strerror(ENOTDIR));
}

// Looked for once, with the first job.
PrintDeviceFactory DeviceFactory() {
    static const auto factory =
        reinterpret_cast<PrintDeviceFactory>(ModuleEntry("mirel_print", PrintDeviceEntry));
    return factory;
}

} // namespace

Printer::Printer(Host& host) : host_(host) {}

Printer::~Printer() {
    if (job_) endJob();
}

Printer::Start Printer::fail(const QString& description) {
    error_ = description;
    job_.reset();
    return Start::Failed;
}

Printer::Start Printer::beginJob(const QString& documentName) {
    if (job_) endJob();
    lines_ = pages_ = 0;
    error_.clear();
    const bool testMode = host_.modal.testMode();
    if (testMode && testOutput_.isEmpty()) return fail(QStringLiteral("No printer is available."));
    const PrintDeviceFactory make = DeviceFactory();
    if (!make)
        return fail(QStringLiteral("Printing is not available: the module libmirel_print.so "
                                   "is missing beside the program."));
    job_.reset(make());
    std::optional<ModalService::Asking> asking; // the print dialog is a question
    if (!testMode) asking.emplace(host_.modal);
    switch (job_->open(documentName, testMode, testOutput_)) {
    case PrintDevice::Opened::Yes:
        if (const QString why = PdfTargetProblem(job_->pdfPath()); !why.isEmpty())
            return fail(runtime::English("Cannot write %1: %2").arg(job_->pdfPath(), why));
        pages_ = 1;
        return Start::Started;
    case PrintDevice::Opened::Cancelled:
        job_.reset();
        return Start::Cancelled;
    case PrintDevice::Opened::Refused:
        break;
    }
    const QString pdf = job_->pdfPath();
    return fail(pdf.isEmpty()
                    ? QStringLiteral("The printer refused the job (is a printer installed?).")
                    : QStringLiteral("Cannot write the PDF file ") + pdf + '.');
}

bool Printer::printLine(const QString& text) {
    if (!job_) {
        error_ = QStringLiteral("No print job is open.");
        return false;
    }
    for (const QString& piece : job_->wrappedLines(text)) {
        bool newPage = false;
        if (!job_->print(piece, &newPage)) {
            error_ = QStringLiteral("The printer refused a new page.");
            return false;
        }
        if (newPage) ++pages_;
        ++lines_;
    }
    return true;
}

QStringList Printer::wrappedLines(const QString& text) const {
    return job_ ? job_->wrappedLines(text) : QStringList{text};
}

bool Printer::endJob() {
    if (!job_) {
        error_ = QStringLiteral("No print job is open.");
        return false;
    }
    const bool ended = job_->close();
    const QString pdf = job_->pdfPath();
    const QByteArray bytes = pdf.isEmpty() ? QByteArray() : job_->pdfBytes();
    job_.reset();
    if (pdf.isEmpty()) {
        if (!ended) error_ = QStringLiteral("The printer could not finish the job.");
        return ended;
    }
    // The PDF replaces the chosen file whole, through a temporary file
    // synced and renamed, as a document does; a failure names the file and
    // the system's reason, and an old file stays as it was.
    if (ended && !bytes.isEmpty()) return runtime::ReplaceFileWhole(pdf, bytes, &error_);
    error_ = QStringLiteral("The PDF file ") + pdf + QStringLiteral(" was not written.");
    return false;
}

} // namespace platform
