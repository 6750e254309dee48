// SPDX-License-Identifier: MIT
#pragma once
// Finds a widget's child by its object name, failing the test when there is none.
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

namespace testutil {

template <class T>
T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

} // namespace testutil
