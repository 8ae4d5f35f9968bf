// Text boxes, buttons, check boxes and option buttons: Change and Click run
// exactly when the program expects them, for the user's actions and for code.

#include "platform/CheckBox.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Host.h"
#include "platform/Keys.h"
#include "platform/OptionButton.h"
#include "platform/RichTextBox.h"
#include "platform/TextBox.h"
#include "support/FormFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The form and showForm() come from FormFixture; each test's handlers count into these fields.
struct InputFixture : FormFixture {
    int changes = 0;
    int clicks = 0;
};

// --- TextBox ---------------------------------------------------------------

TEST_F(InputFixture, TextBoxChangeRunsForCodeAndTypingButNotForTheSameText) {
    // Both the one-line and the multi-line box are checked, each with the counter reset at the
    // start of the loop.
    for (bool multi : {false, true}) {
        platform::TextBox box(form, "txtTest", multi);
        changes = 0;
        box.onChange = [&] { ++changes; };
        box.setText("abc");
        // Setting the text the box already holds raises no Change, so the count stays 1.
        box.setText("abc");
        EXPECT_EQ(changes, 1) << "multiLine " << multi;
        box.setText("");
        EXPECT_EQ(changes, 2);
        // Typing goes one character at a time, so "hi" adds two Changes: 2 + 2 = 4.
        QTest::keyClicks(box.widget(), "hi");
        EXPECT_EQ(box.text(), "hi");
        EXPECT_EQ(changes, 4) << "one Change per typed character";
    }
}

TEST_F(InputFixture, TextBoxEnterReachesKeyPressAndZeroSwallowsTheKey) {
    platform::TextBox box(form, "txtGo");
    int go = 0;
    // The key is passed by reference; setting it to 0 drops the key, so "axb" types only "ab".
    box.onKeyPress = [&](int& key) {
        if (key == platform::KeyReturn) ++go;
        if (key == 'x') key = 0;
    };
    QTest::keyClicks(box.widget(), "axb");
    QTest::keyClick(box.widget(), Qt::Key_Return);
    EXPECT_EQ(go, 1);
    EXPECT_EQ(box.text(), "ab");

    platform::TextBox memo(form, "txtMemo", true);
    memo.onKeyPress = [](int& key) {
        if (key == platform::KeyReturn) key = 0;
    };
    QTest::keyClicks(memo.widget(), "a");
    QTest::keyClick(memo.widget(), Qt::Key_Return);
    EXPECT_EQ(memo.text(), "a") << "a swallowed Enter adds no line";
    // With no handler, Enter goes through and inserts a line break.
    memo.onKeyPress = nullptr;
    QTest::keyClick(memo.widget(), Qt::Key_Return);
    QTest::keyClicks(memo.widget(), "b");
    EXPECT_EQ(memo.text(), "a\r\nb") << "a typed line break reads as CR LF";
}

TEST_F(InputFixture, ControlKeysTypeTheirKeyCodeAndBacktabTypesNothing) {
    platform::TextBox box(form, "txtKeys");
    QList<int> typed;
    box.onKeyPress = [&](int& key) { typed << key; };
    // Return and Enter both arrive as KeyReturn; Backtab and Left reach no handler, so seven keys
    // give five codes, then 'a' for Key_A without Shift.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backspace,
                      Qt::Key_Backtab, Qt::Key_Left})
        QTest::keyClick(box.widget(), k);
    QTest::keyClick(box.widget(), Qt::Key_A);
    EXPECT_EQ(typed, QList<int>({platform::KeyReturn, platform::KeyReturn, platform::KeyEscape,
                                 platform::KeyTab, platform::KeyBack, 'a'}));
}

TEST_F(InputFixture, OneLineTextBoxKeepsLineBreaksSetByCode) {
    platform::TextBox box(form, "txtOne");
    // Code may put line breaks into a one-line box: text() returns them unchanged while the shown
    // text holds none.
    box.setText("first\r\nsecond\nthird");
    EXPECT_EQ(box.text(), "first\r\nsecond\nthird");
    EXPECT_FALSE(static_cast<QLineEdit*>(box.widget())->displayText().contains('\n'));
}

