/*
 * Routes messages to the document window's helper windows and keeps one sensor-setup window per
 * data source. The sensor-setup windows are inserted as children and found again by source ID,
 * while the data browser, replay, video sync and video capture windows are held by plain pointers
 * and deleted in the destructor. Message is the centre: it answers window and toolbar messages
 * through the OS functions, creates or deletes a setup window as sources come and go, and offers
 * the rest to one window after another. Placement of new windows and the graph-match check depend
 * on counters kept between calls.
 */
#include "App/GMainWindow.h"

#include "Collection/GReplayWindow.h"
#include "Video/GVideoSyncWindow.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GDataBrowser.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "GPS/GMBLGPSGarminInterface.h"
#include "GPS/GMBLQGPSInterface.h"
#include "Handheld/ZIDITrekpadInterface.h"
#include "Instruments/Balance/ZIDIOhausScoutProInterface.h"
#include "Instruments/Elutor/ZIDIElutorInterface.h"
#include "Instruments/Stuntman/ZIDIStuntmanInterface.h"
#include "Instruments/WattsUp/ZIDIWattsUpInterface.h"
#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/ZIDIBenchlinkInterface.h"
#include "Pages/GDrawing.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerInterface.h"
#include "Transports/Hopper/ZIDIHopperInterfaces.h"
#include "Transports/Probebox/ZIDIProbeboxInterface.h"
#include "Video/GVideoCaptureWindow.h"

#include <algorithm>

namespace
{
constexpr double kfPageHolderMargin = 8.0;

// The last of the handheld family's source types has no name of its own.
constexpr EStdObjectType kHandheldLastSourceType = static_cast<EStdObjectType>(51);

// The order in which the sensor-setup windows are laid out, by their sources' types.
constexpr EStdObjectType kArrangeOrder[] = {
    kStdObjectTypeSourceRUDBenchlink,     kStdObjectTypeSourceRUDStuntman,
    kStdObjectTypeSourceRUDHopper,        kStdObjectTypeSourceRUDElutor,
    kStdObjectTypeSourceRUDUSBDirectTemp, kStdObjectTypeSourceRUDMonocle,
    kStdObjectTypeSourceRUDOhausScoutPro, kStdObjectTypeSourceRUDSpectrometer,
    kStdObjectTypeSourceRUDGPSGarmin,     kStdObjectTypeSourceRUDProbebox,
    kStdObjectTypeSourceRUDTrekpad,       kStdObjectTypeSourceRUDTrekpadMini,
    kStdObjectTypeSourceRUDTrekpadTwo,    kStdObjectTypeSourceRUDTrekpadStream,
    kStdObjectTypeSourceRUDBLE,           kStdObjectTypeSourceRUDWattsUp,
    kStdObjectTypeSourceRUDQGPS,
};

// Gives each window class a plain function of one signature, so that the table below can hold them
// as pointers. The new window is handed to the caller, which inserts it among the children.
template <typename TWindow> ZIDIInterface* MakeWindow(GStdObject* pParent, uint64_t nSourceID)
{
    return new TWindow(pParent, nSourceID);
}

// The sensor-setup window of each source type; the wireless sensors' comes from the platform, which may
// make none.
struct SWindowFactory
{
    // Compared for equality in CreateSensorSetupWindow, where the first matching row is used.
    EStdObjectType m_eSourceType;
    ZIDIInterface* (*m_Make)(GStdObject*, uint64_t);
};

// The last handheld type has no row; CreateSensorSetupWindow turns it into the Trekpad type before
// it searches. Any other new source type needs a row here to get a window, and a place in
// kArrangeOrder to be laid out.
constexpr SWindowFactory kWindowFactories[] = {
    {kStdObjectTypeSourceRUDBenchlink, MakeWindow<ZIDIBenchlinkInterface>},
    {kStdObjectTypeSourceRUDHopper, MakeWindow<ZIDIHopperInterface>},
    {kStdObjectTypeSourceRUDElutor, MakeWindow<ZIDIElutorInterface>},
    {kStdObjectTypeSourceRUDUSBDirectTemp, MakeWindow<GMBLUSBDirectTempInterface>},
    {kStdObjectTypeSourceRUDMonocle, MakeWindow<ZIDIMonocleInterface>},
    {kStdObjectTypeSourceRUDOhausScoutPro, MakeWindow<ZIDIOhausScoutProInterface>},
    {kStdObjectTypeSourceRUDSpectrometer, MakeWindow<ZIDISpectrometerInterface>},
    {kStdObjectTypeSourceRUDGPSGarmin, MakeWindow<GMBLGPSGarminInterface>},
    {kStdObjectTypeSourceRUDStuntman, MakeWindow<ZIDIStuntmanInterface>},
    {kStdObjectTypeSourceRUDBLE, ZIDIBluetoothSmartInterfaceWindow::PlatformInterfaceWindow},
    {kStdObjectTypeSourceRUDProbebox, MakeWindow<ZIDIProbeboxInterface>},
    {kStdObjectTypeSourceRUDTrekpad, MakeWindow<ZIDITrekpadInterface>},
    {kStdObjectTypeSourceRUDTrekpadMini, MakeWindow<ZIDITrekpadInterface>},
    {kStdObjectTypeSourceRUDTrekpadTwo, MakeWindow<ZIDITrekpadInterface>},
    {kStdObjectTypeSourceRUDTrekpadStream, MakeWindow<ZIDITrekpadInterface>},
    {kStdObjectTypeSourceRUDQGPS, MakeWindow<GMBLQGPSInterface>},
    {kStdObjectTypeSourceRUDWattsUp, MakeWindow<ZIDIWattsUpInterface>},
};

// Reports a missing payload but does not stop the handler, so the callers still test the pointer
// before they read through it.
void AssertData(const void* pData, const char* pFunction, int32_t nLine)
{
    GUtils::AssertPreamble(pData != nullptr, __FILE__, pFunction, nLine, L"Message without its data");
}
} // namespace

