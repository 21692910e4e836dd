#include "Pages/GUIOval.h"

#include "Pages/GUIOvalAndRectShared.h"

GUIOval::GUIOval(GStdObject* pParent) : GUIObject(kStdObjectTypePageOval, pParent)
{
    GUIOvalAndRectShared::SetDefaultOptions(*this);
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIOval::~GUIOval() = default;

SGUIOvalAndRectDlgOptions GUIOval::GetDefaultSGUIOvalAndRectDlgOptions()
{
    return GUIOvalAndRectShared::GetDefaultOptions(false);
}

SGUIOvalAndRectDlgOptions GUIOval::GetSGUIOvalAndRectDlgOptions() const
{
    return GUIOvalAndRectShared::GetOptions(*this, false);
}

void GUIOval::SetSGUIOvalAndRectDlgOptions(const SGUIOvalAndRectDlgOptions& options)
{
    GUIOvalAndRectShared::SetOptions(*this, options);
}

void GUIOval::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const GUIOval* pSource = dynamic_cast<const GUIOval*>(pObject);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"CopyFromMostRecentlyCreated");
    if (pSource != nullptr)
        GUIOvalAndRectShared::CopyOptions(*this, *pSource);
}

int64_t GUIOval::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

void GUIOval::DebugTrace()
{
    GUIObject::DebugTrace();
    GUIOvalAndRectShared::TraceOptions(*this);
}

void GUIOval::WriteToVODEStream(std::wostream* pOut)
{
    GUIOvalAndRectShared::Write(*this, pOut, kTagPageOval, false);
}

bool GUIOval::ProcessTag(GFileIO& reader, ETagType eTag)
{
    return GUIOvalAndRectShared::ProcessTag(*this, reader, eTag);
}

bool GUIOval::IsBackgroundTransparent()
{
    return m_bContentTransparent;
}

bool GUIOval::XIsTransparent()
{
    return true;
}

void GUIOval::XDrawSelf(GXDrawingContext* pContext)
{
    GUIOvalAndRectShared::Draw(*this, pContext, [](GXStPen& pen, const GRealRect& interior) { pen.OSOval(interior); });
}

GXPageElement::Size GUIOval::GetMinimumSize()
{
    return {0.33, 0.33};
}

cppstring GUIOval::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_OVAL");
}
