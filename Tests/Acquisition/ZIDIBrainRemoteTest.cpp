// Interfaces that log on their own: the offer of their stored runs, the user's answers, where the runs go,
// what the devices keep, errors from the devices, and setting an interface up to log.
#include "Acquisition/SensorConnectTestSupport.h"

#include "Acquisition/SOneRunOfRemoteData.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/SRemoteDataDetected.h"
#include "Dialogs/Framework/SRetrieveRemoteData.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Support/StTraceCapture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
// Expected texts are looked up by key, so the assertions follow the string resources and not a
// fixed wording.
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Both keys name resources: the text of pSubKey is the placeholder that gets replaced inside the
// text of pKey. A wrong pSubKey would leave the placeholder standing, and the comparison would
// fail.
cppstring Replaced(const wchar_t* pKey, const wchar_t* pSubKey, const cppstring& sBy)
{
    return GTextUtils::StringReplace(Text(pKey), Text(pSubKey), sBy);
}

// The order of the columns matters: the value lists given to StoreRun follow it, so in {{0, 1},
// {1, 2}} the times are 0 and 1 and the forces 1 and 2. RemoteForces later finds the second list
// by the name "Force", so renaming that column would empty its result.
std::vector<SRemoteColumnInfo> TimeAndForce()
{
    SRemoteColumnInfo time;
    time.m_sName = L"Time";
    time.m_sUnits = L"s";
    time.m_bTime = time.m_bBase = true;
    SRemoteColumnInfo force;
    force.m_sName = L"Force";
    force.m_sUnits = L"N";
    force.m_bGraph = true;
    return {time, force};
}

// Fixture that plays the user. A test sets the answers in the fields below, calls the manager,
// then reads which dialogs came up and what they showed. The dialogs are answered inside that
// call, so the answers must be set before it.
class ZIDIBrainRemoteTest : public SensorConnectTest
{
protected:
    void SetUp() override
    {
        // This has to run first, because the next statement needs the source that the base class
        // puts into m_pSource.
        SensorConnectTest::SetUp();
        // Each test makes the interfaces it needs.
        Manager()->DestroyRUDSource(m_pSource->GetID(), false);
        // The source is gone by now, so both the list and the pointer must let go of it before a
        // test or the tear-down uses them.
        m_vSources.clear();
        m_pSource = nullptr;
        // Anything still pending here would turn up in Posted() and spoil the exact comparisons of
        // message lists.
        GMessenger::ClearPendingMessages();
        GDialogResponder::SetModalDialogHandler(
            [this](const SModalDialogRequest& request) -> long
            {
                if (request.m_sNibName == "RemoteDataDetectedDlg")
                {
                    // The record carries data both ways: the caller fills in what to show, and the
                    // handler writes the answer back into it. The copy is taken before the answer
                    // is written, so m_vDetected holds what the user would have seen.
                    auto* pRecord = static_cast<SRemoteDataDetected*>(request.m_pRecord);
                    m_vDetected.push_back(*pRecord);
                    // The hook runs after the question was put together and before it is answered,
                    // which is the moment when a device can vanish under the caller.
                    if (m_OnQuestion)
                        m_OnQuestion();
                    pRecord->m_nAnswer = m_nAnswer;
                    return 1;
                }
                if (request.m_sNibName == "RemoteRetrieveDlg")
                {
                    auto* pRecord = static_cast<SRetrieveRemoteData*>(request.m_pRecord);
                    // Copied before the choices are written, so a test can check the state in
                    // which the dialog opened, even when its own choices differ.
                    m_vRetrieve.push_back(*pRecord);
                    pRecord->m_bMakeAvailable = m_bMakeAvailable;
                    pRecord->m_nDestination = m_nDestination;
                    pRecord->m_bDisableSensors = m_bDisableSensors;
                    // The choices above are written on a cancel too; the return value alone tells
                    // the caller whether the user accepted them.
                    return m_bRetrieveOK ? 1 : 0;
                }
                if (request.m_sNibName == "WaitForDisconnectDlg")
                {
                    // For this dialog the text on the request is recorded, as it tells which of
                    // the two waits is meant: protecting stored data or finishing a remote set-up.
                    m_vWaits.push_back(request.m_sText);
                    return m_bDisconnected ? 1 : 0;
                }
                // Dialogs not named above are answered as cancelled.
                return 0;
            });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        GDialogResponder::SetModalDialogHandler(nullptr);
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        Brain()->m_RedoStack.clear();
        SensorConnectTest::TearDown();
    }

