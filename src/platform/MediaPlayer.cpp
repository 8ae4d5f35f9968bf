/*
 * Puts the media player control in front of an engine made by a factory from the media module. The
 * control itself keeps the file name, its own failure text and the read delay. It creates the
 * engine on first need and passes the delay to it then. The engine's news becomes the OpenChange
 * and PositionChange callbacks. Without an engine, every query returns closed-state defaults.
 */
#include "platform/MediaPlayer.h"

#include "platform/MediaPlayerEngine.h"
#include "platform/Modules.h"

#include <QGuiApplication>
#include <QWidget>

namespace platform {

// Looked for once.
MediaEngineFactory MediaPlayer::EngineFactory() {
    // The static local is initialised once, and a null result is kept as well, so a missing module
    // is not looked for again.
    static const auto factory =
        reinterpret_cast<MediaEngineFactory>(ModuleEntry("mirel_media", MediaEngineEntry));
    return factory;
}

bool MediaPlayer::Headless() {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("offscreen") || name == QLatin1String("minimal");
}

MediaPlayer::MediaPlayer(Container& parent, const QString& name, bool video)
    : Control(parent, name, new QWidget), video_(video) {
    setBackColor(ColorBlack);
    move(0, 0, 4800, 3600);
}

MediaPlayer::~MediaPlayer() = default;

MediaPlayerEngine* MediaPlayer::engine() {
    if (!engine_) {
        // With no factory, engine_ stays null and each call returns nullptr.
        if (MediaEngineFactory make = EngineFactory()) {
            engine_.reset(make(widget(), video_, Headless()));
            // The lambda captures this; the engine is owned by engine_ and is destroyed with the
            // control.
            engine_->onNews = [this](MediaPlayerEngine::News n) { news(n); };
            // A delay set before any file was opened reaches the new engine here.
            engine_->setReadDelay(readDelayMs_);
        }
    }
    return engine_.get();
}

void MediaPlayer::news(MediaPlayerEngine::News n) {
    // Moved runs only PositionChange; Opened and Failed run OpenChange and then PositionChange.
    if (n == MediaPlayerEngine::News::Moved) {
        moved();
        return;
    }
    if (onOpenChange) onOpenChange();
    moved(); // opened at the start, or closed
}

void MediaPlayer::moved() {
    if (onPositionChange) onPositionChange();
}

bool MediaPlayer::showsVideo() const {
    return engine_ && engine_->showsVideo();
}

QString MediaPlayer::fileName() const {
    return file_;
}

// A file that is not there to be played needs no player; closing one that
// never opened neither. Without the module the file fails, told as any
// failure is: after this call, from the event loop.
void MediaPlayer::setFileName(const QString& path) {
    file_ = path;
    failure_.clear();
    // Clearing the name when nothing was ever opened needs no engine and runs no callback.
    if (path.isEmpty() && !engine_) return;
    if (MediaPlayerEngine* e = engine()) {
        e->open(path);
        return;
    }
    failure_ = QStringLiteral("the media module cannot be loaded");
    // The failure is queued on the widget, so OpenChange runs after this call returns, as engine
    // news does.
    QMetaObject::invokeMethod(
        widget(), [this] { news(MediaPlayerEngine::News::Failed); }, Qt::QueuedConnection);
}

bool MediaPlayer::isOpening() const {
    return engine_ && engine_->isOpening();
}

bool MediaPlayer::isOpen() const {
    return engine_ && engine_->isOpen();
}

QString MediaPlayer::failure() const {
    // Once an engine exists, its failure text takes the place of the control's own.
    return engine_ ? engine_->failure() : failure_;
}

MediaPlayer::State MediaPlayer::playState() const {
    // The cast relies on both State enums listing the same values in the same order.
    return engine_ ? static_cast<State>(engine_->playState()) : Closed;
}

void MediaPlayer::play() {
    if (engine_) engine_->play();
}

void MediaPlayer::pause() {
    if (engine_) engine_->pause();
}

void MediaPlayer::stop() {
    if (engine_) engine_->stop();
}

double MediaPlayer::currentPosition() const {
    return engine_ ? engine_->currentPosition() : 0;
}

void MediaPlayer::setCurrentPosition(double seconds) {
    if (!isOpen()) return;
    engine_->setCurrentPosition(seconds);
    // PositionChange runs now, and again when the engine sends Moved.
    moved();
}

double MediaPlayer::duration() const {
    return engine_ ? engine_->duration() : 0;
}

void MediaPlayer::setReadDelay(int ms) {
    readDelayMs_ = ms;
    if (engine_) engine_->setReadDelay(ms);
}

} // namespace platform
