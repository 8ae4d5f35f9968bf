/*
 * Keeps one explanation per grid row and runs the diagnose, refusing a second run while one is
 * under way.
 */
#include "diagnose/Diagnose.h"

#include "diagnose/DiagnoseRun.h"

Diagnose::Diagnose(Program& p) : p_(p), msg_(MsgRows) {}

QString Diagnose::DiagMsg(int row) const {
    return (row >= 0 && row < MsgRows) ? msg_[static_cast<std::size_t>(row)] : QString();
}

bool Diagnose::setDiagMsg(int row, const QString& text) {
    if (row < 0 || row >= MsgRows) return false;
    msg_[static_cast<std::size_t>(row)] = text;
    return true;
}

void Diagnose::ClearDiagMsg() {
    for (QString& m : msg_)
        m.clear();
}

void Diagnose::GoDiagnose(Repairs repairs) {
    if (running_) return;
    running_ = true;
    // Done clears running_ when the scope ends, even if the run leaves by an exception; runs_
    // grows only after Go returns.
    struct Done {
        bool& running;
        ~Done() { running = false; }
    } done{running_};
    DiagnoseRun(p_, repairs == Repairs::AsTicked).Go();
    ++runs_;
}
