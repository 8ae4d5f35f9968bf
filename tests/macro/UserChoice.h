#pragma once
// A user's choice where the program may choose too: an item picked in a
// drop-down list or a list box, a box or an option pressed with the space bar.

#include "platform/Control.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

inline void choose(platform::Control& list, int item) {
    auto* combo = qobject_cast<QComboBox*>(list.widget());
    if (combo) combo->showPopup();
    auto* view = combo ? combo->view() : static_cast<QAbstractItemView*>(list.widget());
    const QModelIndex index = view->model()->index(item, 0);
    view->scrollTo(index);
    if (combo)
        view->setCurrentIndex(index), QTest::keyClick(view, Qt::Key_Return);
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    list.widget()->window()->activateWindow(); // a closed drop-down gives back the keys
    QApplication::processEvents();
    EXPECT_EQ(view->currentIndex().row(), item) << list.name().toStdString();
}

inline void press(platform::Control& box) {
    QTest::keyClick(box.widget(), Qt::Key_Space);
    QApplication::processEvents();
}
