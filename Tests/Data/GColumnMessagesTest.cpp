/*
 * Checks how a GColumn reacts to messages and how MatchOldSensorColumn finds the column that a
 * reconnected sensor used to feed. Messages go straight into GColumn::Message, and MessageCounter
 * listeners registered through Listen record what the column sends on, with the data pointer that
 * came along. Sensor and FormerColumn build the two sides of a match: a live sensor, and a column
 * that remembers its former one. The fixture owns the counters, and the brain holds the sensors
 * until TearDown.
 */
#include "Data/DataTestSupport.h"

#include "Acquisition/ZIDIBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Formula/GParser.h"
#include "Formula/GTreeNode.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

namespace
{
// Builds one unit conversion with its equation already parsed. The tree sits in a shared pointer
// with DeleteTree as deleter, so copies of the record, such as those made when a vector is filled
// from a list, share one tree and the last copy frees all its nodes.
SUnitConversion Conversion(const cppstring& sFrom, const cppstring& sTo, const cppstring& sEquation)
{
    SUnitConversion conversion;
    conversion.m_sFrom = sFrom;
    conversion.m_sTo = sTo;
    conversion.m_sEquation = sEquation;
    conversion.m_pTree = std::shared_ptr<GTreeNode>(GParser::ParseString(sEquation),
                                                    [](GTreeNode* pRoot) { GTreeNode::DeleteTree(pRoot); });
    return conversion;
}

class GColumnMessagesTest : public DataTest
{
protected:
    void TearDown() override
    {
        // The brain is asked for with false and may be null, as in tests that never used it.
        // Sensors go before the counters because their source IDs name counters.
        if (ZIDIBrain* pBrain = DevUZABrain(false))
            pBrain->DestroyAllChildren();
        m_Counters.clear();
        DataTest::TearDown();
    }

    // Registers a new counter as a listener and returns it. Only messages sent after this call are
    // counted, so tests call it once their setup is done. The pointer stays valid when further
    // counters are added, since the vector holds pointers and not the counters themselves.
    MessageCounter* Listen(GStdObject* pObject)
    {
        m_Counters.push_back(std::make_unique<MessageCounter>());
        pObject->RegisterListener(m_Counters.back()->GetID());
        return m_Counters.back().get();
    }

    // A connected sensor whose calibration shows the pretty units, on a source that exists.
    ZIDISensor* Sensor(const cppstring& sIDName, const cppstring& sSubFamily, const cppstring& sFamily,
                       const cppstring& sPrettyUnits)
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.IDName = sIDName;
        pSensor->m_SensorRecord.SensorSubFamily = sSubFamily;
        pSensor->m_SensorRecord.SensorFamily = sFamily;
        ZUZECalibrationRecord calibration;
        calibration.PrettyUnits = sPrettyUnits;
        pSensor->ChangeCalibration(calibration, false, false);
        // A counter serves as the source, because the sensor needs only the ID of some existing
        // object. Kept in m_Counters, it lives until TearDown.
        m_Counters.push_back(std::make_unique<MessageCounter>());
        pSensor->SetSourceID(m_Counters.back()->GetID());
        DevUZABrain(true)->InsertObject(pSensor, 0, false);
        return pSensor;
    }

    // A column the removed sensor fed, with its former identity.
    GColumn* FormerColumn(GDataSet* pSet, const cppstring& sName, const cppstring& sIDName,
                          const cppstring& sSubFamily, const cppstring& sFamily, const cppstring& sUnits,
                          uint64_t nIndex = 0)
    {
        GColumn* pColumn = AddColumn(sName, pSet);
        // The matcher skips a column without this flag, whatever the remembered fields say.
        pColumn->m_bHasFormerSensor = true;
        pColumn->m_sFormerSensorIDName = sIDName;
        pColumn->m_sFormerSensorSubFamily = sSubFamily;
        pColumn->m_sFormerSensorFamily = sFamily;
        pColumn->m_sFormerSensorUnits = sUnits;
        // Index 0 is the sensor's first column. Higher indexes stand for further columns, which
        // are matched by equation instead.
        pColumn->m_nFormerSensorColumnIndex = nIndex;
        pColumn->SetUnits(sUnits);
        return pColumn;
    }