    // An interface of the type holding one run whose force values are given; it does not protect them.
    ZIDISimulatedSource* Storing(EStdObjectType eType, int64_t nDelayed, std::vector<double> vForce = {1, 2})
    {
        ZIDISimulatedSource* pSource = AddSource(eType);
        // The value picks the wording of the question: a type with 0 is named in the NODELAY part,
        // one with 1 in the EXP part. If every source asked about has 1, the question allows no
        // Cancel.
        pSource->m_nDelayedRetrieval = nDelayed;
        // The manager clears or protects the runs of a source just when this flag is off. With the
        // flag on, both counters would stay at 0 and the tests of what a device keeps would have
        // nothing to count.
        pSource->m_bRemoteDataProtected = false;
        // The time list keeps its two values even if a test gives a single force. With {5} the
        // columns differ in length, and RemoteForces still reports {5}.
        pSource->StoreRun(L"run", TimeAndForce(), {{0, 1}, std::move(vForce)});
        return pSource;
    }
    // Looks at the queue without delivering it, so it must be called before
    // DeliverAllPendingMessages. Messages for other targets are passed over; the order is that of
    // posting.
    static std::vector<GMsg::EMessage> Posted()
    {
        std::vector<GMsg::EMessage> vPosted;
        for (const SMessage& message : GMessenger::gPendingMessages)
            if (message.m_nTargetID == Manager()->GetID())
                vPosted.push_back(message.m_eMessage);
        return vPosted;
    }
    // The force values of every remote data set, in order.
    std::vector<std::vector<double>> RemoteForces() const
    {
        std::vector<std::vector<double>> vForces;
        for (uint64_t nID : World()->GetDataSetIDs())
        {
            const GDataSet* pSet = World()->GetDataSet(nID);
            // A match at position 0 makes this a test for the prefix, so whatever follows it in
            // the name does not matter. Data sets of the document itself, and remote ones without
            // a force column, are left out.
            if (pSet->GetName().rfind(Text(L"IDSX_BENCHLINK_REMOTE"), 0) == 0 && pSet->GetColumn(L"Force"))
                vForces.push_back(pSet->GetColumn(L"Force")->GetValueCellVectorWithNANs());
        }
        return vForces;
    }
    // An alert splits its text into a message and further information. The two are joined without
    // a separator, so the part may stand in either of them.
    bool Alerted(const cppstring& sPart) const
    {
        return std::any_of(
            m_vAlerts.begin(), m_vAlerts.end(),
            [&sPart](const SAlertRequest& request)
            { return (request.m_sMessage + request.m_sInformation).find(sPart) != cppstring::npos; });
    }

    // With these defaults a check goes all the way: retrieve now, accept the dialog, put the runs
    // into the current document, let the devices forget them and leave the sensors on. The fields
    // keep their values within a test, so a loop over cases has to set each one it varies.
    int32_t m_nAnswer = SRemoteDataDetected::kRetrieveNow;
    std::function<void()> m_OnQuestion;
    bool m_bRetrieveOK = true;
    bool m_bMakeAvailable = false;
    int32_t m_nDestination = SRetrieveRemoteData::kCurrentDocument;
    bool m_bDisableSensors = false;
    bool m_bDisconnected = true;
    // The recordings grow through the whole test. A test that counts dialogs after a second call
    // must either clear them or expect the sum.
    std::vector<SRemoteDataDetected> m_vDetected;
    std::vector<SRetrieveRemoteData> m_vRetrieve;
    std::vector<cppstring> m_vWaits;
};
} // namespace

