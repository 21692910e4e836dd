/*
 * Checks when and how the model's changes reach the published dictionaries. Some changes, such as
 * edits and renames, are written while their message is handled; others, such as new columns and
 * rebuilds, wait for the next tick. The tests therefore read the nodes before and after Tick to
 * tell the two apart, and use Later to move the clock between two stamps that must differ. The
 * last tests hold a lock from another thread to show that an update which cannot be written is
 * kept for a later tick.
 */
#include "DataServer/GDSInterfacePublishFixture.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Data/SChannelReadout.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/RSTNode.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"
#include "Support/StTraceCapture.h"
#include "TablesMeters/GUIMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace
{
std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

// Comparing whole key sets makes an extra key fail as well as a missing one. A null value has no
// members and gives an empty set.
std::set<std::string> Keys(const Json::Value& value)
{
    std::set<std::string> keys;
    for (const std::string& sKey : value.getMemberNames())
        keys.insert(sKey);
    return keys;
}

TEST_F(GDSInterfacePublishTest, EveryKeyOfEveryDictionaryAfterTheFirstLiveTick)
{
    // The columns differ in length, so a valueCount taken from the wrong column would show.
    GDataSet* pSet = NewSet(L"Run", {{1.0, 2.0}, {3.0}});
    Tick();
    const Json::Value status = Status();
    EXPECT_EQ(Keys(status), (std::set<std::string>{"collection", "columnListTimeStamp", "columns", "sessionDesc",
                                                    "sessionID", "sets", "viewListTimeStamp", "views"}))
        << status.toStyledString();
    EXPECT_EQ(Keys(status["collection"]), (std::set<std::string>{"canControl", "isCollecting"}));
    EXPECT_FALSE(status["collection"]["isCollecting"].asBool());
    EXPECT_EQ(status["sessionID"].asString(), Narrow(GDocument::GetCurrentDocument()->m_sSessionID));

    const std::string sColumn = ClientID(ColumnOf(pSet, 0)->GetID());
    const Json::Value summary = status["columns"][sColumn];
    EXPECT_EQ(Keys(summary),
              (std::set<std::string>{"formatStr", "groupID", "id", "liveValue", "liveValueTimeStamp", "name",
                                     "position", "setID", "units", "valueCount", "valuesTimeStamp"}));
    EXPECT_EQ(summary["id"].asString(), sColumn);
    EXPECT_EQ(summary["setID"].asString(), ClientID(pSet->GetID()));
    EXPECT_EQ(summary["valueCount"].asUInt(), 2u);
    EXPECT_EQ(summary["position"].asUInt(), 0u);
    EXPECT_EQ(status["columns"][ClientID(ColumnOf(pSet, 1)->GetID())]["position"].asUInt(), 1u);

    const Json::Value set = status["sets"][ClientID(pSet->GetID())];
    EXPECT_EQ(Keys(set), (std::set<std::string>{"colIDs", "name", "position"}));
    EXPECT_EQ(set["name"].asString(), "Run");
    // Stops the test here if the list is short, before its first entry is read.
    ASSERT_EQ(set["colIDs"].size(), 2u);
    EXPECT_EQ(set["colIDs"][0].asString(), sColumn);
    EXPECT_EQ(set["position"].asInt(), pSet->GetPosition());

    const Json::Value info = Published(GDSInterface::NODE_ID_INFO);
    EXPECT_EQ(Keys(info), (std::set<std::string>{"agent", "agentVers", "apiVers", "platform"}));
    EXPECT_EQ(info["agent"].asString(), "com.quorbel.tallyscope");
    EXPECT_EQ(info["apiVers"].asString(), "1.0.2");
    EXPECT_EQ(info["platform"].asString(), Narrow(GUtils::OSGetVersionString()));
    EXPECT_EQ(info["agentVers"].asString(), Narrow(Brain()->GetPreferences()->m_sVersion));
    // Written once.
    Brain()->GetPreferences()->m_sVersion = L"changed";
    // The version in the preferences has changed, so a tick that wrote the info node again would
    // show up as a difference.
    Tick();
    EXPECT_EQ(Published(GDSInterface::NODE_ID_INFO), info);

    EXPECT_TRUE(Published(GDSInterface::NODE_ID_DATASETS).empty());
    // Compared as text, which also fixes the format: whole numbers appear without a decimal point
    // and there is no space after the comma.
    EXPECT_EQ(ColumnNodeText(Model()->ObjectIDToClientID(ColumnOf(pSet, 0)->GetID())), "{\"values\": [1,2]}");
}

TEST_F(GDSInterfacePublishTest, ViewsAreRepublishedOnlyWhenTheFirstPageChanges)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GPage* pPage = pDocument->GetPageByIndex(0);
    ASSERT_NE(pPage, nullptr);
    GDataSet* pSet = NewSet(L"Shown", {{1.0}});
    Tick();
    const Json::Value before = Status();
    // Puts the clock 7 ms past the tick, so that a list published again could not carry the old
    // time.
    Later();
    Tick();
    EXPECT_EQ(Status()["viewListTimeStamp"], before["viewListTimeStamp"]) << "nothing changed";
    GStdObject* pObject = GDocument::FactoryCreate(kStdObjectTypePageDigitalMeter, pPage);
    pPage->InsertObject(pObject, 0, false);
    auto* pMeter = dynamic_cast<GUIMeter*>(pObject);
    ASSERT_NE(pMeter, nullptr);
    // The meter is bound to the column before the tick, so one publication must show both the new
    // view and its column.
    pMeter->ChangeToNewColumnID(ColumnOf(pSet, 0)->GetID());
    Later();
    Tick();
    const Json::Value after = Status();
    EXPECT_GT(after["viewListTimeStamp"].asUInt(), before["viewListTimeStamp"].asUInt());
    const std::string sMeter = ClientID(pMeter->GetID());
    ASSERT_TRUE(after["views"].isMember(sMeter)) << after["views"].toStyledString();
    EXPECT_EQ(after["views"][sMeter]["viewType"].asString(), "meter");
    EXPECT_EQ(after["views"][sMeter]["colID"].asString(), ClientID(ColumnOf(pSet, 0)->GetID()));
}

