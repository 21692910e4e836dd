/*
 * Prepares a page with one data set, a time column and a temperature column of three values each,
 * for tests of meter and table option dialogs. The base fixture comes up first because the kinds
 * are installed on its host and the columns are added through its helpers.
 */
#pragma once

// Meters and tables on a page edited through their option dialogs, played on headless controls.
#include "GraphOptionsTestSupport.h"
#include "Support/MeterOptionsKinds.h"

#include <cmath>

class MeterOptionsTest : public GraphOptionsTest
{
protected:
    void SetUp() override
    {
        GraphOptionsTest::SetUp();
        SetMeterOptionsKinds(m_Host);
        m_pSet = AddSet(L"Run");
        m_pTime = AddColumn(m_pSet, L"Time", {0, 1, 2});
        m_pTime->SetUnits(L"s");
        m_pTemperature = AddColumn(m_pSet, L"Temperature", {20, 21, 22});
        m_pTemperature->SetUnits(L"°C");
    }
    // Selected objects of the kind on the page.
    template <class T> std::vector<T*> Make(EStdObjectType eType, std::size_t nCount)
    {
        std::vector<T*> v;
        for (std::size_t n = 0; n < nCount; ++n)
        {
            v.push_back(Create<T>(eType));
            v.back()->m_bSelected = true;
        }
        return v;
    }
    template <class T> static std::vector<GUIObject*> Objects(const std::vector<T*>& v)
    {
        // A vector of T* does not convert to a vector of GUIObject*, so the pointers are converted
        // one by one through the range constructor.
        return std::vector<GUIObject*>(v.begin(), v.end());
    }
    using GraphOptionsTest::Text;
    // Without the using line above, this overload would hide the Text methods of the base fixture.
    cppstring Text(GControlID nID) { return Control(nID).m_sText; }
    int32_t State(GControlID nID) { return Control(nID).m_nState; }
    bool Enabled(GControlID nID) { return Control(nID).m_bEnabled; }
    // NaN is unequal even to itself, so two NaN values need their own case to count as the same.
    static bool SameReal(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

    GDataSet* m_pSet = nullptr;
    GColumn* m_pTime = nullptr;
    GColumn* m_pTemperature = nullptr;
};
