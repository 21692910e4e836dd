#pragma once

class GControlHost;

// Anything that owns controls on a platform window (a dialog logic, a sensor-setup window): simple
// control handles find their controls on its window.
class QBXSimpleControlOwner
{
public:
    virtual GControlHost* GetPlatformWindowImplementation() const = 0;
    virtual ~QBXSimpleControlOwner() = default;
};
