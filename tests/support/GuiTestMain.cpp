// The main of every widget test: GoogleTest first, then the one QApplication the tests share. Listing
// the cases (as the build does to give each its own ctest entry) needs no display, so starts none.
#include "Accessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // Widgets the tests make on their own are read as a window's would be.
    rt::installAccessibility();
    return RUN_ALL_TESTS();
}