TEST_F(GDSInterfacePublishTest, EmptyCellsArePublishedAsNull)
{
    GDataSet* pSet = NewSet(L"Gaps", {{1.5}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    // The column had one cell, so writing row 2 leaves row 1 empty. The empty row has to keep its
    // place as null, or 3.5 would move up to row 1.
    pColumn->SetCellValue(2, 3.5);
    Tick();
    EXPECT_EQ(ColumnNodeText(Model()->ObjectIDToClientID(pColumn->GetID())), "{\"values\": [1.5,null,3.5]}");
}

TEST_F(GDSInterfacePublishTest, NothingIsPublishedWhileTheServerIsStopped)
{
    Server()->StopServerOperation();
    // The nodes are read in memory, so they can still be compared while the server is stopped.
    const Json::Value before = Status();
    GDataSet* pSet = NewSet(L"Quiet", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Append(pColumn, {2.0});
    pColumn->SetName(L"Renamed", true);
    // Sent straight to the model, which must ignore it now; with the server running, the start of
    // a collection turns throttling on.
    Model()->Message(GMsg::kCollectionStarting, nullptr);
    EXPECT_FALSE(QBXCacheManager::SharedManager()->IsThrottling());
    // A second tick shows that the changes were not merely put off by one.
    Tick();
    Tick();
    EXPECT_EQ(Status(), before);
    const std::string sClientID = ClientID(pColumn->GetID());
    EXPECT_EQ(Status().toStyledString().find(sClientID), std::string::npos);
    // Client IDs are still handed out.
    EXPECT_EQ(Model()->ClientIDToObjectID(Model()->ObjectIDToClientID(pColumn->GetID())), pColumn->GetID());
    // Handing out a client ID does not register the object, so the two are checked apart.
    EXPECT_FALSE(Model()->ObjectIDIsRegistered(pColumn->GetID()));
}

TEST_F(GDSInterfacePublishTest, ColumnsComeOnTheNextTickAndDeletedOnesKeepTheirNodes)
{
    GDataSet* pSet = NewSet(L"Coming", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    // The client ID is available before the column is published, which lets the test look for the
    // node both before and after the tick.
    const cppstring sClientID = Model()->ObjectIDToClientID(pColumn->GetID());
    EXPECT_FALSE(Status()["columns"].isMember(Narrow(sClientID)));
    EXPECT_TRUE(ColumnNodeText(sClientID).empty());
    const uint32_t nListStamp = Status()["columnListTimeStamp"].asUInt();
    // The list stamp must become strictly greater, so the clock moves on first.
    Later();
    Tick();
    EXPECT_TRUE(Status()["columns"].isMember(Narrow(sClientID)));
    EXPECT_GT(Status()["columnListTimeStamp"].asUInt(), nListStamp);
    EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1]}");

    // The ID is kept because pColumn must not be used once the object is deleted.
    const uint64_t nColumnID = pColumn->GetID();
    GStdObject::DeleteObject(pSet, nColumnID);
    ASSERT_EQ(GStdObject::GetStdObjectPtr(nColumnID), nullptr);
    Tick();
    EXPECT_FALSE(Status()["columns"].isMember(Narrow(sClientID)));
    // The column leaves the status, but its values node stays, so a client that still asks for the
    // old path gets the last values.
    EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1]}");
}

