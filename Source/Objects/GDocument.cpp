#include "Objects/GDocument.h"

#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GMathEngine.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/GUIGraphFFT.h"
#include "Graphs/GUIGraphHistogram.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GUIOval.h"
#include "Pages/GUIRect.h"
#include "Pages/GUITextAnnotation.h"
#include "Pages/GUITextEdit.h"
#include "Pages/GXDrawing.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <algorithm>

namespace
{
constexpr double kPi = 3.141592653589793;

int32_t ClampPoints(int32_t nPoints)
{
    return std::clamp(nPoints, GMathEngine::gSmoothingPoints[0],
                      GMathEngine::gSmoothingPoints[GMathEngine::kNumSmoothingPts - 1]);
}
} // namespace

GDocument::GDocument(GStdObject* pParent)
    : GStdObject(kStdObjectTypeDocument, pParent), m_sFileIDString(GUtils::GetUniqueIDString())
{
    SetMathConstantPI();
    if (GetAppBrain() != nullptr)
        OSInitialize();
}

GDocument::~GDocument() = default;

GDocument* GDocument::GetCurrentDocument()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain ? dynamic_cast<GDocument*>(pBrain->m_pDocument) : nullptr;
}

void GDocument::SetMathConstantPI()
{
    const cppstring sPI = QBXResourceStrings::StringValueForKey(L"IDSX_PI");
    if (GetMathConstantIndex(sPI) >= 0)
        return;
    SMathConstant pi;
    pi.m_sName = sPI;
    pi.m_fValue = kPi;
    pi.m_bEditable = false;
    m_vMathConstants.push_back(pi);
}

bool GDocument::GetMathConstant(const cppstring& sName, SMathConstant* pConstant) const
{
    const int64_t nIndex = GetMathConstantIndex(sName);
    if (nIndex < 0)
        return false;
    if (pConstant != nullptr)
        *pConstant = m_vMathConstants[static_cast<std::size_t>(nIndex)];
    return true;
}

int64_t GDocument::GetMathConstantIndex(const cppstring& sName) const
{
    for (std::size_t i = m_vMathConstants.size(); i-- > 0;)
    {
        if (m_vMathConstants[i].m_sName == sName)
            return static_cast<int64_t>(i);
    }
    return -1;
}

bool GDocument::IsRadians() const
{
    return GMathEngine::kbRadians;
}

void GDocument::SetRadians(bool bRadians)
{
    GMathEngine::kbRadians = bRadians;
}

void GDocument::SetNumDerivativePoints(int32_t nPoints)
{
    m_nNumDerivativePoints = ClampPoints(nPoints);
}

void GDocument::SetNumSmoothingPoints(int32_t nPoints)
{
    m_nNumSmoothingPoints = ClampPoints(nPoints);
}

// ---- The factory of pages and page objects

GStdObject* GDocument::FactoryCreate(EStdObjectType eType, GStdObject* pParent)
{
    GUIObject* pObject = nullptr;
    switch (eType)
    {
    case kStdObjectTypePage:
        return new GPage(pParent);
    case kStdObjectTypePageText:
        pObject = new GUITextEdit(pParent);
        break;
    case kStdObjectTypePageRectangle:
        pObject = new GUIRect(pParent);
        break;
    case kStdObjectTypePageOval:
        pObject = new GUIOval(pParent);
        break;
    case kStdObjectTypePageTextAnnotation:
        pObject = new GUITextAnnotation(pParent);
        break;
    case kStdObjectTypePageArrowhead:
        pObject = new GUIArrowhead(pParent);
        break;
    case kStdObjectTypePageGraphCartesian:
        pObject = new GUIGraphCartesian(pParent);
        break;
    case kStdObjectTypePageGraphHistogram:
        pObject = new GUIGraphHistogram(pParent);
        break;
    case kStdObjectTypePageGraphFFT:
        pObject = new GUIGraphFFT(pParent);
        break;
    case kStdObjectTypePageTable:
        pObject = new GUITable(pParent);
        break;
    case kStdObjectTypePageDigitalMeter:
    case kStdObjectTypePageThermometer:
    case kStdObjectTypePageGauge:
        pObject = new GUIMeter(eType, pParent);
        break;
    case kStdObjectTypePageQTMovie:
    case kStdObjectTypePageQTPicture:
        pObject = new GUIQuickTime(eType, pParent);
        break;
    case kStdObjectTypePageHelperPointsTangent:
    case kStdObjectTypePageHelperDataIntegral:
    case kStdObjectTypePageHelperDataGCPeakIntegral:
    case kStdObjectTypePageHelperDataInterpCalc:
    case kStdObjectTypePageHelperDataStatistics:
    case kStdObjectTypePageHelperDataEventMarker:
    case kStdObjectTypePageHelperLegend:
    case kStdObjectTypePageHelperPhotoDistance:
    case kStdObjectTypePageHelperGCPeakIntegralSummary:
        pObject = new GUIHelper(eType, pParent);
        break;
    case kStdObjectTypePageHelperDataCurveFit:
        pObject = new GUIHelperDataCurveFit(pParent);
        break;
    default:
        // The other page-object kinds come with their own classes.
        return nullptr;
    }
    pObject->OS_XInitializeOSUIObject(pParent);
    return pObject;
}

