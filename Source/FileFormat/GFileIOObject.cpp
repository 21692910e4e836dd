/*
 * Reads a stored object as a loop over tags: ProcessTag is offered each tag, the reader flushes a
 * refused one, and an end tag, the end of the stream or kTagStop ends the loop.
 */
#include "FileFormat/GFileIOObject.h"

#include "Base/GAutoPool.h"
#include "FileFormat/GFileIO.h"

GFileIOObject::~GFileIOObject() = default;

void GFileIOObject::ReadFromFile(GFileIO& reader)
{
    StartRead();
    for (;;)
    {
        // Declared outside the block because the loop test needs it after the pool is gone.
        ETagType eTag;
        {
            GAutoPool pool;
            eTag = reader.GetNextTag();
            if (!ProcessTag(reader, eTag))
            {
                reader.FlushTag(eTag);
            }
        }
        // An unknown element (-2) was skipped whole; reading goes on with its next sibling.
        if (eTag == kTagReadEndTag || eTag == kTagReadEndOfStream || eTag == kTagStop)
        {
            break;
        }
    }
}

void GFileIOObject::WriteToVODEStream(std::wostream* /*pOut*/)
{
}

bool GFileIOObject::ProcessTag(GFileIO& /*reader*/, ETagType eTag)
{
    return eTag == kTagReadEndTag;
}

void GFileIOObject::StartRead()
{
}
