/*
 * Gives tests of calculated columns a data set, helpers that fill and compute columns, and a
 * record of alerts. Calc adds a column whose source holds the equation, Cells reads the results as
 * plain numbers, and ExpectCells compares them. Alerts go to the fixture's own handler, so a test
 * sets m_nAlertAnswer before the call that raises one and looks in m_vAlerts afterwards.
 */
#pragma once

#include "Collection/GSourceServer.h"
#include "Data/SChannelReadout.h"
#include "Formula/FormulaTestSupport.h"
#include "Formula/GCalcColumnSource.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Support/StColumnRecorder.h"

#include <cmath>
#include <limits>
#include <vector>

// A data set "Run 1" with columns on demand and calculated columns made as the dialog makes them.
class CalcColumnTest : public FormulaTest
{
protected:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    void SetUp() override
    {
        FormulaTest::SetUp();
        m_pRun = AddDataSet(L"Run 1");
        // Only the parameters a test makes.
        Document()->m_vMathConstants.clear();
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // gone.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return m_nAlertAnswer;
            });
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        // Pending messages go out while the sources and columns still exist. The sources go next,
        // before the base class deletes the data world with the columns.
        GMessenger::DeliverAllPendingMessages();
        Server()->DeleteAllSources();
        FormulaTest::TearDown();
    }

    static GSourceServer* Server() { return static_cast<GSourceServer*>(GetAppBrain()->GetSourceServer()); }

    GColumn* Values(GDataSet* pSet, const cppstring& sName, const std::vector<double>& vValues)
    {
        GColumn* pColumn = AddColumn(pSet, sName);
        for (double f : vValues)
            pColumn->AddValueCell(f);
        return pColumn;
    }
    GColumn* Calc(GDataSet* pSet, const cppstring& sName, const cppstring& sEquation)
    {
        GColumn* pColumn = pSet->AddNewCalcColumn(sName, sName.substr(0, 1), L"", sEquation);
        GCalcColumnSource* pSource = SourceOf(pColumn);
        // A source that already has the server as its parent is not added a second time.
        if (pSource->GetParent() != Server())
            Server()->AddNewSource(pSource);
        return pColumn;
    }
    static GCalcColumnSource* SourceOf(const GColumn* pColumn)
    {
        // The cast gives null for a source of another kind.
        return dynamic_cast<GCalcColumnSource*>(pColumn->GetDataSourcePtr());
    }
    static std::vector<double> Cells(const GColumn* pColumn) { return pColumn->GetValueCellVectorWithNANs(); }

    // Equal lengths, and equal elements with NaN matching NaN.
    static void ExpectCells(const std::vector<double>& vActual, const std::vector<double>& vExpected)
    {
        // A length mismatch ends this helper here, so the loop cannot index past the shorter
        // vector; the calling test goes on.
        ASSERT_EQ(vActual.size(), vExpected.size());
        for (std::size_t i = 0; i < vActual.size(); ++i)
        {
            if (std::isnan(vExpected[i]))
                EXPECT_TRUE(std::isnan(vActual[i])) << "row " << i;
            else
                EXPECT_NEAR(vActual[i], vExpected[i], 1e-9) << "row " << i;
        }
    }

    GDataSet* m_pRun = nullptr;
    std::vector<cppstring> m_vAlerts;
    int m_nAlertAnswer = 0;
};
