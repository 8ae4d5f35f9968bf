// The playing half of the media player control, built as a module of its own
// (mirel_media) and loaded when the first file is opened: libmpv plays, and an
// OpenGL widget inside the control's area shows the video. Where the display
// offers no OpenGL the area says that video cannot be shown, and the file
// plays without video output.

#include "platform/MediaPlayerEngine.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mpv/client.h>
#include <mpv/render_gl.h>
#include <mpv/stream_cb.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

class MediaVideoSurface;

// Reads slowed by a test: each waits the delay, unless the delay is ended
// (set to 0) meanwhile. Shared by the player and the files it has open.
class SlowReads {
public:
    void set(int ms) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ms_ = std::max(0, ms);
        }
        ended_.notify_all();
    }
    int delay() {
        std::lock_guard<std::mutex> lock(mutex_);
        return ms_;
    }
    void wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (ms_ > 0)
            ended_.wait_for(lock, std::chrono::milliseconds(ms_), [this] { return ms_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    int ms_ = 0;
};

class MpvEngine : public MediaPlayerEngine {
public:
    MpvEngine(QWidget* area, bool withVideo, bool headless)
        : area_(area), video(withVideo), headless(headless) {}
    ~MpvEngine() override;

    void open(const QString& path) override;
    bool isOpening() const override { return opening; }
    bool isOpen() const override { return open_; }
    QString failure() const override { return failure_; }
    State playState() const override;
    void play() override;
    void pause() override;
    void stop() override;
    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override;
    bool showsVideo() const override { return surface != nullptr; }
    void setReadDelay(int ms) override { slow->set(ms); }

    bool start();
    mpv_handle* mpv = nullptr;

private:
    void makeArea();
    void options();
    void option(const char* name, const char* value) { mpv_set_option_string(mpv, name, value); }
    static std::vector<const char*> argv(const std::vector<QByteArray>& args);
    void command(const std::vector<QByteArray>& args);
    void setFlag(const char* name, bool on);
    bool flag(const char* name) const;
    double number(const char* name) const;
    void seek(double seconds);
    QByteArray target(const QString& path);
    static void wakeup(void* self);
    void drain();
    void handle(const mpv_event& e);
    void replied(const mpv_event& e);
    void ended(const mpv_event_end_file& end);
    void loaded();
    void fail(const QString& why);
    void tell(News n) {
        if (onNews) onNews(n);
    }

    QPointer<QWidget> area_;
    const bool video;
    const bool headless;
    bool areaMade = false;
    QObject events; // queued drains of the player's events run on it
    std::atomic<bool> drainQueued{false};
    QPointer<MediaVideoSurface> surface;
    std::shared_ptr<SlowReads> slow = std::make_shared<SlowReads>();
    quint64 asked = 0;         // the number of the last open asked for
    std::int64_t entry = -1;   // the player's entry for that open, once it said
    std::int64_t started = -1; // the entry the player started last
    std::int64_t loadedEntry = -1;
    bool opening = false; // a file was asked for and has not opened or failed yet
    bool open_ = false;
    bool wantPlay = false; // play was asked for while the file opens
    State state = Closed;
    QString failure_;
    QString logged;                   // the player's first error message since the file started
    std::optional<double> seekTarget; // where a seek goes until the player got there
    bool seekBegun = false;           // the player began that seek: the next restart is its end
};

// Whether this display can give an OpenGL context at all; asked once.
bool OpenGLAvailable() {
    static const bool available = [] {
        QOpenGLContext context;
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        const bool current = surface.isValid() && context.makeCurrent(&surface);
        if (current) context.doneCurrent();
        return current;
    }();
    return available;
}

// ---- The video surface ------------------------------------------------------------
// The player draws its frames through its OpenGL render interface into this
// widget. Until the widget is first shown there is no OpenGL context, so the
// player starts without video output and switches to this surface once the
// render context exists; files opened meanwhile open all the same.

class MediaVideoSurface : public QOpenGLWidget {
public:
    explicit MediaVideoSurface(MpvEngine* player) : player_(player) {}
    ~MediaVideoSurface() override { detach(); }
    MediaVideoSurface(const MediaVideoSurface&) = delete;
    MediaVideoSurface& operator=(const MediaVideoSurface&) = delete;

    // Frees the render context; the player keeps playing without video.
    void detach() {
        freeRender();
        player_ = nullptr;
    }

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void freeRender();
    static void* procAddress(void*, const char* name) {
        QOpenGLContext* c = QOpenGLContext::currentContext();
        return c ? reinterpret_cast<void*>(c->getProcAddress(name)) : nullptr;
    }
    // From the player's thread: a new frame is ready.
    static void onUpdate(void* self) {
        auto* s = static_cast<MediaVideoSurface*>(self);
        QMetaObject::invokeMethod(
            s, [s] { s->update(); }, Qt::QueuedConnection);
    }

    MpvEngine* player_ = nullptr;
    mpv_render_context* render_ = nullptr;
};

void MediaVideoSurface::initializeGL() {
    if (!player_ || render_ || !player_->start()) return;
    mpv_opengl_init_params gl{&procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&render_, player_->mpv, params) < 0) {
        render_ = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(render_, &onUpdate, this);
    // A context replaced (the widget moved to another window) takes the renderer with it.
    QObject::connect(
        context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { freeRender(); },
        Qt::DirectConnection);
    mpv_set_property_string(player_->mpv, "vo", "libmpv");
}

void MediaVideoSurface::paintGL() {
    if (!render_) {
        QOpenGLFunctions* f = context()->functions();
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
    int flip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
}

void MediaVideoSurface::freeRender() {
    if (!render_) return;
    if (player_) mpv_set_property_string(player_->mpv, "vo", "null");
    makeCurrent();
    mpv_render_context_free(render_);
    render_ = nullptr;
    doneCurrent();
}

// ---- A slowed source ---------------------------------------------------------------
// Files opened while reads are slowed go through this stream of the player's
// (a scheme of its own), each read after its wait; the player runs on as it
// does with a slow share.

constexpr char SlowScheme[] = "mirelslow";

struct SlowFile {
    int fd;
    std::shared_ptr<SlowReads> slow;
};

std::int64_t slowRead(void* cookie, char* buffer, std::uint64_t bytes) {
    auto* f = static_cast<SlowFile*>(cookie);
    f->slow->wait();
    const ssize_t got = ::read(f->fd, buffer, bytes);
    return got < 0 ? -1 : got;
}

std::int64_t slowSeek(void* cookie, std::int64_t offset) {
    const off_t at = ::lseek(static_cast<SlowFile*>(cookie)->fd, offset, SEEK_SET);
    return at < 0 ? std::int64_t{MPV_ERROR_GENERIC} : std::int64_t{at};
}

std::int64_t slowSize(void* cookie) {
    struct stat info {};
    if (::fstat(static_cast<SlowFile*>(cookie)->fd, &info) < 0) return MPV_ERROR_UNSUPPORTED;
    return info.st_size;
}

void slowClose(void* cookie) {
    auto* f = static_cast<SlowFile*>(cookie);
    ::close(f->fd);
    delete f;
}

int slowOpen(void* reads, char* uri, mpv_stream_cb_info* info) {
    const char* path = uri + std::strlen(SlowScheme) + 3; // after "://"
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return MPV_ERROR_LOADING_FAILED;
    info->cookie = new SlowFile{fd, *static_cast<std::shared_ptr<SlowReads>*>(reads)};
    info->read_fn = &slowRead;
    info->seek_fn = &slowSeek;
    info->size_fn = &slowSize;
    info->close_fn = &slowClose;
    return 0;
}

// ---- The player -------------------------------------------------------------------

// Reads still waiting on a slowed source go on, so the player can end.
MpvEngine::~MpvEngine() {
    if (surface) surface->detach();
    slow->set(0);
    if (!mpv) return;
    mpv_set_wakeup_callback(mpv, nullptr, nullptr);
    mpv_terminate_destroy(mpv);
}

// The area gets its video surface with the first file; without OpenGL it
// says so instead, and the file plays all the same.
void MpvEngine::makeArea() {
    if (areaMade || !area_ || !video || headless) return;
    areaMade = true;
    auto* layout = new QVBoxLayout(area_);
    layout->setContentsMargins(0, 0, 0, 0);
    if (OpenGLAvailable()) {
        surface = new MediaVideoSurface(this);
        layout->addWidget(surface);
        return;
    }
    auto* note =
        new QLabel(QStringLiteral("Video cannot be shown: this display offers no OpenGL."), area_);
    note->setObjectName(QStringLiteral("VideoNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: white;"));
    layout->addWidget(note);
}

// The player starts on first use. Its error messages say why a file fails.
bool MpvEngine::start() {
    if (mpv) return true;
    mpv = mpv_create();
    if (!mpv) return false;
    options();
    if (mpv_initialize(mpv) < 0) {
        mpv_terminate_destroy(mpv);
        mpv = nullptr;
        return false;
    }
    mpv_observe_property(mpv, 0, "eof-reached", MPV_FORMAT_FLAG);
    mpv_request_log_messages(mpv, "error");
    mpv_stream_cb_add_ro(mpv, SlowScheme, &slow, &slowOpen);
    mpv_set_wakeup_callback(mpv, &MpvEngine::wakeup, this);
    return true;
}

// A file stays open at its end (paused on its last frame) and opens paused;
// seeks go to the exact time asked. Video goes nowhere until a video surface
// is ready. Headless, no sound device is used and the position keeps up with
// the (null) sound output.
void MpvEngine::options() {
    option("vo", "null");
    option("vid", video ? "auto" : "no");
    if (headless) {
        option("ao", "null");
        option("ao-null-buffer", "0.02");
        option("ao-null-outburst", "64"); // fits the short buffer at low sample rates
    }
    option("audio-fallback-to-null", "yes");
    option("keep-open", "always");
    option("idle", "yes");
    option("pause", "yes");
    option("hr-seek", "yes");
    option("audio-display", "no");
    option("input-default-bindings", "no");
    option("input-vo-keyboard", "no");
    option("osd-level", "0");
    option("hwdec", "no");
    option("load-scripts", "no");
    option("ytdl", "no");
}

std::vector<const char*> MpvEngine::argv(const std::vector<QByteArray>& args) {
    std::vector<const char*> v;
    for (const QByteArray& a : args)
        v.push_back(a.constData());
    v.push_back(nullptr);
    return v;
}

void MpvEngine::command(const std::vector<QByteArray>& args) {
    mpv_command(mpv, argv(args).data());
}

void MpvEngine::setFlag(const char* name, bool on) {
    int value = on ? 1 : 0;
    mpv_set_property(mpv, name, MPV_FORMAT_FLAG, &value);
}

bool MpvEngine::flag(const char* name) const {
    int value = 0;
    return mpv && mpv_get_property(mpv, name, MPV_FORMAT_FLAG, &value) >= 0 && value != 0;
}

double MpvEngine::number(const char* name) const {
    double value = 0;
    if (!mpv || mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &value) < 0) return 0;
    return value;
}

void MpvEngine::seek(double seconds) {
    command({"seek", QByteArray::number(seconds, 'f', 3), "absolute+exact"});
    seekTarget = seconds;
    seekBegun = false;
}

// From the player's threads: one drain of its events is queued on the UI thread.
void MpvEngine::wakeup(void* self) {
    auto* d = static_cast<MpvEngine*>(self);
    if (d->drainQueued.exchange(true)) return;
    QMetaObject::invokeMethod(
        &d->events,
        [d] {
            d->drainQueued = false;
            d->drain();
        },
        Qt::QueuedConnection);
}

void MpvEngine::drain() {
    while (mpv) {
        const mpv_event* e = mpv_wait_event(mpv, 0);
        if (e->event_id == MPV_EVENT_NONE) return;
        handle(*e);
    }
}

// Only the last file asked for counts: the events of one it replaced (its
// end, or its start when it was replaced before it opened) change nothing.
void MpvEngine::handle(const mpv_event& e) {
    switch (e.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        replied(e);
        return;
    case MPV_EVENT_START_FILE:
        started = static_cast<const mpv_event_start_file*>(e.data)->playlist_entry_id;
        logged.clear();
        return;
    case MPV_EVENT_FILE_LOADED:
        loadedEntry = started;
        if (opening && started == entry) loaded();
        return;
    case MPV_EVENT_END_FILE:
        ended(*static_cast<const mpv_event_end_file*>(e.data));
        return;
    case MPV_EVENT_LOG_MESSAGE:
        if (logged.isEmpty())
            logged = QString::fromUtf8(static_cast<const mpv_event_log_message*>(e.data)->text)
                         .trimmed();
        return;
    case MPV_EVENT_SEEK:
        seekBegun = seekTarget.has_value();
        return;
    case MPV_EVENT_PLAYBACK_RESTART: // the start of the file's play ends no seek asked later
        if (!seekTarget || !seekBegun) return;
        seekTarget.reset();
        tell(News::Moved);
        return;
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* p = static_cast<const mpv_event_property*>(e.data);
        const bool atEnd = p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data) != 0;
        if (atEnd && state == Playing && !seekTarget) state = Stopped;
        return;
    }
    default:
        return;
    }
}

