/*
 * Runs the macro editor page: a macro list (Combo5 in the pickers, where each item carries its
 * store slot as item data), the selected macro's lines in List7, and buttons to add, delete,
 * rename, export and mark macros for the wizard. Handlers write straight into MacroLibrary's
 * MacroStore, where cell 0 of a slot holds the name and cells 1 and up hold the lines, then call
 * Changed() so the store is written. A list position is turned into a slot only through slotOf,
 * and deleting a macro moves the contents of the following slots up a position while each position
 * keeps its slot. MacroSelect fills List7 from the slot of the current position, and LineUpMacro
 * writes List7 back.
 */
#include "macro/MacroEditor.h"

#include "document/MessageWindow.h"
#include "macro/MacroPickers.h"
#include "platform/Keys.h"
#include "runtime/Strings.h"
#include "shell/LabelButton.h"
#include "shell/Program.h"
#include "shell/frmMain.h"

#include <functional>

namespace {

// Key code compared in the key-press handlers of the name box and the two line fields.
constexpr int KeyReturn = 13;
// Returned by slotOf for a position outside the list, and by AddMacroEntry when the store has no
// free slot.
constexpr int NoSlot = -1;

// A store cell holds one line: a typed line break is kept as "/n".
} // namespace

MacroEditor::MacroEditor(Program& p, MacroPickers& pickers, platform::Container& page)
    : rtfMacroName(page, "rtfMacroName"), Command34(page, "Command34", "New"),
      Command35(page, "Command35", "Delete"), Command36(page, "Command36", "Rename"),
      Label55(page, "Label55"), List6(page, "List6"), List10(page, "List10"),
      lblMacroComment(page, "lblMacroComment"), Label68(page, "Label68"), Label19(page, "Label19"),
      List7(page, "List7"), Label69(page, "Label69", "Data"), rtfItemDescr(page, "rtfItemDescr"),
      Label70(page, "Label70", "Comment"), Text3(page, "Text3"),
      Command53(page, "Command53", "Accept"), Label17(page, "Label17", "Export"),
      Check5(page, "Check5", "Mark as Wizard"), p_(p), pickers_(pickers) {
    const char* captions[] = {"Add >>", "Up", "Down", "<< Delete", "Record.Start"};
    for (int i = Add; i <= Record; ++i)
        Command32.add(page, "Command32", i, QString::fromLatin1(captions[i]));
    layOut(page);
    wire();
    for (const QString& group : MacroCommandTable::groupNames())
        pickers_.Combo6.addItem(group);
    WriteListCaption();
    // Rename, the name box and Record stay disabled until MacroNew enables all three or
    // MacroSelect enables Record.
    for (platform::Control* c : {static_cast<platform::Control*>(&Command36),
                                 static_cast<platform::Control*>(&rtfMacroName),
                                 static_cast<platform::Control*>(&Command32[Record])})
        c->setEnabled(false);
}

void MacroEditor::layOut(platform::Container&) {
    rtfMacroName.move(540, 480, 3495, 315); // under the macro list while it is closed
    rtfMacroName.setToolTipText(QStringLiteral("Name of the selected macro; Enter renames it"));
    // The three buttons sit side by side, 915 units apart and 855 wide, which leaves a gap of 60
    // between them.
    const int top = 510, width = 855, pitch = 915;
    Command34.move(4140, top, width, 255);
    Command35.move(4140 + pitch, top, width, 255);
    Command36.move(4140 + 2 * pitch, top, width, 255);
    Label55.move(540, 930, 3495, 255);
    List6.move(120, 1260, 3915, 1740);
    List10.setVisible(false);
    lblMacroComment.move(120, 3060, 3915, 735);
    lblMacroComment.setWordWrap(true);
    Label68.move(120, 3840, 3915, 255);
    // The Command32 buttons are stacked 300 units apart from 1260 down, and Label17 takes the
    // place below the last of them.
    for (int i = Add; i <= Record; ++i)
        Command32[i].move(4140, 1260 + i * 300, 1155, 255);
    Label17.move(4140, 1260 + 5 * 300, 1155, 255);
    Label19.move(5340, 930, 4515, 255);
    List7.move(5340, 1260, 4515, 1740);
    Label69.move(5340, 3075, 1000, 255);
    rtfItemDescr.move(5340, 3330, 2190, 315);
    Label70.move(7620, 3075, 1000, 255);
    Text3.move(7620, 3330, 2235, 315);
    Check5.move(5340, 3780, 2295, 255);
    Command53.move(8895, 3780, 960, 255);
    for (platform::Label* b : {&Command34, &Command35, &Command36, &Command53, &Label17})
        MakeLabelButton(*b);
    for (platform::Label& b : Command32)
        MakeLabelButton(b);
}