TEST_F(ZIDIBrainRemoteTest, StoredDataIsOfferedOnceForEachSourceNamingEachKindOnce)
{
    ZIDISimulatedSource* pFirst = Storing(kStdObjectTypeSourceRUDProbebox, 0);
    // A second source of the same type, so that the message would name the type twice if it went
    // by source.
    Storing(kStdObjectTypeSourceRUDProbebox, 0);
    Storing(kStdObjectTypeSourceRUDHopper, 1);
    ZIDISimulatedSource* pEmpty = AddSource(kStdObjectTypeSourceRUDHopper);
    m_nAnswer = SRemoteDataDetected::kDoNotRetrieve;

    // Starts as true so that the expected false shows that the call wrote to it.
    bool bAnswer = true;
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, &bAnswer));
    EXPECT_FALSE(bAnswer);
    ASSERT_EQ(m_vDetected.size(), 1u);
    const cppstring sBox = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDProbebox);
    const cppstring sUSB = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(m_vDetected[0].m_sMessage,
              Replaced(L"IDSX_REMOTE_DATA_DETECTED_NODELAY", L"IDSX_REMOTE_DATA_DETECTED_SUB", sBox) +
                  Replaced(L"IDSX_REMOTE_DATA_DETECTED_EXP", L"IDSX_REMOTE_DATA_DETECTED_SUB", sUSB));
    EXPECT_TRUE(m_vDetected[0].m_bCancelAllowed);
    // A source without runs does not count as offered, so runs it reports later can still be asked
    // about.
    EXPECT_FALSE(pEmpty->m_bRemoteDataOffered);
    EXPECT_TRUE(m_vRetrieve.empty()) << "No retrieves nothing";

    // The same sources are not asked about again; the same device connected anew would be.
    pFirst->StoreRun(L"again", TimeAndForce(), {{0}, {3}});
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, &bAnswer));
    EXPECT_EQ(m_vDetected.size(), 1u);

    // An explicit retrieval goes ahead without the question.
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(pFirst->GetID(), &bAnswer));
    EXPECT_EQ(m_vDetected.size(), 1u);
    EXPECT_EQ(m_vRetrieve.size(), 1u);
    EXPECT_FALSE(bAnswer) << "the sensors stay on";
    GMessenger::DeliverAllPendingMessages();
    // Just the 3 arrives: the earlier "no" made the device forget its first run with the forces 1
    // and 2, and the other sources were not named in this call.
    EXPECT_EQ(RemoteForces(), (std::vector<std::vector<double>>{{3}}));

    // Only experiments: no Cancel.
    Storing(kStdObjectTypeSourceRUDHopper, 1);
    // The older sources were offered before, so the new one alone shapes this question. The call
    // also accepts a null pointer for the answer.
    Manager()->CheckAndRetrieveRemoteData(0, nullptr);
    ASSERT_EQ(m_vDetected.size(), 2u);
    EXPECT_FALSE(m_vDetected[1].m_bCancelAllowed);
    EXPECT_EQ(m_vDetected[1].m_sMessage,
              Replaced(L"IDSX_REMOTE_DATA_DETECTED_EXP", L"IDSX_REMOTE_DATA_DETECTED_SUB", sUSB));
}