    std::vector<std::unique_ptr<MessageCounter>> m_Counters;
};

// ---- The message table

struct SPassedOn
{
    GMsg::EMessage m_eMessage;
    // True makes the column itself the data of the message, which is how a change it sent comes
    // back to it. Passing that on would send the same change round again.
    bool m_bFromItself;
    // How often the listener must hear the message: 1 when it is passed on, 0 when it is
    // swallowed.
    std::size_t m_nHeard;
};

class ColumnPassesChangesOn : public GColumnMessagesTest, public ::testing::WithParamInterface<SPassedOn>
{
};

INSTANTIATE_TEST_SUITE_P(Cases, ColumnPassesChangesOn,
                         ::testing::Values(SPassedOn{GMsg::kAllDataChanged, false, 1},
                                           SPassedOn{GMsg::kRefreshData, false, 1},
                                           SPassedOn{GMsg::kLatestRunStored, false, 1},
                                           SPassedOn{GMsg::kColumnCellsChanged, false, 1},
                                           SPassedOn{GMsg::kObjectChanged, false, 1},
                                           SPassedOn{GMsg::kColumnCellsChanged, true, 0},
                                           SPassedOn{GMsg::kObjectChanged, true, 0}));

// The message arrives with pInput as its data and leaves with pColumn, so listeners learn of the
// column they registered with and not of its input.
TEST_P(ColumnPassesChangesOn, AsItselfUnlessItSentTheChange)
{
    GColumn* pInput = AddColumn(L"Input");
    GColumn* pColumn = AddColumn(L"Column");
    MessageCounter* pListener = Listen(pColumn);
    EXPECT_EQ(pColumn->Message(GetParam().m_eMessage, GetParam().m_bFromItself ? pColumn : pInput), 0);
    // An assertion that stops the test, because the lines below read the last entry of m_vHeard.
    ASSERT_EQ(pListener->Count(GetParam().m_eMessage), GetParam().m_nHeard);
    if (GetParam().m_nHeard != 0)
    {
        EXPECT_EQ(pListener->m_vHeard.back().second, pColumn);
    }
}

TEST_F(GColumnMessagesTest, NamesUnitsCountsAndCellsByMessage)
{
    GColumn* pColumn = ColumnOf({1, 2, 3});
    pColumn->SetUnits(L"s");
    cppstring sText;
    EXPECT_EQ(pColumn->Message(GMsg::kGetName, &sText), 0);
    EXPECT_EQ(sText, L"Values");
    pColumn->Message(GMsg::kGetUnits, &sText);
    EXPECT_EQ(sText, L"s");
    // The string still holds the units from the query before, so getting the name back shows that
    // the message really wrote to it.
    pColumn->Message(GMsg::kGetNameAsWell, &sText);
    EXPECT_EQ(sText, L"Values");

    pColumn->Message(GMsg::kMarkCellCount, nullptr);
    // The mark takes the present number of cells, 3 here, and clearing it puts 0 back.
    EXPECT_EQ(pColumn->m_nCellsAtCollectionStart, 3u);
    pColumn->Message(GMsg::kClearCellCountMark, nullptr);
    EXPECT_EQ(pColumn->m_nCellsAtCollectionStart, 0u);
    pColumn->Message(GMsg::kLeaveCellsOutOfDocuments, nullptr);
    EXPECT_FALSE(pColumn->m_bCellsWrittenToDocument);
    pColumn->Message(GMsg::kWriteCellsInDocuments, nullptr);
    EXPECT_TRUE(pColumn->m_bCellsWrittenToDocument);

    MessageCounter* pListener = Listen(pColumn);
    pColumn->Message(GMsg::kClearColumn, nullptr);
    EXPECT_EQ(pColumn->GetNumCells(), 0u);
    // Forgets what the first clearing announced, so the count of 1 below belongs to the second one
    // alone.
    pListener->m_vHeard.clear();
    // An empty column still announces the clearing once.
    pColumn->Message(GMsg::kClearColumn, nullptr);
    EXPECT_EQ(pListener->Count(GMsg::kColumnCellsChanged), 1u);
}

