#include "TablesMeters/GUIConstant.h"

#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GXColor.h"

GUIConstant::GUIConstant(GStdObject* pParent) : GUIObject(kStdObjectTypePageConstant, pParent)
{
    BeginSettingOptions();
    m_backgroundColor = GXColor::GetStandardColor(kColorWhite);
    m_fontSpec.m_Color = GXColor::GetStandardColor(kColorBlack);
    EndSettingOptions();
    InitializeElementAreas();
    // Again, with the control's own default size.
    InitLocation();
    ++m_nBroadcastEnabled;
}

GUIConstant::~GUIConstant() = default;

void GUIConstant::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageConstant, true);
    GUIObject::WriteToVODEStream(pOut);
    // A name is the user's text: through the escaping writer, so that no character of it ends the element.
    GFileIO::WriteValueElement(pOut, kTagConstantConstantName, m_sConstantName);
    GFileIO::WriteValueElement(pOut, kTagConstantBackgroundColor,
                               GFileIO::ConvertSColorToString(m_backgroundColor));
    GFileIO::WriteEndTag(pOut, kTagPageConstant, true);
}

bool GUIConstant::ProcessTag(GFileIO& reader, ETagType eTag)
{
    StBroadcastHold hold(this);
    switch (eTag)
    {
    case kTagConstantConstantName:
        m_sConstantName = reader.GetTagContent(eTag);
        return true;
    case kTagConstantBackgroundColor:
        m_backgroundColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        return true;
    default:
        return GUIObject::ProcessTag(reader, eTag);
    }
}