// The platform window is bound last, when the three helper windows exist. The video capture window
// is left null here and made on demand by CreateVideoCaptureWindow.
GMainWindow::GMainWindow() : GStdObject(kStdObjectTypeMainWindow, GetAppBrain())
{
    m_pDataBrowser = new GDataBrowser(this);
    m_pReplayWindow = new GReplayWindow(this);
    m_pVideoSyncWindow = new GVideoSyncWindow(this);
    ++m_nBroadcastEnabled;
    OSCreateMainWindow();
}

// Each helper pointer is cleared right after its delete, so a message that arrives while a later
// helper is destroyed finds null for the earlier ones and passTo answers 0.
GMainWindow::~GMainWindow()
{
    delete m_pDataBrowser;
    m_pDataBrowser = nullptr;
    delete m_pReplayWindow;
    m_pReplayWindow = nullptr;
    delete m_pVideoSyncWindow;
    m_pVideoSyncWindow = nullptr;
    delete m_pVideoCaptureWindow;
    m_pVideoCaptureWindow = nullptr;
    m_pWindowController.reset();
    // This pointer is static and outlives the object, so it has to be cleared by hand.
    sMainWindow = nullptr;
}

// The type behind pData depends on the message, and the casts below trust the sender to match it:
// a 64-bit source ID for created, destroyed and setup messages, a 32-bit one for connected and
// disconnected, an EToolbar for toolbar updates.
int64_t GMainWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    // A null window answers 0, the same as a window that did not handle the message, so the chain
    // in the default case simply moves on.
    auto passTo = [&](GStdObject* pWindow)
    { return pWindow != nullptr ? pWindow->Message(eMessage, pData) : 0; };
    auto toEachChild = [&]()
    {
        // The IDs are held in a local list, so a handler that adds or removes a child window does
        // not disturb the list being walked.
        const std::vector<uint64_t> vChildren = GetChildIDVector();
        return GMessenger::DispatchMessage(&vChildren, eMessage, pData, true);
    };
    // A toolbar message without data means all toolbars.
    auto toolbarOf = [pData]()
    { return pData != nullptr ? *static_cast<const EToolbar*>(pData) : kToolbarAll; };
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
    {
        // Here the base class is asked first and the data browser only if the base answers 0, the
        // reverse of the default case.
        const int64_t nResult = GStdObject::Message(eMessage, pData);
        return nResult != 0 ? nResult : passTo(m_pDataBrowser);
    }
    case GMsg::kGetDataBrowserState:
    case GMsg::kRestoreDataBrowserState:
    case GMsg::kResyncDataBrowser:
    case GMsg::kDocumentCleared:
    case GMsg::kToggleDataBrowser:
    case GMsg::kUpdateDataBrowser:
    case GMsg::kEndLocalEdits:
        return passTo(m_pDataBrowser);
    case GMsg::kVideoCaptureStartStamp:
        return passTo(m_pVideoCaptureWindow);
    case GMsg::kReplay:
    case GMsg::kReplayStarted:
    case GMsg::kStopReplay:
    case GMsg::kStopReplayAndRepeat:
    case GMsg::kMoviePlaybackStarted:
        return passTo(m_pReplayWindow);
    case GMsg::kShowToolbars:
        OSShowToolbar(kToolbarAll);
        return 0;
    case GMsg::kHideToolbars:
        OSHideToolbar(kToolbarAll);
        return 0;
    case GMsg::kUpdateDisplays:
        // The check runs before the toolbar update because it may turn on the graph-match flag,
        // which the update can then take into account.
        AutomateGraphMatchToolbarButton();
        OSUpdateToolbar(toolbarOf());
        return 0;
    case GMsg::kRefreshToolbars:
        AutomateGraphMatchToolbarButton();
        OSRefreshToolbar(toolbarOf());
        return 0;
    case GMsg::kUpdateInterfaceLiveReadouts:
        toEachChild();
        return 0;
    case GMsg::kCollectionEnded:
    {
        // Calls this method again with no data, which runs the graph-match check and updates all
        // toolbars before the children hear that collection has ended. The children's answer is
        // kept and returned after the refresh.
        Message(GMsg::kUpdateDisplays, nullptr);
        const int64_t nResult = toEachChild();
        OSRefresh();
        return nResult;
    }
    case GMsg::kSourceDestroyed:
        AssertData(pData, __func__, __LINE__);
        if (pData != nullptr)
        {
            // The window is found by comparing source IDs, with no need to look up the source
            // object. A source that had no window leaves nothing to delete, and the toolbars are
            // updated all the same.
            if (ZIDIInterface* pWindow = DevUZAInterface(*static_cast<const uint64_t*>(pData)))
                GStdObject::DeleteObject(this, pWindow->GetID());
        }
        OSUpdateToolbar(kToolbarAll);
        return 0;
    case GMsg::kSourceCreated:
        AssertData(pData, __func__, __LINE__);
        if (pData != nullptr)
            CreateSensorSetupWindow(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kSourceConnected:
        // Without data, -1 takes the place of the source ID.
        OSCreateLiveReadoutsToolbar(pData != nullptr ? *static_cast<const int32_t*>(pData) : -1);
        return 0;
    case GMsg::kSourceDisconnected:
        OSDeleteLiveReadoutsToolbar(pData != nullptr ? *static_cast<const int32_t*>(pData) : -1);
        return 0;
    case GMsg::kToggleSensorSetup:
    case GMsg::kShowSensorSetup:
    case GMsg::kHideSensorSetup:
    {
        AssertData(pData, __func__, __LINE__);
        ZIDIInterface* pWindow =
            pData != nullptr ? DevUZAInterface(*static_cast<const uint64_t*>(pData)) : nullptr;
        // A wireless sensor may have no window: that is traced, not fatal.
        if (pWindow == nullptr)
        {
            GUtils::Trace(L"No sensor-setup window for the source", __FILE__, __func__, __LINE__);
            return 0;
        }
        // Only the toggle looks at the present state: a visible window gives false and is hidden,
        // a hidden one is shown. The show and hide messages act whatever the state.
        const bool bShow = eMessage == GMsg::kShowSensorSetup ||
                           (eMessage == GMsg::kToggleSensorSetup && !pWindow->OSIsWindowVisible());
        if (bShow)
            pWindow->ShowWindow();
        else
            pWindow->HideWindow();
        return 0;
    }
    case GMsg::kShowAllSensorSetups:
        ArrangeSensorSetupWindows();
        return 0;
    case GMsg::kHideAllSensorSetups:
        HideAllSensorSetupWindows();
        return 0;
    case GMsg::kRefresh:
        OSRefresh();
        return 0;
    case GMsg::kRedrawMainWindowNow:
        OSRedrawSync();
        return 0;
    default:
    {
        // The first non-zero answer ends the chain, so a handler that wants later windows to see
        // the message must return 0. The video sync window is not part of the chain.
        int64_t nResult = toEachChild();
        if (nResult == 0)
            nResult = passTo(m_pDataBrowser);
        if (nResult == 0)
            nResult = passTo(m_pReplayWindow);
        if (nResult == 0)
            nResult = passTo(m_pVideoCaptureWindow);
        if (nResult == 0)
            nResult = GStdObject::Message(eMessage, pData);
        return nResult;
    }
    }
}

