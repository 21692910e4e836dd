// Undo snapshots: the document's content in the document format, with the cells copied aside, and the
// restore that clears the document and reads a snapshot back.
#include "Objects/GDocument.h"

#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/GMainWindow.h"
#include "Base/GUtils.h"
#include "Collection/GSourceServer.h"
#include "Collection/GTriggerRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUITable.h"

#include <limits>
#include <sstream>
#include <utility>

namespace
{
GDataWorld* DataWorld()
{
    return dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
}

// Can return null after the assertion, so callers test the result.
GColumn* Column(uint64_t nID)
{
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    GDocument::AssertDocument(pColumn != nullptr, __func__, __LINE__, L"A listed column that does not exist");
    return pColumn;
}

// While a snapshot is restored: nothing is recorded for undo and the main window takes no mouse messages.
class StRestoringUndo
{
public:
    StRestoringUndo(GDocument* pDocument, GMainWindow* pWindow) : m_pDocument(pDocument), m_pWindow(pWindow)
    {
        // Mouse messages stop before the flag is set, and the destructor undoes both in the
        // opposite order. A missing window is tolerated, and the flag is still set.
        if (m_pWindow != nullptr)
            m_pWindow->OSStopMouseMessages();
        m_pDocument->m_bRestoringUndo = true;
    }
    ~StRestoringUndo()
    {
        m_pDocument->m_bRestoringUndo = false;
        if (m_pWindow != nullptr)
            m_pWindow->OSStartMouseMessages();
    }
    StRestoringUndo(const StRestoringUndo&) = delete;
    StRestoringUndo& operator=(const StRestoringUndo&) = delete;

private:
    GDocument* m_pDocument;
    GMainWindow* m_pWindow;
};
} // namespace

// Writes pages, data layout, sources, selection, constants and sensor settings as text into pOut,
// and copies the cells into pCellMatrix. RestoreUndo needs both parts from the same call, because
// cells are matched to columns by position alone. With a null pOut nothing is written, but edits
// are still ended and reopened.
void GDocument::CreateUndo(std::wostream* pOut, CellMatrix* pCellMatrix, bool bWithData,
                           bool bHandleEditActive)
{
    std::vector<uint64_t> vEnded;
    GPage* pPage = GetCurrentPage();
    if (bHandleEditActive && pPage != nullptr)
    {
        // Only objects that ask for it are ended. They are remembered in vEnded and opened again
        // at the end, so the user can go on typing.
        for (uint64_t nID : pPage->GetEditActiveObjectIDs())
        {
            auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
            AssertDocument(pObject != nullptr, __func__, __LINE__,
                           L"An edited object that is no page object");
            // Its pending edit becomes part of the snapshot.
            if (pObject != nullptr && pObject->IsDeactivateEditDuringUndo())
            {
                pObject->Deactivate(true);
                vEnded.push_back(nID);
            }
        }
    }
    m_nSaveContext = kSaveContextUndo;
    if (pOut != nullptr)
    {
        // A restore brings back the very numbers, not the six digits a stream writes by default.
        pOut->precision(std::numeric_limits<double>::max_digits10);
        MessageToAllChildren(GMsg::kWriteYourself, pOut, false);
        if (bWithData)
        {
            GDataWorld* pWorld = DataWorld();
            AssertDocument(pWorld != nullptr, __func__, __LINE__, L"No data world");
            // The cells never go through text: they are copied into the matrix.
            WriteDataToVODEStream(pOut, false);
            if (pWorld != nullptr && pCellMatrix != nullptr)
            {
                // One entry for each column, in the order of GetAllColumnIDs. A column that cannot
                // be found still gets an empty vector, since skipping it would shift the cells of
                // those after it and make the count differ on restore.
                pCellMatrix->clear();
                for (uint64_t nID : pWorld->GetAllColumnIDs())
                {
                    const GColumn* pColumn = Column(nID);
                    pCellMatrix->push_back(pColumn != nullptr ? pColumn->GetCellVector()
                                                              : std::vector<GCell>());
                }
            }
        }
        if (auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer)))
            pServer->WriteNonRUDToVODEStream(pOut);
        const std::vector<uint64_t> vSelected =
            pPage != nullptr ? pPage->GetSelectedObjectIDs() : std::vector<uint64_t>();
        GFileIO::WriteValueElement(pOut, kTagUndoSelectedObjects,
                                   GUtils::ConvertIDVectorToString(vSelected, true, false));
        WriteMathConstants(pOut);
        if (ZIDIBrain* pRUDBrain = DevUZABrain(false))
        {
            // Written as the sensor ID and the conversion index with a space between: sensor 12
            // with conversion 1 becomes "12 1".
            for (const ZIDISensor* pSensor : pRUDBrain->GetSensorPtrVector(kSensorTypeInput, 0))
                GFileIO::WriteValueElement(pOut, kTagUndoUnitConversion,
                                           std::to_wstring(pSensor->GetID()) + L" " +
                                               std::to_wstring(pSensor->GetCurrentConversionIndex()));
            if (const GTriggerRecord* pTrigger = pRUDBrain->GetTriggerPtr())
            {
                // The trigger value is followed by 1 or 0 for the use of a constant, so 2.5 with a
                // constant is written as "2.5 1".
                GFileIO::WriteStartTag(pOut, kTagUndoCollectionAndSWBTrigger, false);
                *pOut << pTrigger->m_fTriggerValue << L' ' << (pTrigger->m_bUseConstant ? 1 : 0);
                GFileIO::WriteEndTag(pOut, kTagUndoCollectionAndSWBTrigger, false);
            }
        }
    }
    for (uint64_t nID : vEnded)
    {
        auto* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
        AssertDocument(pObject != nullptr, __func__, __LINE__, L"An edited object went during the snapshot");
        if (pObject != nullptr)
            pObject->Activate(cppstring());
    }
}

