#pragma once

#include "Base/QBXTypes.h"
#include "Support/Base/BaseTest.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

class GApplicationBrain;
class GPreferences;

// The small application environment of a test: the ground floor's environment with the application
// object in place of the host, its preferences (classic number locale) answering. All of it is removed
// afterwards.
class TallyscopeTest : public BaseTest
{
protected:
    GApplicationBrain* Brain() const { return m_pBrain; }
    // Hands the fixture's application object over to the test, which deletes it.
    GApplicationBrain* TakeBrain();
    // Ends the application object and starts a new one in the same user folders; with a text given, the
    // start-up's traces land there instead of the system log.
    GApplicationBrain* RestartBrain(std::wstring* pStartupTrace = nullptr);
    GPreferences* Prefs() const;

    // The preferences' number locale.
    void SetNumberLocale(const std::locale& locale) override;

    void SetUpHost() override;
    void TearDownHost() override;

private:
    GApplicationBrain* m_pBrain = nullptr;
    bool m_bOwnsBrain = false;
};
