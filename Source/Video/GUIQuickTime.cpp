#include "Video/GUIQuickTime.h"

#include "Dialogs/GDialogs.h"
#include "Platform/Responder/GPanelResponder.h"

#include <algorithm>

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

SGUIQTPictureDlgOptions GUIQuickTime::GetSGUIQTPictureDlgOptions() const
{
    SGUIQTPictureDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_nVideoAnalysisKind = m_nVideoAnalysisKind;
    return options;
}

void GUIQuickTime::SetSGUIQTPictureDlgOptions(const SGUIQTPictureDlgOptions& options)
{
    BeginSettingOptions();
    if (options.m_bFileNameKnown)
        m_sFilePath = options.m_sFileName;
    EndSettingOptions();
}

SGUIQTMovieDlgOptions GUIQuickTime::GetSGUIQTMovieDlgOptions() const
{
    SGUIQTMovieDlgOptions options;
    options.m_sFileName = m_sFilePath;
    options.m_fPlaybackRate = m_fPlaybackRate;
    return options;
}

void GUIQuickTime::SetSGUIQTMovieDlgOptions(const SGUIQTMovieDlgOptions& options)
{
    BeginSettingOptions();
    if (options.m_bFileNameKnown)
        m_sFilePath = options.m_sFileName;
    if (options.m_bPlaybackRateKnown)
        m_fPlaybackRate = options.m_fPlaybackRate;
    EndSettingOptions();
}

bool GUIQuickTime::OSQTPictureOptionsDialog(SGUIQTPictureDlgOptions* pOptions)
{
    return GDialogs::OSPictureOptionsDialog(pOptions);
}

bool GUIQuickTime::OSQTMovieOptionsDialog(SGUIQTMovieDlgOptions* pOptions)
{
    return GDialogs::OSMovieOptionsDialog(pOptions);
}

void GUIQuickTime::AddLinkedAnimatedMeterID(uint64_t nID)
{
    if (!IsLinkedAnimatedMeterID(nID))
        m_vLinkedAnimatedMeterIDs.push_back(nID);
}

void GUIQuickTime::RemoveLinkedAnimatedMeterID(uint64_t nID)
{
    std::erase(m_vLinkedAnimatedMeterIDs, nID);
}

bool GUIQuickTime::IsLinkedAnimatedMeterID(uint64_t nID) const
{
    return std::find(m_vLinkedAnimatedMeterIDs.begin(), m_vLinkedAnimatedMeterIDs.end(), nID) !=
           m_vLinkedAnimatedMeterIDs.end();
}
