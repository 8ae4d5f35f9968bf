// Merging a store's records three ways: see StoreMerge.h.
#include "runtime/StoreMerge.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <set>

namespace runtime {

namespace {

// A record's identity: its name (case folded where case does not count) and
// which record of that name it is, since a file written by hand may hold two
// of one name and both are kept.
using Identity = std::pair<QString, int>;
using ById = std::map<Identity, const StoreRecord*>;

// A told sentence with the records it is about (absent ones as such).
QString StoreTellingKey(const QString& sentence, std::initializer_list<const StoreRecord*> about) {
    // Joins the sentence with each record's name and content, using separator characters, and a
    // separate mark for a record that is absent. The same words about records in other states give
    // a different key, so they are told again.
    QStringList key{sentence};
    for (const StoreRecord* r : about)
        key << (r ? r->name + u'\x1e' + r->content.join(u'\x1e') : QStringLiteral("\x1f"));
    return key.join(u'\x1d');
}

// Case-folds only under case-insensitive rules, so that "Notes" and "notes" share one identity
// there and stay apart otherwise.
QString Folded(const QString& name, const StoreRules& rules) {
    return rules.names == Qt::CaseInsensitive ? name.toCaseFolded() : name;
}

// Numbers each record by how many earlier records share its folded name. Under case-insensitive
// rules, the names A, a, B give (a,0), (a,1), (b,0).
std::vector<Identity> Identities(const StoreRecords& records, const StoreRules& rules) {
    std::vector<Identity> ids;
    std::map<QString, int> seen;
    for (const StoreRecord& r : records) {
        const QString folded = Folded(r.name, rules);
        ids.emplace_back(folded, seen[folded]++);
    }
    return ids;
}

// The pointers point into `records`, so the index is valid only while that vector lives and stays
// unchanged. The identities are unique, so no entry is written twice.
ById Index(const StoreRecords& records, const StoreRules& rules) {
    ById out;
    const std::vector<Identity> ids = Identities(records, rules);
    for (std::size_t i = 0; i < records.size(); ++i)
        out[ids[i]] = &records[i];
    return out;
}

// A null result means the record is absent from that version, which the merge treats as deleted or
// never made.
const StoreRecord* Find(const ById& in, const Identity& id) {
    const auto it = in.find(id);
    return it == in.end() ? nullptr : it->second;
}

// Two absent records count as the same, because both pointers are null. Otherwise both must exist
// with equal name and content.
bool Same(const StoreRecord* a, const StoreRecord* b) {
    return a == b || (a && b && *a == *b);
}

// Builds the three indexes once, then decides each identity into out_. done_ and out_ are never
// cleared, so a Merge serves one run.
class Merge {
public:
    // rules_ and mineList_ are references, so the rules and this side's records must outlive the
    // Merge, as they do for the temporary made in MergeRecords.
    Merge(const StoreRecords& base, const StoreRecords& mine, const StoreRecords& theirs,
          const StoreRules& rules)
        : rules_(rules), base_(Index(base, rules)), mine_(Index(mine, rules)),
          theirs_(Index(theirs, rules)), mineList_(mine) {}