// The player's answer to the last open: the entry it gave the file, or why
// it refused it.
void MpvEngine::replied(const mpv_event& e) {
    if (e.reply_userdata != asked || !opening) return;
    if (e.error < 0) {
        fail(QString::fromUtf8(mpv_error_string(e.error)));
        return;
    }
    const mpv_node& result = static_cast<const mpv_event_command*>(e.data)->result;
    if (result.format != MPV_FORMAT_NODE_MAP) return;
    const mpv_node_list* map = result.u.list;
    for (int i = 0; i < map->num; ++i)
        if (std::strcmp(map->keys[i], "playlist_entry_id") == 0 &&
            map->values[i].format == MPV_FORMAT_INT64)
            entry = map->values[i].u.int64;
    if (entry >= 0 && loadedEntry == entry) loaded();
}

void MpvEngine::ended(const mpv_event_end_file& end) {
    if (end.playlist_entry_id != entry || end.reason != MPV_END_FILE_REASON_ERROR) return;
    if (!opening && !open_) return;
    QString why = QString::fromUtf8(mpv_error_string(end.error));
    if (!logged.isEmpty()) why += QStringLiteral(" (") + logged + QLatin1Char(')');
    fail(why);
}

// A file without a length holds nothing that plays (a film cut short after
// its header).
void MpvEngine::loaded() {
    if (number("duration") <= 0) {
        QString why = QStringLiteral("the file has no length");
        if (!logged.isEmpty()) why += QStringLiteral(" (") + logged + QLatin1Char(')');
        fail(why);
        command({"stop"});
        return;
    }
    opening = false;
    open_ = true;
    state = wantPlay ? Playing : Stopped;
    tell(News::Opened);
}

