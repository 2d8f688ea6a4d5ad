// The main of every widget test: GoogleTest first, then the one QApplication the tests share.
#include "Accessibility.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Widgets the tests make on their own are read as a window's would be.
    rt::installAccessibility();
    return RUN_ALL_TESTS();
}
