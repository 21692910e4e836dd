/*
 * Puts data-object markup on the pasteboard and reads it back under one shared type. Writing
 * replaces or adds as the flag says; reading into a null target returns false without asking the
 * pasteboard.
 */
#include "Data/GDataWorld.h"

#include "Platform/Pasteboard/GPasteboard.h"

bool GDataWorld::OSDataObjectsMarkupToClipboard(const cppstring& sMarkup, bool bClearFirst)
{
    return bClearFirst ? GPasteboard::SetOnly(kPasteboardType_DataObjectsMarkup, sMarkup)
                       : GPasteboard::Add(kPasteboardType_DataObjectsMarkup, sMarkup);
}

bool GDataWorld::OSDataObjectsAvailableInClipboard()
{
    return GPasteboard::Has(kPasteboardType_DataObjectsMarkup);
}

bool GDataWorld::OSDataObjectsMarkupFromClipboard(cppstring* pMarkup)
{
    return pMarkup != nullptr && GPasteboard::Get(kPasteboardType_DataObjectsMarkup, pMarkup);
}
