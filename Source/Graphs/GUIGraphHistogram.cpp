#include "Graphs/GUIGraphHistogram.h"

#include "FileFormat/GFileIO.h"

GUIGraphHistogram::GUIGraphHistogram(GStdObject* pParent)
    : GUIGraphWithBins(kStdObjectTypePageGraphHistogram, pParent)
{
}

GUIGraphHistogram::~GUIGraphHistogram() = default;

void GUIGraphHistogram::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGraphHistogram, true);
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageGraphHistogram, true);
}
