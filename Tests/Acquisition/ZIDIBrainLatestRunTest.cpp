/*
 * Checks how the manager turns the latest data set into a stored run, and how it looks up sources
 * and sensors by ID. Storing copies the columns into a new numbered run and then empties those the
 * user did not create, so cells and live values are compared on both sides. The lookups find a
 * sensor by source ID and channel index together. Both tests work on the application's own
 * manager.
 */
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <cmath>

namespace
{
class ZIDIBrainLatestRunTest : public TallyscopeTest
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static GDataWorld* World()
    {
        return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
    }
};

TEST_F(ZIDIBrainLatestRunTest, StoringCopiesTheLatestColumnsIntoTheNextRunAndEmptiesThem)
{
    EXPECT_FALSE(Manager()->IsLatestDataSetStorable(false));
    EXPECT_EQ(Manager()->StoreLatestRun(false), 0u);
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    ASSERT_NE(pLatest, nullptr);
    EXPECT_EQ(ZIDIBrain::FindOrCreateLatestDataSet(), pLatest);
    GColumn* pSensorColumn = pLatest->AddNewColumn(L"Force");
    // This flag decides what storing does to the original: the columns with it off are emptied,
    // while Notes keeps its 7.0.
    pSensorColumn->m_bUserCreated = false;
    pSensorColumn->AddValueCell(1.5);
    GColumn* pUserColumn = pLatest->AddNewColumn(L"Notes");
    pUserColumn->AddValueCell(7.0);
    // Computed from the one Force cell, 2 * 1.5, so it has one cell as well. Its copy in the run
    // is computed again from the run's own Force.
    GColumn* pCalculated = pLatest->AddNewCalcColumn(L"Twice", L"T", L"", L"2*\"Force\"");
    ASSERT_NE(pCalculated, nullptr);
    pCalculated->m_bUserCreated = false;
    ASSERT_EQ(pCalculated->GetNumCells(), 1u);
    // An existing Run 4 makes Run 5 the next name.
    World()->AddNewDataSet(L"Run 4");
    // The live values have to be finite before storing, or the NaN checks afterwards would prove
    // nothing.
    for (const GColumn* pColumn : {pSensorColumn, pUserColumn, pCalculated})
        ASSERT_TRUE(std::isfinite(pColumn->m_fLiveValue)) << pColumn->GetID();

    // While collecting, the latest data set counts as storable only if the argument is true.
    Manager()->m_bCollecting = true;
    EXPECT_FALSE(Manager()->IsLatestDataSetStorable(false));
    EXPECT_TRUE(Manager()->IsLatestDataSetStorable(true));
    Manager()->m_bCollecting = false;
    EXPECT_EQ(ZIDIBrain::GetNextRunName(), L"Run 5");
    const uint64_t nRunID = Manager()->StoreLatestRun(false);
    ASSERT_NE(nRunID, 0u);
    GDataSet* pRun = World()->GetDataSet(nRunID);
    ASSERT_NE(pRun, nullptr);
    EXPECT_EQ(pRun->GetName(), L"Run 5");
    EXPECT_TRUE(pRun->m_bStoredRun);
    const GColumn* pCopy = World()->GetColumn(L"Run 5", L"Force");
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetNumCells(), 1u);
    // The latest data set keeps its columns; only the user's keep their cells.
    EXPECT_EQ(pSensorColumn->GetNumCells(), 0u);
    EXPECT_EQ(pUserColumn->GetNumCells(), 1u);
    // No live value is left of the rows that went, nor does the stored run have one; the calculated
    // column's copy took one when it was computed again over the stored rows.
    EXPECT_TRUE(std::isnan(pSensorColumn->m_fLiveValue));
    EXPECT_TRUE(std::isnan(pCalculated->m_fLiveValue));
    EXPECT_EQ(pUserColumn->m_fLiveValue, 7.0);
    for (const uint64_t nID : pRun->GetColumnIDs(true))
    {
        const GColumn* pStored = World()->GetColumn(nID);
        ASSERT_NE(pStored, nullptr);
        EXPECT_TRUE(std::isnan(pStored->m_fLiveValue)) << nID;
        EXPECT_EQ(pStored->GetNumCells(), 1u);
    }
}

TEST_F(ZIDIBrainLatestRunTest, SourcesAndChannelSensorsAreFoundByID)
{
    ZIDISimulatedSource source;
    // A valid ID of an object that is not a source, so the lookup must give null and not a wrongly
    // cast pointer.
    GStdObject other(kStdObjectTypeDataSet, nullptr);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(source.GetID(), true), &source);
    EXPECT_EQ(ZIDIBrain::GetSourceByID(other.GetID(), false), nullptr);
    auto* pSensor = new ZIDISensor();
    pSensor->m_nSourceID = source.GetID();
    pSensor->m_nChannelIndex = 2;
    pSensor->m_pParent = Manager();
    Manager()->InsertObject(pSensor, 0, false);
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(source.GetID(), 2), pSensor);
    // The source is right but the channel is not, and both have to match.
    EXPECT_EQ(Manager()->GetSensorForChannelIndex(source.GetID(), 1), nullptr);
    EXPECT_EQ(source.GetSensors(), (std::vector<ZIDISensor*>{pSensor}));
    EXPECT_TRUE(Manager()->GetSensorPtrVector(kSensorTypeAll, other.GetID()).empty());
}
} // namespace