// Expects the children to be sensor-setup windows and asserts on any other, which is why the
// helper windows must stay out of the child list. The loop runs to its end instead of stopping at
// a match, so with two windows for one source the later child is returned.
ZIDIInterface* GMainWindow::DevUZAInterface(uint64_t nSourceID)
{
    ZIDIInterface* pFound = nullptr;
    for (GStdObject* pChild : GetChildPtrList())
    {
        auto* pWindow = dynamic_cast<ZIDIInterface*>(pChild);
        GUtils::AssertPreamble(pWindow != nullptr, __FILE__, __func__, __LINE__,
                               L"A child that is no sensor-setup window");
        if (pWindow != nullptr && pWindow->GetSourceID() == nSourceID)
            pFound = pWindow;
    }
    return pFound;
}

// Picks the factory by source type, then links, places and inserts the window it makes. An unknown
// source, a type without a factory or a factory that returns null leaves pWindow null; the offset
// still advances and the main window is still shown.
void GMainWindow::CreateSensorSetupWindow(uint64_t nSourceID)
{
    ZIDISource* pSource = ZIDIBrain::GetSourceByID(nSourceID, true);
    ZIDIInterface* pWindow = nullptr;
    if (pSource != nullptr)
    {
        // Every handheld model, the last included, has the family's window.
        EStdObjectType eType = GStdObject::GetStdObjectType(nSourceID);
        if (eType == kHandheldLastSourceType)
            eType = kStdObjectTypeSourceRUDTrekpad;
        const auto it =
            std::find_if(std::begin(kWindowFactories), std::end(kWindowFactories),
                         [eType](const SWindowFactory& factory) { return factory.m_eSourceType == eType; });
        GUtils::AssertPreamble(it != std::end(kWindowFactories), __FILE__, __func__, __LINE__,
                               L"A source without a sensor-setup window");
        if (it != std::end(kWindowFactories))
            pWindow = it->m_Make(this, nSourceID);
    }
    if (pWindow != nullptr)
    {
        pWindow->OSBuildSensorCatalogs();
        // The source remembers its window by ID; the change-units menu uses this to open the
        // spectrometer's window.
        pSource->m_nSensorSetupWindowID = pWindow->GetID();
        // Posted rather than dispatched, since the window is placed and inserted only further
        // down.
        GMessenger::PostAsyncMessage(pWindow->GetID(), GMsg::kUpdateUtilityWindowControls, __FILE__, __func__,
                                     __LINE__);
        GDeviceRect position = pWindow->GetWindowPosition();
        // The shift is added to the window's own position, so windows that start at the same place
        // fan out diagonally instead of covering one another.
        position.Offset(m_nInterfaceWindowOffset, m_nInterfaceWindowOffset);
        pWindow->SetWindowPosition(position);
    }
    m_nInterfaceWindowOffset += kInterfaceWindowStep;
    const GDeviceRect frame = OSGetClientFrame();
    // The offset wraps to one step, not to 0. With a client frame of 1280 by 800 at the origin the
    // limits are 1080 and 500: eleven windows get offsets 0 to 500, then 550 exceeds 500 and the
    // twelfth gets 50.
    if (m_nInterfaceWindowOffset > frame.right - 200 || m_nInterfaceWindowOffset > frame.bottom - 300)
        m_nInterfaceWindowOffset = kInterfaceWindowStep;
    // Insertion is what makes the window a child, and so what lets DevUZAInterface and
    // ArrangeSensorSetupWindows find it.
    if (pWindow != nullptr)
        InsertObject(pWindow, 0, true);
    OSShow();
}