TEST_F(InputFixture, MultiLineTextBoxCountsCrLfAsTwoCharacters) {
    platform::TextBox box(form, "txtMemo", true);
    // A lone LF and a lone CR both read back as CR LF.
    box.setText("a\nb\rc");
    EXPECT_EQ(box.text(), "a\r\nb\r\nc");
    // With CR LF counted as two characters, "a" is 0, CR LF is 1 and 2, so "b" is at 3.
    box.setSelStart(3);
    box.setSelLength(1);
    EXPECT_EQ(box.selText(), "b");
    box.onChange = [&] { ++changes; };
    box.setSelText("XY\r\nZ");
    EXPECT_EQ(box.text(), "a\r\nXY\r\nZ\r\nc");
    EXPECT_EQ(changes, 1);
    // The caret ends after the inserted text: 3 + the 5 characters of "XY\r\nZ" = 8, with nothing
    // selected.
    EXPECT_EQ(box.selStart(), 8);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelStart(0);
    // A length past the end is cut to what remains, so the whole text is selected.
    box.setSelLength(100);
    EXPECT_EQ(box.selText(), box.text());
}

TEST_F(InputFixture, TextBoxSelectionStartsAtZeroAndIsClamped) {
    platform::TextBox box(form, "txtSel");
    box.setText("hello world");
    // A new text leaves the caret at 0.
    EXPECT_EQ(box.selStart(), 0);
    box.setSelStart(6);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelLength(5);
    EXPECT_EQ(box.selText(), "world");
    box.onChange = [&] { ++changes; };
    box.setSelText("there");
    EXPECT_EQ(box.text(), "hello there");
    EXPECT_EQ(changes, 1);
    // After the replacement the caret sits after "there", at 11, the end of the text.
    EXPECT_EQ(box.selStart(), 11);
    box.setSelStart(99);
    // A start past the end is held at the end, 11.
    EXPECT_EQ(box.selStart(), 11);
    box.setSelStart(-5);
    box.setSelLength(99);
    // A negative start becomes 0, so a length of 99 is cut to all 11 characters.
    EXPECT_EQ(box.selLength(), 11);
}

TEST_F(InputFixture, LockedTextBoxRefusesTypingButTakesCode) {
    platform::TextBox box(form, "txtLocked");
    // Locked blocks the user only; code may still set the text.
    box.setLocked(true);
    box.onChange = [&] { ++changes; };
    QTest::keyClicks(box.widget(), "x");
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(changes, 0);
    box.setText("set");
    EXPECT_EQ(box.text(), "set");
    EXPECT_TRUE(box.locked());
}

TEST_F(InputFixture, MaxLengthCutsTextFromCodeAndTyping) {
    platform::TextBox box(form, "txtMax");
    box.setMaxLength(3);
    // The limit also applies to text set by code, cutting "abcdef" to "abc".
    box.setText("abcdef");
    EXPECT_EQ(box.text(), "abc");
    box.setSelStart(3);
    // At the limit a typed character is refused.
    QTest::keyClicks(box.widget(), "d");
    EXPECT_EQ(box.text(), "abc");

    platform::TextBox memo(form, "txtMemo", true);
    memo.setText("ab\r\ncd");
    // Cutting "ab\r\ncd" at 3 would split the CR LF, so the text is cut back to 2 characters.
    memo.setMaxLength(3);
    EXPECT_EQ(memo.text(), "ab") << "a line end is never cut in half";
    memo.setText("xyz");
    memo.setSelStart(3);
    QTest::keyClicks(memo.widget(), "q");
    EXPECT_EQ(memo.text(), "xyz");
    // A limit of 0 removes the limit, so the next character goes in.
    memo.setMaxLength(0);
    QTest::keyClicks(memo.widget(), "q");
    EXPECT_EQ(memo.text(), "xyzq");
}

TEST_F(InputFixture, TwipsAndColoursReachTheTextBoxWidget) {
    platform::TextBox box(form, "txtGeo");
    box.move(1500, 300, 975, 255);
    // Twips become pixels at 15 per pixel here: 1500 / 15 = 100, 300 / 15 = 20, 975 / 15 = 65 and
    // 255 / 15 = 17.
    EXPECT_EQ(box.widget()->geometry(), QRect(100, 20, 65, 17));
    box.setBackColor(255);
    // The colour value 255 shows as pure red, so its lowest byte is the red part.
    EXPECT_EQ(box.widget()->palette().color(QPalette::Base), QColor(255, 0, 0));
}

// --- RichTextBox -----------------------------------------------------------

