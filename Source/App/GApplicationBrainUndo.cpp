/*
 * Keeps the undo and redo history as two deques of document snapshots, newest step at the back.
 * RecordComboUndo pushes the state that stands before a change. Undo and redo both run through
 * SwapUndoStep, which pops a step from one deque, pushes the present state onto the other and then
 * restores the popped step. A step also carries the dirty flag, page index and page rectangle, so
 * these come back together with the contents.
 */
#include "App/GApplicationBrain.h"

#include "App/Services/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GReplayWindow.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"

#include <sstream>

// Must be called before the change is made, since the snapshot taken here is what undo brings
// back. With zero undo levels no step is stored, yet the redo steps are still dropped, the
// document still becomes dirty and the notice still goes out.
void GApplicationBrain::RecordComboUndo(const cppstring& sLabel, bool bWithData, bool bEndEdits)
{
    GUtils::AssertPreamble(m_pDocument != nullptr, __FILE__, __func__, __LINE__, L"No document");
    if (m_pDocument == nullptr)
        return;
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sLabel, __FILE__, __func__, __LINE__);
    // Changes made by a restore itself never become undo steps.
    if (m_pDocument->m_bRestoringUndo)
        return;
    if (GetPreferences()->m_nUndoLevels != 0)
    {
        SUndo step;
        step.m_sLabel = sLabel;
        step.m_bWithData = bWithData;
        step.m_nPageIndex = m_pDocument->m_nCurrentPageIndex;
        // Read before SetDirty(true) below, so undoing the first change to an unmodified document
        // marks it unmodified again.
        step.m_bChanged = m_pDocument->m_bDirty;
        if (GPage* pPage = m_pDocument->GetCurrentPage())
            step.m_PageRect = pPage->GetXBounds();
        std::wostringstream snapshot;
        m_pDocument->CreateUndo(&snapshot, &step.m_vCells, bWithData, bEndEdits);
        step.m_sSnapshot = snapshot.str();
        m_UndoStack.push_back(std::move(step));
        TrimUndoStack();
    }
    m_RedoStack.clear();
    m_pDocument->SetDirty(true);
    GMessenger::AppMessage(GMsg::kUndoHistoryChanged, nullptr);
}

// ApplyUndoStep hands m_bChanged to SetDirty, so going back or forward to a step stored before
// this call leaves the document dirty.
void GApplicationBrain::SetUndoRedoStackDirty()
{
    for (std::deque<SUndo>* pStack : {&m_UndoStack, &m_RedoStack})
    {
        for (SUndo& step : *pStack)
            step.m_bChanged = true;
    }
}

void GApplicationBrain::TrimUndoStack()
{
    // The difference is signed: 3 steps against 5 levels gives -2 and the loop does not run, where
    // an unsigned result would wrap to a huge count. With 6 steps against 5, one goes, the oldest,
    // from the front.
    const int32_t nExcess =
        static_cast<int32_t>(m_UndoStack.size()) - static_cast<int32_t>(GetPreferences()->m_nUndoLevels);
    for (int32_t i = 0; i < nExcess; ++i)
        m_UndoStack.pop_front();
}

void GApplicationBrain::ClearUndoAndRedo()
{
    m_UndoStack.clear();
    m_RedoStack.clear();
}

// Builds the step for the opposite stack. The label and data flag come from the step about to be
// restored, so undo and redo show the same label and cover the same data. The document must not be
// null; SwapUndoStep checks that.
SUndo GApplicationBrain::RecordPresentState(const SUndo& model)
{
    SUndo present;
    present.m_sLabel = model.m_sLabel;
    present.m_bWithData = model.m_bWithData;
    present.m_nPageIndex = m_pDocument->m_nCurrentPageIndex;
    present.m_bChanged = m_pDocument->m_bDirty;
    if (GPage* pPage = m_pDocument->GetCurrentPage())
        present.m_PageRect = pPage->GetXBounds();
    std::wostringstream snapshot;
    m_pDocument->CreateUndo(&snapshot, &present.m_vCells, model.m_bWithData, false);
    present.m_sSnapshot = snapshot.str();
    return present;
}

