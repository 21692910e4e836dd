// The document's making, its messages and what it asks of the pages and the acquisition manager.
#include "Objects/GDocument.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Objects/GMessenger.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Video/GUIQuickTime.h"

// Builds the document and answers the messages sent to it, mostly by handing the work to a page,
// the acquisition manager or a save or print method. Message is the entry point: a case either
// returns its own answer or breaks out to the base class and then, while the result is 0 and a
// page exists, to the children. OKToQuit settles the refusals and the user's answer before it
// stops or saves anything, and m_bDirty decides whether the user is asked at all. A document can
// be without a page, so GetCurrentPage is tested for null before use.
GDocument::GDocument(GStdObject* pParent, bool bMakeFirstPage)
    : GStdObject(kStdObjectTypeDocument, pParent),
      m_sFileName(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK")),
      m_sFileIDString(GUtils::GetUniqueIDString()),
      m_sAbsoluteVersion(QBXResourceStrings::StringValueForKey(L"IDSX_ABSOLUTE_FILE_VERSION")),
      m_sCreationDateTime(GTimeUtils::OSGetCurrentStdDateTimeText()),
      m_sApplicationBuildDateTime(GTimeUtils::GetBuildDateTimeText())
{
    SetMathConstantPI();
    ResetFileSettings();
    if (bMakeFirstPage)
    {
        CreateDummyFirstPage();
        OSInitialize();
    }
    ++m_nBroadcastEnabled;
    CreateNewSessionInfo(false);
}

GDocument::~GDocument() = default;

void GDocument::SetPageLayoutDefaults()
{
    // Documents of other creator applications keep the resolution and bounds they have. Without a
    // page only the resolution is set.
    if (m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    m_ScreenResolution = GDrawing::gPixelMonitorRect;
    if (const GPage* pPage = GetCurrentPage())
        m_PageBounds = pPage->GetXBounds();
}

// Returns true only when nothing objects: no firmware update, no refusal from the acquisition
// manager, no cancel and no failed save.
bool GDocument::OKToQuit()
{
    // The receiver answers by writing through the pointer, so the value must start as false in
    // case nobody writes to it.
    bool bUpdatingFirmware = false;
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kIsUpdatingFirmware, &bUpdatingFirmware);
    if (bUpdatingFirmware)
        return false;
    ZIDIBrain* pRUDBrain = DevUZABrain(false);
    const bool bRefused = pRUDBrain != nullptr && !pRUDBrain->IsOKToQuit();
    GApplicationBrain* pBrain = GetAppBrain();
    GReplayWindow* pReplay = pBrain != nullptr ? pBrain->GetReplayWindow() : nullptr;
    // The replay window's place is stored on the page even if the quit is then refused, which is
    // why bRefused is tested only afterwards.
    if (GPage* pPage = GetCurrentPage(); pPage != nullptr && pReplay != nullptr)
        pPage->m_ReplayWindowRect = pReplay->GetWindowPosition();
    if (bRefused)
        return false;
    if (m_bDirty)
    {
        // Answer 2 cancels the quit and 0 saves first. Another answer falls through, and the
        // program quits without saving.
        const int32_t nAnswer = GDialogs::OSSaveDontCancelDialog(GetUserFileName(), true);
        if (nAnswer == 2)
            return false;
        if (nAnswer == 0)
        {
            // Acquisition ends before the save starts, so it stays stopped even if the save fails
            // and the program remains open.
            if (pRUDBrain != nullptr)
                pRUDBrain->StopEverything();
            // The program stays open, the work unsaved and kept in its auto-save file, unless it was saved.
            if (!SaveForQuitOrOpen())
                return false;
        }
    }
    if (pRUDBrain != nullptr)
        pRUDBrain->StopEverything();
    return true;
}

void GDocument::DebugTrace()
{
    GStdObject::DebugTrace();
    MessageToAllChildren(GMsg::kDebugTrace, nullptr, false);
}

// Each page gets the whole list, because the IDs may belong to objects on different pages.
void GDocument::DeleteGUIObjects(const std::vector<uint64_t>& vIDs)
{
    for (uint64_t i = 0; i < m_lChildren.size(); ++i)
        GetPageByIndex(i)->DeleteGUIObjects(vIDs);
}

void GDocument::DeleteVideoForDataSet(uint64_t nDataSetID)
{
    // The matching movies are gathered first and deleted in one call, so that no object goes while
    // the list is still being walked.
    std::vector<uint64_t> vMovies;
    for (uint64_t nID : GetDeepOfType(kStdObjectTypePageQTMovie))
    {
        const auto* pMovie = dynamic_cast<const GUIQuickTime*>(GetStdObjectPtr(nID));
        if (pMovie != nullptr && pMovie->m_nReplayDataSetID == nDataSetID)
            vMovies.push_back(nID);
    }
    if (!vMovies.empty())
        DeleteGUIObjects(vMovies);
}

// The type behind pData depends on the message, and the casts are unchecked: a sender must pass
// exactly the type its case reads. A result of -1 means yes for kIsDocumentModified, but failure
// where a pointer is null or a file does not open.
int64_t GDocument::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kIsDocumentModified:
        return m_bDirty ? -1 : 0;
    case GMsg::kDocumentChanged:
        SetDirty(true);
        return 0;
    case GMsg::kDocumentNotChanged:
        SetDirty(false);
        return 0;
    case GMsg::kCheckHeldObjectIDs:
        // Goes straight to the children and skips the base class, unlike the messages that reach
        // the end of this method.
        return MessageToAllChildren(eMessage, pData, false);
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kFileSettings:
        DoFileSettings();
        return 0;
    case GMsg::kSetFileName:
    {
        const auto* pName = static_cast<const cppstring*>(pData);
        if (pName != nullptr && !pName->empty())
        {
            // A given name changes only the title. An empty or null name, handled below, also
            // makes m_FileRef follow the blank name.
            m_sFileName = *pName;
            OSSetFileName(m_sFileName);
        }
        else
        {
            m_sFileName = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
            OSSetFileName(m_sFileName);
            m_FileRef.Assign(m_sFileName);
        }
        return 0;
    }
    case GMsg::kGetFilePath:
        if (pData == nullptr)
            return -1;
        *static_cast<cppstring*>(pData) = m_FileRef.GetFilePath();
        return 0;
    case GMsg::kGetUserFileName:
        if (pData == nullptr)
            return -1;
        *static_cast<cppstring*>(pData) = GetUserFileName();
        return 0;
    case GMsg::kSaveAsStationery:
        SaveAsStationery();
        return 0;
    case GMsg::kOpenFile:
    {
        if (!OpenFile(static_cast<const GFileRef*>(pData), false, cppstring(), true))
            return -1;
        GApplicationBrain* pBrain = GetAppBrain();
        if (GMainWindow* pWindow = pBrain != nullptr ? pBrain->m_pMainWindow : nullptr;
            pWindow != nullptr && pWindow->OSIsMinimized())
            pWindow->OSShow();
        return 0;
    }
    case GMsg::kOpenStartupFile:
        if (!OpenFile(static_cast<const GFileRef*>(pData), true, cppstring(), true))
            return -1;
        // Posted rather than sent, so the auto-save file is dealt with after this message has
        // returned, and only if the startup file opened.
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kDealWithAutoSaveFile, __FILE__, __func__,
                                     __LINE__);
        return 0;
    case GMsg::kSaveFile:
        if (!m_sFileName.empty())
            DoSaveCurrentFile(kSaveContextSave, false, nullptr, cppstring(), true, true);
        else
            SaveFileAs(kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true);
        return 0;
    case GMsg::kSaveFileAs:
        SaveFileAs(kSaveContextSave, kFileTypeDocument, nullptr, cppstring(), true);
        return 0;
    case GMsg::kPrintAskingForOptions:
        OnFilePrint(true);
        return 0;
    case GMsg::kPrintWithoutOptions:
        OnFilePrint(false);
        return 0;
    case GMsg::kPrintOptions:
        OnFilePrintOptions();
        return 0;
    case GMsg::kPrintTableData:
        OnFilePrintTableData();
        return 0;
    case GMsg::kPrintGraphs:
        OnFilePrintGraph();
        return 0;
    case GMsg::kGetFileRef:
        // The caller receives a pointer to the document's own member, not a copy: changes made
        // through it take effect here, and it is valid only as long as the document.
        if (pData == nullptr)
            return -1;
        *static_cast<GFileRef**>(pData) = &m_FileRef;
        return 0;
    case GMsg::kReplayStarted:
    case GMsg::kStopReplay:
    case GMsg::kStopReplayAndRepeat:
    case GMsg::kMoviePlaybackStarted:
    case GMsg::kPauseReplay:
    case GMsg::kResumeReplay:
        return GetCurrentPage() != nullptr ? GetCurrentPage()->Message(eMessage, pData) : 0;
    case GMsg::kAutoscale:
    {
        // Only 0 and 1 are remembered as the mode. With 2, for example, m_nAutoscaleMode keeps its
        // value, yet the page still gets the message.
        const auto* pMode = static_cast<const int32_t*>(pData);
        if (pMode != nullptr && (*pMode == 0 || *pMode == 1))
            m_nAutoscaleMode = static_cast<uint8_t>(*pMode);
        return GetCurrentPage() != nullptr ? GetCurrentPage()->Message(eMessage, pData) : 0;
    }
    case GMsg::kToggleGraphMatchButton:
        m_bShowGraphMatchOnToolbar = !m_bShowGraphMatchOnToolbar;
        GMessenger::AppMessage(GMsg::kRefreshToolbars, nullptr);
        if (m_bShowGraphMatchOnToolbar)
            GMessenger::AppMessage(GMsg::kGraphMatch, nullptr);
        return 0;
    case GMsg::kGetCurrentPage:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No page pointer to fill");
        if (pData != nullptr)
            *static_cast<GPage**>(pData) = GetCurrentPage();
        return 0;
    case GMsg::kPreviousPage:
        SetCurrentPageIndex(m_nCurrentPageIndex - 1, true);
        return 0;
    case GMsg::kNextPage:
        SetCurrentPageIndex(m_nCurrentPageIndex + 1, true);
        return 0;
    case GMsg::kGoToPage:
        DoGoToPage(static_cast<const int32_t*>(pData));
        return 0;
    case GMsg::kAddPage:
        AddNewPage();
        return 0;
    case GMsg::kDeleteCurrentPage:
        DoDeleteCurrentPage();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kShowZeroButtonAutomatically:
        SetShowZeroOnToolbar(true, true);
        return 0;
    case GMsg::kShowDataMarkButtonAutomatically:
        SetShowDataMarkOnToolbar(true, true);
        return 0;
    case GMsg::kEditMathConstants:
        DoEditMathConstants();
        return 0;
    case GMsg::kDeleteMoviesOfDataSet:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No data set ID");
        if (pData != nullptr)
            DeleteVideoForDataSet(*static_cast<const uint64_t*>(pData));
        return 0;
    case GMsg::kMathConstantsChanged:
        // The change marks the document dirty and then goes on, through the break, to the base
        // class and the pages.
        SetDirty(true);
        break;
    default:
        break;
    }
    // A nonzero result from the base class ends the routing, so the children do not see a message
    // that it has answered.
    const int64_t nResult = GStdObject::Message(eMessage, pData);
    if (nResult != 0 || GetCurrentPage() == nullptr)
        return nResult;
    return MessageToAllChildren(eMessage, pData, false);
}

void GDocument::DoEditMathConstants()
{
    // The dialog works on a copy, so a cancel leaves the constants untouched.
    std::vector<SMathConstant> vEdited = m_vMathConstants;
    if (!GDialogs::OSEditMathConstants(&vEdited))
        return;
    // Recorded while m_vMathConstants still holds the old values, because an undo snapshot writes
    // the constants it finds there.
    if (GApplicationBrain* pBrain = GetAppBrain())
        pBrain->RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_MATH_CONSTANTS_CHANGED"), true,
                                false);
    // Receivers get a pointer to this local vector, so they must not keep it after the message
    // returns.
    std::vector<SMathConstant> vOld = m_vMathConstants;
    m_vMathConstants = vEdited;
    GMessenger::AppMessage(GMsg::kMathConstantsChanged, &vOld);
}
