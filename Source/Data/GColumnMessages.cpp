#include "Data/GColumn.h"

int64_t GColumn::Message(GMsg::EMessage eMessage, void* pData)
{
    if (HandleDocumentMessage(eMessage, pData))
        return 0;
    return GQBXData::Message(eMessage, pData);
}