TEST_F(InputFixture, RichTextBoxChangeIgnoresFormatting) {
    platform::RichTextBox box(form, "rtfTest");
    box.onChange = [&] { ++changes; };
    box.setText("make bold");
    // The same text again raises no Change.
    box.setText("make bold");
    EXPECT_EQ(changes, 1);
    box.setSelStart(5);
    box.setSelLength(4);
    // Bold and italic apply to the selection, characters 5 to 8, "bold".
    box.setSelBold(true);
    box.setSelItalic(true);
    EXPECT_EQ(changes, 1) << "bold and italic are no change of the text";
    EXPECT_TRUE(box.selBold());
    EXPECT_TRUE(box.selItalic());
    box.setSelStart(0);
    box.setSelLength(4);
    // The first word was never formatted, so selecting it reads both as false.
    EXPECT_FALSE(box.selBold());
    EXPECT_FALSE(box.selItalic());
    box.setSelText("take");
    EXPECT_EQ(box.text(), "take bold");
    // Replacing the selected text is a change of the text, so the count reaches 2.
    EXPECT_EQ(changes, 2);
}

// The selection and Locked behave alike in every kind of text field.
template <class Field> void CheckSelectionAndLock(platform::Form& form, bool multi, int& changes) {
    // changes reaches 1 at setText, 2 at setSelText and 3 at the setText by code while locked.
    Field box(form, "txtKind", multi);
    box.onChange = [&] { ++changes; };
    box.setText("hello world");
    // The text is 11 characters long, so any start past 11 is held at 11.
    box.setSelStart(99);
    EXPECT_EQ(box.selStart(), 11) << "SelStart stops at the end";
    box.setSelStart(6);
    box.setSelLength(99);
    EXPECT_EQ(box.selText(), "world") << "SelLength stops at the end";
    box.setSelText("there");
    EXPECT_EQ(box.text(), "hello there");
    EXPECT_EQ(changes, 2);
    box.setLocked(true);
    box.setSelStart(0);
    QTest::keyClicks(box.widget(), "x");
    EXPECT_EQ(box.text(), "hello there") << "a locked field takes no typing";
    box.setText("by code");
    EXPECT_EQ(box.text(), "by code");
    EXPECT_EQ(changes, 3);
}

TEST_F(InputFixture, EveryTextFieldClampsItsSelectionAndHonoursLocked) {
    for (bool multi : {false, true}) {
        // SCOPED_TRACE names the mode in any failure inside the helpers.
        SCOPED_TRACE(multi ? "multi-line" : "one line");
        changes = 0;
        CheckSelectionAndLock<platform::TextBox>(form, multi, changes);
        changes = 0;
        CheckSelectionAndLock<platform::RichTextBox>(form, multi, changes);
    }
}