TEST_F(ZIDIBrainRemoteTest, TheAnswersDecideWhatIsRetrievedAndWhatTheDevicesKeep)
{
    struct SCase
    {
        const char* pName;
        int32_t nAnswer;
        bool bRetrieveOK;
        bool bMakeAvailable;
        bool bReturn;
        bool bRuns;
        int32_t nClears;
        int32_t nProtects;
    };
    // In each row the device is told exactly one thing: to forget its runs or to protect them. The
    // call returns true in just those rows where it forgets them, so "retrieve and keep available"
    // returns false although the runs do arrive.
    const SCase aCases[] = {
        {"no", SRemoteDataDetected::kDoNotRetrieve, true, false, true, false, 1, 0},
        {"leave on the device", SRemoteDataDetected::kLeaveOnDevice, true, false, false, false, 0, 1},
        {"retrieve, then cancel", SRemoteDataDetected::kRetrieveNow, false, false, false, false, 0, 1},
        {"retrieve", SRemoteDataDetected::kRetrieveNow, true, false, true, true, 1, 0},
        {"retrieve and keep available", SRemoteDataDetected::kRetrieveNow, true, true, false, true, 0, 1},
    };
    for (const SCase& c : aCases)
    {
        // Sources from earlier rows stay connected, some still holding runs. Having been offered
        // once, they are not asked about again, so each row deals with its own two sources.
        ZIDISimulatedSource* pSource = Storing(kStdObjectTypeSourceRUDProbebox, 0);
        ZIDISimulatedSource* pProtecting = Storing(kStdObjectTypeSourceRUDProbebox, 0);
        pProtecting->m_bRemoteDataProtected = true;
        m_nAnswer = c.nAnswer;
        m_bRetrieveOK = c.bRetrieveOK;
        m_bMakeAvailable = c.bMakeAvailable;
        m_vWaits.clear();
        // Set anew for each row, so that finding it false afterwards shows that this retrieval
        // switched it off.
        Manager()->m_bReadyForDeviceEvents = true;
        const std::size_t nSetsBefore = World()->GetDataSetIDs().size();

        bool bAnswer = false;
        EXPECT_EQ(Manager()->CheckAndRetrieveRemoteData(0, &bAnswer), c.bReturn) << c.pName;
        // The answer is true here just for a cancelled retrieve dialog; the other use of true,
        // sensors to be left off, is not chosen in this test.
        EXPECT_EQ(bAnswer, c.nAnswer == SRemoteDataDetected::kRetrieveNow && !c.bRetrieveOK) << c.pName;
        EXPECT_EQ(pSource->m_nRemoteClears, c.nClears) << c.pName;
        EXPECT_EQ(pSource->m_nRemoteProtects, c.nProtects) << c.pName;
        // Builds as many copies of the text as there are protects: one wait for the user to unplug
        // the device, or an empty list.
        EXPECT_EQ(m_vWaits, std::vector<cppstring>(c.nProtects,
                                                   Text(L"IDSX_DEVICE_IS_STILL_ONLINE_PROTECT_REMOTE_DATA")))
            << c.pName;
        // A device with the flag set is neither cleared nor protected, whatever the user answers,
        // though its runs are retrieved like the others.
        EXPECT_EQ(pProtecting->m_nRemoteClears + pProtecting->m_nRemoteProtects, 0) << c.pName;
        EXPECT_FALSE(Manager()->m_bRemoteDataCheckPending) << c.pName;
        EXPECT_EQ(Manager()->m_bReadyForDeviceEvents, !c.bRuns) << c.pName << ": device events wait";
        const std::vector<GMsg::EMessage> vExpected =
            c.bRuns ? std::vector<GMsg::EMessage>{GMsg::kUseTemporaryRemoteData, GMsg::kReadyForDeviceEvents}
                    : std::vector<GMsg::EMessage>{GMsg::kReadyForDeviceEvents};
        // The order is part of the rule: the runs must be taken in before device events are let
        // through again.
        EXPECT_EQ(Posted(), vExpected) << c.pName;
        GMessenger::DeliverAllPendingMessages();
        EXPECT_TRUE(Manager()->m_bReadyForDeviceEvents) << c.pName;
        // A retrieving row adds 2 data sets, one for the run of pSource and one for that of
        // pProtecting.
        EXPECT_EQ(World()->GetDataSetIDs().size(), nSetsBefore + (c.bRuns ? 2 : 0)) << c.pName;
        EXPECT_TRUE(Manager()->m_vRetrievedRuns.empty()) << c.pName;
    }
}

