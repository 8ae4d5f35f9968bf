// The one-line text field with a megabyte line, as the Basic field holds
// one: the text set while the user is elsewhere, a click that brings the
// user in (the caret where the click lands), a key typed, a blink of the
// caret, and a second of the field sitting still with the caret in it
// (cpu_ms: the processor time that second costs; paints: how often the
// field was drawn meanwhile). Run by hand:
//   build/release/bench/mirel_bench --benchmark_filter=Field

#include "platform/Form.h"
#include "platform/Host.h"
#include "platform/RichTextBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

const QString LongLine = QString(1000000, u'x');

struct FieldWindow {
    platform::Host host;
    platform::Form form{host, "frmBench", platform::Form::Style::Main};
    platform::RichTextBox field{form, "rtfBench"};
    platform::RichTextBox other{form, "rtfOther"}; // where the user was before
    FieldWindow() {
        form.move(0, 0, 12000, 3000);
        field.move(120, 120, 9000, 285);
        other.move(120, 600, 9000, 285);
        // As the Basic field does: coming in selects the whole text.
        field.onGotFocus = [this] {
            field.setSelStart(0);
            field.setSelLength(int(field.text().size()));
        };
        form.show();
        other.widget()->setFocus();
        QApplication::processEvents();
    }
    ~FieldWindow() { form.hide(); }
    QTextEdit* edit() { return static_cast<QTextEdit*>(field.widget()); }
    // A click near the start of the field, as the user makes it.
    void click() { QTest::mouseClick(edit()->viewport(), Qt::LeftButton, {}, QPoint(20, 8)); }
};

void FieldSetLongText(benchmark::State& state) {
    FieldWindow w;
    for (auto _ : state) {
        w.field.setText(QString());
        w.field.setText(LongLine);
        QApplication::processEvents();
    }
}
BENCHMARK(FieldSetLongText)->Unit(benchmark::kMillisecond);

void FieldClickIntoLongText(benchmark::State& state) {
    FieldWindow w;
    for (auto _ : state) {
        state.PauseTiming();
        w.other.widget()->setFocus();
        w.field.setText(QString());
        w.field.setText(LongLine);
        QApplication::processEvents();
        state.ResumeTiming();
        w.click();
        QApplication::processEvents();
    }
    state.counters["caret"] = w.field.selStart();
}
BENCHMARK(FieldClickIntoLongText)->Unit(benchmark::kMillisecond);

void FieldTypeIntoLongText(benchmark::State& state) {
    FieldWindow w;
    w.field.setText(LongLine);
    w.click();
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::keyClick(w.edit(), Qt::Key_A);
        QApplication::processEvents();
    }
}
BENCHMARK(FieldTypeIntoLongText)->Unit(benchmark::kMillisecond);

// What one blink of the caret draws: the caret's place, painted again.
void FieldCaretBlinkInLongText(benchmark::State& state) {
    FieldWindow w;
    w.field.setText(LongLine);
    w.click();
    QApplication::processEvents();
    const QRect caret = w.edit()->cursorRect().adjusted(-2, 0, 2, 0);
    for (auto _ : state)
        w.edit()->viewport()->repaint(caret);
}
BENCHMARK(FieldCaretBlinkInLongText)->Unit(benchmark::kMillisecond);

double CpuMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Counts the paints of a widget.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A second of the window's event loop with the caret in the field.
void FieldStillWithLongText(benchmark::State& state) {
    FieldWindow w;
    w.field.setText(LongLine);
    w.click();
    QApplication::processEvents();
    double cpu = 0;
    Paints paints;
    w.edit()->viewport()->installEventFilter(&paints);
    for (auto _ : state) {
        const double before = CpuMs();
        QEventLoop second;
        QTimer::singleShot(1000, &second, &QEventLoop::quit);
        second.exec();
        cpu += CpuMs() - before;
    }
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
    state.counters["paints"] = paints.count / static_cast<double>(state.iterations());
}
BENCHMARK(FieldStillWithLongText)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