void MpvEngine::fail(const QString& why) {
    opening = open_ = wantPlay = false;
    state = Closed;
    seekTarget.reset();
    failure_ = why;
    tell(News::Failed);
}

// A relative name could read as an address ("av://..."); "./" keeps it a
// file. While reads are slowed the file goes through the slowed source.
QByteArray MpvEngine::target(const QString& path) {
    if (slow->delay() > 0)
        return QByteArray(SlowScheme) + "://" + QFileInfo(path).absoluteFilePath().toUtf8();
    return (path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("./") + path).toUtf8();
}

// The file is asked for and the answer comes as news; nothing here waits
// for it.
void MpvEngine::open(const QString& path) {
    seekTarget.reset();
    opening = open_ = wantPlay = false;
    state = Closed;
    failure_.clear();
    entry = -1;
    ++asked;
    if (!path.isEmpty()) makeArea();
    if (!start()) {
        if (path.isEmpty()) return;
        opening = true;
        QMetaObject::invokeMethod(
            &events, [this] { fail(QStringLiteral("the player cannot be started")); },
            Qt::QueuedConnection);
        return;
    }
    if (path.isEmpty()) {
        command({"stop"});
        return;
    }
    setFlag("pause", true);
    opening = true;
    const std::vector<QByteArray> load{"loadfile", target(path), "replace"};
    mpv_command_async(mpv, asked, argv(load).data());
}

