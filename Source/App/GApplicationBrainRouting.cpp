// The application object's message routing.
#include "App/GApplicationBrain.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GAccessibility.h"
#include "App/GDataBrowser.h"
#include "App/GMainWindow.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/GExportManager.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GTemporaryObjects.h"
#include "OlderInterfaces/GTIImport.h"
#include "Pages/GPage.h"
#include "Video/GVideoSyncWindow.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace
{
// Carries each message to its receivers. Message first tries the cases the application handles
// itself, then a table from message number to receiver, and sends what is in neither to the core
// objects in turn. Afterwards the data server interface gets the message as well, whichever way it
// went. Handlers may replace core objects while a message is under way, so member pointers are
// read right before use and not kept. The table is computed and checked against its list of ranges
// at compile time.
void Assert(bool bCondition, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(bCondition, __FILE__, pFunction, nLine, L"");
}

// Receivers of the number groups that have a fixed route.
enum class ERoute
{
    kNothing,
    kDataWorld,   // asserted to exist
    kMainWindow,  // asserted to exist
    kAcquisition, // when it exists
    kDocument,    // when it exists
    kReplay,      // data world, main window object, document; each asserted
    kPage,        // the document's current page, when there is one
};

struct SRouteRange
{
    int32_t m_nFirst;
    int32_t m_nLast;
    ERoute m_eRoute;
};

// The routing table of the number groups, as inclusive ranges of message numbers.
constexpr SRouteRange kRouteRanges[] = {
    {8, 8, ERoute::kNothing},
    {269, 269, ERoute::kNothing},

    {62, 66, ERoute::kDataWorld},
    {68, 70, ERoute::kDataWorld},
    {72, 72, ERoute::kDataWorld},
    {109, 109, ERoute::kDataWorld},
    {201, 201, ERoute::kDataWorld},

    {117, 118, ERoute::kMainWindow},
    {120, 121, ERoute::kMainWindow},
    {178, 180, ERoute::kMainWindow},
    {190, 192, ERoute::kMainWindow},
    {594, 594, ERoute::kMainWindow},

    {276, 278, ERoute::kAcquisition},
    {281, 282, ERoute::kAcquisition},
    {284, 286, ERoute::kAcquisition},
    {290, 290, ERoute::kAcquisition},
    {292, 292, ERoute::kAcquisition},
    {297, 297, ERoute::kAcquisition},
    {313, 314, ERoute::kAcquisition},
    {329, 330, ERoute::kAcquisition},
    {339, 340, ERoute::kAcquisition},
    {345, 346, ERoute::kAcquisition},
    {378, 380, ERoute::kAcquisition},

    {10, 12, ERoute::kDocument},
    {127, 127, ERoute::kDocument},
    {130, 131, ERoute::kDocument},
    {136, 137, ERoute::kDocument},
    {140, 140, ERoute::kDocument},
    {166, 166, ERoute::kDocument},
    {168, 169, ERoute::kDocument},
    {247, 247, ERoute::kDocument},
    {390, 390, ERoute::kDocument},
    {429, 429, ERoute::kDocument},
    {432, 436, ERoute::kDocument},
    {568, 568, ERoute::kDocument},
    {626, 626, ERoute::kDocument},
    {629, 629, ERoute::kDocument},

    {181, 181, ERoute::kReplay},
    {183, 184, ERoute::kReplay},
    {186, 188, ERoute::kReplay},

    {13, 15, ERoute::kPage},
    {20, 24, ERoute::kPage},
    {26, 33, ERoute::kPage},
    {107, 107, ERoute::kPage},
    {123, 123, ERoute::kPage},
    {207, 207, ERoute::kPage},
    {210, 211, ERoute::kPage},
    {218, 234, ERoute::kPage},
    {242, 246, ERoute::kPage},
    {254, 255, ERoute::kPage},
    {293, 293, ERoute::kPage},
    {393, 414, ERoute::kPage},
    {430, 431, ERoute::kPage},
    {437, 457, ERoute::kPage},
    {469, 470, ERoute::kPage},
    {473, 474, ERoute::kPage},
    {490, 493, ERoute::kPage},
    {591, 591, ERoute::kPage},
    {603, 609, ERoute::kPage},
    {612, 612, ERoute::kPage},
    // Redrawing the current page, and refreshing the graphs of a sibling-application document on it.
    {636, 637, ERoute::kPage},
};

// Sizes the table from the ranges themselves, so adding a higher number needs no second edit. The
// highest now is 637, which gives 638 entries.
constexpr int32_t LastRoutedNumber()
{
    int32_t nLast = 0;
    for (const SRouteRange& range : kRouteRanges)
        nLast = std::max(nLast, range.m_nLast);
    return nLast;
}

// The table by message number, made at compile time: messages come every 5 ms while collecting. The first
// range holding a number gives its route, as in the list.
constexpr auto kRouteByNumber = []
{
    // An empty entry means that no range holds the number, and the message is then broadcast. That
    // differs from kNothing, which is a route that was found and leads to none of the core
    // objects.
    std::array<std::optional<ERoute>, LastRoutedNumber() + 1> routes{};
    // The ranges are walked from last to first, so an earlier range overwrites a later one. If 62
    // stood in two ranges, the one higher in the list would be written last and win, which is what
    // a search from the top would find.
    for (auto it = std::rbegin(kRouteRanges); it != std::rend(kRouteRanges); ++it)
    {
        for (int32_t n = it->m_nFirst; n <= it->m_nLast; ++n)
            routes[static_cast<std::size_t>(n)] = it->m_eRoute;
    }
    return routes;
}();

// Works out each number's route a second way, by searching the list from the top, and compares it
// with the table. Two empty values count as equal, so numbers in the gaps are checked too. If the
// backward walk above were turned round while ranges overlap with different routes, the build
// would stop at the static_assert.
constexpr bool TableMatchesRanges()
{
    for (int32_t n = 0; n < static_cast<int32_t>(kRouteByNumber.size()); ++n)
    {
        std::optional<ERoute> first;
        for (const SRouteRange& range : kRouteRanges)
        {
            if (n >= range.m_nFirst && n <= range.m_nLast)
            {
                first = range.m_eRoute;
                break;
            }
        }
        if (first != kRouteByNumber[static_cast<std::size_t>(n)])
            return false;
    }
    return true;
}
static_assert(TableMatchesRanges());

// The bounds are tested before the index is used, since message numbers may lie beyond the table.
// On false, *pRoute is left as it was. Number 67 lies between the ranges 62 to 66 and 68 to 70 and
// gives false; number 8 gives true with kNothing.
bool FindRoute(GMsg::EMessage eMessage, ERoute* pRoute)
{
    const auto nNumber = static_cast<int64_t>(eMessage);
    if (nNumber < 0 || nNumber >= static_cast<int64_t>(kRouteByNumber.size()) ||
        !kRouteByNumber[static_cast<std::size_t>(nNumber)])
        return false;
    *pRoute = *kRouteByNumber[static_cast<std::size_t>(nNumber)];
    return true;
}

// Writes the pointer to the address in the data; -1 without an address.
int64_t AnswerPointerQuery(void* pData, GStdObject* pObject)
{
    // Only a missing address is a failure. A null object is written like any other and still
    // answers 0, so the asker has to test the pointer it receives as well as the result.
    if (pData == nullptr)
        return -1;
    *static_cast<GStdObject**>(pData) = pObject;
    return 0;
}

void ShowMessageOfKey(const wchar_t* pKey)
{
    GUtils::MessageBox(QBXResourceStrings::StringValueForKey(pKey));
}

using ChildrenSend = int64_t (GStdObject::*)(GMsg::EMessage, void*);

// The tagged and untagged sends walk the same core objects in the same order. Each member is read when
// its turn comes: an earlier handler may replace a core object.
void PassDownCoreSubtrees(GApplicationBrain& brain, ChildrenSend pSend, GMsg::EMessage eMessage, void* pData)
{
    // Calls whichever of the two sends was passed in, through the member pointer, and skips core
    // objects that do not exist.
    auto passDown = [&](GStdObject* pObject)
    {
        if (pObject != nullptr)
            (pObject->*pSend)(eMessage, pData);
    };
    passDown(brain.m_pDataWorld);
    passDown(brain.m_pDocument);
    passDown(brain.m_pSourceServer);
    passDown(brain.m_pMainWindow);
    passDown(brain.m_pTemporaryObjects);
    passDown(brain.m_pRUDBrain);
}
} // namespace

