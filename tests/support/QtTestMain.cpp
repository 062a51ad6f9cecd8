#include "platform/Translations.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole program; ctest sets the offscreen platform.
// They read English, whatever the desktop's language, through the program's own translation
// path; a test of another language makes a Translations of its own for its span.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Translations english;
    english.use("en");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
