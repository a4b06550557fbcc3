// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

// Widget and GL tests need one QApplication, and so a display (Xvfb), for the whole run. Listing
// the tests (CTest's discovery right after the build) needs neither. Test programs link this main
// through virlo_widget_test_main.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::optional<QApplication> app;
    if (!GTEST_FLAG_GET(list_tests))
        app.emplace(argc, argv);
    return RUN_ALL_TESTS();
}
