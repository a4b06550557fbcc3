// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog tests need widgets, so they run inside a QApplication on the test display. Listing
// the tests (as the build does to register them) needs no display.
#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests))
        app.emplace(argc, argv);
    return RUN_ALL_TESTS();
}