GReplayWindow* GApplicationBrain::GetReplayWindow() const
{
    return m_pMainWindow != nullptr ? m_pMainWindow->m_pReplayWindow : nullptr;
}

GVideoSyncWindow* GApplicationBrain::GetVideoSyncWindow() const
{
    return m_pMainWindow != nullptr ? m_pMainWindow->m_pVideoSyncWindow : nullptr;
}

std::vector<uint64_t> GApplicationBrain::GetDataSetsForAddingColumn() const
{
    return m_pDataWorld != nullptr ? m_pDataWorld->GetNormalDataSetIDs() : std::vector<uint64_t>();
}

// Gives 0 when there is no current page to ask.
uint64_t GApplicationBrain::GetCurrentTargetID() const
{
    GPage* pPage = GetCurrentPage();
    return pPage != nullptr ? pPage->GetCurrentTargetID() : 0;
}

GPage* GApplicationBrain::GetCurrentPage() const
{
    return m_pDocument != nullptr ? m_pDocument->GetCurrentPage() : nullptr;
}

// Cases leave the switch by break and not by return, because the data server's turn comes after
// it; a return inside a case would hide that message from it. The result stays 0 unless a case or
// receiver sets it. Several cases call Message again for a follow-up message, and the data server
// then sees the inner message before the outer one.
int64_t GApplicationBrain::Message(GMsg::EMessage eMessage, void* pData)
{
    int64_t nResult = 0;
    switch (eMessage)
    {
    case GMsg::kQuit:
        DoQuit();
        break;
    case GMsg::kNeverToApplication:
        Assert(false, __func__, __LINE__);
        break;
    case GMsg::kShowHideHelpers:
        // The undo step is recorded before the objects are told, so before they can change.
        RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_ONSHOWHELPERS"), false, false);
        MessageToAllObjects(eMessage, pData);
        break;
    case GMsg::kAutoSaveTick:
        CheckForTimeToAutoSave();
        break;
    case GMsg::kAutoSaveNow:
        DoAutoSaveToFile();
        break;
    case GMsg::kDealWithAutoSaveFile:
        HandleAutoSaveFileOnInit();
        break;
    case GMsg::kDeleteAutoSaveFile:
        DeleteAutoSaveFile();
        break;
    case GMsg::kUndo:
        DoAppUndo();
        break;
    case GMsg::kRedo:
        DoAppRedo();
        break;
    case GMsg::kRestoreLowMemoryReserve:
        AllocateLowMemoryBuffer();
        break;
    case GMsg::kReleaseLowMemoryReserve:
        FreeLowMemoryBuffer();
        break;
    case GMsg::kDebugTrace:
        if (pData)
            GUtils::Trace(*static_cast<const cppstring*>(pData), nullptr, nullptr, -1);
        else
            DebugTrace();
        break;
    case GMsg::kGetDecimalPointChar:
        Assert(pData != nullptr, __func__, __LINE__);
        Assert(m_pPreferences != nullptr, __func__, __LINE__);
        *static_cast<wchar_t*>(pData) = static_cast<wchar_t>(m_pPreferences->m_nDecimalPointChar);
        break;
    case GMsg::kShowMessage:
        if (pData != nullptr)
            GUtils::MessageBox(*static_cast<const cppstring*>(pData));
        break;
    case GMsg::kGetDataWorld:
        nResult = AnswerPointerQuery(pData, m_pDataWorld);
        break;
    case GMsg::kGetDocument:
        nResult = AnswerPointerQuery(pData, m_pDocument);
        break;
    case GMsg::kGetMainWindow:
        nResult = AnswerPointerQuery(pData, m_pMainWindow);
        break;
    case GMsg::kGetDataBrowser:
        // Without a main window the answer is a null browser with result 0, not -1.
        nResult =
            AnswerPointerQuery(pData, m_pMainWindow != nullptr ? m_pMainWindow->m_pDataBrowser : nullptr);
        break;
    case GMsg::kGetReplayWindow:
        nResult = AnswerPointerQuery(pData, GetReplayWindow());
        break;
    case GMsg::kGetSourceServer:
        // The address is tested here as well, so GetSourceServer is not called when there is
        // nowhere to put its answer.
        nResult = pData != nullptr ? AnswerPointerQuery(pData, GetSourceServer()) : -1;
        break;
    case GMsg::kImportTextFile:
    case GMsg::kImportCSVFile:
    {
        // A menu command comes without a request: the user chooses the file and the import is one undo
        // step.
        SImportText request;
        request.m_bRecordUndo = true;
        // The default request lives on this stack frame, so it is valid only for the length of the
        // call. A request passed in by the sender is used as it is, with its own undo setting.
        nResult = m_pSourceServer != nullptr
                      ? m_pSourceServer->Message(eMessage, pData != nullptr ? pData : &request)
                      : -1;
        // A missing source server also gives -1, so graphing is tried only after an import that
        // did not report failure. Called without a list, it graphs the data world's last child.
        if (nResult != -1)
            EnsureImportIsGraphed();
        break;
    }
    case GMsg::kExportText:
    case GMsg::kExportGIS:
    case GMsg::kExportCSV:
        // The menu's commands come without a stream to write into: the export manager has the user
        // choose a file.
        if (pData == nullptr)
            nResult = GExportManager::GetExportManager()->HandleExportMessage(eMessage);
        else
            nResult = m_pDataWorld != nullptr ? m_pDataWorld->Message(eMessage, pData) : -1;
        break;
    case GMsg::kExportGoogleMaps:
    case GMsg::kExportPlotlyTemplate:
    case GMsg::kExportPlotly:
    case GMsg::kExportHttp:
    case GMsg::kSaveToLabArchives:
    case GMsg::kExportStubHttp:
    case GMsg::kSaveToGoogleDrive:
        nResult = GExportManager::GetExportManager()->HandleExportMessage(eMessage);
        break;
    case GMsg::kImportCalculatorData:
    case GMsg::kImportOlderInterfaceData:
        // One importer serves both messages; the flag tells it which of the two was sent.
        nResult = GTIImport::OnFileImportTIImport(eMessage == GMsg::kImportOlderInterfaceData);
        if (nResult != -1)
            EnsureImportIsGraphed();
        break;
    case GMsg::kReplayLatest:
    {
        // While a replay is running its data set is kept and only OnGoStop is called. Otherwise
        // the latest set is chosen first, provided it still exists, and the menu is rebuilt after
        // the ID is set so that it can show the new choice.
        GReplayWindow* pReplay = GetReplayWindow();
        Assert(pReplay != nullptr, __func__, __LINE__);
        if (pReplay == nullptr)
            break;
        // Nothing replaying: the latest data is the one to replay.
        if (!pReplay->IsReplaying() && m_pDataWorld != nullptr &&
            m_pDataWorld->GetDataSet(m_pDataWorld->GetLatestDataSetID()) != nullptr)
        {
            pReplay->SetReplayDataSetID(m_pDataWorld->GetLatestDataSetID());
            pReplay->RebuildDataSetMenu();
        }
        pReplay->OnGoStop();
        break;
    }
    case GMsg::kNewDocument:
        // Replay is stopped first, because OnFileNew clears or replaces the document's contents.
        Message(GMsg::kStopReplayAndRepeat, nullptr);
        OnFileNew();
        break;
    case GMsg::kShowPreferences:
        OnFileUserPreferences();
        break;
    case GMsg::kDataSharingSettings:
        OnDataServices();
        break;
    case GMsg::kNewExperiment:
    {
        Assert(m_pDataWorld != nullptr, __func__, __LINE__);
        Assert(m_pDocument != nullptr, __func__, __LINE__);
        if (m_pDataWorld == nullptr || m_pDocument == nullptr)
            break;
        // The data set is made before the document is told, because the default objects are given
        // its ID. The ID goes as the address of a local, which is valid only during that call.
        uint64_t nDataSetID = m_pDataWorld->NewDefaultDataSet();
        m_pDocument->m_nCreatorApp = kAppTypeTallyscope;
        m_pDocument->m_bOpenedAtStartup = true;
        m_pDocument->m_bForceAutomatic = true;
        m_pDocument->Message(GMsg::kNewDefaultObjects, &nDataSetID);
        // The acquisition manager's start-up pass waits for the first experiment.
        Message(GMsg::kNewDefaultExperimentMade, nullptr);
        break;
    }
    case GMsg::kAutoscaleNormal:
    case GMsg::kAutoscaleFromZeroCommand:
        DoHandleAutoscale(eMessage == GMsg::kAutoscaleFromZeroCommand);
        break;
    case GMsg::kGetTemporaryObjects:
        nResult = pData != nullptr ? AnswerPointerQuery(pData, GetTemporaryObjects()) : -1;
        break;
    case GMsg::kCollectionEnded:
        // Sent to receivers by type through the messenger, in the order listed. Their answers are
        // not used, so the result stays 0.
        for (EStdObjectType eReceiver :
             {kStdObjectTypeDocument, kStdObjectTypeReplayWindow, kStdObjectTypeMainWindow,
              kStdObjectTypeSourceServer, kStdObjectTypeAccessibility})
            GMessenger::DispatchMessage(static_cast<uint64_t>(eReceiver), eMessage, pData);
        break;
    case GMsg::kUpdateSensorDisplays:
        // The main window object passes it on to its sensor-setup windows.
        if (m_pMainWindow != nullptr)
            GMessenger::DispatchMessage(m_pMainWindow->GetID(), eMessage, pData);
        break;
    case GMsg::kLiveReadoutsChanged:
        OSLiveReadoutsChanged();
        break;
    case GMsg::kUserQuit:
        OSPerformUserQuit();
        break;
    case GMsg::kWarnHandheldViewerMode:
        ShowMessageOfKey(L"IDSX_TP2_IN_VIEWER_MODE_WARNING");
        break;
    case GMsg::kWarnCorruptIncomingData:
        // Collection is stopped before the message box appears, and only if it is running. Pending
        // warnings are cleared after the box, which also drops those that arrived while it was
        // open.
        if (m_pRUDBrain != nullptr && m_pRUDBrain->m_bCollecting)
        {
            GUtils::Trace(
                L"GApplicationBrain::Message kWarnCorruptIncommingData AppMessage(GMsg::kStopCollection");
            Message(GMsg::kStopCollection, nullptr);
        }
        ShowMessageOfKey(L"IDSX_STREAM_BLUETOOTH_DROPPED_BLOB_ERROR");
        // A burst of these warnings shows one box.
        GMessenger::ClearPendingMessagesByMatchingID(GMsg::kWarnCorruptIncomingData);
        break;
    case GMsg::kWarnSpectrometerResponseTime:
        ShowMessageOfKey(L"IDSX_SPECTROMETER_RESPONSE_TIME_WARNING");
        break;
    default:
    {
        ERoute eRoute = ERoute::kNothing;
        if (!FindRoute(eMessage, &eRoute))
        {
            // Numbers with neither a case nor a route end up here, so a new message reaches the
            // core objects without an entry in the table.
            nResult = MessageToAllObjects(eMessage, pData);
            break;
        }
        switch (eRoute)
        {
        case ERoute::kNothing:
            break;
        case ERoute::kDataWorld:
            Assert(m_pDataWorld != nullptr, __func__, __LINE__);
            if (m_pDataWorld != nullptr)
                nResult = m_pDataWorld->Message(eMessage, pData);
            break;
        case ERoute::kMainWindow:
            Assert(m_pMainWindow != nullptr, __func__, __LINE__);
            if (m_pMainWindow != nullptr)
                nResult = m_pMainWindow->Message(eMessage, pData);
            break;
        case ERoute::kAcquisition:
            // No assert here, unlike the data world and main window routes: without an acquisition
            // object the message is dropped and the result is 0.
            if (m_pRUDBrain != nullptr)
                nResult = m_pRUDBrain->Message(eMessage, pData);
            break;
        case ERoute::kDocument:
            if (m_pDocument != nullptr)
                nResult = m_pDocument->Message(eMessage, pData);
            break;
        // All three objects get the message, in this order, and their answers are dropped, so the
        // result is 0. A missing one does not keep the others from being told.
        case ERoute::kReplay:
            Assert(m_pDataWorld != nullptr, __func__, __LINE__);
            Assert(m_pMainWindow != nullptr, __func__, __LINE__);
            Assert(m_pDocument != nullptr, __func__, __LINE__);
            // Members are read again before each step: a handler may replace a core object.
            if (m_pDataWorld != nullptr)
                m_pDataWorld->Message(eMessage, pData);
            if (m_pMainWindow != nullptr)
                m_pMainWindow->Message(eMessage, pData);
            if (m_pDocument != nullptr)
                m_pDocument->Message(eMessage, pData);
            break;
        case ERoute::kPage:
            if (GPage* pPage = GetCurrentPage())
                nResult = pPage->Message(eMessage, pData);
            break;
        }
        break;
    }
    }

    // Routed or not, the data server's document model sees every message; during the teardown it is gone.
    if (GetAppBrain() == this)
        GDSInterface::SharedInterface()->Message(eMessage, pData);
    return nResult;
}

