/*
 * Implements the document's small settings, its page lookups and its dirty state. Lookups walk the
 * children, which are the pages in order, while the current document and the reactions to a dirty
 * change go through GApplicationServices, so this code also works before an application object is
 * installed.
 */
#include "Objects/GDocument.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GStdObjectFactory.h"

void GDocument::AssertDocument(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, "GDocument", pFunction, nLine, pMessage);
}

GDocument* GDocument::GetCurrentDocument()
{
    return GApplicationServices::Get().GetDocument();
}

void GDocument::SetShowZeroOnToolbar(bool bShow, bool bAutomatic)
{
    // An explicit call clears the automatic mark; an automatic one sets it only when it turns the
    // flag from off to on. If the user has already shown the button, an automatic show leaves the
    // mark false, so the button still counts as the user's.
    if (!bAutomatic)
        m_bZeroOnToolbarAutomatic = false;
    else if (!m_bShowZeroOnToolbar && bShow)
        m_bZeroOnToolbarAutomatic = true;
    // Assigned last because the test above needs the previous state.
    m_bShowZeroOnToolbar = bShow;
}

void GDocument::SetShowDataMarkOnToolbar(bool bShow, bool bAutomatic)
{
    if (!bAutomatic)
        m_bDataMarkOnToolbarAutomatic = false;
    else if (!m_bShowDataMarkOnToolbar && bShow)
        m_bDataMarkOnToolbarAutomatic = true;
    m_bShowDataMarkOnToolbar = bShow;
}

void GDocument::CreateNewSessionInfo(bool /*bUnused*/)
{
    m_sSessionID = GTextUtils::OSGenerateUUIDString();
}

void GDocument::AppendCustomCurveFit(const cppstring& sEquation, const cppstring& sDescription)
{
    // Equation and description share an index, so both lists must grow and be cleared together.
    m_vCustomCurveFits.push_back(sEquation);
    m_vCustomCurveFitDescriptions.push_back(sDescription);
}

void GDocument::ClearCustomCurveFits()
{
    m_vCustomCurveFits.clear();
    m_vCustomCurveFitDescriptions.clear();
}

// ---- Queries over the pages

int64_t GDocument::GetPageNumber(uint64_t nPageID) const
{
    // With pages 10, 20 and 30, ID 20 gives 2 and the unknown ID 99 gives 4; without pages the
    // result is 1.
    int64_t nNumber = 1;
    for (const GStdObject* pChild : m_lChildren)
    {
        if (pChild->GetID() == nPageID)
            return nNumber;
        ++nNumber;
    }
    return nNumber;
}

uint64_t GDocument::GetPageForObject(uint64_t nID) const
{
    for (const GStdObject* pChild : m_lChildren)
    {
        if (pChild->IsDeepChild(nID))
            return pChild->GetID();
    }
    return 0;
}

// ---- The factory of pages and page objects

GStdObject* GDocument::FactoryCreate(EStdObjectType eType, GStdObject* pParent)
{
    return GStdObjectFactory::Create(eType, pParent);
}

// ---- Changes and undo snapshots

void GDocument::SetDirty(bool bDirty)
{
    if (m_bDirty == bDirty)
        return;
    // Stored before the display is updated, so that whatever reads the flag during that call finds
    // the new state.
    m_bDirty = bDirty;
    GApplicationServices& application = GApplicationServices::Get();
    application.UpdateUserFileNameDisplay(*this);
    if (!bDirty)
        application.SetUndoRedoStackDirty();
}

cppstring GDocument::GetUserFileName() const
{
    // Stationery counts as unnamed, so it takes the default name below just like a document
    // without a file.
    cppstring sName = m_FileRef.m_bIsStationery ? cppstring() : m_FileRef.GetFileName();
    if (sName.empty())
        sName = QBXResourceStrings::StringValueForKey(L"IDSX_FILE_DEFAULT_NAME") +
                QBXResourceStrings::StringValueForKey(L"IDSX_DOT") + GUtils::GetNativeFileExtension();
    return sName;
}

std::streamsize GDocument::GetFileNumberPrecision()
{
    return static_cast<std::streamsize>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FILE_IO_PRECISION", 12));
}
