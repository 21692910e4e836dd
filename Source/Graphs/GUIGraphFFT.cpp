#include "Graphs/GUIGraphFFT.h"

#include "FileFormat/GFileIO.h"

GUIGraphFFT::GUIGraphFFT(GStdObject* pParent) : GUIGraphWithBins(kStdObjectTypePageGraphFFT, pParent)
{
}

GUIGraphFFT::~GUIGraphFFT() = default;

void GUIGraphFFT::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGraphFFT, true);
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageGraphFFT, true);
}
