#include "Video/GUIQuickTime.h"

#include "Platform/Responder/GPanelResponder.h"

GUIQuickTime::GUIQuickTime(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

GUIQuickTime::~GUIQuickTime() = default;

void GUIQuickTime::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, m_eStdType == kStdObjectTypePageQTMovie ? kTagPageMovie : kTagPagePicture);
}

int64_t GUIQuickTime::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage != GMsg::kSetUpNewObject && eMessage != GMsg::kSetUpNewObjectFromFile)
        return GUIObject::Message(eMessage, pData);
    if (pData != nullptr)
    {
        m_sFilePath = *static_cast<const cppstring*>(pData);
        return 0;
    }
    if (eMessage == GMsg::kSetUpNewObjectFromFile)
        return -1;
    const std::optional<cppstring> chosen = GPanelResponder::RunPanel(SPanelRequest{});
    if (!chosen)
        return -1;
    m_sFilePath = *chosen;
    return 0;
}
