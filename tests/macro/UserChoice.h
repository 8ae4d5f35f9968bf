#pragma once
// What a user does to a list or a button the program may also set: an item
// picked in an open drop-down list or a list box, a box or an option pressed
// with the space bar. The controls see a user's choice, not the program's.

#include "platform/ComboBox.h"
#include "platform/ListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

// The list opened, the pointer on the item, Enter.
inline void choose(platform::ComboBox& c, int item) {
    auto* combo = static_cast<QComboBox*>(c.widget());
    combo->showPopup();
    QAbstractItemView* popup = combo->view();
    popup->setCurrentIndex(popup->model()->index(item, 0));
    QTest::keyClick(popup, Qt::Key_Return);
    combo->window()->activateWindow(); // the closed list gives the window back its keys
    QApplication::processEvents();
    EXPECT_EQ(c.listIndex(), item) << c.name().toStdString();
}

// A click on the item, scrolled into view.
inline void choose(platform::ListBox& l, int item) {
    auto* view = static_cast<QAbstractItemView*>(l.widget());
    const QModelIndex index = view->model()->index(item, 0);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
    EXPECT_EQ(l.listIndex(), item) << l.name().toStdString();
}

inline void press(platform::Control& box) {
    QTest::keyClick(box.widget(), Qt::Key_Space);
    QApplication::processEvents();
}