TEST_F(ZIDIBrainRemoteTest, TheRetrieveDialogShowsTheSourcesChoicesAndTheAnswerCarriesTheSensorChoice)
{
    ZIDISimulatedSource* pNoDelay = Storing(kStdObjectTypeSourceRUDProbebox, 0);
    ZIDISimulatedSource* pOwnChoice = Storing(kStdObjectTypeSourceRUDHopper, 1);
    // These flags belong to one source, yet they shape a dialog shared by both, which is what the
    // checks below tell apart.
    pOwnChoice->m_bMakeAvailableOverloaded = true;
    pOwnChoice->m_bShowRemoteDocChoice = true;
    pOwnChoice->m_bDisableSensorOnRemote = true;
    m_bMakeAvailable = true;
    m_bDisableSensors = true;

    bool bAnswer = false;
    // Ticking the box made this call return false in the test before. Here the source with its own
    // choice overrules the box for both sources, so the runs are cleared and the result is true.
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, &bAnswer));
    EXPECT_TRUE(bAnswer) << "the sensors are to be left off";
    ASSERT_EQ(m_vRetrieve.size(), 1u);
    const SRetrieveRemoteData& shown = m_vRetrieve[0];
    const cppstring sBox = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDProbebox);
    const cppstring sUSB = GStdObject::GetStdTypeName(kStdObjectTypeSourceRUDHopper);
    EXPECT_EQ(shown.m_sMakeAvailableText, Replaced(L"IDSX_RETRIEVE_REMOTE_DATA_MAKE_AVAILABLE",
                                                   L"IDSX_RETRIEVE_REMOTE_DATA_SUB", sBox + L", " + sUSB));
    // Names the one type whose source asks for the sensor choice, whereas the text above joins
    // both types with a comma.
    EXPECT_EQ(shown.m_sDisableSensorsText,
              Replaced(L"IDSX_RETRIEVE_REMOTE_DATA_DISABLE_SENSORS", L"IDSX_RETRIEVE_REMOTE_DATA_SUB", sUSB));
    EXPECT_TRUE(shown.m_bShowDocumentChoice);
    // False although the test ticks the box, because the recorded copy shows the dialog as it
    // opened.
    EXPECT_FALSE(shown.m_bMakeAvailable);
    EXPECT_EQ(shown.m_nDestination, SRetrieveRemoteData::kCurrentDocument);
    // A source with its own make-available choice overrides the box: the runs are forgotten.
    EXPECT_EQ(pOwnChoice->m_nRemoteClears, 2) << "once for its own choice, once at the end";
    // The box was ticked, but this source too is cleared and not protected.
    EXPECT_EQ(pNoDelay->m_nRemoteClears, 1);
    EXPECT_EQ(pNoDelay->m_nRemoteProtects, 0);

    // Nothing stored anywhere: no question, nothing posted but the end of the check.
    m_vDetected.clear();
    GMessenger::ClearPendingMessages();
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, &bAnswer));
    // The variable still held true from the first call, so this also shows that a check without a
    // question resets it.
    EXPECT_FALSE(bAnswer);
    EXPECT_TRUE(m_vDetected.empty());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ZIDIBrainRemoteTest, TheDocumentThatCameWithTheRunsOpensAsAnUntitledCopyAndTheRunsAreDropped)
{
    // The document that came with the runs: the last run that carries one names it.
    GDataSet* pStored = World()->AddNewDataSet(cppstring(L"Stored"));
    pStored->AddNewColumn(L"Height")->AddValueCell(9);
    const cppstring sOwn = TempPath(L"own.vavu");
    {
        // The override of the resource text lasts until the end of this block, so it covers the
        // save and nothing after it.
        StResourceText plain(L"IDSX_FILE_USE_COMPRESSION", cppstring(L"0"));
        GFileRef target(sOwn);
        ASSERT_TRUE(Document()->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                  false, true));
    }
    World()->DeleteDataSet(L"Stored", false);
    const cppstring sEarlier = TempPath(L"earlier.vavu");
    // The content is no document, so picking the first file instead of the last would show up as a
    // missing "Stored".
    WriteFileBytes(GTextUtils::ConvertUTF16WideStringToUTF8String(sEarlier), "not read");
    ZIDISimulatedSource* pHandheld = AddSource(kStdObjectTypeSourceRUDHopper);
    pHandheld->m_bRemoteDataProtected = false;
    pHandheld->StoreRun(L"first", {}, {}).m_sFilePath = sEarlier;
    pHandheld->StoreRun(L"second", {}, {}).m_sFilePath = sOwn;
    // The last run carries no file path and so does not displace the one before it; "second" names
    // the document.
    pHandheld->StoreRun(L"third", TimeAndForce(), {{0}, {1}});
    m_nDestination = SRetrieveRemoteData::kDocumentOfTheRuns;
    GMessenger::ClearPendingMessages();
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, nullptr));
    // Opening the document takes the place of kUseTemporaryRemoteData; the two are not posted
    // together.
    EXPECT_EQ(Posted(),
              (std::vector<GMsg::EMessage>{GMsg::kOpenRemoteDocument, GMsg::kReadyForDeviceEvents}));
    const auto itOpen =
        std::find_if(GMessenger::gPendingMessages.begin(), GMessenger::gPendingMessages.end(),
                     [](const SMessage& message) { return message.m_eMessage == GMsg::kOpenRemoteDocument; });
    ASSERT_NE(itOpen, GMessenger::gPendingMessages.end());
    // The file reference hangs on the pending message, so it has to be read before delivery.
    EXPECT_EQ(static_cast<const GFileRef*>(itOpen->m_pData)->GetFilePath(), sOwn);
    GMessenger::DeliverAllPendingMessages();
    // Opening a document lets go of the interfaces, to be found again.
    m_vSources.clear();
    EXPECT_NE(World()->GetDataSet(cppstring(L"Stored")), nullptr) << "the run's document is open";
    EXPECT_TRUE(RemoteForces().empty()) << "the runs themselves are dropped";
    EXPECT_TRUE(Document()->m_FileRef.GetFilePath().empty()) << "an untitled copy";
    EXPECT_TRUE(Document()->m_sFileName.empty());
    EXPECT_TRUE(Document()->m_bDirty);
    // The file is removed after it was opened, so the untitled and dirty document is now what
    // holds its content.
    EXPECT_FALSE(GFileRef(sOwn).OSIsFileExists());
    EXPECT_TRUE(GFileRef(sEarlier).OSIsFileExists()) << "only the opened file goes";
    EXPECT_TRUE(Manager()->m_vRetrievedRuns.empty());
}

