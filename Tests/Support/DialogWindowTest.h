#pragma once
// A test of dialogs in their real windows (under Xvfb): skipped without a display, with the alerts shown
// while it runs recorded in place of being answered.
#include "Platform/Base/GAlertResponder.h"
#include "Support/GtkTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DialogWindowTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        if (!GtkTest::OpenDisplay())
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        GtkTest::RecordAlerts(&m_vAlerts, 1);
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }
    std::vector<std::string> m_vAlerts;
};
