#include "App/GApplicationBrain.h"

#include "App/GPreferences.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"

#include <sstream>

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
        step.m_bChanged = m_pDocument->m_bDirty;
        if (GPage* pPage = m_pDocument->GetCurrentPage())
            step.m_PageRect = pPage->GetXBounds();
        std::wostringstream snapshot;
        m_pDocument->CreateUndo(&snapshot, bWithData, bEndEdits);
        step.m_sSnapshot = snapshot.str();
        m_UndoStack.push_back(std::move(step));
        TrimUndoStack();
    }
    m_RedoStack.clear();
    m_pDocument->SetDirty(true);
    GMessenger::AppMessage(GMsg::kUndoHistoryChanged, nullptr);
}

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

namespace
{
cppstring TopStepString(const wchar_t* pKey, const std::deque<SUndo>& stack)
{
    const cppstring sLabel =
        stack.empty() ? QBXResourceStrings::StringValueForKey(L"IDSX_BLANK") : stack.back().m_sLabel;
    return GTextUtils::StringReplace(QBXResourceStrings::StringValueForKey(pKey),
                                     QBXResourceStrings::StringValueForKey(L"IDSX_UNDO_REDO_SUB"), sLabel);
}
} // namespace

cppstring GApplicationBrain::GetTopUndoString() const
{
    return TopStepString(L"IDSX_UNDO", m_UndoStack);
}

cppstring GApplicationBrain::GetTopRedoString() const
{
    return TopStepString(L"IDSX_REDO", m_RedoStack);
}
