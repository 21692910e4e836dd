/*
 * Gives acquisition tests a ready document, one open simulated source and short ways to reach the
 * sensors, columns and graphs that the acquisition manager creates. Set-up installs an alert
 * handler that records each request and passes it to the test's answer function, then adds the
 * first source. Tests connect sensors by source ID and channel, and read the outcome back through
 * the manager or the object registry. Tear-down removes the handler and stops the surviving
 * sources before the base fixture is torn down.
 */
#pragma once

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Platform/Base/GAlertResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <functional>
#include <vector>

// Simulated interfaces in the source factory, open, on a document with a current page; sensors come to
// their channels through the acquisition manager, and every alert is recorded and answered by the test.
class SensorConnectTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        // Comes first because Document() and the other accessors read the application object.
        TallyscopeTest::SetUp();
        if (Document()->GetCurrentPage() == nullptr)
            Document()->CreateDummyFirstPage();
        // As after File New: the manager sets up columns, graphs and meters by itself.
        Document()->m_bForceAutomatic = true;
        // The handler captures this fixture, so it must not stay installed after TearDown.
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request);
                // Without an answer function every alert is answered with 0.
                return m_Answer ? m_Answer(request) : 0;
            });
        // Added last, so an alert raised while the source opens is already recorded.
        m_pSource = AddSource();
    }
    void TearDown() override
    {
        GAlertResponder::SetAlertHandler(nullptr);
        // The sources still there: a set-up may have destroyed some.
        for (GStdObject* pChild : GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer)->GetChildPtrList())
            if (auto* pSource = dynamic_cast<ZIDISimulatedSource*>(pChild))
            {
                // The walk goes through the source server because pointers in m_vSources may
                // dangle; activity stops while the base fixture's objects still exist.
                pSource->RUDStopCollection();
                pSource->RUDStopLiveReadouts();
            }
        TallyscopeTest::TearDown();
    }

    // Passing true makes a missing manager fatal, so callers use the result without a null check.
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    GDocument* Document() const { return Brain()->m_pDocument; }
    GDataWorld* World() const { return Brain()->m_pDataWorld; }
    GPage* Page() const { return Document()->GetCurrentPage(); }
    static GDataSet* Latest() { return ZIDIBrain::GetLatestDataSetPtr(); }

    template <class TSource = ZIDISimulatedSource>
    TSource* AddSource(EStdObjectType eType = kStdObjectTypeSourceRUDBenchlink)
    {
        TSource* pSource = AddOpenedSimulatedSource<TSource>(eType);
        EXPECT_TRUE(pSource->IsDeviceOpen());
        m_vSources.push_back(pSource);
        return pSource;
    }

    bool Connect(uint64_t nChannel, const wchar_t* pIDName, int32_t nAutoID = 0, bool bKeepColumns = false,
                 ZIDISource* pSource = nullptr)
    {
        // A null source means m_pSource, so a test that reassigns that field also redirects this
        // default.
        return Manager()->ConnectSensorToChannel((pSource != nullptr ? pSource : m_pSource)->GetID(),
                                                 nChannel, pIDName, nAutoID, bKeepColumns);
    }
    // Takes an ID because a pointer to a destroyed source could not be asked.
    static bool Exists(uint64_t nSourceID) { return ZIDIBrain::GetSourceByID(nSourceID, false) != nullptr; }
    ZIDISensor* SensorOn(uint64_t nChannel, ZIDISource* pSource = nullptr) const
    {
        return Manager()->GetSensorForChannelIndex((pSource != nullptr ? pSource : m_pSource)->GetID(),
                                                   nChannel);
    }
    // Gives null for an ID that names no object, and also for one that names something other than
    // a column.
    static GColumn* Column(uint64_t nID) { return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)); }
    static GColumn* MainColumn(const ZIDISensor* pSensor)
    {
        // The first of the sensor's columns counts as its main one; a sensor without columns gives
        // null.
        const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
        return vIDs.empty() ? nullptr : Column(vIDs.front());
    }
    std::vector<GUIGraph2D*> Graphs() const
    {
        std::vector<GUIGraph2D*> vGraphs;
        // One entry per graph ID, and a null entry if the object is not a GUIGraph2D, so the size
        // still counts every ID.
        for (uint64_t nID : Document()->GetDeepOfType(kStdObjectTypePageGraphCartesian))
            vGraphs.push_back(dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID)));
        return vGraphs;
    }
    std::vector<cppstring> LatestColumnNames() const
    {
        std::vector<cppstring> vNames;
        // With no latest data set the list of names is simply empty.
        if (const GDataSet* pLatest = Latest())
            for (uint64_t nID : pLatest->GetColumnIDs(true))
                vNames.push_back(Column(nID)->GetName());
        return vNames;
    }

    ZIDISimulatedSource* m_pSource = nullptr;
    // Every source made, in order; a set-up may destroy some, which then dangle here.
    std::vector<ZIDISimulatedSource*> m_vSources;
    // Grows over the whole test, so a test that counts the alerts of one step clears it first.
    std::vector<SAlertRequest> m_vAlerts;
    std::function<int(const SAlertRequest&)> m_Answer;
};
