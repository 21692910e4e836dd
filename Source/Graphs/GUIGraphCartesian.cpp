#include "Graphs/GUIGraphCartesian.h"

#include "FileFormat/GFileIO.h"

GUIGraphCartesian::GUIGraphCartesian(GStdObject* pParent)
    : GUIGraph2D(kStdObjectTypePageGraphCartesian, pParent)
{
    // The settings of a new Cartesian graph until its default options record comes with its options.
    m_bShowPointProtectors = false;
    m_fBaseMax = m_BaseAxis.m_fDefaultMax = 1.0;
    m_fLeftMax = m_LeftAxis.m_fDefaultMax = m_fRightMax = m_RightAxis.m_fDefaultMax = 1.0;
}

GUIGraphCartesian::~GUIGraphCartesian() = default;

void GUIGraphCartesian::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGraphCartesian, true);
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageGraphCartesian, true);
}