// Fills rows from left to right and starts a shifted layer when the frame is full. Take a frame of
// 1000 by 700 at the origin and windows of 400 by 300: two stand at top 0 and two at top 300. The
// fifth would end at 900, below the frame, so it opens a new layer at (50, 50).
void GMainWindow::ArrangeSensorSetupWindows()
{
    const GDeviceRect frame = OSGetClientFrame();
    // The rectangle's left and top are the place for the next window; right and bottom are worked
    // out from each window's size.
    GDeviceRect place(frame.left, frame.top, frame.left, frame.top);
    int32_t nRowStartX = frame.left;
    int32_t nCascadeTop = frame.top;
    int32_t nRowBottom = 0;
    for (const EStdObjectType eType : kArrangeOrder)
    {
        // Walks a copy of the child list, so that a change to the list while windows are moved and
        // shown cannot upset the loop. The inner walk is repeated for each type, which groups the
        // windows by kArrangeOrder and keeps child order within a type.
        for (GStdObject* pChild :
             std::vector<GStdObject*>(GetChildPtrList().begin(), GetChildPtrList().end()))
        {
            auto* pWindow = dynamic_cast<ZIDIInterface*>(pChild);
            // A window whose source can no longer be found is left where it is.
            if (pWindow == nullptr || ZIDIBrain::GetSourceByID(pWindow->GetSourceID(), false) == nullptr ||
                GStdObject::GetStdObjectType(pWindow->GetSourceID()) != eType)
                continue;
            const GDeviceRect saved = pWindow->GetWindowPosition();
            // The window's size is kept; only its position changes.
            const int32_t nWidth = saved.Width();
            const int32_t nHeight = saved.Height();
            place.right = place.left + nWidth;
            // A window that ends exactly on the frame's right edge still fits the row.
            if (place.right <= frame.right)
                place.bottom = place.top + nHeight;
            else
            {
                place.left = nRowStartX;
                // The new row starts under the tallest window so far in this layer, so it clears
                // windows of unequal height.
                place.top = nRowBottom;
                place.right = place.left + nWidth;
                place.bottom = place.top + nHeight;
                if (place.bottom > frame.bottom)
                {
                    // The next layer moves one step right and down only if this window would still
                    // fit both ways. Otherwise the cascade starts again at the frame's corner.
                    if (nRowStartX + kInterfaceWindowStep + nWidth <= frame.right &&
                        nCascadeTop + kInterfaceWindowStep + nHeight <= frame.bottom)
                    {
                        nRowStartX += kInterfaceWindowStep;
                        nCascadeTop += kInterfaceWindowStep;
                    }
                    else
                    {
                        nRowStartX = frame.left;
                        nCascadeTop = frame.top;
                    }
                    place = GDeviceRect(nRowStartX, nCascadeTop, nRowStartX + nWidth, nCascadeTop + nHeight);
                    // The new layer begins near the top again. Keeping the old bottom would push
                    // its second row down below rows it has nothing to do with.
                    nRowBottom = 0;
                }
            }
            pWindow->SetWindowPosition(place);
            pWindow->ShowWindow();
            place.left = place.right;
            // Runs after each placement, so a short window at the end of a row cannot pull the
            // next row up into a taller one.
            nRowBottom = std::max(nRowBottom, place.bottom);
        }
    }
}