MediaPlayerEngine::State MpvEngine::playState() const {
    if (state == Playing && !seekTarget && flag("eof-reached")) return Stopped;
    return state;
}

// At the end of the file, play starts again from the beginning. Asked for
// while the file opens, it plays once open.
void MpvEngine::play() {
    if (opening) {
        wantPlay = true;
        setFlag("pause", false);
        return;
    }
    if (!open_) return;
    if (flag("eof-reached")) seek(0);
    setFlag("pause", false);
    state = Playing;
}

void MpvEngine::pause() {
    if (!open_ && !opening) return;
    wantPlay = false;
    setFlag("pause", true);
    if (open_) state = Paused;
}

void MpvEngine::stop() {
    if (!open_ && !opening) return;
    wantPlay = false;
    setFlag("pause", true);
    if (open_) state = Stopped;
}

double MpvEngine::currentPosition() const {
    if (!open_) return 0;
    if (seekTarget) return *seekTarget;
    return std::max(0.0, number("time-pos"));
}

void MpvEngine::setCurrentPosition(double seconds) {
    if (!open_) return;
    double target = std::max(0.0, seconds);
    const double length = duration();
    if (length > 0) target = std::min(target, length);
    seek(target);
}

double MpvEngine::duration() const {
    return open_ ? std::max(0.0, number("duration")) : 0;
}

} // namespace

} // namespace platform

extern "C" Q_DECL_EXPORT platform::MediaPlayerEngine* MirelMediaEngine(QWidget* area, bool video,
                                                                       bool headless) {
    return new platform::MpvEngine(area, video, headless);
}