// The first five objects are asked in turn until one gives an answer other than 0. If the data
// world returns 0 and the document returns 5, the main window, source server and temporary objects
// are not asked and the result is 5. A -1 ends the asking in the same way, so a handler that
// merely takes note of a broadcast must return 0 for the rest to see it.
int64_t GApplicationBrain::MessageToAllObjects(GMsg::EMessage eMessage, void* pData)
{
    int64_t nResult = 0;
    // Each member is read when its turn comes: an earlier handler may replace a core object.
    auto sendUntilAnswered = [&](GStdObject* pObject)
    {
        if (nResult == 0 && pObject != nullptr)
            nResult = pObject->Message(eMessage, pData);
    };
    sendUntilAnswered(m_pDataWorld);
    sendUntilAnswered(m_pDocument);
    sendUntilAnswered(m_pMainWindow);
    sendUntilAnswered(m_pSourceServer);
    sendUntilAnswered(m_pTemporaryObjects);
    // Acquisition and accessibility get the message even when it was answered above, and what they
    // return does not change the result.
    if (m_pRUDBrain != nullptr)
        m_pRUDBrain->Message(eMessage, pData);
    if (m_pAccessibility != nullptr)
        m_pAccessibility->Message(eMessage, pData);
    return nResult;
}

// Goes to the children of the core objects, not to those objects' own Message. The result is 0
// whatever the children answer.
int64_t GApplicationBrain::MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    PassDownCoreSubtrees(*this, &GStdObject::MessageToTaggedChildren, eMessage, pData);
    return 0;
}