TEST_F(GDSInterfacePublishTest, AnEditReachesTheValuesBeforeItsMessageReturns)
{
    GDataSet* pSet = NewSet(L"Edit", {{1.0, 2.0, 3.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    const std::string sClientID = ClientID(pColumn->GetID());
    const uint32_t nStamp = Status()["columns"][sClientID]["valuesTimeStamp"].asUInt();
    // The stamp read above must be exceeded, not just equalled, by the edit that follows.
    Later();
    pColumn->SetCellValue(1, 20.0);
    pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
    // There is no tick between the broadcast and this check, so the values must have been written
    // while the message was handled.
    EXPECT_EQ(ColumnNodeText(Model()->ObjectIDToClientID(pColumn->GetID())), "{\"values\": [1,20,3]}");
    // The second change takes the other route: a message with a row range, here row 3 only, in
    // place of one for the whole column.
    Append(pColumn, {4.0});
    const Json::Value summary = Status()["columns"][sClientID];
    EXPECT_GT(summary["valuesTimeStamp"].asUInt(), nStamp);
    EXPECT_EQ(summary["valueCount"].asUInt(), 4u);
    EXPECT_EQ(ColumnNodeText(Model()->ObjectIDToClientID(pColumn->GetID())), "{\"values\": [1,20,3,4]}");
}

// The values updated in place from the first changed row are the values published anew, byte for byte.
TEST_F(GDSInterfacePublishTest, InPlaceValuesEqualAFullPublication)
{
    // The steps build on each other, since all work on the same column. Starting from 1, 2, 3 it
    // holds 1, 2, 3, 4, 5, 6, then 1, -2, 3, 4, 5, 6, then 9, -2, 3, 4, 5, 6, then 9, -2, and at
    // the end an empty third cell. A mistake in one step may therefore also show in the next.
    struct SStep
    {
        const char* m_pWhat;
        std::function<void(GColumn*)> m_Change;
    };
    const SStep steps[] = {
        {"appended rows", [](GColumn* p) { Append(p, {4.0, 5.0, 6.0}); }},
        {"a row in the middle",
         [](GColumn* p)
         {
             p->SetCellValue(1, -2.0);
             // The range names row 1 alone, yet the rows after it must still be there in the
             // published text.
             SColumnDataChange change{p->GetID(), 1, 1, true};
             p->Broadcast(GMsg::kColumnRangeChanged, &change);
         }},
        {"a range that is not only a range",
         [](GColumn* p)
         {
             // The changed cell is row 0 while the message names row 4 with m_bRangeOnly false.
             // Updating from row 4 alone would leave the old 1 in place of 9, so the range must
             // not be relied on here.
             p->SetCellValue(0, 9.0);
             SColumnDataChange change{p->GetID(), 4, 4, false};
             p->Broadcast(GMsg::kColumnRangeChanged, &change);
         }},
        {"the column shrank",
         [](GColumn* p)
         {
             // Rows 2 to the end go, so the published array has to lose its tail as well as take
             // new values.
             p->DeleteCells(2, GColumn::kEndOfColumn);
             p->Broadcast(GMsg::kColumnCellsChanged, p);
         }},
        {"an empty cell appended", [](GColumn* p) { Append(p, {std::nan("")}); }},
    };
    GDataSet* pSet = NewSet(L"InPlace", {{1.0, 2.0, 3.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    for (const SStep& step : steps)
    {
        step.m_Change(pColumn);
        // The expected text is made afresh from all the cells, with the same StreamJSON arguments
        // as the fixture uses, so that the two can be compared as strings.
        QBXDictionary expected;
        expected.SetPropForKey(L"values", pColumn->GetCellsAsPropertyTreeEntity(0, 0));
        cppstring sExpected;
        expected.StreamJSON(sExpected, 0, false);
        EXPECT_EQ(ColumnNodeText(Model()->ObjectIDToClientID(pColumn->GetID())), Narrow(sExpected))
            << step.m_pWhat;
    }
}

TEST_F(GDSInterfacePublishTest, EventModesRebuildEveryColumnOnTheNextTick)
{
    for (const EUserCollectMode eMode : {kUserCollectModeEventsWithEntry, kUserCollectModeSelectedEvents})
    {
        // Both modes get a set of their own. The set of the first pass stays, so the second pass
        // also checks the older columns.
        GDataSet* pSet = NewSet(L"Events", {{1.0}, {2.0}});
        GColumn* pColumn = ColumnOf(pSet, 0);
        Tick();
        // The mode changes only after the tick, when the columns already have nodes; the delay
        // seen below is then due to the mode and not to a missing node.
        DevUZABrain(true)->GetCollectionRecord(true)->m_eUserCollectMode = eMode;
        const Json::Value before = Status();
        const cppstring sClientID = Model()->ObjectIDToClientID(pColumn->GetID());
        Later();
        Append(pColumn, {5.0});
        // The cell is written, but in these modes its message only asks for a rebuild, so the node
        // and the summaries stay as they were until the tick.
        EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1]}") << eMode;
        EXPECT_EQ(Status()["columns"], before["columns"]) << eMode;
        Tick();
        EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1,5]}") << eMode;
        const Json::Value after = Status();
        EXPECT_GT(after["columnListTimeStamp"].asUInt(), before["columnListTimeStamp"].asUInt()) << eMode;
        // The second column had no change of its own, yet its stamp must rise too, because the
        // rebuild covers every column.
        for (const std::string& sID : after["columns"].getMemberNames())
            EXPECT_GT(after["columns"][sID]["valuesTimeStamp"].asUInt(),
                      before["columns"][sID]["valuesTimeStamp"].asUInt())
                << eMode << " " << sID;
        // Goes back to the time-based mode, so that the next pass starts with it and later code
        // does not inherit an event mode.
        DevUZABrain(true)->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeTimeBased;
    }
}

TEST_F(GDSInterfacePublishTest, AChangeOfAColumnWithoutANodeIsTracedAndPublishedOnTheNextTick)
{
    GDataSet* pSet = NewSet(L"New", {});
    // No tick follows the creation, so the column has no values node when the appends below are
    // announced.
    GColumn* pColumn = World()->AddNewColumn(pSet->GetName(), L"Fresh");
    const cppstring sClientID = Model()->ObjectIDToClientID(pColumn->GetID());
    StTraceCapture trace;
    Append(pColumn, {1.0});
    Append(pColumn, {2.0});
    const cppstring sText = L"UpdateColumnValues could not locate child node (/columns/" + sClientID +
                            L"). So, sadly, rebuilding ALL nodes. Lame.";
    // Each append looks for the node and fails, so two appends trace the message twice; a rebuild
    // that is already pending does not silence the second.
    EXPECT_EQ(trace.Count(sText), 2u) << Narrow(trace.Text());
    Tick();
    // One tick is enough for both appends, since the rebuild reads the cells as they are then.
    EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1,2]}");
    EXPECT_EQ(Status()["columns"][Narrow(sClientID)]["valueCount"].asUInt(), 2u);
    // The rebuild has to clear the pending change as well; left set, it would stand for rows that
    // are already published.
    EXPECT_EQ(Model()->ChangeRecordFor(sClientID)->m_bPending, false);
}