// Goes through the sources rather than the children, which is how a source without a window comes
// to be noticed and traced. Without an acquisition object there are no sources, and nothing is
// done.
void GMainWindow::HideAllSensorSetupWindows()
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pBrain == nullptr)
        return;
    for (const uint64_t nSourceID : pBrain->DevUZASourceIDs(kStdObjectTypeNone))
    {
        // A wireless sensor may have no window.
        if (ZIDIInterface* pWindow = DevUZAInterface(nSourceID))
            pWindow->HideWindow();
        else
            GUtils::Trace(L"No sensor-setup window for source " + GTextUtils::Size_tToCPPString(nSourceID),
                          __FILE__, __func__, __LINE__);
    }
}

// Acts on a rise in the number of motion detectors, not on their presence, so a button that was
// turned off stays off while the count is steady.
void GMainWindow::AutomateGraphMatchToolbarButton()
{
    ZIDIBrain* pBrain = DevUZABrain(false);
    if (pBrain == nullptr)
        return;
    // Both kinds of motion detector in one pass and without a list: this runs at each display update.
    const auto nCount = static_cast<int32_t>(pBrain->GetNumSensors(
        [](const ZIDISensor& sensor)
        {
            const cppstring& sName = sensor.m_SensorRecord.IDName;
            return sName == ZIDICommon::k_sMotionDetectorIDName ||
                   sName == ZIDICommon::k_sUSBMotionDetectorIDName;
        }));
    GApplicationBrain* pApp = GetAppBrain();
    if (nCount > m_nMotionDetectorCount && pApp != nullptr && pApp->m_pDocument != nullptr)
        pApp->m_pDocument->m_bShowGraphMatchOnToolbar = true;
    // Falls are stored too, so a detector that is removed and attached again counts as new: over
    // counts of 1, 0 and 1 the last step turns the button on again.
    m_nMotionDetectorCount = nCount;
}

