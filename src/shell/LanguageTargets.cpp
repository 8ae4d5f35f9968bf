/*
 * Delivers a language pack's labels to named controls of registered windows and keeps them for
 * windows made afresh later. put stores each label, opens its window through the registered opener
 * and hands the label to apply. apply finds a menu or control by name and sets a caption, tool
 * tip, tab caption or panel text, choosing by the control's kind. Labels whose control is not
 * found are listed in missing. Relabel replays the kept labels for a new window; it and
 * CaptionWindows pass window captions through the words function, which clearLabels drops.
 * UseToolkitWords swaps the installed Qt translator for the one of the language a pack names.
 */
#include "shell/LanguageTargets.h"

#include "platform/CheckBox.h"
#include "platform/CommandButton.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/OptionButton.h"
#include "platform/StatusBar.h"
#include "platform/TabStrip.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

using Result = LanguageTargets::Result;

// The controls that carry a caption.
bool SetCaption(platform::Control& c, const QString& text) {
    // The kinds are tried in turn; a control of any other kind gives false, which apply reports as
    // NoControl.
    if (auto* l = dynamic_cast<platform::Label*>(&c)) {
        l->setCaption(text);
    } else if (auto* b = dynamic_cast<platform::CheckBox*>(&c)) {
        b->setCaption(text);
    } else if (auto* o = dynamic_cast<platform::OptionButton*>(&c)) {
        o->setCaption(text);
    } else if (auto* cb = dynamic_cast<platform::CommandButton*>(&c)) {
        cb->setCaption(text);
    } else if (auto* f = dynamic_cast<platform::Frame*>(&c)) {
        f->setCaption(text);
    } else {
        return false;
    }
    return true;
}

Result SetTabCaption(platform::Control& c, int index, const QString& text) {
    auto* tabs = dynamic_cast<platform::TabStrip*>(&c);
    if (!tabs) return Result::NoControl;
    // Tabs count from 0: a strip of 3 tabs takes 0, 1 and 2, and any other index is a fault of the
    // pack.
    if (index < 0 || index >= tabs->tabs()) return Result::NoSuchTab;
    // A tab is selected while it is captioned, so a tab control shows the
    // last tab a pack named.
    tabs->setTab(index);
    tabs->setTabCaption(index, text);
    return Result::Applied;
}

Result SetPanelText(platform::Control& c, int index, const QString& text) {
    auto* bar = dynamic_cast<platform::StatusBar*>(&c);
    // Panels count from 1: a bar of 2 panels takes 1 and 2; an index out of range counts as
    // NoControl, like a control of the wrong kind.
    if (!bar || index < 1 || index > bar->panelCount()) return Result::NoControl;
    bar->setPanelText(index, text);
    return Result::Applied;
}

} // namespace

void LanguageTargets::addWindow(const QString& name, Opener open) {
    windows_[name] = std::move(open);
}

void LanguageTargets::clearLabels() {
    kept_.clear();
    missing_.clear();
    words_ = nullptr;
}

LanguageTargets::Result LanguageTargets::put(const ControlLabel& label) {
    // Kept first, even when the control is then not found, so Relabel replays every label in the
    // pack's order.
    kept_.push_back(label);
    const auto it = windows_.find(label.window);
    // A name without an opener, or an opener giving null, leaves the label only kept.
    platform::Form* form = it != windows_.end() && it->second ? it->second() : nullptr;
    if (!form) return Result::Kept;
    // The window is loaded, not shown, before its controls are looked up.
    form->load();
    const Result r = apply(*form, label);
    if (r == Result::NoControl) missing_ << label.window + QLatin1Char('.') + label.control;
    return r;
}

void LanguageTargets::Relabel(platform::Form& form) const {
    for (const ControlLabel& label : kept_)
        if (label.window == form.name()) apply(form, label);
    // After clearLabels no words are set, and the caption stays as it is.
    if (words_) form.setCaption(words_(form.caption()));
}

void LanguageTargets::CaptionWindows() {
    if (!words_) return;
    for (const auto& [name, open] : windows_)
        if (platform::Form* form = open ? open() : nullptr)
            form->setCaption(words_(form->caption()));
}

LanguageTargets::Result LanguageTargets::apply(platform::Form& form, const ControlLabel& label) {
    // Menu items are looked up apart from the other controls, by their own name.
    if (label.put == ControlPut::MenuCaption) {
        platform::Menu* menu = form.findMenu(label.control);
        if (!menu) return Result::NoControl;
        menu->setCaption(label.text);
        return Result::Applied;
    }
    platform::Control* c = form.findControl(label.control);
    if (!c) return Result::NoControl;
    switch (label.put) {
    case ControlPut::Caption:
        return SetCaption(*c, label.text) ? Result::Applied : Result::NoControl;
    case ControlPut::ToolTip:
        c->setToolTipText(label.text);
        return Result::Applied;
    case ControlPut::TabCaption:
        return SetTabCaption(*c, label.index, label.text);
    case ControlPut::PanelText:
        return SetPanelText(*c, label.index, label.text);
    case ControlPut::MenuCaption:
        break;
    }
    return Result::NoControl;
}

namespace {
// The language a pack's name stands for, in its own words ("Deutsch") or in
// English ("German"); AnyLanguage for none.
QLocale::Language LanguageNamed(const QString& name) {
    const QString wanted = name.trimmed();
    // A blank name stands for no language, so the toolkit keeps its English.
    if (wanted.isEmpty()) return QLocale::AnyLanguage;
    for (const QLocale& l :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (l.nativeLanguageName().compare(wanted, Qt::CaseInsensitive) == 0 ||
            QLocale::languageToString(l.language()).compare(wanted, Qt::CaseInsensitive) == 0)
            return l.language();
    return QLocale::AnyLanguage;
}
} // namespace

bool LanguageTargets::UseToolkitWords(const QString& language) {
    toolkit_.reset();
    const QLocale::Language named = LanguageNamed(language);
    // The reset above already removed any earlier translator, which gives English back; English
    // itself needs none.
    if (named == QLocale::AnyLanguage || named == QLocale::English) return false;
    auto words = std::make_unique<QTranslator>();
    // Looks in Qt's translations folder for a file such as "qt_de" for German; when none loads, no
    // translator stays installed.
    if (!words->load(QLocale(named), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(words.get());
    toolkit_ = std::move(words);
    return true;
}
