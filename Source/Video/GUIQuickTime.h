#pragma once

#include "Pages/GUIObject.h"

#include <cstdint>

// The base of the picture and movie page objects. Until they show images, setting one up (265) asks the
// open panel for a file unless the data names one (266 for a movie, or a picture's file path), and answers
// -1 when none results.
class GUIQuickTime : public GUIObject
{
public:
    GUIQuickTime(EStdObjectType eType, GStdObject* pParent);
    ~GUIQuickTime() override;

    void WriteToVODEStream(std::wostream* pOut) override;
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;

    cppstring m_sFilePath;
    // The movie's replay data set; 0 without one.
    uint64_t m_nReplayDataSetID = 0;
};