TEST_F(GColumnMessagesTest, RangeNoticesGoOnUnlessTheyNameTheColumnItself)
{
    GColumn* pColumn = AddColumn(L"Column");
    MessageCounter* pListener = Listen(pColumn);
    // The first field names the column whose cells changed. An ID 1000 higher is simply one that
    // is not this column's.
    SColumnDataChange own{pColumn->GetID(), 0, 1, true};
    SColumnDataChange other{pColumn->GetID() + 1000, 0, 1, true};
    EXPECT_EQ(pColumn->Message(GMsg::kColumnRangeChanged, &own), 0);
    // A notice without data is dropped like the column's own: it returns 0 and nothing is sent on.
    EXPECT_EQ(pColumn->Message(GMsg::kColumnRangeChanged, nullptr), 0);
    EXPECT_EQ(pListener->Count(GMsg::kColumnRangeChanged), 0u);
    pColumn->Message(GMsg::kColumnRangeChanged, &other);
    ASSERT_EQ(pListener->Count(GMsg::kColumnRangeChanged), 1u);
    // Unlike the general change messages, a range notice keeps its data, so listeners get the very
    // same record.
    EXPECT_EQ(pListener->m_vHeard.back().second, &other);
}

TEST_F(GColumnMessagesTest, ErrorAndMarkerColumnsFollowDeletionAndRenumbering)
{
    GColumn* pErrors = AddColumn(L"Errors");
    GColumn* pMarkers = AddColumn(L"Markers");
    GColumn* pColumn = AddColumn(L"Column");
    pColumn->SetErrorColumnID(pErrors->GetID());
    pColumn->SetDisplayPPColumnID(pMarkers->GetID());

    // The pair holds the old ID, then the new one. The new number need not belong to an object, as
    // the column just stores it.
    SStdIDPair pair{pMarkers->GetID(), 987654};
    EXPECT_EQ(pColumn->Message(GMsg::kReplaceOldID, &pair), 0);
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, 987654u);
    // The message carries a pointer to the ID of the deleted object. Only a reference equal to
    // that ID is set to 0, so the marker column stays when the error column goes.
    uint64_t nGone = pErrors->GetID();
    pColumn->Message(GMsg::kObjectDestroyed, &nGone);
    EXPECT_EQ(pColumn->m_nErrorColumnID, 0u);
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, 987654u);
    nGone = 987654;
    pColumn->Message(GMsg::kObjectDestroyed, &nGone);
    EXPECT_EQ(pColumn->m_nDisplayPPColumnID, 0u);
    // Without an ID there is nothing to compare, and the message is still answered with 0.
    EXPECT_EQ(pColumn->Message(GMsg::kObjectDestroyed, nullptr), 0);
}

