#pragma once

#include "Pages/GUIObject.h"

// The parameter control: a page object that shows one of the document's math constants, by name. The
// value, places, increment and units stay in the document.
class GUIConstant : public GUIObject
{
public:
    explicit GUIConstant(GStdObject* pParent);
    ~GUIConstant() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    Size GetDefaultSize() override { return {2.5, 1.0}; }
    Size GetMinimumSize() override { return {0.8, 0.32}; }

    // Empty until a constant is chosen.
    cppstring m_sConstantName;
};