TEST_F(ZIDIBrainRemoteTest, TheRunsGoToTheCurrentDocumentOrToOneOpenedFirst)
{
    // The document that came with the runs, when none came: the runs go to the current one.
    Storing(kStdObjectTypeSourceRUDProbebox, 0, {5});
    // The choice asks for a document, but no run names a file, so the manager falls back to the
    // current document instead of dropping the runs.
    m_nDestination = SRetrieveRemoteData::kDocumentOfTheRuns;
    GMessenger::ClearPendingMessages();
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, nullptr));
    EXPECT_EQ(Posted(),
              (std::vector<GMsg::EMessage>{GMsg::kUseTemporaryRemoteData, GMsg::kReadyForDeviceEvents}));
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(RemoteForces(), (std::vector<std::vector<double>>{{5}}));

    // Into the current document after the user had the chance to open another.
    Storing(kStdObjectTypeSourceRUDProbebox, 0, {7});
    m_nDestination = SRetrieveRemoteData::kOpenDocumentFirst;
    // Switched on by hand so that the false expected below shows that handling the message turned
    // it off.
    Manager()->m_bRemoteDataCheck = true;
    GMessenger::ClearPendingMessages();
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, nullptr));
    EXPECT_EQ(Posted(),
              (std::vector<GMsg::EMessage>{GMsg::kOpenDocumentUseRemoteData, GMsg::kReadyForDeviceEvents}));
    GMessenger::DeliverAllPendingMessages();
    // The 5 from the first half is still there, so the current document was kept and the 7 was
    // added to it.
    EXPECT_EQ(RemoteForces(), (std::vector<std::vector<double>>{{5}, {7}})) << "the open panel was cancelled";
    EXPECT_FALSE(Manager()->m_bRemoteDataCheck) << "the next set-up asks of no stored runs";
    EXPECT_TRUE(Manager()->m_bAutoSetupAfterConnect);
}

TEST_F(ZIDIBrainRemoteTest, ErrorsFromTheDevicesAreShownAndTheirDataIsKept)
{
    struct SCase
    {
        const char* pName;
        const wchar_t* pError;
        const wchar_t* pVersion;
        bool bStored;
        std::vector<cppstring> vShown;
        bool bKept;
    };
    // The stored data is cleared in the last row alone, where there was nothing to lose. In the
    // second row the user sees no alert, yet the runs are kept just as after a real error.
    const SCase aCases[] = {
        {"an error", L"Jammed.", L"1.1", true, {L"Jammed."}, true},
        {"the cancel text alone", nullptr, L"1.1", true, {}, true},
        {"a version it cannot read", L"", L"1.2", true, {L"run could not be read."}, true},
        {"nothing stored", L"", L"1.1", false, {Text(L"IDSX_NO_ACTIVE_DATA")}, false},
    };
    for (const SCase& c : aCases)
    {
        ZIDISimulatedSource* pSource = AddSource(kStdObjectTypeSourceRUDProbebox);
        pSource->m_bRemoteDataProtected = false;
        // A null error in the table stands for the cancel text, which the manager treats as the
        // user's own doing and does not show.
        pSource->m_sRetrieveError = c.pError != nullptr ? cppstring(c.pError) : Text(L"IDSX_CANCEL");
        if (c.bStored)
            pSource->StoreRun(L"run", TimeAndForce(), {{0}, {1}}, c.pVersion);
        m_vAlerts.clear();
        // Retrieving by ID avoids the question, so each row sees the retrieve dialog and the
        // alerts of its own source.
        Manager()->CheckAndRetrieveRemoteData(pSource->GetID(), nullptr);
        // The number is checked first, so an alert too many fails as well, even in the row that
        // expects none.
        ASSERT_EQ(m_vAlerts.size(), c.vShown.size()) << c.pName;
        for (const cppstring& sShown : c.vShown)
            EXPECT_TRUE(Alerted(sShown)) << c.pName;
        EXPECT_EQ(pSource->m_nRemoteClears, c.bKept ? 0 : 1) << c.pName;
        // The messages are thrown away undelivered, so the runs of this row do not reach the
        // document.
        GMessenger::ClearPendingMessages();
    }
}

