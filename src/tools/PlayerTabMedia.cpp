// The Player tab's media file: opening it without holding the window, what
// the player answers, and the position shown after every move.

#include "document/MessageWindow.h"
#include "document/TimeCode.h"
#include "shell/Program.h"
#include "tools/PlayerTab.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

void PlayerTab::OpenMedia(const QString& path, MediaAnswer then) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        const QString why = p_.texts.Say("it is no file but a named pipe, a device or a folder");
        TellUnplayable(path, why);
        if (then) then(why);
        return;
    }
    EnableTransport(false);
    ShowStateText(p_.texts.Say("Opening"));
    whenOpen_ = std::move(then);
    MediaPlayer1.setFileName(path);
    ShowPosition();
}

void PlayerTab::MediaOpenChange() {
    const bool opened = MediaPlayer1.isOpen();
    EnableTransport(opened);
    const QString failure = opened ? QString() : MediaPlayer1.failure();
    if (opened)
        ShowState(1);
    else {
        ShowStateText(p_.texts.Say("Cannot play"));
        TellUnplayable(MediaPlayer1.fileName(), failure);
    }
    if (auto then = std::exchange(whenOpen_, {})) then(failure);
}

// To the nearest millisecond: a seek to 1 s may end at 0.99987 s.
QString PlayerTab::PositionTime() const {
    return SecondsTime(std::round(MediaPlayer1.currentPosition() * 1000) / 1000);
}

// While the user holds the slider it shows where the handle points.
void PlayerTab::ShowPosition() {
    if (sliderHeld_) return;
    txtDuration.setText(PositionTime());
    Slider1.setValue(static_cast<int>(std::lround(MediaPlayer1.currentPosition())));
}

void PlayerTab::EnableTransport(bool on) {
    SetSliderLength(on ? MediaPlayer1.duration() : 0);
    Slider1.setEnabled(on);
    for (int i = Play; i <= Forward; ++i)
        Command8[i].setEnabled(on);
    if (on) Combo1.setEnabled(true);
}

// The player answers while the user may be in the middle of a command or a
// question: what it could not play is told once none is open.
void PlayerTab::TellUnplayable(const QString& file, const QString& reason) {
    untold_ << p_.texts.Say("'%1' cannot be played: %2.", MessageWindow::Verbatim(file),
                            MessageWindow::Verbatim(reason));
    timTell.setEnabled(true);
}

void PlayerTab::TellTimerTick() {
    if (p_.host.modal.depth() > 0 || p_.loader.Loading()) return;
    timTell.setEnabled(false);
    const QStringList told = std::exchange(untold_, {});
    for (const QString& text : told)
        p_.messages.ShowMessage(text, KindExclamation, QStringLiteral("ok"),
                                p_.texts.TextTable(9, 13));
}
