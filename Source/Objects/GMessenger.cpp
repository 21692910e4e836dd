#include "Objects/GMessenger.h"

#include "App/GApplicationBrain.h"

int64_t GMessenger::AppMessage(GMsg::EMessage eMessage, void* pData)
{
    GApplicationBrain* pBrain = GetAppBrain();
    if (pBrain == nullptr)
        return -1;
    return pBrain->Message(eMessage, pData);
}
