#pragma once

#include "Objects/GStdObject.h"

#include <ostream>

class GDataSource;
struct SImportText;

// The source factory (object 13): it makes the data sources and owns them, its children in the order
// added, and writes and reads the document element that holds them. So far the sources that derive
// columns; device sources and the older calculated-column element come with their kinds.
class GSourceServer : public GStdObject
{
public:
    explicit GSourceServer(GStdObject* pParent);
    ~GSourceServer() override;

    // The object of the class that belongs to the type, with the parent; null for other types. It joins
    // no child list.
    static GStdObject* FactoryCreate(EStdObjectType eType, GStdObject* pParent);
    // Adopts a source that is not already below the factory; always -1.
    int64_t AddNewSource(GDataSource* pSource);
    void DeleteAllSources();
    // Every source but the device sources goes.
    void DeleteAllNonRUDSources();
    // Configures, sets up and runs one text import, each step only after the one before succeeded; the
    // source goes in every case. 0 on success, else -1.
    int64_t NewTextImportSource(SImportText* pRequest);

    // "DataSourceServer": the factory's base tags and the element of every source that is not a device
    // source.
    void WriteToVODEStream(std::wostream* pOut) override;
    void WriteNonRUDToVODEStream(std::wostream* pOut);
    // A source element makes its source, which recomputes once the queue is delivered.
    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // 57, 568 and the imports 513 and 514 (data: SImportText*) are the factory's; any other goes to the
    // sources until one answers.
    int64_t Message(GMsg::EMessage eMessage, void* pData) override;
    void DebugTrace() override;
};