// A second call keeps the window already made. If the platform check fails the pointer stays null,
// and the two queries below then answer false.
void GMainWindow::CreateVideoCaptureWindow()
{
    if (m_pVideoCaptureWindow == nullptr && GVideoCaptureWindow::OSVideoCaptureVersionCheck())
        m_pVideoCaptureWindow = new GVideoCaptureWindow(this);
}

bool GMainWindow::IsCapturingVideo()
{
    return m_pVideoCaptureWindow != nullptr && m_pVideoCaptureWindow->IsCapturing();
}

bool GMainWindow::IsStartCollectionOnCapture()
{
    return m_pVideoCaptureWindow != nullptr && m_pVideoCaptureWindow->IsStartCollectionOnCapture();
}

// The client conversion is renewed before the pages are asked for their screen bounds, and the
// platform view is adjusted and updated last.
void GMainWindow::ResetScreenView()
{
    GDrawing::UpdateClientConversion();
    GMessenger::AppMessage(GMsg::kPageBoundsForScreen, nullptr);
    OSAdjustClientToPage();
    OSUpdateScreenView();
}

bool GMainWindow::ToolbarIsVisible(EToolbar eToolbar)
{
    return OSToolbarIsVisible(eToolbar);
}

void GMainWindow::ShowToolbar(EToolbar eToolbar)
{
    OSShowToolbar(eToolbar);
}

void GMainWindow::HideToolbar(EToolbar eToolbar)
{
    OSHideToolbar(eToolbar);
}

void GMainWindow::ToggleToolbar(EToolbar eToolbar)
{
    // A shown toolbar hides and a hidden one shows.
    if (OSToolbarIsVisible(eToolbar))
        OSHideToolbar(eToolbar);
    else
        OSShowToolbar(eToolbar);
}

// Returns a copy, so changes to it do not reach the window's own record. Any number but 0 or 1
// asserts and gives a default record, whose toolbar ID is -1.
SToolbarStruct GMainWindow::GetToolbarStruct(EToolbar eToolbar)
{
    const bool bKnown = eToolbar == 0 || eToolbar == 1;
    GUtils::AssertPreamble(bKnown, __FILE__, __func__, __LINE__, L"No such toolbar record");
    return bKnown ? m_vToolbars[static_cast<std::size_t>(eToolbar)] : SToolbarStruct();
}

// The main window's type number serves as its object ID, which works because there is one such
// object. The cast gives null if nothing is registered under it.
GMainWindow* GMainWindow::GetMainWindowObject()
{
    return dynamic_cast<GMainWindow*>(GStdObject::GetStdObjectPtr(kStdObjectTypeMainWindow));
}

void GMainWindow::CalculatePageOffsets()
{
    // These are static values of the drawing layer, shared by whatever draws with them, not fields
    // of this window.
    GDrawing::gClientPageXOffset = 0;
    GDrawing::gClientPageYOffset = 0;
}

GRealRect GMainWindow::GetPageHolderClientRect() const
{
    if (!m_bHasPageHolder)
        return GRealRect();
    // The margin comes off both sides, so bounds of 1024 by 700 give 1008 by 684. A holder
    // narrower than 16 would give a negative size, which is raised to 0.
    return GRealRect(0.0, 0.0, std::max(m_PageHolderBounds.Width() - 2.0 * kfPageHolderMargin, 0.0),
                     std::max(m_PageHolderBounds.Height() - 2.0 * kfPageHolderMargin, 0.0));
}
