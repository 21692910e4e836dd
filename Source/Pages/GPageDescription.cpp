/*
 * Describes a page in two forms: a dictionary of its meters and cartesian graphs, keyed by client
 * ID, and a plain text trace for debugging. The dictionary path picks page children by kind, sorts
 * them top to bottom and then left to right, and turns internal object IDs into client IDs on the
 * way out. The trace writes the page's own state first and then passes the request on to the
 * children.
 */
#include "Base/GUtils.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "TablesMeters/GUIMeter.h"

#include <algorithm>
#include <sstream>

namespace
{
cppstring ClientID(uint64_t nObjectID)
{
    return GApplicationServices::Get().ObjectIDToClientID(nObjectID);
}

// The client IDs of the columns that exist.
QBXArray* ColumnIDs(const std::vector<uint64_t>& vIDs)
{
    auto* pArray = new QBXArray();
    for (uint64_t nID : vIDs)
    {
        // A trace may name a column that is gone. With IDs 4, 7 and 9 and no object 7, the array
        // gets two entries, so positions here need not match positions in the trace list. No IDs
        // give an empty array, not null.
        if (GStdObject::GetStdObjectPtr(nID) != nullptr)
            pArray->PushBack(new QBXValue(ClientID(nID)));
    }
    return pArray;
}

// The cast picks the class and the type list then narrows it to the wanted kinds. Both tests are
// needed because one class can serve several kinds, as GUIMeter does for three of them below.
template <class Kind>
std::vector<Kind*> SortedOfTypes(const GPage& page, const std::vector<EStdObjectType>& vTypes)
{
    std::vector<Kind*> vObjects;
    for (GStdObject* pChild : page.GetChildPtrList())
    {
        auto* pObject = dynamic_cast<Kind*>(pChild);
        if (pObject != nullptr &&
            std::find(vTypes.begin(), vTypes.end(), pObject->m_eStdType) != vTypes.end())
            vObjects.push_back(pObject);
    }
    // Stable, so objects with the same top and left keep their order in the child list and
    // repeated calls agree.
    std::stable_sort(vObjects.begin(), vObjects.end(), &GPage::GUIObjectCompFunction);
    return vObjects;
}
} // namespace

QBXDictionary* GPage::BriefDescription()
{
    auto* pDescription = new QBXDictionary();
    for (GUIMeter* pMeter : SortedOfTypes<GUIMeter>(
             *this, {kStdObjectTypePageDigitalMeter, kStdObjectTypePageGauge, kStdObjectTypePageThermometer}))
    {
        const cppstring sID = ClientID(pMeter->GetID());
        auto* pEntry = new QBXDictionary();
        pEntry->SetPropForKey(L"id", new QBXValue(sID));
        pEntry->SetPropForKey(L"viewType", new QBXValue(L"meter"));
        pEntry->SetPropForKey(L"colID", new QBXValue(ClientID(pMeter->m_nColumnID)));
        pDescription->SetPropForKey(sID, pEntry);
    }
    for (GUIGraph2D* pGraph : SortedOfTypes<GUIGraph2D>(*this, {kStdObjectTypePageGraphCartesian}))
    {
        const cppstring sID = ClientID(pGraph->GetID());
        auto* pEntry = new QBXDictionary();
        pEntry->SetPropForKey(L"id", new QBXValue(sID));
        pEntry->SetPropForKey(L"viewType", new QBXValue(L"graph"));
        pEntry->SetPropForKey(L"baseMin", new QBXValue(pGraph->m_fBaseMin));
        pEntry->SetPropForKey(L"baseMax", new QBXValue(pGraph->m_fBaseMax));
        pEntry->SetPropForKey(L"leftTraceMin", new QBXValue(pGraph->m_fLeftMin));
        pEntry->SetPropForKey(L"leftTraceMax", new QBXValue(pGraph->m_fLeftMax));
        pEntry->SetPropForKey(L"baseColID", new QBXValue(ClientID(pGraph->GetBaseColumnID())));
        pEntry->SetPropForKey(L"title", new QBXValue(pGraph->m_sTitle));
        pEntry->SetPropForKey(L"connectLines", new QBXValue(pGraph->m_bConnectLines));
        // Must come before the trace IDs are fetched, so that both column lists are built from the
        // validated state.
        pGraph->ValidateObjectIDs();
        pEntry->SetPropForKey(L"leftTraceColIDs", ColumnIDs(pGraph->GetLeftYAxisTraceIDs()));
        // The right-hand keys are left out when there is no right axis, so whoever reads the entry
        // has to test for them.
        if (pGraph->HasRightYAxis())
        {
            pEntry->SetPropForKey(L"rightTraceMin", new QBXValue(pGraph->m_fRightMin));
            pEntry->SetPropForKey(L"rightTraceMax", new QBXValue(pGraph->m_fRightMax));
            pEntry->SetPropForKey(L"rightTraceColIDs", ColumnIDs(pGraph->GetRightYAxisTraceIDs()));
        }
        pDescription->SetPropForKey(sID, pEntry);
    }
    return pDescription;
}

QBXDictionary* GPage::DetailedDescription()
{
    return BriefDescription();
}

void GPage::DebugTrace()
{
    GStdObject::DebugTrace();
    std::wostringstream text;
    // Keeps a decimal point and ungrouped digits in the trace, whatever the global locale is.
    text.imbue(std::locale::classic());
    const wchar_t cNewline = L'\r';
    const GRealRect b = GetXBounds();
    // A page without a parent gets -1, which prints as page number 0; the first child, index 0,
    // prints as 1.
    const int64_t nIndex = GetParent() != nullptr ? GetParent()->GetChildIndex(GetID()) : -1;
    text << L"    Bounds: " << b.left << L' ' << b.top << L' ' << b.right << L' ' << b.bottom << cNewline;
    text << L"    Page Number: " << nIndex + 1 << cNewline;
    text << L"    Page color RGB: " << GFileIO::ConvertSColorToString(m_PageColor) << cNewline;
    text << L"    is background graph paper: " << (m_bGraphPaper ? L"true" : L"false") << cNewline;
    if (m_bGraphPaper)
        text << L"    Graph paper spacing: " << m_fGraphPaperLineSpacing << cNewline;
    if (!m_sTitle.empty())
        text << L"    The Title of this page is: " << m_sTitle << cNewline;
    text << L"    m_bDisplayPageInfo is: " << (m_bDisplayPageInfo ? L"true" : L"false") << cNewline;
    if (!m_sPageInfo.empty())
        text << L"    pageInfo is:" << m_sPageInfo << cNewline;
    text << L"    Display list size: " << GetNumChildren() << cNewline;
    GUtils::Trace(text.str());
    MessageToAllChildren(GMsg::kDebugTrace, nullptr, true);
}

// Orders by top, then by left: (top 10, left 80) comes before (top 20, left 5), and (10, 50)
// before (10, 80). Equal places compare false both ways, which the sort requires of its
// comparison.
bool GPage::GUIObjectCompFunction(GUIObject* a, GUIObject* b)
{
    const GRealRect ra = a->GetXBounds();
    const GRealRect rb = b->GetXBounds();
    return ra.top < rb.top || (ra.top == rb.top && ra.left < rb.left);
}
