/*
 * Gives a page's text box its own element in the saved file and leaves parsing and the other
 * messages to GUIText. The write message and a direct call both end in WriteToVODEStream.
 */
#include "Pages/GUITextEdit.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileIO.h"
#include "Objects/StBroadcastHold.h"

GUITextEdit::GUITextEdit(GStdObject* pParent)
    : GUIText(kStdObjectTypePageText, pParent, kEditControlMultiLine)
{
    ++m_nBroadcastEnabled;
}

GUITextEdit::~GUITextEdit() = default;

void GUITextEdit::WriteToVODEStream(std::wostream* pOut)
{
    // Nothing is written in this case, not even an empty pair of tags.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageText, true);
    GUIText::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageText, true);
}

bool GUITextEdit::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Lives until the return, so the whole base parse runs under it.
    StBroadcastHold hold(this);
    return GUIText::ProcessTag(reader, eTag);
}

int64_t GUITextEdit::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kWriteYourself)
    {
        // The sender must pass a std::wostream pointer, since the cast checks nothing.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    }
    return GUIText::Message(eMessage, pData);
}

void GUITextEdit::DebugTrace()
{
    GUIObject::DebugTrace();
    GUtils::Trace(cppstring(L"    TextEdit: ") + kOSNewlineChar, nullptr, nullptr, -1);
}
