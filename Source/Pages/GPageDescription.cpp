#include "Base/GUtils.h"
#include "FileFormat/GFileIO.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"

#include <sstream>

void GPage::DebugTrace()
{
    GStdObject::DebugTrace();
    std::wostringstream text;
    text.imbue(std::locale::classic());
    const wchar_t cNewline = L'\r';
    const GRealRect b = GetXBounds();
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

bool GPage::GUIObjectCompFunction(GUIObject* a, GUIObject* b)
{
    const GRealRect ra = a->GetXBounds();
    const GRealRect rb = b->GetXBounds();
    return ra.top < rb.top || (ra.top == rb.top && ra.left < rb.left);
}