    // The output order is the file's records in file order, then records only this side holds in
    // its own order, then the copies made for conflicts.
    MergedRecords run(const StoreRecords& theirs) {
        const std::vector<Identity> theirIds = Identities(theirs, rules_);
        for (const Identity& id : theirIds)
            take(id);
        // Identities the file lacks are decided here. A record this side left as it was in the
        // base is dropped, because the other side deleted it.
        for (const Identity& id : Identities(mineList_, rules_))
            if (!Find(theirs_, id)) take(id);
        for (const StoreRecord& copy : copies_)
            out_.records.push_back(copy);
        // When the merge equals the file, the caller skips the write.
        out_.changesFile = out_.records != theirs;
        return out_;
    }

private:
    void take(const Identity& id) {
        // An identity that was already decided is skipped.
        if (!done_.insert(id).second) return;
        const StoreRecord* b = Find(base_, id);
        const StoreRecord* m = Find(mine_, id);
        const StoreRecord* t = Find(theirs_, id);
        // When this side matches the base, the file's version wins, even its absence. With base X,
        // mine X and theirs absent, nothing is kept.
        if (Same(b, m)) return keep(t, id);
        // When the file still matches the base, or both sides made the same change, this side's
        // version is kept, and an absent one keeps nothing.
        if (Same(b, t) || Same(m, t)) return keep(m, id);
        // From here on, both sides changed the record in different ways. This side deleted it and
        // the other edited it, so the edit wins.
        if (!m) {
            tell(English("'%1' was changed in the other Mirel: it is kept with that change, "
                         "not deleted.")
                     .arg(Shown(t)),
                 {b, t});
            return keep(t, id);
        }
        // The other side deleted the record and this side edited it, so the edit stands. The
        // wording depends on whether records can be renamed.
        if (!t) {
            tell((rules_.renames ? English("'%1' was deleted or renamed in the other Mirel: it "
                                           "is kept with your change.")
                                 : English("'%1' was deleted in the other Mirel: it is kept with "
                                           "your change."))
                     .arg(Shown(m)),
                 {b, m});
            return keep(m, id);
        }
        // Both edited the record apart: this side's version keeps the name. Without copies, the
        // other's edit is dropped and only told.
        keep(m, id);
        if (!rules_.copies) {
            tell(English("'%1' was changed in the other Mirel too: your change replaced it.")
                     .arg(Shown(m)),
                 {b, m, t});
            return;
        }
        // The other's version is renamed to the first free "name (n)" and added after all other
        // records.
        StoreRecord copy = *t;
        copy.name = FreeName(t->name);
        tell(English("'%1' was changed in the other Mirel too: both are kept, the other's as "
                     "'%2'.")
                 .arg(Shown(m), Shown(&copy)),
             {b, m, t});
        copies_.push_back(copy);
    }

    // The sentence and its key are appended together, so told[i] and toldKeys[i] stay paired,
    // which Save relies on.
    void tell(const QString& sentence, std::initializer_list<const StoreRecord*> about) {
        out_.told << sentence;
        out_.toldKeys << StoreTellingKey(sentence, about);
    }

    QString Shown(const StoreRecord* r) const {
        // With shownLine -1 the name is shown. Otherwise the content line at that index is shown,
        // and an index past the end gives an empty string.
        return rules_.shownLine < 0 ? r->name : r->content.value(rules_.shownLine);
    }

    void keep(const StoreRecord* r, const Identity& id) {
        // A null record is absent, so nothing is added.
        if (!r) return;
        out_.records.push_back(*r);
        TellCopyOfMine(*r, id);
    }

    // A record the other Mirel made holding what this one holds under
    // another name: the other kept this Mirel's version as a copy.
    void TellCopyOfMine(const StoreRecord& r, const Identity& id) {
        // Runs only with copies on, for a record that neither the base nor this side has, that is,
        // one the other side added. Example: this side holds "Notes" with content C and the file
        // gains "Notes (2)" with C, so it is told.
        if (!rules_.copies || Find(base_, id) || Find(mine_, id)) return;
        for (const StoreRecord& held : mineList_)
            if (held.content == r.content && r.name.startsWith(held.name + QStringLiteral(" (")))
                tell(English("'%1' was changed in the other Mirel too: the file keeps its "
                             "version, and yours as '%2'.")
                         .arg(Shown(&held), Shown(&r)),
                     {&held, &r});
    }

    // Tries "name (2)", "name (3)" and so on. It returns the first one whose folded name is free
    // among the records decided so far, the copies, and the first record of that name on either
    // side.
    QString FreeName(const QString& name) const {
        for (int n = 2;; ++n) {
            const QString candidate = name + QStringLiteral(" (%1)").arg(n);
            const QString folded = Folded(candidate, rules_);
            const auto taken = [&](const StoreRecords& in) {
                for (const StoreRecord& r : in)
                    if (Folded(r.name, rules_) == folded) return true;
                return false;
            };
            // The index lookups cover records that are not decided yet. A later record named "X
            // (2)" in the file then stops a copy from taking that name.
            if (!taken(out_.records) && !taken(copies_) && !Find(theirs_, {folded, 0}) &&
                !Find(mine_, {folded, 0}))
                return candidate;
        }
    }

