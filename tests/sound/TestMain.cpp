// SPDX-License-Identifier: GPL-3.0-or-later
// The players deliver their completion notices through Qt timers, so the suite runs inside a
// core application.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
