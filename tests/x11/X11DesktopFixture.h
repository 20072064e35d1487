// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A test against the X11 desktop of the private display the test runs on.

#include "platform/x11/X11Desktop.h"
#include "tests/x11/X11TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace corvale::test {

class X11DesktopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        QString error;
        desktop = X11Desktop::connect(&error);
        ASSERT_TRUE(desktop) << error.toStdString();
    }

    std::unique_ptr<X11Desktop> desktop;
};

} // namespace corvale::test