// Each handler that changes a macro tells the store, which writes it at
// once (another Mirel on the same folder may exit before this one).
void MacroEditor::wire() {
    pickers_.Combo5.onClick = [this] { MacroSelect(); };
    pickers_.Combo6.onClick = [this] { MacroGroupSelect(); };
    Command34.onClick = [this] { MacroNew(); };
    Command35.onClick = [this] { MacroDelete(); };
    Command36.onClick = [this] { MacroRename(); };
    rtfMacroName.onKeyPress = [this](int& key) {
        if (key == KeyReturn) MacroRename();
    };
    // Selecting the whole name on focus lets typing replace it.
    rtfMacroName.onGotFocus = [this] {
        rtfMacroName.setSelStart(0);
        rtfMacroName.setSelLength(static_cast<int>(rtfMacroName.text().size()));
    };
    List6.onClick = [this] { MacroCommandSelect(); };
    List6.onDblClick = [this] { MacroCommandInsert(); };
    Command32.onClick([this](int index) { ExecuteListButton(index); });
    List7.onClick = [this] { MacroLineSelect(); };
    Command53.onClick = [this] { MacroLineAccept(); };
    for (platform::TextBox* box : {&rtfItemDescr, &Text3})
        box->onKeyPress = [this](int& key) {
            if (key == KeyReturn) MacroLineAccept();
        };
    Label17.onClick = [this] { MacroExport(); };
    Check5.onClick = [this] { WizardMark(); };
}

void MacroEditor::LineUpMacro() {
    // Every line is trimmed, re-indented and written back to its cell i+1. The End test comes
    // first because "System.If.Do.End" also starts with "System.If.Do". The End line keeps its
    // body's indent, so If.Do, A, If.Do.End, B get indents 0, 4, 4 and 0, and the indent never
    // drops below 0.
    const int slot = currentSlot();
    if (slot < 0) return;
    const int selected = List7.listIndex();
    int indent = 0;
    for (int i = 0; i < List7.listCount(); ++i) {
        const QString line = runtime::Trim(List7.list(i));
        const QString placed = QString(indent, u' ') + line;
        List7.setList(i, placed);
        cell(slot, i + 1) = placed;
        if (line.startsWith(QStringLiteral("System.If.Do.End")))
            indent = std::max(indent - 4, 0);
        else if (line.startsWith(QStringLiteral("System.If.Do")))
            indent += 4;
    }
    List7.setListIndex(selected);
}

void MacroEditor::WizardMark() {
    const int slot = currentSlot();
    if (slot < 0) return;
    // Showing a macro sets the box too: only a mark the box turns over is a
    // change (a mark the file holds as neither 0 nor 1 stays as it is).
    int& flag = p_.macroLibrary.WizardFlags[static_cast<std::size_t>(slot)];
    // A stored flag of 2 with the box unticked counts as no change and stays 2; ticking the box
    // makes any flag 1.
    const bool ticked = Check5.value() == platform::CheckBox::Checked;
    const bool changed = (flag == 1) != ticked;
    if (changed) flag = ticked ? 1 : 0;
    // The wizard lists are rebuilt on every click, but the store is marked changed only when the
    // flag moved.
    p_.macroLibrary.RebuildWizardLists();
    if (changed) p_.macroLibrary.Changed();
}

QString& MacroEditor::cell(int slot, int line) {
    // Returns a reference, so an assignment through it edits the library's store itself.
    return p_.macroLibrary
        .MacroStore[static_cast<std::size_t>(slot)][static_cast<std::size_t>(line)];
}