TEST_F(GColumnMessagesTest, CalculatedColumnsAreSuspendedResumedAndLoseTheirSourceWithThem)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pColumn = pSet->AddNewCalcColumn(L"Calc", L"C", L"", L"1");
    GDataSource* pSource = pColumn->GetDataSourcePtr();
    ASSERT_NE(pSource, nullptr);
    GColumn* pManual = AddColumn(L"Manual", pSet);

    // The manual column is listed as well, though it has no calculation to suspend. Handling the
    // message there must leave pSource alone.
    std::vector<uint64_t> vListed{pColumn->GetID(), pManual->GetID()};
    pColumn->Message(GMsg::kSuspendCalculatedColumns, &vListed);
    pManual->Message(GMsg::kSuspendCalculatedColumns, &vListed);
    EXPECT_FALSE(pSource->m_bListening);
    // Resuming needs the list: with null data the source stays suspended.
    pColumn->Message(GMsg::kResumeCalculatedColumns, nullptr);
    EXPECT_FALSE(pSource->m_bListening);
    pColumn->Message(GMsg::kResumeCalculatedColumns, &vListed);
    EXPECT_TRUE(pSource->m_bListening);

    // The ID is taken while the source still exists, since pSource must not be used once the
    // source is gone.
    const uint64_t nSourceID = pSource->GetID();
    pColumn->Message(GMsg::kAboutToBeDeleted, nullptr);
    // Deletion may wait in the message queue, so the queue is emptied before the lookup by ID.
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(GStdObject::GetStdObjectPtr(nSourceID), nullptr);
}

TEST_F(GColumnMessagesTest, CollectionStartNotesTheCollectModeInTheLatestRun)
{
    GDataSet* pLatest = AddDataSet(L"Latest");
    pLatest->m_bLatest = true;
    GColumn* pColumn = AddColumn(L"Column", pLatest);
    GColumn* pOlder = AddColumn(L"Older");
    // The mode is read from the brain's collection record when the start message arrives, so it
    // has to be set before that.
    DevUZABrain(true)->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeSelectedEvents;
    pColumn->Message(GMsg::kCollectionStarting, nullptr);
    pOlder->Message(GMsg::kCollectionStarting, nullptr);
    EXPECT_EQ(pColumn->m_nLastDataCollectedMode, static_cast<uint32_t>(kUserCollectModeSelectedEvents));
    // The data set of this column is not flagged as latest, so its mode stays at 0.
    EXPECT_EQ(pOlder->m_nLastDataCollectedMode, 0u);
}

TEST_F(GColumnMessagesTest, CopiesOfListenersFollowExceptBinGraphs)
{
    GColumn* pColumn = AddColumn(L"Column");
    GColumn* pOther = AddColumn(L"Other");
    // Both graphs sort the column's values into bins of their own. For their IDs the column
    // answers false, while for an ordinary listener such as another column it answers true.
    GUIGraphFFT fft(nullptr);
    GUIGraphHistogram histogram(nullptr);
    EXPECT_TRUE(pColumn->BroadcastToDuplicateObjects(pOther->GetID()));
    EXPECT_FALSE(pColumn->BroadcastToDuplicateObjects(fft.GetID()));
    EXPECT_FALSE(pColumn->BroadcastToDuplicateObjects(histogram.GetID()));

    std::vector<uint64_t> vIDs;
    // A plain column refers to nothing outside its page, so the result is false and the list stays
    // empty.
    EXPECT_FALSE(pColumn->GetNonPageRefIDs(&vIDs));
    EXPECT_TRUE(vIDs.empty());
    GColumn* pCalculated = CalculatedColumn(L"", {pColumn});
    EXPECT_TRUE(pCalculated->GetNonPageRefIDs(&vIDs));
    // The columns the calculation reads, then its source.
    EXPECT_EQ(vIDs, (std::vector<uint64_t>{pColumn->GetID(), pCalculated->m_nDataSourceID}));
}

TEST_F(GColumnMessagesTest, GPSSensorNamesSetTheGeoRole)
{
    // The last entry is the counterexample: TMP is no GPS sensor name and must leave the role at
    // none.
    const std::pair<const wchar_t*, EGeoDataCoordinateRole> roles[] = {
        {L"GPS_LAT", kGeoRoleLatitude}, {L"GPS_LONG", kGeoRoleLongitude},      {L"GPS_ALT", kGeoRoleAltitude},
        {L"GPS_SPEED", kGeoRoleSpeed},  {L"GPS_DIRECTION", kGeoRoleDirection}, {L"TMP", kGeoRoleNone}};
    for (const auto& [pName, eRole] : roles)
    {
        GColumn* pColumn = AddColumn(pName);
        pColumn->InitWithSensorName(pName);
        EXPECT_EQ(pColumn->m_eGeoRole, eRole) << pName;
        EXPECT_EQ(pColumn->m_eDataType, kColumnDataTypeNumbers);
    }
}

