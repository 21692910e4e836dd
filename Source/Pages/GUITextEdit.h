#pragma once

#include "Pages/GUIText.h"

// The text box of a page (object 88), stored as a "PageText" element.
class GUITextEdit : public GUIText
{
public:
    explicit GUITextEdit(GStdObject* pParent);
    ~GUITextEdit() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
};