int MacroEditor::slotOf(int position) const {
    const platform::ComboBox& list = pickers_.Combo5;
    // A position outside the list gives NoSlot; otherwise the item data set by AddMacroEntry or
    // ListStoredMacros gives the slot.
    if (position < 0 || position >= list.listCount()) return NoSlot;
    return list.itemData(position);
}

int MacroEditor::currentSlot() const {
    return slotOf(pickers_.Combo5.listIndex());
}

void MacroEditor::WriteListCaption() {
    // The count in brackets is the number of lines still free: MaxLines minus the lines listed.
    Label19.setCaption(p_.texts.TextTable(4, 3) + QStringLiteral(" [") +
                       QString::number(MaxLines - List7.listCount()) + u' ' +
                       p_.texts.TextTable(4, 2) + u']');
}

bool MacroEditor::HasMacroNamed(const QString& name, int exceptPosition) const {
    const platform::ComboBox& list = pickers_.Combo5;
    // The names are compared ignoring case, and the item at `exceptPosition` is skipped, so a
    // macro may be renamed to a new casing of its own name.
    for (int i = 0; i < list.listCount(); ++i)
        if (i != exceptPosition && list.list(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// ---- The macro list -----------------------------------------------------------

void MacroEditor::MacroSelect() {
    List7.clear();
    const int slot = currentSlot();
    rtfMacroName.setText(pickers_.Combo5.text());
    if (slot != NoSlot) {
        // The box is ticked only for a flag of exactly 1.
        Check5.setValue(p_.macroLibrary.WizardFlags[static_cast<std::size_t>(slot)] == 1 ? 1 : 0);
        // Lines are read from cell 1 up to the first empty cell or MaxLines, whichever comes
        // first.
        for (int l = 1; l <= MaxLines && !cell(slot, l).isEmpty(); ++l)
            List7.addItem(cell(slot, l));
        if (List7.listCount() > 0) List7.setListIndex(0);
    }
    WriteListCaption();
    Command32[Record].setEnabled(true);
    pickers_.MacroPickerToggle();
}

void MacroEditor::MacroNew() {
    platform::ComboBox& list = pickers_.Combo5;
    if (list.listCount() < MaxNewMacros) {
        // The search starts at the list's count plus one and counts up past taken names: with
        // three macros and "New Macro4" in use, the new name is "New Macro5".
        int number = list.listCount() + 1;
        while (HasMacroNamed(QStringLiteral("New Macro") + QString::number(number)) ||
               p_.macroLibrary.NameTakenElsewhere(QStringLiteral("New Macro") +
                                                  QString::number(number)))
            ++number;
        // When the store has no free slot, nothing is added and the selection stays as it was.
        if (AddMacroEntry(QStringLiteral("New Macro") + QString::number(number)) != NoSlot)
            list.setListIndex(list.listCount() - 1);
    }
    Command36.setEnabled(true);
    rtfMacroName.setEnabled(true);
    rtfItemDescr.setText(QString());
    Text3.setText(QString());
    WriteListCaption();
    Command32[Record].setEnabled(true);
    p_.macroLibrary.Changed();
}

void MacroEditor::MacroDelete() {
    // Confirmation is asked only when the macro has lines, so an empty macro is deleted without a
    // question.
    if (List7.listCount() > 0 &&
        p_.messages.ShowMessage(QStringLiteral("Are you sure you want do delete this macro. Press "
                                               "'Ok' to confirm or Cancel to escape."),
                                KindExclamation, QStringLiteral("okcancel"),
                                QStringLiteral("Warning")) == AnswerCancel)
        return;
    platform::ComboBox& list = pickers_.Combo5;
    const int k = list.listIndex();
    if (k >= 0) {
        p_.macroLibrary.DropFromWizardLists(list.list(k)); // a deleted macro runs no more
        QString kept;
        // When the plug-in cannot be set aside, the returned text is shown and the deletion still
        // goes on.
        if (!p_.macroLibrary.SetAsidePluginOf(list.list(k), &kept))
            p_.messages.ShowMessage(kept, KindExclamation, QStringLiteral("ok"),
                                    QStringLiteral("Macros"));
        const int last = list.listCount() - 1;
        // With positions 0, 1 and 2 on slots 4, 7 and 9, deleting position 1 copies slot 9 into
        // slot 7, empties slot 9 and removes the last item.
        for (int i = k; i < last; ++i) {
            list.setList(i, list.list(i + 1));
            MoveSlotUp(slotOf(i), slotOf(i + 1));
        }
        MoveSlotUp(slotOf(last), NoSlot);
        list.removeItem(last);
        List7.clear();
        rtfMacroName.setText(QString());
        if (list.listCount() == 0) {
            Command36.setEnabled(false);
            rtfMacroName.setEnabled(false);
        }
    }
    WriteListCaption();
    // The last remaining macro becomes current; with none left, Record is disabled again.
    if (list.listCount() > 0)
        list.setListIndex(list.listCount() - 1);
    else
        Command32[Record].setEnabled(false);
    p_.macroLibrary.Changed();
}

// Slot `to` takes the name, lines and wizard data of slot `from`, which is
// emptied; with no `from`, `to` is emptied.
void MacroEditor::MoveSlotUp(int to, int from) {
    MacroLibrary& lib = p_.macroLibrary;
    const auto t = static_cast<std::size_t>(to);
    if (from == NoSlot) {
        lib.ClearSlot(to);
        return;
    }
    const auto f = static_cast<std::size_t>(from);
    lib.MacroStore[t] = lib.MacroStore[f];
    lib.WizardFlags[t] = lib.WizardFlags[f];
    lib.WizardTexts[t] = lib.WizardTexts[f];
    lib.ClearSlot(from);
}

void MacroEditor::MacroRename() {
    platform::ComboBox& list = pickers_.Combo5;
    const int m = list.listIndex();
    if (m < 0) return;
    // OneLine turns the typed name into a single store line before the checks.
    const QString name = MacroLibrary::OneLine(rtfMacroName.text());
    const bool empty = runtime::Trim(name).isEmpty();
    // A blank name, a name already in the list (ignoring case) or a name taken elsewhere is
    // refused, and the box goes back to the old name.
    if (empty || HasMacroNamed(name, m) || p_.macroLibrary.NameTakenElsewhere(name)) {
        rtfMacroName.setText(list.list(m)); // the macro keeps its name
        p_.messages.ShowMessage(
            empty ? p_.texts.Say("A macro needs a name: the macro keeps its name '%1'",
                                 MessageWindow::Verbatim(list.list(m)))
                  : p_.texts.Say("Another macro is named '%1' already: the macro keeps its name "
                                 "'%2'",
                                 MessageWindow::Verbatim(name),
                                 MessageWindow::Verbatim(list.list(m))),
            KindExclamation, QStringLiteral("ok"), QStringLiteral("Rename"));
        return;
    }
    const QString was = list.list(m);
    list.setList(m, name);
    // The store's cell 0 is kept equal to the list text.
    cell(slotOf(m), 0) = name;
    // A renamed plug-in is set aside, also when the store could not be
    // written now (the exit writes it): its file would bring the old name
    // back beside the new one.
    p_.macroLibrary.Changed();
    QString kept;
    if (!p_.macroLibrary.SetAsidePluginOf(was, &kept))
        p_.messages.ShowMessage(kept, KindExclamation, QStringLiteral("ok"),
                                QStringLiteral("Rename"));
}

int MacroEditor::AddMacroEntry(const QString& name) {
    // The slot is cleared before use so that no lines or wizard data of an earlier macro remain in
    // it.
    const int slot = p_.macroLibrary.FreeSlot();
    if (slot == NoSlot) return NoSlot;
    p_.macroLibrary.ClearSlot(slot);
    cell(slot, 0) = MacroLibrary::OneLine(name);
    platform::ComboBox& list = pickers_.Combo5;
    list.addItem(cell(slot, 0));
    // The slot number stored as item data is what slotOf reads back for this position.
    list.setItemData(list.listCount() - 1, slot);
    return slot;
}

void MacroEditor::ListStoredMacros() {
    // Slots are listed in slot order and empty names are skipped, so a list position need not
    // equal its slot number.
    for (int slot = 0; slot < MacroLibrary::Macros; ++slot) {
        const QString& name = cell(slot, 0);
        if (name.isEmpty()) continue;
        pickers_.Combo5.addItem(name);
        pickers_.Combo5.setItemData(pickers_.Combo5.listCount() - 1, slot);
    }
}