int64_t GApplicationBrain::MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData)
{
    PassDownCoreSubtrees(*this, &GStdObject::MessageToUnTaggedChildren, eMessage, pData);
    return 0;
}

// A document tag is handed to the existing document, which reads itself from the file; other tags
// go to the base class. Document tags are reported as handled even when there is no document to
// read into.
bool GApplicationBrain::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Nothing set while a tag is read is broadcast, however the read ends.
    struct StBroadcastHold
    {
        // The constructor lowers a counter and the destructor raises it again, on each return and
        // when an exception passes through. Because it is a counter and not a flag, a nested read
        // lowers it twice and raises it twice, and broadcasting does not resume when only the
        // inner read ends.
        explicit StBroadcastHold(GStdObject* pObject) : m_pObject(pObject)
        {
            --m_pObject->m_nBroadcastEnabled;
        }
        ~StBroadcastHold() { ++m_pObject->m_nBroadcastEnabled; }
        GStdObject* m_pObject;
    } hold(this);
    if (eTag != kTagDocument)
        return GStdObject::ProcessTag(reader, eTag);
    Assert(m_pDocument != nullptr, __func__, __LINE__);
    if (m_pDocument != nullptr)
        m_pDocument->ReadFromFile(reader);
    return true;
}

int64_t GApplicationBrain::SetUtilityWindowVisible(uint64_t nWindowID, bool bVisible)
{
    // The lookup keeps an ID without an object from being dispatched and makes it a plain -1.
    // Otherwise the result is whatever the dispatch returns.
    if (GStdObject::GetStdObjectPtr(nWindowID) == nullptr)
        return -1;
    return GMessenger::DispatchMessage(
        nWindowID, bVisible ? GMsg::kShowUtilityWindow : GMsg::kHideUtilityWindow, nullptr);
}