// ---- Matching reconnected sensors

TEST_F(GColumnMessagesTest, EveryPassOfTheSensorMatcher)
{
    GDataSet* pSet = AddDataSet(L"Run");
    // The family column is added first on purpose. A search that took the first column with any
    // likeness would return it instead of pExact, which has the same sensor name and units.
    GColumn* pFamily = FormerColumn(pSet, L"F", L"OTHER", L"", L"Temperature", L"°C");
    GColumn* pExact = FormerColumn(pSet, L"E", L"TMP", L"", L"Temperature", L"°C");
    GColumn* pFahrenheit = FormerColumn(pSet, L"K", L"TMP", L"", L"Temperature", L"°F");

    ZIDISensor* pSensor = Sensor(L"TMP", L"", L"Temperature", L"°C");
    uint64_t nConversion = 0;
    // Pass 0 beats an earlier column of the same family.
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, &nConversion, 0, L""), pExact);
    // All bits set means that no conversion is needed, as the former units are those the sensor
    // shows.
    EXPECT_EQ(nConversion, ~uint64_t(0));

    // The sensor now shows other units: pass 1 finds the column its conversions reach, the last fitting
    // conversion counting.
    pSensor->m_SensorRecord.UnitConversions = {Conversion(L"°C", L"°F", L"x*9/5+32"),
                                               Conversion(L"°C", L"K", L"x+273.15"),
                                               Conversion(L"°C", L"°F", L"x*1.8+32")};
    // Index 1 is the conversion to K, so the sensor now shows K and neither °C nor °F fits
    // directly.
    pSensor->SetCurrentConversionIndex(1);
    // Takes pExact out of the search. Left are pFahrenheit, with the right sensor name, and
    // pFamily, with only the right family.
    pExact->m_bHasFormerSensor = false;
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, &nConversion, 0, L""), pFahrenheit);
    // Conversions 0 and 2 both lead from °C to °F, and the later one is reported.
    EXPECT_EQ(nConversion, 2u);
    // Without the output only passes 2, 4 and 6 remain: the family column in the displayed units.
    pFamily->m_sFormerSensorUnits = L"K";
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, nullptr, 0, L""), pFamily);

    // An empty former sub-family never matches in pass 2, but does in pass 3.
    GDataSet* pSub = AddDataSet(L"Sub");
    // Sensor name and family differ from those of both sensors, so only the sub-family can bring
    // about a match here.
    GColumn* pNoSub = FormerColumn(pSub, L"S", L"X", L"", L"Y", L"°F");
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSub, nullptr, 0, L""), nullptr);
    ZIDISensor* pOtherSensor = Sensor(L"Z", L"", L"W", L"°C");
    pOtherSensor->m_SensorRecord.UnitConversions = {Conversion(L"°C", L"°F", L"x*1.8+32")};
    // Now both sub-families are empty and equal, and conversion 0 reaches the column's °F, so the
    // pass that allows conversions accepts it.
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pOtherSensor, pSub, &nConversion, 0, L""), pNoSub);
    EXPECT_EQ(nConversion, 0u);
    pNoSub->m_sFormerSensorSubFamily = L"Probe";
    pOtherSensor->m_SensorRecord.SensorSubFamily = L"Probe";
    // With a sub-family that is not empty and the units the sensor shows, the match needs no
    // conversion, so it works without the output.
    pNoSub->m_sFormerSensorUnits = L"°C";
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pOtherSensor, pSub, nullptr, 0, L""), pNoSub);

    // No match leaves the output at none.
    GDataSet* pEmpty = AddDataSet(L"Empty");
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pEmpty, &nConversion, 0, L""), nullptr);
    // The variable still held 0 from the match above, so this value shows that the matcher resets
    // it even when it finds nothing.
    EXPECT_EQ(nConversion, ~uint64_t(0));
}