TEST_F(ZIDIBrainRemoteTest, ABadlyDescribedRunIsLeftOutNamingItsInterfaceWhichKeepsIt)
{
    ZIDISimulatedSource* pGood = Storing(kStdObjectTypeSourceRUDProbebox, 0, {4});
    ZIDISimulatedSource* pBad = Storing(kStdObjectTypeSourceRUDProbebox, 0, {6});
    // Two value lists, one description.
    {
        // Writes the version line and a single column description, while the run still holds a
        // list of times and a list of forces. The version is a valid one, so the mismatch in
        // number is what makes the run unusable.
        std::wostringstream out;
        out << L"1.1\n" << TimeAndForce()[0];
        pBad->m_vStoredRuns[0].m_sDescriptions = out.str();
    }
    Manager()->CheckAndRetrieveRemoteData(0, nullptr);
    // The message box shows the text as a headline and the rest.
    const cppstring sTold =
        Replaced(L"IDSX_REMOTE_RUN_UNUSABLE", L"IDSX_REMOTE_RUN_UNUSABLE_SUB", pBad->GetDescription(false));
    // The expected text is one string and the alert holds it in two pieces, so its start and its
    // end are compared separately.
    EXPECT_TRUE(std::any_of(m_vAlerts.begin(), m_vAlerts.end(),
                            [&sTold](const SAlertRequest& request) {
                                return sTold.starts_with(request.m_sMessage) &&
                                       sTold.ends_with(request.m_sInformation);
                            }));
    EXPECT_EQ(pBad->m_nRemoteClears, 0) << "the device keeps what could not be read";
    EXPECT_EQ(pGood->m_nRemoteClears, 1);
    GMessenger::DeliverAllPendingMessages();
    // One unusable run does not hold up the rest: the 4 arrives and the 6 does not.
    EXPECT_EQ(RemoteForces(), (std::vector<std::vector<double>>{{4}}));
}

TEST_F(ZIDIBrainRemoteTest, AnInterfaceUnpluggedWhileTheQuestionIsUpIsPassedOver)
{
    ZIDISimulatedSource* pStaying = Storing(kStdObjectTypeSourceRUDProbebox, 0, {4});
    ZIDISimulatedSource* pLeaving = Storing(kStdObjectTypeSourceRUDProbebox, 0, {6});
    // The ID is taken now because the pointer is dead once the hook has run; the lookup after the
    // call needs it.
    const uint64_t nLeaving = pLeaving->GetID();
    m_OnQuestion = [this, nLeaving]
    {
        // The entry must be erased before the source is destroyed, since finding it relies on a
        // lookup by ID that still has to succeed.
        m_vSources.erase(
            std::find(m_vSources.begin(), m_vSources.end(), ZIDIBrain::GetSourceByID(nLeaving, true)));
        Manager()->DestroyRUDSource(nLeaving, true);
    };
    EXPECT_TRUE(Manager()->CheckAndRetrieveRemoteData(0, nullptr));
    // Confirms that the hook really ran; otherwise the checks below would say nothing about a
    // vanished source.
    EXPECT_EQ(ZIDIBrain::GetSourceByID(nLeaving, false), nullptr);
    EXPECT_EQ(pStaying->m_nRemoteClears, 1);
    GMessenger::DeliverAllPendingMessages();
    EXPECT_EQ(RemoteForces(), (std::vector<std::vector<double>>{{4}}));
}