void GApplicationBrain::ApplyUndoStep(SUndo& step)
{
    std::wistringstream snapshot(QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") + step.m_sSnapshot);
    m_pDocument->RestoreUndo(&snapshot, &step.m_vCells, step.m_bWithData, true);
    // Set after RestoreUndo, so the recorded flag replaces whatever the restore left behind.
    m_pDocument->SetDirty(step.m_bChanged);
    m_pDocument->SetCurrentPageIndex(step.m_nPageIndex, true);
    m_pDocument->FitObjectsIntoPossibleResizedWindow(step.m_PageRect);
    if (GPage* pPage = m_pDocument->GetCurrentPage())
        pPage->Refresh();
}

void GApplicationBrain::SwapUndoStep(std::deque<SUndo>& from, std::deque<SUndo>& to, bool bTrimTo)
{
    GUtils::AssertPreamble(m_pDocument != nullptr, __FILE__, __func__, __LINE__, L"No document");
    if (m_pDocument == nullptr || from.empty())
        return;
    GReplayWindow* pReplay = GetReplayWindow();
    const GDeviceRect replayPlace =
        pReplay != nullptr ? pReplay->GetWindowPosition() : GDeviceRect(0, 0, 0, 0);
    // The top step leaves its stack before the restore: whatever the restore does to the stacks (a
    // changed sensor set-up empties them), the step restored is not dropped twice.
    SUndo step = std::move(from.back());
    from.pop_back();
    // Has to precede ApplyUndoStep, which overwrites the state being saved here.
    to.push_back(RecordPresentState(step));
    // TrimUndoStack works on m_UndoStack alone, so only redo, which pushes there, asks for it.
    if (bTrimTo)
        TrimUndoStack();
    ApplyUndoStep(step);
    for (auto [nTarget, eMessage] :
         {std::pair{uint64_t(kStdObjectTypeAppBrain), GMsg::kRefresh},
          std::pair{uint64_t(kStdObjectTypeAppBrain), GMsg::kUpdateSensorDisplays},
          std::pair{uint64_t(kStdObjectTypeDataBrowser), GMsg::kUpdateDataBrowser},
          std::pair{uint64_t(kStdObjectTypeReplayWindow), GMsg::kDataSetListChanged},
          std::pair{uint64_t(kStdObjectTypeAppBrain), GMsg::kUpdateDisplays}})
        GMessenger::PostAsyncMessage(nTarget, eMessage, __FILE__, __func__, __LINE__);
    // The place is put back only if the same window is still current after the restore; otherwise
    // the old pointer is not used.
    if (pReplay != nullptr && GetReplayWindow() == pReplay)
        pReplay->RestoreWindowPosition(replayPlace);
}

void GApplicationBrain::DoAppUndo()
{
    SwapUndoStep(m_UndoStack, m_RedoStack, false);
}

void GApplicationBrain::DoAppRedo()
{
    SwapUndoStep(m_RedoStack, m_UndoStack, true);
}

namespace
{
// An empty stack takes the blank string as its label, which keeps back() from being called on an
// empty deque.
cppstring TopStepString(const wchar_t* pKey, const std::deque<SUndo>& stack)
{
    const cppstring sLabel =
        stack.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") : stack.back().m_sLabel;
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pKey),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_UNDO_REDO_SUB"), sLabel);
}
} // namespace

// Drops the newest step without restoring it and leaves the redo steps alone. The notice goes out
// even when there was nothing to drop.
void GApplicationBrain::ClearTopUndo()
{
    if (!m_UndoStack.empty())
        m_UndoStack.pop_back();
    GMessenger::AppMessage(GMsg::kUndoHistoryChanged, nullptr);
}

cppstring GApplicationBrain::GetTopUndoString() const
{
    return TopStepString(L"IDSX_UNDO", m_UndoStack);
}

cppstring GApplicationBrain::GetTopRedoString() const
{
    return TopStepString(L"IDSX_REDO", m_RedoStack);
}
