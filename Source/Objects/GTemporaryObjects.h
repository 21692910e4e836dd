#pragma once

#include "Objects/GStdObject.h"

// The holder (object 14) of objects that exist only for a while, such as a dialog's preview graphs. The
// code that puts an object here destroys it or moves it elsewhere.
class GTemporaryObjects : public GStdObject
{
public:
    explicit GTemporaryObjects(GStdObject* pParent);
    ~GTemporaryObjects() override;

    // Passes every message to the children in order, answering the first non-zero answer; the holder
    // does no base handling of its own.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    // The holder is never tagged, so the tagged and untagged sends skip it and go straight down its
    // children's subtrees; through Message they would reach tagged and untagged children alike.
    int64_t MessageToTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
    int64_t MessageToUnTaggedChildren(GMsg::EMessage eMessage, void* pData) override;
};