TEST_F(ZIDIBrainRemoteTest, RemoteSetUpRunsItsStepsAndDisconnectsTheInterfaceAtTheEnd)
{
    struct SCase
    {
        const char* pName;
        bool bOK, bDialog, bSucceeds, bMustDisconnect, bDisconnected;
        int32_t nSetups;
        bool bError;
        int32_t nCancelled;
        bool bOffline;
    };
    // The rows stop one step later each time: not possible now, dialog cancelled, set-up failed,
    // waiting given up. In the last two the set-up completes, once after a wait and once without,
    // and the interface ends up offline.
    const SCase aCases[] = {
        {"not possible now", false, true, true, true, true, 0, false, 0, false},
        {"dialog cancelled", true, false, true, true, true, 0, false, 0, false},
        {"set-up fails", true, true, false, true, true, 1, true, 0, false},
        {"user gives up waiting", true, true, true, true, false, 1, false, 1, false},
        {"disconnected by the user", true, true, true, true, true, 1, false, 0, true},
        {"nothing to wait for", true, true, true, false, false, 1, false, 0, true},
    };
    for (const SCase& c : aCases)
    {
        ZIDISimulatedSource* pSource = AddSource(kStdObjectTypeSourceRUDProbebox);
        pSource->m_bRemoteSetupOK = c.bOK;
        pSource->m_bRemoteSetupDialogOK = c.bDialog;
        pSource->m_bRemoteSetupSucceeds = c.bSucceeds;
        pSource->m_bUserMustDisconnect = c.bMustDisconnect;
        m_bDisconnected = c.bDisconnected;
        m_vWaits.clear();
        m_vAlerts.clear();
        uint64_t nID = pSource->GetID();
        // The message carries a pointer to a local variable and the results are checked right
        // after, so this relies on the message being handled within the call.
        GMessenger::AppMessage(GMsg::kRemoteSetupSource, &nID);
        EXPECT_EQ(pSource->m_nRemoteSetups, c.nSetups) << c.pName;
        EXPECT_EQ(Alerted(Text(L"IDSX_REMOTE_SETUP_ERROR")), c.bError) << c.pName;
        // A wait needs a set-up that ran without an error and a device the user must unplug. That
        // gives 1 for "user gives up waiting" and "disconnected by the user", and 0 for the failed
        // set-up and for "nothing to wait for".
        EXPECT_EQ(m_vWaits.size(), c.nSetups == 1 && !c.bError && c.bMustDisconnect ? 1u : 0u) << c.pName;
        if (!m_vWaits.empty())
        {
            EXPECT_EQ(m_vWaits[0], Text(L"IDSX_DEVICE_IS_STILL_ONLINE_REMOTE_SETUP")) << c.pName;
        }
        // Giving up the wait is reported back to the source, which then stays online.
        EXPECT_EQ(pSource->m_nRemoteSetupWaitsCancelled, c.nCancelled) << c.pName;
        EXPECT_EQ(pSource->IsOfflinePlaceholder(), c.bOffline) << c.pName;
    }
}

TEST_F(ZIDIBrainRemoteTest, OnlyVersionOnePointOneOfStoredDescriptionsIsRead)
{
    // The trace shows one decimal, so 1.10000001 is refused with the text "1.1 Is too large"
    // although it reads like the accepted version. Infinity is reported as not a number, not as
    // too large.
    const struct
    {
        double fVersion;
        bool bValid;
        const wchar_t* pTrace;
    } aCases[] = {
        {1.1, true, nullptr},
        {1.10000001, false, L"1.1 Is too large"},
        {1.0, false, L"1.0 Is too small"},
        {2.0, false, L"2.0 Is too large"},
        {std::numeric_limits<double>::quiet_NaN(), false, L"Version Is NAN!"},
        {std::numeric_limits<double>::infinity(), false, L"Version Is NAN!"},
    };
    for (const auto& c : aCases)
    {
        // Made anew in each round, so that a trace from one version is not counted for the next.
        StTraceCapture traces;
        EXPECT_EQ(ZIDIBrain::IsRemoteVersionValid(c.fVersion), c.bValid) << c.fVersion;
        // A refused version leaves its trace exactly once, and an accepted one leaves no trace at
        // all.
        if (c.pTrace != nullptr)
            EXPECT_EQ(traces.Count(c.pTrace), 1u) << c.fVersion;
        else
            EXPECT_TRUE(traces.Text().empty()) << c.fVersion;
    }
}

TEST_F(ZIDIBrainRemoteTest, TheSourcesWithStoredDataAreListedByType)
{
    ZIDISimulatedSource* pBox = Storing(kStdObjectTypeSourceRUDProbebox, 0);
    // Connected but without a run, so it must be missing from both lists.
    AddSource(kStdObjectTypeSourceRUDProbebox);
    ZIDISimulatedSource* pUSB = Storing(kStdObjectTypeSourceRUDHopper, 1);
    ZIDISimulatedSource* pOffline = Storing(kStdObjectTypeSourceRUDHopper, 1);
    // This one does hold a run; being offline is what keeps it off the lists.
    pOffline->SetOffline();
    // kStdObjectTypeNone stands for no restriction by type. The vectors are compared as a whole,
    // so the order in which the sources were added counts too.
    EXPECT_EQ(Manager()->DevUZASourceIDsWithRemoteData(kStdObjectTypeNone),
              (std::vector<uint64_t>{pBox->GetID(), pUSB->GetID()}));
    EXPECT_EQ(Manager()->DevUZASourceIDsWithRemoteData(kStdObjectTypeSourceRUDHopper),
              (std::vector<uint64_t>{pUSB->GetID()}));
}