TEST_F(GColumnMessagesTest, AFurtherColumnMatchesByItsEquationOnly)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pInput = AddColumn(L"Input", pSet);
    GColumn* pFurther = CalculatedColumn(L"", {pInput});
    static_cast<GCalcColumnSource*>(pFurther->GetDataSourcePtr())->SetEquation(L"2*x");
    pFurther->m_bHasFormerSensor = true;
    // Index 1 marks a further column of the sensor. No former name or family is set, so nothing
    // but the equation can link it to the sensor NEW.
    pFurther->m_nFormerSensorColumnIndex = 1;
    ZIDISensor* pSensor = Sensor(L"NEW", L"", L"None", L"V");
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, nullptr, 1, L"2*x"), pFurther);
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, nullptr, 1, L"3*x"), nullptr);
    pFurther->m_nFormerSensorColumnIndex = 0;
    // For index 0 the equation does not count, and the column has no identity that fits, so the
    // same equation finds nothing.
    EXPECT_EQ(GColumn::MatchOldSensorColumn(pSensor, pSet, nullptr, 0, L"2*x"), nullptr);
}

TEST_F(GColumnMessagesTest, AUnitsChangeOnASensorColumnConvertsItsCells)
{
    GDataSet* pSet = AddDataSet(L"Run");
    GColumn* pColumn = ColumnOf({1, 2}, pSet);
    GColumn* pManual = ColumnOf({1, 2}, pSet);
    // ColumnOf gave both columns the same name, which would clash within one data set.
    pManual->SetName(L"Manual", false);
    ZIDISensor* pSensor = Sensor(L"DIST", L"", L"Distance", L"m");
    pSensor->m_SensorRecord.UnitConversions = {Conversion(L"m", L"cm", L"x*100")};
    pSensor->SetSensorColumnIDs({pColumn->GetID()});
    pColumn->SetUnits(L"m");
    pManual->SetUnits(L"m");

    // The flag and the shared source ID tie the column to the sensor. The manual column gets
    // neither, which is the only difference that matters below.
    pColumn->m_bSensorInputColumn = true;
    pColumn->m_nDataSourceID = pSensor->m_nSourceID;
    SManualColumnMultiDlgOptions options = pColumn->GetManualColumnMultiDlgOptions();
    EXPECT_TRUE(options.m_Definition.m_bHasSensor);
    // The list offers the units that the sensor's conversions lead to, by name.
    EXPECT_EQ(options.m_Definition.m_vUnitConversions, std::vector<cppstring>{L"cm"});
    options.m_Definition.m_sUnits = L"cm";
    MessageCounter* pListener = Listen(pColumn);
    pColumn->SetManualColumnMultiDlgOptions(options);
    // The conversion x*100 is applied to the stored cells: 2 m becomes 200 cm. All cells change,
    // yet listeners hear a single message.
    EXPECT_EQ(pColumn->GetCellVector()[1].m_fValue, 200.0);
    EXPECT_EQ(pColumn->GetUnits(), L"cm");
    EXPECT_EQ(pListener->Count(GMsg::kColumnCellsChanged), 1u);

    // A manual column only renames its units.
    SManualColumnMultiDlgOptions manual = pManual->GetManualColumnMultiDlgOptions();
    manual.m_Definition.m_sUnits = L"mm";
    MessageCounter* pManualListener = Listen(pManual);
    pManual->SetManualColumnMultiDlgOptions(manual);
    // Without a sensor there is no conversion to apply, so 2 stays 2 under the new units and no
    // cell change is announced.
    EXPECT_EQ(pManual->GetCellVector()[1].m_fValue, 2.0);
    EXPECT_EQ(pManual->GetUnits(), L"mm");
    EXPECT_EQ(pManualListener->Count(GMsg::kColumnCellsChanged), 0u);
}
} // namespace
