/*
 * Gives each test a fresh Program on a temporary copy of the program folder template, with its
 * modal windows answered from a queue the test fills. The constructor copies the template, builds
 * the Program and puts its modal service in test mode. The destructor checks that every queued
 * answer was used. Message-window answers go through queueReply, which records what the window
 * showed before pressing a button. Loads go through the Loader, and saves go through the file
 * chooser's name label, the same way the program's commands do.
 */
#include "support/TestProgram.h"

#include "document/Loader.h"
#include "document/frmMessageBox.h"
#include "fileio/frmFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

void answerModalsInTest(platform::ModalService& modal) {
    modal.setTestMode(true);
    modal.onUnanswered = [](platform::Form& form) {
        ADD_FAILURE() << "modal window " << form.name().toStdString()
                      << " was shown and the test queued no answer for it";
    };
}

// Unlike answerModalsInTest, this does not switch test mode on; it only replaces the handler for
// windows with no queued answer. Only an frmMessageBox gets an explicit Cancel click here; any
// other form only has its name recorded.
void answerModalsWithCancel(platform::ModalService& modal, QStringList* shown) {
    modal.onUnanswered = [shown](platform::Form& form) {
        if (shown) *shown << form.name();
        if (auto* box = dynamic_cast<frmMessageBox*>(&form)) box->cmdActionClick(AnswerCancel);
    };
}

void expectAllAnswersTaken(const platform::ModalService& modal) {
    EXPECT_EQ(modal.pendingAnswers(), 0u)
        << "the test queued answers for windows that were never shown";
}

void queueReply(platform::ModalService& modal, int button, Message* seen,
                std::function<void()> meanwhile) {
    queueAnswer<frmMessageBox>(modal, [button, seen, meanwhile](frmMessageBox& m) {
        // The captions are read before the button is pressed, so what is kept is what the window
        // showed while it was open.
        if (seen) *seen = {m.Label4.caption(), m.Label1.caption()};
        if (meanwhile) meanwhile();
        m.cmdActionClick(button);
    });
}

bool copyTree(const QString& from, const QString& to) {
    QDir src(from);
    if (!src.exists()) return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // relativeFilePath gives the path below `from`. For example, from "/dist" and the entry
        // "/dist/Data/Files/a.srt", the target becomes to + "/Data/Files/a.srt".
        const QString target = to + QLatin1Char('/') + src.relativeFilePath(path);
        if (QFileInfo(path).isDir()) {
            if (!QDir().mkpath(target)) return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

TestProgram::TestProgram() {
    // EXPECT rather than ASSERT: a failed copy is reported, but the Program is still built on the
    // folder as it stands.
    EXPECT_TRUE(dir_.isValid());
    EXPECT_TRUE(copyTree(QStringLiteral(MIREL_DIST_DIR), dir_.path()));
    program_ = std::make_unique<Program>(dir_.path());
    answerModalsInTest(program_->host.modal);
}

TestProgram::~TestProgram() {
    // This runs after the test body, so answers queued for windows that never appeared fail the
    // test that queued them.
    expectAllAnswersTaken(program_->host.modal);
}

QString TestProgram::writeFile(const QString& relative, const QByteArray& bytes) {
    return writeFileAt(dir_.path() + QLatin1Char('/') + relative, bytes);
}

QString TestProgram::dataFilesPath(const QString& name) const {
    return dir_.path() + "/Data/Files/" + name;
}

QString TestProgram::writeDataFile(const QString& name, const QByteArray& bytes) {
    return writeFile("Data/Files/" + name, bytes);
}

QString TestProgram::loadDataFile(const QString& name, const QByteArray& bytes) {
    const QString path = writeDataFile(name, bytes);
    // An ASSERT failing inside mustLoad returns only from mustLoad, so the path is still returned
    // to the caller.
    mustLoad(*program_, path);
    return path;
}

void TestProgram::reply(int button, Message* seen, std::function<void()> meanwhile) {
    queueReply(program_->host.modal, button, seen, std::move(meanwhile));
}

Loaded loadSubFile(Program& p, const QString& path, int format, bool add, bool interactive,
                   bool progress) {
    QString name = path;
    // With add, the load starts at the last grid row, the spare row after the lines. For example,
    // a 5-row grid starts the load at row 4; otherwise it starts at row 1.
    int row = add ? p.doc.grid().rows() - 1 : 1;
    p.loader.LoadSubFile(name, format, row, false, progress, interactive);
    return {format, row};
}

void mustLoad(Program& p, const QString& path) {
    loadSubFile(p, path);
    // A failed ASSERT in a void helper ends only this helper, not the calling test.
    ASSERT_TRUE(p.loader.LoadOk) << path.toStdString();
}

bool saveDocument(Program& p, const QString& path, int format) {
    // The folder is made first so a save into a new folder can succeed; the range 1 to lineCount
    // covers every line of the document.
    QDir().mkpath(QFileInfo(path).absolutePath());
    p.fileChooser().lblFullName.setCaption(path);
    return p.files.CreateSubFile(false, false, format, 1, p.doc.lineCount(), false);
}
