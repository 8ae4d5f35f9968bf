#pragma once
// A media player control: opens a video or sound file, plays, pauses and stops
// it, and reads and moves its position, in seconds. Playing goes on by itself
// after play() returns; the program polls the position.
//
// Where the window system offers OpenGL the control's area shows the video;
// where it does not, the area says so and files play without video; on a
// headless platform (offscreen, minimal) the player runs without video and
// without sound, so tests can play real files. The control starts with no
// file; the player behind it (a module of its own, with the playing library
// and OpenGL) is loaded and started when the first file is opened.
//
// Opening never waits for the file: setFileName() asks for it and returns,
// and OpenChange runs once the file is open or has failed (failure() then
// says why, in the playing library's words). A file that did not open keeps
// its name but has no position and no duration, and pause and position
// changes do nothing to it; play asked for while it opens starts it once it
// is open. A position written is clamped to 0 .. duration and reads back as
// written until the player got there; PositionChange runs when code moves
// the position and again when the player got there.

#include "platform/Control.h"
#include "platform/MediaPlayerEngine.h"

#include <memory>

namespace platform {

class MediaPlayer : public Control {
public:
    enum State { Closed, Stopped, Playing, Paused };

    // A player without video serves sounds; its area stays empty.
    MediaPlayer(Container& parent, const QString& name, bool video = true);
    ~MediaPlayer() override;

    QString fileName() const;
    // Opens the file; "" closes the one open.
    void setFileName(const QString& path);
    bool isOpening() const;
    bool isOpen() const;
    // Why the last file asked for did not open ("" while it opens or once open).
    QString failure() const;
    State playState() const;

    void play();
    void pause();
    // Pauses where it is; the position stays.
    void stop();

    double currentPosition() const;
    void setCurrentPosition(double seconds);
    // 0 while no file is open or its length is unknown.
    double duration() const;

    std::function<void()> onOpenChange;
    std::function<void()> onPositionChange;

    // Whether the control's area shows video (once a file was opened).
    bool showsVideo() const;
    // True on a platform without a display (offscreen, minimal).
    static bool Headless();
    // Every read of the files opened after this takes `ms` longer: a test's
    // stand-in for a slow network share (0 ends it, and reads waiting go on).
    void setReadDelay(int ms);

private:
    // The module's engine maker; nullptr when the module cannot be loaded.
    static MediaEngineFactory EngineFactory();
    MediaPlayerEngine* engine();
    void news(MediaPlayerEngine::News n);
    void moved();

    const bool video_;
    QString file_;
    QString failure_; // when there is no engine to say it
    int readDelayMs_ = 0;
    std::unique_ptr<MediaPlayerEngine> engine_;
};

} // namespace platform
