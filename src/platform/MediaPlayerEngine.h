#pragma once
// The narrow interface between the media player control and the module that
// plays (mirel_media, loaded on the first file opened): the control's start
// maps neither the playing library nor OpenGL. The module exports
//   extern "C" MediaPlayerEngine* MirelMediaEngine(QWidget* area, bool video, bool headless)
// which makes an engine that shows its video (or a note that video cannot be
// shown) inside `area`; the control owns the engine.
//
// No call of the engine waits for the file: opening is asked for and
// returns, and what became of it arrives later as news, on the window's
// thread, from the event loop (never from inside one of these calls).

#include <QString>
#include <functional>

class QWidget;

namespace platform {

class MediaPlayerEngine {
public:
    enum State { Closed, Stopped, Playing, Paused }; // as MediaPlayer::State
    // Opened: the file asked for last is open. Failed: it did not open, or
    // an open file broke off (failure() says why). Moved: a seek got there.
    enum class News { Opened, Failed, Moved };

    MediaPlayerEngine() = default;
    virtual ~MediaPlayerEngine() = default;
    MediaPlayerEngine(const MediaPlayerEngine&) = delete;
    MediaPlayerEngine& operator=(const MediaPlayerEngine&) = delete;

    std::function<void(News)> onNews;

    // Asks for the file, stopped at its start; "" closes the one open.
    virtual void open(const QString& path) = 0;
    virtual bool isOpening() const = 0;
    virtual bool isOpen() const = 0;
    // Why the last file did not open, in the playing library's words.
    virtual QString failure() const = 0;
    virtual State playState() const = 0;
    // Play and pause asked for while a file opens apply once it is open.
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual double currentPosition() const = 0;
    virtual void setCurrentPosition(double seconds) = 0;
    virtual double duration() const = 0;
    virtual bool showsVideo() const = 0;
    // Every read of a file opened after this takes `ms` longer (0: none, and
    // reads waiting end their wait): a test's stand-in for a slow share.
    virtual void setReadDelay(int ms) = 0;
};

using MediaEngineFactory = MediaPlayerEngine* (*)(QWidget* area, bool video, bool headless);
inline constexpr const char* MediaEngineEntry = "MirelMediaEngine";

} // namespace platform