// Works in a fixed order: stop activity, clear pages and data, read the snapshot, repair the
// pages, then hand the cells to the columns. Cells come last because the columns exist only after
// the read. bWithData must match the value given to CreateUndo, otherwise the snapshot's data and
// the cleared data world do not fit together.
void GDocument::RestoreUndo(std::wistream* pIn, CellMatrix* pCellMatrix, bool bWithData,
                            bool bNotifyAcquisition)
{
    if (pIn == nullptr)
        return;
    // Declared before the other guard and so released after it: activity stays stopped until the
    // undo flag is cleared and the mouse messages run again.
    StStopRUDActivity stopActivity;
    GApplicationBrain* pBrain = GetAppBrain();
    GMainWindow* pWindow = pBrain != nullptr ? pBrain->m_pMainWindow : nullptr;
    AssertDocument(pWindow != nullptr, __func__, __LINE__, L"No main window");
    StRestoringUndo restoring(this, pWindow);

    // The pages read back stand in the same window as the ones they replace, whatever size a new page
    // would be given; so a step whose page had this size needs no refitting.
    const GPage* pPresent = GetCurrentPage();
    // The bounds are copied now because the next line destroys the page that pPresent points to,
    // and the pointer must not be used after that.
    const GRealRect presentBounds = pPresent != nullptr ? pPresent->GetXBounds() : GRealRect();
    DestroyAllChildren();
    if (bWithData)
    {
        // Must come before the data world is destroyed, while the sensors' columns still exist.
        // Its counterpart kRestoreSensorColumns follows once the cells are back.
        GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kRememberSensorColumns, nullptr);
        if (GDataWorld* pWorld = DataWorld())
            pWorld->DestroyDataWorld();
    }
    GMessenger::AppMessage(GMsg::kStopReplay, nullptr);
    if (auto* pServer = dynamic_cast<GSourceServer*>(GetStdObjectPtr(kStdObjectTypeSourceServer)))
        pServer->DeleteAllNonRUDSources();
    GMessenger::AppMessage(GMsg::kDocumentCleared, nullptr);
    // Messages still waiting were meant for the content just cleared and would otherwise reach the
    // restored one.
    GMessenger::ClearPendingMessages();

    // Cleared before the read, so a nonzero table ID afterwards can only come from the snapshot
    // and not from the state being replaced.
    m_nEditActiveTableID = 0;
    m_nEditActiveRow = ~uint64_t(0);
    m_nEditActiveColumnID = 0;
    StartDuplicateIDTracking();
    m_vMathConstants.clear();
    {
        // The step was written by this program as it runs, whatever file the document came from.
        StReadingWrittenBy own(this);
        // The read runs inside the scope of the object above, so its setting covers the whole read
        // and ends with this block.
        ReadReportingExceptions(
            [&]
            {
                GFileIO reader(pIn, 0, cppstring());
                ReadFromFile(reader);
            });
    }
    // Ending the program here would lose the user's work: a document always keeps a page.
    if (GetNumChildren() == 0)
    {
        GUtils::Trace(L"*** An undo snapshot without pages; a blank page takes their place.", __FILE__,
                      __func__, __LINE__);
        // Made before duplicate tracking ends, so the blank page goes through the same repair and
        // sizing as pages that were read.
        CreateDummyFirstPage();
    }
    EndDuplicateIDTracking();
    for (GStdObject* pChild : m_lChildren)
    {
        auto* pPage = dynamic_cast<GPage*>(pChild);
        if (pPage == nullptr)
            continue;
        // Links are repaired only now, when all pages have been read and a link can find its
        // target on a later page.
        pPage->RepairLinksAfterRead();
        // Empty bounds mean there was no page before the restore, and the pages then keep the size
        // they were read with.
        if (!presentBounds.IsEmpty())
            pPage->SetXBounds(presentBounds);
    }

    if (m_nEditActiveTableID != 0)
    {
        if (auto* pTable = dynamic_cast<GUITable*>(GetStdObjectPtr(m_nEditActiveTableID)))
        {
            pTable->ReopenLocalEdit(m_nEditActiveColumnID, m_nEditActiveRow);
        }
    }
    if (bWithData)
    {
        GDataWorld* pWorld = DataWorld();
        AssertDocument(pWorld != nullptr, __func__, __LINE__, L"No data world");
        const std::vector<uint64_t> vColumnIDs =
            pWorld != nullptr ? pWorld->GetAllColumnIDs() : std::vector<uint64_t>();
        AssertDocument(pCellMatrix != nullptr && pCellMatrix->size() == vColumnIDs.size(), __func__, __LINE__,
                       L"A cell matrix that does not fit the columns");
        // With a different number of entries no cell is set at all: three vectors for four columns
        // could not be matched reliably by position.
        if (pCellMatrix != nullptr && pCellMatrix->size() == vColumnIDs.size())
        {
            for (std::size_t i = 0; i < vColumnIDs.size(); ++i)
            {
                // The snapshot's cells are taken, not copied: a step is restored once.
                if (GColumn* pColumn = Column(vColumnIDs[i]))
                    pColumn->SetCellVector(std::move((*pCellMatrix)[i]));
            }
        }
        // Sent after the cells are in place, so the sensors do not get columns that are still
        // empty.
        if (bNotifyAcquisition)
            GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kRestoreSensorColumns, nullptr);
    }
    for (GStdObject* pChild : m_lChildren)
    {
        auto* pPage = dynamic_cast<GPage*>(pChild);
        AssertDocument(pPage != nullptr, __func__, __LINE__, L"A document child that is not a page");
        if (pPage != nullptr)
            pPage->m_bDisplayPageInfo = false;
    }
    // Sent last, with pages, links and cells complete. Both guards still hold at this point, so
    // what receivers do in answer is not recorded for undo.
    GMessenger::AppMessage(GMsg::kDocumentRestoredFromUndo, nullptr);
}