TEST_F(InputFixture, OneLineRichTextBoxHandsEnterToKeyPressAndDropsIt) {
    platform::RichTextBox box(form, "rtfOne");
    int enters = 0;
    box.onKeyPress = [&](int& key) {
        if (key == platform::KeyReturn) ++enters;
    };
    QTest::keyClicks(box.widget(), "ab");
    QTest::keyClick(box.widget(), Qt::Key_Return);
    // Shift+Enter reaches KeyPress as well; neither Enter adds a line, so the text stays "ab".
    QTest::keyClick(box.widget(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(box.text(), "ab");

    QApplication::clipboard()->setText("one\ntwo");
    // Pasting "one\ntwo" at the end of "ab" keeps only "one".
    static_cast<QTextEdit*>(box.widget())->paste();
    EXPECT_EQ(box.text(), "abone") << "a paste keeps only its first line";

    platform::RichTextBox memo(form, "rtfMemo", true);
    QTest::keyClicks(memo.widget(), "a");
    QTest::keyClick(memo.widget(), Qt::Key_Return);
    QTest::keyClicks(memo.widget(), "b");
    EXPECT_EQ(memo.text(), "a\r\nb");
    // In the multi-line box CR LF counts as two, so "b" starts at 3.
    memo.setSelStart(3);
    EXPECT_EQ(memo.selStart(), 3);
    memo.setSelLength(1);
    EXPECT_EQ(memo.selText(), "b");
}

TEST_F(InputFixture, RichTextBoxRefreshScrollsALogToItsEnd) {
    platform::RichTextBox log(form, "rtfLog", true);
    log.move(0, 0, 3000, 900);
    showForm();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QString("line %1\r\n").arg(i);
    log.setText(text);
    QScrollBar* bar = static_cast<QTextEdit*>(log.widget())->verticalScrollBar();
    // setText alone leaves the view at the top.
    EXPECT_EQ(bar->value(), 0);
    // refresh() moves the scroll bar to its maximum, which the 200 lines make greater than 0.
    log.refresh();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

// Counts the paints of a widget.
struct Paints : QObject {
    int count = 0;
    // The filter only counts; returning false lets each paint go through.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A text far longer than the box shows is edited where the user clicks: a
// click near its start puts the caret there, also when coming in selects the
// whole text (as the Basic field does); while the caret sits in it, nothing
// is drawn again (a blink would lay the whole line out anew).
TEST_F(InputFixture, ALongTextIsEditedWhereItIsClickedAndCostsNothingWhileStill) {
    platform::RichTextBox box(form, "rtfLong"), other(form, "rtfOther");
    box.move(120, 120, 6000, 285);
    other.move(120, 600, 6000, 285);
    // Getting focus selects the box's whole text.
    box.onGotFocus = [&] {
        box.setSelStart(0);
        box.setSelLength(int(box.text().size()));
    };
    showForm();
    QApplication::setActiveWindow(form.window());
    // Focus starts elsewhere, so the click below is what brings focus into the box and runs
    // onGotFocus.
    other.widget()->setFocus();
    // The flash time is saved before the box gets focus, to check below that leaving it restores
    // the setting.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    box.setText(QString(100000, u'x') + "end");
    auto* edit = static_cast<QTextEdit*>(box.widget());
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    ASSERT_TRUE(edit->hasFocus());
    // Although getting focus selected everything, the click leaves the caret near the start with
    // nothing selected.
    EXPECT_LT(box.selStart(), 10) << "the caret lands where the click was";
    EXPECT_EQ(box.selLength(), 0);
    QTest::keyClick(edit, Qt::Key_A);
    // The typed 'a' goes in where the caret is, within the first 10 characters.
    EXPECT_LT(box.text().indexOf(u'a'), 10);
    QApplication::processEvents(); // the key's own drawing

    Paints paints;
    edit->viewport()->installEventFilter(&paints);
    QEventLoop still;
    // cursorFlashTime is one full blink cycle in milliseconds; waiting twice that, and at least a
    // second, gives the caret time to blink.
    QTimer::singleShot(2 * std::max(flashTime, 500), &still, &QEventLoop::quit);
    still.exec();
    EXPECT_EQ(paints.count, 0) << "the caret blinked";
    other.widget()->setFocus();
    EXPECT_EQ(QGuiApplication::styleHints()->cursorFlashTime(), flashTime)
        << "other fields blink as before";
}

// --- CommandButton ---------------------------------------------------------

TEST_F(InputFixture, CommandButtonClicksOncePerPress) {
    platform::CommandButton button(form, "cmdGo", "&Go");
    button.move(150, 150, 1215, 375);
    showForm();
    button.onClick = [&] { ++clicks; };
    // A mouse click runs Click once; the count then rises by one for click() and by one for Space.
    QTest::mouseClick(button.widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1) << "the button's click, not also the mouse-derived one";
    button.click();
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(button.widget(), Qt::Key_Space);
    EXPECT_EQ(clicks, 3);

    button.setEnabled(false);
    // A disabled button ignores the mouse.
    QTest::mouseClick(button.widget(), Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
    button.click();
    EXPECT_EQ(clicks, 4) << "code may press a disabled button";
    EXPECT_EQ(button.caption(), "&Go");
}

// Every kind of button shows its caption on its face and reads it back.
template <class Button> void CheckCaption(platform::Form& form) {
    Button button(form, "btnKind", "&First");
    EXPECT_EQ(button.caption(), "&First");
    button.setCaption("Second");
    EXPECT_EQ(button.caption(), "Second");
    // The caption appears on the Qt button as set and reads back unchanged.
    EXPECT_EQ(static_cast<QAbstractButton*>(button.widget())->text(), "Second");
}

TEST_F(InputFixture, EveryButtonKindKeepsItsCaptionOnItsFace) {
    // Each button kind goes through the same helper.
    CheckCaption<platform::CommandButton>(form);
    CheckCaption<platform::CheckBox>(form);
    CheckCaption<platform::OptionButton>(form);
}

TEST_F(InputFixture, EscapePressesTheCancelButton) {
    platform::CommandButton cancel(form, "cmdCancel", "Cancel");
    platform::TextBox box(form, "txtField");
    box.move(0, 600, 1215, 285);
    showForm();
    // The window is made active, and the test waits for it, before keys are sent, since the Escape
    // goes to the text box and not to the button.
    QApplication::setActiveWindow(form.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    cancel.onClick = [&] { ++clicks; };
    // With Cancel set, Escape typed in another control presses this button.
    cancel.setCancel(true);
    QTest::keyClick(box.widget(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
    // Once cleared, Escape no longer presses it.
    cancel.setCancel(false);
    QTest::keyClick(box.widget(), Qt::Key_Escape);
    EXPECT_EQ(clicks, 1);
}

// --- CheckBox --------------------------------------------------------------

TEST_F(InputFixture, CheckBoxValueFromCodeClicksOnlyOnChange) {
    platform::CheckBox check(form, "chkTest", "Check");
    std::vector<int> seen;
    // Each Click records the value at that moment.
    check.onClick = [&] { seen.push_back(check.value()); };
    check.setValue(1);
    check.setValue(1);
    check.setValue(2);
    check.setValue(0);
    check.setValue(0);
    // Nothing changes and no Click runs for 7, so the value stays 0.
    check.setValue(7);
    // Only the three real changes run Click: to 1, to 2 and to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(check.value(), 0);
}

TEST_F(InputFixture, CheckBoxUserClickTogglesAndGreyedBecomesChecked) {
    platform::CheckBox check(form, "chkUser", "Check");
    check.move(150, 150, 1455, 255);
    showForm();
    std::vector<int> seen;
    check.onClick = [&] { seen.push_back(check.value()); };
    // Two clicks go from 0 to 1 and back to 0.
    QTest::mouseClick(check.widget(), Qt::LeftButton);
    QTest::mouseClick(check.widget(), Qt::LeftButton);
    // Setting 2 by code runs Click too, which records the 2.
    check.setValue(2);
    // From greyed a click checks the box; after that, clicks alternate between 0 and 1.
    QTest::mouseClick(check.widget(), Qt::LeftButton);
    QTest::mouseClick(check.widget(), Qt::LeftButton);
    QTest::mouseClick(check.widget(), Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 1, 0, 1})) << "a click never greys the box";
}

// --- OptionButton ----------------------------------------------------------

TEST_F(InputFixture, OptionButtonsOnAContainerAreOneGroup) {
    // a and b sit on the form, c inside the frame.
    platform::OptionButton a(form, "optA", "A"), b(form, "optB", "B");
    platform::Frame frame(form, "fraOther", "Other");
    platform::OptionButton c(frame, "optC", "C");
    std::vector<QString> seen;
    for (auto* o : {&a, &b, &c})
        o->onClick = [&seen, o] { seen.push_back(o->name()); };

    a.setValue(true);
    // c is in another group, so turning it on leaves a on.
    c.setValue(true);
    EXPECT_TRUE(a.value()) << "a frame's options are a group of their own";
    // Turning b on turns a off, as they share a group.
    b.setValue(true);
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    // b is already on, so no further Click runs.
    b.setValue(true);
    EXPECT_EQ(seen, (std::vector<QString>{"optA", "optC", "optB"}));

    // Turning off the only option that is on leaves the group with none on.
    b.setValue(false);
    EXPECT_FALSE(a.value());
    EXPECT_FALSE(b.value());
    EXPECT_EQ(seen.size(), 3u) << "turning an option off runs no Click";
    a.setValue(true);
    EXPECT_TRUE(a.value());
    EXPECT_EQ(seen.back(), "optA");
}

TEST_F(InputFixture, OptionButtonUserClickRunsOnceWhenItComesOn) {
    platform::OptionButton a(form, "optA", "A"), b(form, "optB", "B");
    a.move(150, 150, 1455, 255);
    b.move(150, 600, 1455, 255);
    showForm();
    int aClicks = 0, bClicks = 0;
    const QPoint onIndicator(6, 8); // a radio button takes clicks on its circle and caption
    a.onClick = [&] { ++aClicks; };
    b.onClick = [&] { ++bClicks; };
    QTest::mouseClick(a.widget(), Qt::LeftButton, {}, onIndicator);
    // Clicking an option that is already on runs no Click.
    QTest::mouseClick(a.widget(), Qt::LeftButton, {}, onIndicator);
    EXPECT_EQ(aClicks, 1);
    // b coming on turns a off without a Click for a.
    QTest::mouseClick(b.widget(), Qt::LeftButton, {}, onIndicator);
    EXPECT_EQ(bClicks, 1);
    EXPECT_FALSE(a.value());
    EXPECT_EQ(aClicks, 1);
}

} // namespace
