// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The window tests run inside one QApplication on the offscreen platform, in
// the language of the environment as the application is: English under ctest
// (LANGUAGE=en); a screenshot test run by hand with LANGUAGE=en_XA or
// LANG=de_DE.UTF-8 shows the pseudo-language or German.

#include "resources/Translations.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    const corvale::Translations translations;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
