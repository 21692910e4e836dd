// The clipboard members of GTextUtils' platform half on Linux: text goes through the pasteboard.
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Platform/Pasteboard/GPasteboard.h"

bool GTextUtils::OSTextDataToClipboard(const cppstring& sText, bool bClearFirst)
{
    // Other programs read this platform's line ends. Without clearing, entries of other types (copied
    // data objects) stay beside the text.
    const cppstring sPlain = OSConvertReturnLineFeed(sText);
    return bClearFirst ? GPasteboard::SetOnly(GPasteboard::ksPlainTextType, sPlain)
                       : GPasteboard::Add(GPasteboard::ksPlainTextType, sPlain);
}

bool GTextUtils::OSIsTextClipDataAvailable(long* /*pLength*/)
{
    return GPasteboard::Has(GPasteboard::ksPlainTextType);
}

bool GTextUtils::OSGetTextClipData(cppstring* pText)
{
    if (!GUtils::AssertPreamble(pText != nullptr, __FILE__, __func__, __LINE__, L"No text to fill"))
        return false;
    pText->clear();
    return GPasteboard::Get(GPasteboard::ksPlainTextType, pText);
}

bool GTextUtils::OSStyledTextToClipboard(const cppstring&, bool)
{
    return false;
}

bool GTextUtils::OSIsStyledTextClipDataAvailable(long*)
{
    return false;
}

bool GTextUtils::OSGetStyledTextClipData(cppstring*)
{
    return false;
}
