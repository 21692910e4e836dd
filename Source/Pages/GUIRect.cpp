#include "Pages/GUIRect.h"

#include "Pages/GUIOvalAndRectShared.h"

GUIRect::GUIRect(GStdObject* pParent) : GUIObject(kStdObjectTypePageRectangle, pParent)
{
    GUIOvalAndRectShared::SetDefaultOptions(*this);
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIRect::~GUIRect() = default;

SGUIOvalAndRectDlgOptions GUIRect::GetDefaultSGUIOvalAndRectDlgOptions()
{
    return GUIOvalAndRectShared::GetDefaultOptions(true);
}

SGUIOvalAndRectDlgOptions GUIRect::GetSGUIOvalAndRectDlgOptions() const
{
    return GUIOvalAndRectShared::GetOptions(*this, true);
}

void GUIRect::SetSGUIOvalAndRectDlgOptions(const SGUIOvalAndRectDlgOptions& options)
{
    GUIOvalAndRectShared::SetOptions(*this, options);
}

void GUIRect::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const GUIRect* pSource = dynamic_cast<const GUIRect*>(pObject);
    GUtils::AssertPreamble(pSource != nullptr, __FILE__, __func__, __LINE__, L"CopyFromMostRecentlyCreated");
    if (pSource != nullptr)
        GUIOvalAndRectShared::CopyOptions(*this, *pSource);
}

int64_t GUIRect::Message(GMsg::EMessage eMessage, void* pData)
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

void GUIRect::DebugTrace()
{
    GUIObject::DebugTrace();
    GUIOvalAndRectShared::TraceOptions(*this);
}

void GUIRect::WriteToVODEStream(std::wostream* pOut)
{
    GUIOvalAndRectShared::Write(*this, pOut, kTagPageRectangle, true);
}

bool GUIRect::ProcessTag(GFileIO& reader, ETagType eTag)
{
    return GUIOvalAndRectShared::ProcessTag(*this, reader, eTag);
}

bool GUIRect::IsBackgroundTransparent()
{
    return m_bContentTransparent;
}

void GUIRect::XDrawSelf(GXDrawingContext* pContext)
{
    GUIOvalAndRectShared::Draw(*this, pContext, [](GXStPen& pen, const GRealRect& interior) { pen.OSRectangle(interior); });
}

GXPageElement::Size GUIRect::GetMinimumSize()
{
    return {0.33, 0.33};
}

cppstring GUIRect::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_RECTANGLE");
}