TEST_F(GDSInterfacePublishTest, RenamesUnitsAndFormatsChangeTheSummaryInPlace)
{
    GDataSet* pSet = NewSet(L"Names", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    const std::string sClientID = ClientID(pColumn->GetID());
    const Json::Value before = Status();
    Later();
    pColumn->SetName(L"Pressure", true);
    pColumn->SetUnits(L"kPa");
    // Read without a tick, so the name and units must have been written by their own messages.
    Json::Value summary = Status()["columns"][sClientID];
    EXPECT_EQ(summary["name"].asString(), "Pressure");
    EXPECT_EQ(summary["units"].asString(), "kPa");
    // Neither a name nor a unit alters a value, so the two value stamps stay, and the column list
    // keeps its stamp because no column came or went.
    for (const char* pStamp : {"valuesTimeStamp", "liveValueTimeStamp"})
        EXPECT_EQ(summary[pStamp], before["columns"][sClientID][pStamp]) << pStamp;
    EXPECT_EQ(Status()["columnListTimeStamp"], before["columnListTimeStamp"]);

    const cppstring sOldFormat = pColumn->GetCStyleFormatString();
    pColumn->SetPrecision(pColumn->GetPrecision() + 3);
    // Makes sure that the precision really alters the format string. Otherwise the check after the
    // tick would pass even with the old format still published.
    ASSERT_NE(pColumn->GetCStyleFormatString(), sOldFormat);
    // Unlike the name and units, the format is looked for only after a tick.
    Tick();
    EXPECT_EQ(Status()["columns"][sClientID]["formatStr"].asString(), Narrow(pColumn->GetCStyleFormatString()));
}

TEST_F(GDSInterfacePublishTest, LiveReadoutsReachOnlyPublishedColumns)
{
    GDataSet* pSet = NewSet(L"Live", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    const std::string sClientID = ClientID(pColumn->GetID());
    const uint32_t nStamp = Status()["columns"][sClientID]["liveValueTimeStamp"].asUInt();
    Later();
    // The value is set on the column first, because the readout below is given nothing but the
    // column's ID; the published text is compared with the column's own readout string.
    pColumn->SetLiveDataValue(2.25);
    SChannelReadout readout;
    readout.m_nColumnID = pColumn->GetID();
    Model()->Message(GMsg::kLiveValueChanged, &readout);
    const Json::Value summary = Status()["columns"][sClientID];
    EXPECT_GT(summary["liveValueTimeStamp"].asUInt(), nStamp);
    EXPECT_EQ(summary["liveValue"].asString(), Narrow(pColumn->GetLiveReadoutStringValue()));
    // Two empty strings would also be equal above, so the text itself is checked.
    EXPECT_FALSE(summary["liveValue"].asString().empty());

    // An object that never had a client ID does not get one from a readout.
    const uint64_t nUnknown = pColumn->GetID() + 100000;
    // The same readout is sent again with an ID far above the column's. The model must drop it
    // without registering the ID or touching the status.
    readout.m_nColumnID = nUnknown;
    const Json::Value before = Status();
    Model()->Message(GMsg::kLiveValueChanged, &readout);
    EXPECT_FALSE(Model()->ObjectIDIsRegistered(nUnknown));
    EXPECT_EQ(Status(), before);
}

TEST_F(GDSInterfacePublishTest, CollectionMessagesThrottleTheCache)
{
    QBXCacheManager* pCache = QBXCacheManager::SharedManager();
    // Sent to the application's brain and not to the model, so the test also covers the way the
    // message takes from one to the other.
    Brain()->Message(GMsg::kCollectionStarting, nullptr);
    EXPECT_TRUE(pCache->IsThrottling());
    Brain()->Message(GMsg::kCollectionEnded, nullptr);
    EXPECT_FALSE(pCache->IsThrottling());
    // The set-up of columns changed: every column anew on the next tick.
    Brain()->Message(GMsg::kSensorUnitsChanging, nullptr);
    // The message only sets the flag; the work is done on the tick, which clears it.
    EXPECT_TRUE(Model()->IsRebuildColumnsPending());
    Tick();
    EXPECT_FALSE(Model()->IsRebuildColumnsPending());
}

TEST_F(GDSInterfacePublishTest, SessionAndCollectionStateAreRepublishedEveryTick)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    pDocument->m_sSessionFileName = L"Lab 4.tsc";
    Tick();
    EXPECT_EQ(Status()["sessionDesc"].asString(), "Lab 4.tsc");
    const std::string sSession = Status()["sessionID"].asString();
    pDocument->CreateNewSessionInfo(false);
    // Called directly, with no tick, so the new session ID must be in the status when this
    // returns.
    Model()->UpdateSessionInfo();
    EXPECT_NE(Status()["sessionID"].asString(), sSession);

    // Remote control has to be allowed first, since without it collection counts as disabled
    // whatever SetCollectionDisabled is given.
    Server()->m_bAllowRemoteControl = true;
    GDSInterface::SetCollectionDisabled(true);
    EXPECT_FALSE(Status()["collection"]["canControl"].asBool());
    GDSInterface::SetCollectionDisabled(false);
    // Compared with IsCollectionDisabled instead of with true, because allowing collection again
    // need not make it available in every environment.
    EXPECT_EQ(Status()["collection"]["canControl"].asBool(), !GDSInterface::IsCollectionDisabled());
    Server()->m_bAllowRemoteControl = false;
    EXPECT_TRUE(GDSInterface::IsCollectionDisabled());
    // Writing the server's flag calls nothing in the model, so canControl follows only on the
    // tick, whereas SetCollectionDisabled published it at once.
    Tick();
    EXPECT_FALSE(Status()["collection"]["canControl"].asBool());
    Server()->m_bAllowRemoteControl = true;
}

TEST_F(GDSInterfacePublishTest, ClientIDsFollowTheStoredRun)
{
    // Column counts of the latest and the stored set: equal, more stored, and more latest. The
    // last two leave columns without a partner at the same position.
    struct SCase
    {
        std::size_t m_nLatest;
        std::size_t m_nStored;
    };
    for (const SCase c : {SCase{2, 2}, SCase{2, 3}, SCase{3, 2}})
    {
        GDataSet* pLatest = NewSet(L"Latest", std::vector<std::vector<double>>(c.m_nLatest, {1.0}));
        GDataSet* pStored = NewSet(L"Stored", std::vector<std::vector<double>>(c.m_nStored, {1.0}));
        // All client IDs are asked for before the remapping, because they are what the clients
        // already know.
        const cppstring sLatest = Model()->ObjectIDToClientID(pLatest->GetID());
        std::vector<cppstring> vLatest;
        std::vector<cppstring> vStored;
        for (std::size_t i = 0; i < c.m_nLatest; ++i)
            vLatest.push_back(Model()->ObjectIDToClientID(ColumnOf(pLatest, i)->GetID()));
        for (std::size_t i = 0; i < c.m_nStored; ++i)
            vStored.push_back(Model()->ObjectIDToClientID(ColumnOf(pStored, i)->GetID()));

        // The remapping of the set stands between the two calls that announce the start and the
        // end of the storing.
        Model()->WillStoreLatest();
        Model()->RemapStoredDataset(pLatest->GetID(), pStored->GetID());
        Model()->DidStoreLatest();

        // A client that knew the latest set now reaches the stored one by the same ID, and the
        // latest set gets a new ID.
        EXPECT_EQ(Model()->ClientIDToObjectID(sLatest), pStored->GetID());
        EXPECT_NE(Model()->ObjectIDToClientID(pLatest->GetID()), sLatest);
        for (std::size_t i = 0; i < c.m_nStored; ++i)
        {
            const uint64_t nStoredColumn = ColumnOf(pStored, i)->GetID();
            // With 2 latest and 3 stored columns, stored columns 0 and 1 take over the latest IDs
            // and column 2 keeps its own.
            const cppstring sExpected = i < c.m_nLatest ? vLatest[i] : vStored[i];
            EXPECT_EQ(Model()->ObjectIDToClientID(nStoredColumn), sExpected) << c.m_nLatest << c.m_nStored << i;
        }
        for (std::size_t i = 0; i < c.m_nLatest; ++i)
        {
            const cppstring sNow = Model()->ObjectIDToClientID(ColumnOf(pLatest, i)->GetID());
            // With 3 latest and 2 stored columns, latest columns 0 and 1 have given their IDs away
            // and must have new ones, while column 2 had no partner and keeps its ID.
            if (i < c.m_nStored)
                EXPECT_NE(sNow, vLatest[i]) << c.m_nLatest << c.m_nStored << i;
            else
                EXPECT_EQ(sNow, vLatest[i]) << c.m_nLatest << c.m_nStored << i;
            // A client ID starts with the object's number and a hyphen, so a column numbered 12
            // has one that begins with "12-". This holds for new and kept IDs alike.
            EXPECT_EQ(sNow.rfind(GTextUtils::Size_tToCPPString(ColumnOf(pLatest, i)->GetID()) + L"-", 0), 0u);
        }
        EXPECT_TRUE(Model()->IsRebuildColumnsPending());
        // Carries out the pending rebuild, so that the flag checked above is set anew by the next
        // case.
        Tick();
        // Both sets go, so each case starts without the sets of the one before.
        GStdObject::DeleteObject(World(), pLatest->GetID());
        GStdObject::DeleteObject(World(), pStored->GetID());
    }
}

TEST_F(GDSInterfacePublishTest, ARenumberedColumnKeepsItsClientID)
{
    GDataSet* pSet = NewSet(L"Paste", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    const cppstring sClientID = Model()->ObjectIDToClientID(pColumn->GetID());
    const uint64_t nNewID = pColumn->GetID() + 5000;
    // The old ID comes first and the new one second.
    SStdIDPair pair{pColumn->GetID(), nNewID};
    pColumn->Message(GMsg::kReplaceOldID, &pair);
    // Both directions are checked, because a client's ID must lead to the new number and the new
    // number back to the same ID.
    EXPECT_EQ(Model()->ClientIDToObjectID(sClientID), nNewID);
    EXPECT_EQ(Model()->ObjectIDToClientID(nNewID), sClientID);
    EXPECT_TRUE(Model()->IsRebuildColumnsPending());
}

TEST_F(GDSInterfacePublishTest, CommandsChangeNothing)
{
    QBXDictionary parameters;
    // The command is accepted with result 0, even with an empty dictionary of parameters.
    EXPECT_EQ(Model()->HandleCommandRequest(L"collection", L"start", &parameters), 0);
    // Both module names must lead to the one shared model.
    EXPECT_EQ(RSTControlHandler::GetHandlerForModule(L"columns"), Model());
    EXPECT_EQ(RSTControlHandler::GetHandlerForModule(L"collection"), Model());
}

// A status lock that another thread holds past 500 ms: the update waits for the next tick, and the
// holder keeps its lock.
TEST_F(GDSInterfacePublishTest, AMissedStatusLockLeavesTheHoldersLockAndTheNextTickCatchesUp)
{
    GDataSet* pSet = NewSet(L"Busy", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    const std::string sClientID = ClientID(pColumn->GetID());
    const std::shared_ptr<RSTRequestHandler> pStatus =
        GDSInterface::GetNodeForID(GDSInterface::NODE_ID_STATUS)->GetHandler();

    // The mutex guards the four flags, which lead both threads through the test in order: bHeld
    // says that the status is locked, bAsked asks for the check by a third thread and is cleared
    // when it is done, and bRelease lets the holder unlock. bOthersLocked carries the result of
    // that check.
    std::mutex mutex;
    std::condition_variable changed;
    bool bHeld = false;
    bool bRelease = false;
    bool bOthersLocked = true;
    bool bAsked = false;
    std::thread holder(
        [&]
        {
            // The status lock is taken and given back on this same thread, and the test thread
            // waits for bHeld before it changes anything.
            pStatus->TryLock(5000);
            std::unique_lock<std::mutex> lock(mutex);
            bHeld = true;
            changed.notify_all();
            // Waits for either flag, so the holder can also be let go without the check.
            changed.wait(lock, [&] { return bAsked || bRelease; });
            if (bAsked)
            {
                // A third party still cannot take it: the holder's lock was not released for it.
                lock.unlock();
                // The attempt is made on a new thread, neither the holder's nor the model's, and
                // waits only 20 ms. If it did get the lock it gives it back at once, so that the
                // holder's own Unlock still follows.
                std::thread third([&] { bOthersLocked = pStatus->TryLock(20); if (bOthersLocked) pStatus->Unlock(); });
                third.join();
                lock.lock();
                bAsked = false;
                changed.notify_all();
                changed.wait(lock, [&] { return bRelease; });
            }
            pStatus->Unlock();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return bHeld; }));
    }
    StTraceCapture trace;
    // The rename and the live readout are two separate updates, and both find the status locked.
    pColumn->SetName(L"While busy", true);
    pColumn->SetLiveDataValue(7.5);
    SChannelReadout readout;
    readout.m_nColumnID = pColumn->GetID();
    Model()->Message(GMsg::kLiveValueChanged, &readout);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Asked only after both updates have failed, since the point is whether a failed attempt
        // released a lock that it did not own.
        bAsked = true;
        changed.notify_all();
        // The holder clears bAsked after the third thread has ended, so bOthersLocked is final
        // when it is read below.
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return !bAsked; }));
        EXPECT_FALSE(bOthersLocked);
        bRelease = true;
        changed.notify_all();
    }
    // The status is read after the join, because reading takes the same lock that the holder had.
    holder.join();
    // Two updates missed before the same tick: traced once.
    EXPECT_EQ(trace.Count(L"this update waits for the next tick"), 1u) << Narrow(trace.Text());
    // C0 is the name that NewSet gave the column, so the missed rename has left the status
    // untouched.
    EXPECT_EQ(Status()["columns"][sClientID]["name"].asString(), "C0");
    // One tick must make up for both missed updates, though no message is sent again.
    Tick();
    EXPECT_EQ(Status()["columns"][sClientID]["name"].asString(), "While busy");
    EXPECT_EQ(Status()["columns"][sClientID]["liveValue"].asString(), Narrow(pColumn->GetLiveReadoutStringValue()));
}

