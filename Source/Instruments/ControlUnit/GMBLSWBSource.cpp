#include "Instruments/ControlUnit/GMBLSWBSource.h"

#include "FileFormat/GFileIO.h"

GMBLSWBSource::GMBLSWBSource(GStdObject* pParent) : GDataSource(kStdObjectTypeSourceRUDSWB, pParent)
{
}

void GMBLSWBSource::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr)
        return;
    GFileIO::WriteStartTag(pOut, kTagMBLSWBSource, true);
    GStdObject::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagMBLSWBSource, true);
}
