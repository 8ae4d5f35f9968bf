/*
 * Links a time field to the classic calculator and back. Invoke records the asking field in
 * CalcInvokeTarget, brings the calculator's classic page forward and splits the field's time into
 * operand A's four boxes. ReturnResult later writes one result into that field and clears the
 * target, while CalculatorLeft clears it without writing. TargetField maps each target number to
 * its field for both directions.
 */
#include "calculator/Calculator.h"

#include "shell/Program.h"
#include "shell/frmMain.h"

namespace {
// The editor's tool page (SSTab3) of targets 0 to 4: Stretch, Shift, Time.
constexpr int ToolPage[] = {1, 1, 0, 2, 2};
} // namespace

Calculator::Calculator(Program& p) : p_(p) {}

void Calculator::InvokeCalcFromField(int index) {
    // Indices outside 0 to 4 are ignored, so a tool button can never aim at the editor or
    // partition cell.
    if (index >= StretchFirst && index <= TimeEnd) Invoke(index);
}

void Calculator::InvokeCalcFromBasic() {
    Invoke(EditorCell);
}

void Calculator::InvokeCalcFromPartition() {
    Invoke(PartitionCell);
}

// The field's time, read by position, becomes operand A; B keeps its parts
// and takes the focus.
void Calculator::Invoke(int target) {
    CalcInvokeTarget = target;
    frmMain& m = p_.main();
    m.tabMain.setTab(frmMain::TabCalculator);
    CalculatorTab& calc = m.calculator;
    calc.tabCalculator.setTab(CalculatorTab::TabClassic);
    const platform::RichTextBox* field = TargetField(target);
    // With no field the text is empty, so all four A boxes come out empty.
    const QString t = field ? field->text() : QString();
    // Fixed positions of "hh:mm:ss,fff": "01:02:03,456" gives 01, 02, 03 and 456; the separators
    // are skipped, never checked.
    calc.rtfCalcClassicA[0].setText(t.mid(0, 2));
    calc.rtfCalcClassicA[1].setText(t.mid(3, 2));
    calc.rtfCalcClassicA[2].setText(t.mid(6, 2));
    calc.rtfCalcClassicA[3].setText(t.mid(9, 3));
    calc.rtfCalcClassicB[0].setFocus();
}

void Calculator::ReturnResult(const QString& result) {
    const int target = CalcInvokeTarget;
    // Cleared before the null check, so an unknown target is forgotten too.
    CalcInvokeTarget = NoTarget;
    platform::RichTextBox* field = TargetField(target);
    if (!field) return;
    if (onReturn) onReturn(target);
    ShowTargetTab(target);
    field->setText(result);
    if (target == EditorCell || target == PartitionCell) field->setFocus();
}

void Calculator::CalculatorLeft() {
    CalcInvokeTarget = NoTarget;
}

void Calculator::ShowTargetTab(int target) {
    frmMain& m = p_.main();
    if (target == PartitionCell) {
        m.tabMain.setTab(frmMain::TabPartition);
        return;
    }
    m.tabMain.setTab(frmMain::TabEditor);
    // The range check keeps EditorCell (10) from indexing past ToolPage's five entries.
    if (target >= StretchFirst && target <= TimeEnd) m.editor.SSTab3.setTab(ToolPage[target]);
}

platform::RichTextBox* Calculator::TargetField(int target) const {
    frmMain& m = p_.main();
    switch (target) {
    case StretchFirst:
        return &m.editor.rtfStretchFirst;
    case StretchLast:
        return &m.editor.rtfStretchLast;
    case ShiftDuration:
        return &m.shift.rtfShiftDuration;
    case TimeStart:
        return &m.timeTab.rtfTimeStart;
    case TimeEnd:
        return &m.timeTab.rtfTimeEnd;
    case EditorCell:
        return &m.editor.rtfEdit;
    case PartitionCell:
        return &m.partition.rtfSplitEdit;
    default:
        return nullptr;
    }
}