// A rebuild whose node cannot be replaced keeps its flag and the node its last values.
TEST_F(GDSInterfacePublishTest, ARebuildThatCannotSetANodeKeepsItsFlag)
{
    GDataSet* pSet = NewSet(L"Held", {{1.0}});
    GColumn* pColumn = ColumnOf(pSet, 0);
    Tick();
    const cppstring sClientID = Model()->ObjectIDToClientID(pColumn->GetID());
    const std::shared_ptr<RSTNode> pColumns = GDSInterface::GetNodeForID(GDSInterface::NODE_ID_COLUMNS);

    std::mutex mutex;
    std::condition_variable changed;
    bool bHeld = false;
    bool bRelease = false;
    std::thread holder(
        [&]
        {
            // This locks the "columns" node itself and not a handler, which keeps the rebuild from
            // replacing a child under it.
            pColumns->TryLockInternal(5000);
            std::unique_lock<std::mutex> lock(mutex);
            bHeld = true;
            changed.notify_all();
            changed.wait(lock, [&] { return bRelease; });
            pColumns->UnlockInternal();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return bHeld; }));
    }
    // The cell is changed without a broadcast, so only the rebuild can bring the 2 into the node.
    pColumn->SetCellValue(0, 2.0);
    Model()->SetRebuildColumns();
    StTraceCapture trace;
    Tick();
    // The tick ran while the node was locked. The flag must stay set, or the new value would be
    // lost until some later change.
    EXPECT_TRUE(Model()->IsRebuildColumnsPending());
    EXPECT_NE(trace.Text().find(L"RebuildColumns could not replace the node /columns/" + sClientID), cppstring::npos);
    {
        std::lock_guard<std::mutex> lock(mutex);
        bRelease = true;
        changed.notify_all();
    }
    holder.join();
    // The lock is free again, but no tick has passed since, so the node still shows the old value
    // and not an empty or half-replaced one.
    EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [1]}");
    // The rebuild is tried again because of the flag that was kept; SetRebuildColumns is not
    // called a second time.
    Tick();
    EXPECT_FALSE(Model()->IsRebuildColumnsPending());
    EXPECT_EQ(ColumnNodeText(sClientID), "{\"values\": [2]}");
}
} // namespace
