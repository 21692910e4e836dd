#pragma once

// What a caller may hand the modal progress sheet about the work it shows; the device interfaces derive
// from it. A marker only.
struct QBXModalProgressViewContext
{
    virtual ~QBXModalProgressViewContext() = default;
};