    const StoreRules& rules_;
    ById base_, mine_, theirs_;
    const StoreRecords& mineList_;
    // The identities already decided.
    std::set<Identity> done_;
    StoreRecords copies_;
    MergedRecords out_;
};

// A function-local static: one hook for the whole process, empty until SetStoreStepHook sets it.
std::function<void(StoreStep, const QString&)>& StepHook() {
    static std::function<void(StoreStep, const QString&)> hook;
    return hook;
}

void AtStep(StoreStep step, const QString& store) {
    // An empty hook makes each step a test that does nothing.
    if (const auto& hook = StepHook()) hook(step, store);
}

} // namespace

void SetStoreStepHook(std::function<void(StoreStep, const QString& store)> hook) {
    // Passing an empty function turns the hook off again.
    StepHook() = std::move(hook);
}

QString AsideName(const QString& path, const QString& mark) {
    QString aside = path + mark;
    // If "store.damaged" exists, the name becomes "store.damaged.2", then ".3", until no file has
    // it.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + mark + u'.' + QString::number(n);
    return aside;
}

static bool KeepAside(const QString& path, QString& aside, QString* error) {
    aside = AsideName(path, QStringLiteral(".damaged"));
    QFile file(path);
    // The file is copied rather than moved, so it stays at its path until the write replaces it.
    if (file.copy(aside)) return true;
    if (error)
        *error = English("%1 is damaged and could not be kept aside as %2 (%3): nothing was "
                         "written over it.")
                     .arg(path, aside, file.errorString());
    // An empty aside tells Save that nothing was set aside to undo.
    aside.clear();
    return false;
}

MergedRecords MergeRecords(const StoreRecords& base, const StoreRecords& mine,
                           const StoreRecords& theirs, const StoreRules& rules) {
    // theirs is passed twice: once to build its index, and once to give the output order and to
    // compare for changesFile.
    return Merge(base, mine, theirs, rules).run(theirs);
}

// The lock is taken only for a change: a store nobody changed is read, never written.
bool RecordStore::Save(QStringList& told, QString* error) {
    const StoreRecords held = HeldRecords();
    // Only a difference from the base counts as a change of this side's own.
    const bool changed = held != base_;
    const QString path = StorePath();
    // The lock is freed by its destructor on every return path.
    StoreLock lock(path);
    // Sets unsaved_ and returns false in one expression. An unchanged store takes no lock, but it
    // is still read and merged.
    if (changed && !lock.take(error)) return !(unsaved_ = true);
    StoreRecords file;
    QString why;
    const FileShape shape = FileRecords(file, &why);
    // The test hooks fire only on saves that carry a change.
    if (changed) AtStep(StoreStep::Read, path);
    // An unreadable file is never written. A damaged file with no change here has nothing to
    // replace it, so only the reason is reported. The result is false, with unsaved_ set, only
    // when this side had a change.
    if (shape == FileShape::Unreadable || (shape == FileShape::Damaged && !changed)) {
        if (error) *error = why;
        return !(unsaved_ = changed);
    }
    // For a damaged file, the merge result is simply what this side holds, with changesFile true,
    // so it is written over the damaged file.
    MergedRecords merged{held, {}, {}, true};
    QString aside;
    if (shape == FileShape::Damaged) {
        if (!KeepAside(path, aside, error)) return !(unsaved_ = true);
        told << English("%1 was damaged (%2): it is kept as %3, and what this Mirel holds was "
                        "written in its place.")
                    .arg(path, why, aside);
    } else {
        // Remembered deletions are checked against the file before the merge, while the file's
        // records are still as read.
        TellDeletedSinceChanged(held, file, told);
        merged = MergeRecords(base_, held, file, Rules());
    }
    // The size is noted so that the merge's sentences can be taken back if the write fails.
    const qsizetype toldBeforeMerge = told.size();
    QStringList newKeys;
    // A sentence is added only if its key was never told before. The new keys are noted so that a
    // failed write can forget them.
    for (qsizetype i = 0; i < merged.told.size(); ++i)
        if (!toldBefore_.contains(merged.toldKeys[i])) {
            toldBefore_.insert(merged.toldKeys[i]);
            newKeys << merged.toldKeys[i];
            told << merged.told[i];
        }
    if (changed) AtStep(StoreStep::Merged, path);
    // Adopt runs before the write, so a store that shows its records takes the merged ones either
    // way.
    const bool adopted = Adopt(merged.records);
    // The file is written only when the merge differs from what it holds.
    if (merged.changesFile && !WriteRecords(merged.records, error)) {
        // What the merge would have kept is not kept: it is told once a write holds it.
        told.resize(toldBeforeMerge);
        for (const QString& key : newKeys)
            toldBefore_.remove(key);
        if (!aside.isEmpty()) {
            // The damaged file was not replaced, so its copy and the sentence naming it are
            // withdrawn.
            QFile::remove(aside); // the damaged file is still in its place
            told.removeLast();
        }
        // The base becomes the file that was just read, so the records Adopt took from it are not
        // counted as this side's changes at the next Save.
        if (adopted && shape == FileShape::Whole)
            base_ = file; // what it took is no change of its own
        unsaved_ = true;
        return false;
    }
    if (changed) AtStep(StoreStep::Written, path);
    // Must run before base_ is replaced, since it compares the old base with what remains.
    KeepDeleted(held, merged.records);
    // For a store that adopts, this is the merged set, so the next Save sees no change until the
    // user makes one.
    base_ = HeldRecords();
    unsaved_ = false;
    return true;
}

// A record this Mirel deleted that the file holds again, changed: another
// Mirel that still held it changed it, and its change was kept.
void RecordStore::TellDeletedSinceChanged(const StoreRecords& held, const StoreRecords& file,
                                          QStringList& told) {
    const StoreRules rules = Rules();
    // Matches by name alone, under the rules' case sensitivity, and takes the first hit. It does
    // not use the identity numbering of the merge.
    const auto named = [&](const StoreRecords& in, const QString& name) {
        for (const StoreRecord& r : in)
            if (r.name.compare(name, rules.names) == 0) return &r;
        return static_cast<const StoreRecord*>(nullptr);
    };
    // A deletion is forgotten once the record is made again here, or once the file holds it
    // changed, and that case is told. It is kept while the file lacks the record or holds it
    // unchanged. Example: "A" was deleted with content C, and the file now has "A" with C', so it
    // is told.
    std::erase_if(deleted_, [&](const StoreRecord& gone) {
        if (named(held, gone.name)) return true; // made again here
        const StoreRecord* back = named(file, gone.name);
        if (!back || *back == gone) return false;
        const QString shown =
            rules.shownLine < 0 ? back->name : back->content.value(rules.shownLine);
        told << (rules.renames ? English("'%1' was changed in the other Mirel after you deleted "
                                         "or renamed it: it is kept with that change.")
                               : English("'%1' was changed in the other Mirel after you deleted "
                                         "it: it is kept with that change."))
                    .arg(shown);
        return true;
    });
}

void RecordStore::KeepDeleted(const StoreRecords& held, const StoreRecords& merged) {
    const StoreRules rules = Rules();
    const auto has = [&](const StoreRecords& in, const QString& name) {
        return std::any_of(in.begin(), in.end(), [&](const StoreRecord& r) {
            return r.name.compare(name, rules.names) == 0;
        });
    };
    // A base record that neither this side nor the merge holds by name is remembered as deleted.
    for (const StoreRecord& r : base_)
        if (!has(held, r.name) && !has(merged, r.name)) deleted_.push_back(r);
}

StoreLock::~StoreLock() {
    if (fd_ < 0) return;
    // The file is unlinked while it is still locked. A process waiting on it then locks a file no
    // longer at that path, its inode check in take fails, and it tries again.
    if (!lockFile_.isEmpty()) ::unlink(QFile::encodeName(lockFile_).constData());
    ::close(fd_); // the lock goes with its descriptor
}

// The lock file goes when its lock is let go, so a folder keeps no file of
// Mirel's own. A lock taken on a file another Mirel removed meanwhile is no
// lock: the file there now is tried.
bool StoreLock::take(QString* error) {
    const QFileInfo store(store_);
    // Makes the folder so that the lock file can be created beside a store that does not exist
    // yet.
    QDir().mkpath(store.absolutePath());
    const QByteArray lockFile = QFile::encodeName(store.absoluteDir().filePath(
        QStringLiteral(".") + store.fileName() + QStringLiteral(".lock")));
    QElapsedTimer waited;
    waited.start();
    bool busy = false;
    for (;;) {
        int fd = ::open(lockFile.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        const bool own = fd >= 0; // else the store is written in place, if at all
        // If no lock file can be made, the store file itself is locked, read-only.
        if (!own) fd = ::open(QFile::encodeName(store_).constData(), O_RDONLY | O_CLOEXEC);
        // Neither can be opened, so it reports success with no lock held and fd_ left at -1.
        if (fd < 0) return true; // nothing there to lock, nor to write
        // A non-blocking attempt lets the loop time out instead of waiting forever.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            struct stat held {
            }, named{};
            // The locked file must be the one still at the lock path. If the previous holder
            // unlinked it in between, the inode or device differs, or stat fails, and the loop
            // tries again.
            if (!own || (::fstat(fd, &held) == 0 && ::stat(lockFile.constData(), &named) == 0 &&
                         held.st_ino == named.st_ino && held.st_dev == named.st_dev)) {
                fd_ = fd;
                if (own) lockFile_ = QFile::decodeName(lockFile);
                return true;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            // Any other failure is taken to mean that locking is not supported. The descriptor is
            // kept, so it is still closed at the end.
            fd_ = fd;
            return true; // a file system without locks
        } else if (!busy) {
            // The test hook hears of a busy lock only once per take.
            AtStep(StoreStep::LockBusy, store_);
            busy = true;
        }
        ::close(fd);
        // The time limit counts from the first try. The message gives waitMs in whole seconds.
        if (waited.elapsed() >= waitMs) {
            if (error)
                *error = English("%1 is being written by another Mirel, which did not finish "
                                 "within %2 seconds: your change is kept and written at the "
                                 "next change.")
                             .arg(store_)
                             .arg(waitMs / 1000);
            return false;
        }
        // Polls every 20 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

namespace {

// Each line is one record whose name is its text, with no content, so two records of one name are
// always equal.
class LineList : public RecordStore {
public:
    LineList(const QString& path, const QStringList& base, const QStringList& held, int keep)
        : path_(path), held_(held), keep_(keep) {
        // The base goes through the same conversion as the held lines, so that blank lines do not
        // make a difference.
        SetBase(RecordsOf(base));
    }

protected:
    QString StorePath() const override { return path_; }
    StoreRecords HeldRecords() const override { return RecordsOf(held_); }
    FileShape FileRecords(StoreRecords& records, QString* why) const override {
        const TextFileContent file = ReadStoreFile(path_);
        // A read that fails on a missing file is not Unreadable: it goes on as Whole with whatever
        // lines the read returned. This store never reports Damaged.
        if (!file.ok && QFileInfo::exists(path_)) {
            if (why) *why = file.error;
            return FileShape::Unreadable;
        }
        records = RecordsOf(file.lines);
        return FileShape::Whole;
    }
    bool WriteRecords(const StoreRecords& merged, QString* error) override {
        QStringList lines;
        for (const StoreRecord& r : merged)
            lines << r.name;
        if (keep_ > 0 && lines.size() > keep_) lines = lines.mid(lines.size() - keep_);
        return WriteTextFile(path_, lines, error);
    }
    // Case-sensitive names, no copies, shown by name, no renames.
    StoreRules Rules() const override { return {Qt::CaseSensitive, false, -1, false}; }

private:
    static StoreRecords RecordsOf(const QStringList& lines) {
        StoreRecords out;
        for (const QString& line : lines)
            if (!line.isEmpty()) out.push_back({line, {}});
        return out;
    }

    QString path_;
    QStringList held_;
    int keep_;
};

} // namespace

bool SaveLineList(const QString& path, QStringList& base, const QStringList& held, int keep,
                  QString* error) {
    // A store object for one write, given the caller's base.
    LineList list(path, base, held, keep);
    QStringList told; // a list's choices need no words: what one Mirel added stays
    // When the save fails, base stays as it was, so the same change is merged again next time.
    if (!list.Save(told, error)) return false;
    base = held;
    return true;
}

} // namespace runtime