// ---- Messages

int64_t GDocument::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kDocumentChanged)
    {
        SetDirty(true);
        return 0;
    }
    const int64_t nResult = GStdObject::Message(eMessage, pData);
    if (nResult != 0 || GetCurrentPage() == nullptr)
        return nResult;
    return MessageToAllChildren(eMessage, pData, false);
}

// ---- Pages

GPage* GDocument::GetPageByIndex(uint64_t nIndex) const
{
    if (m_lChildren.empty())
        return nullptr;
    const GStdObject* pChild = nIndex < m_lChildren.size() ? GetChildPtrByIndex(nIndex) : m_lChildren.front();
    GPage* pPage = dynamic_cast<GPage*>(const_cast<GStdObject*>(pChild));
    GUtils::AssertPreamble(pPage != nullptr, __FILE__, __func__, __LINE__,
                           L"A document child that is not a page");
    return pPage;
}

GPage* GDocument::GetCurrentPage() const
{
    return GetPageByIndex(m_nCurrentPageIndex);
}

GPage* GDocument::CreatePage()
{
    GPage* pPage = new GPage(this);
    GRealRect bounds = pPage->GetXBounds();
    const SRealPoint available = GXDrawing::OSGetAvailableLogicalPageSize();
    bounds.bottom = bounds.top + available.y;
    bounds.right = bounds.left + available.x;
    pPage->SetXBounds(bounds);
    return pPage;
}

void GDocument::CreateDummyFirstPage()
{
    InsertObject(CreatePage(), 0, false);
    m_nCurrentPageIndex = 0;
}

// ---- Changes and undo snapshots

void GDocument::SetDirty(bool bDirty)
{
    if (m_bDirty == bDirty)
        return;
    m_bDirty = bDirty;
    OSUpdateUserFileNameDisplay();
    if (!bDirty)
    {
        if (GApplicationBrain* pBrain = GetAppBrain())
            pBrain->SetUndoRedoStackDirty();
    }
}

void GDocument::CreateUndo(std::wostream* pOut, bool bWithData, bool bHandleEditActive)
{
    std::vector<GUIObject*> vEnded;
    GPage* pPage = GetCurrentPage();
    if (bHandleEditActive && pPage != nullptr)
    {
        for (uint64_t nID : pPage->GetEditActiveObjectIDs())
        {
            GUIObject* pObject = dynamic_cast<GUIObject*>(GetDeepChildPtrByID(nID));
            GUtils::AssertPreamble(pObject != nullptr, __FILE__, __func__, __LINE__, L"Not a page object");
            // Its pending edit becomes part of the snapshot.
            if (pObject != nullptr && pObject->IsDeactivateEditDuringUndo())
            {
                pObject->Deactivate(true);
                vEnded.push_back(pObject);
            }
        }
    }
    m_nSaveContext = kSaveContextUndo;
    // The document's own element comes with the document format; until then the snapshot holds the pages'
    // objects as they write themselves.
    if (pOut != nullptr)
    {
        for (GStdObject* pChild : m_lChildren)
            pChild->MessageToAllChildren(GMsg::kWriteYourself, pOut, true);
        // The cells stay out of the snapshot's text.
        if (bWithData)
            WriteDataToVODEStream(pOut, false);
    }
    for (GUIObject* pObject : vEnded)
        pObject->Activate(cppstring());
}
