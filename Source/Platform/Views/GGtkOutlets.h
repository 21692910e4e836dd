#pragma once

#include <map>
#include <memory>
#include <string>

class GControlPeer;
class GGtkControl;
typedef struct _GtkBuilder GtkBuilder;

// The controls of a loaded layout by outlet name: the widget of that object id, as a control peer made at
// the first lookup and kept while the table lives.
class GGtkOutlets
{
public:
    // The layout stays the caller's and must outlive the table.
    explicit GGtkOutlets(GtkBuilder* pBuilder = nullptr);
    ~GGtkOutlets();
    GGtkOutlets(const GGtkOutlets&) = delete;
    GGtkOutlets& operator=(const GGtkOutlets&) = delete;

    // Null when the layout has no widget of that id.
    GControlPeer* ValueForKey(const std::string& sOutletName);
    GtkBuilder* Builder() const { return m_pBuilder; }
    // Drops the peers, before the layout goes.
    void Clear();

private:
    GtkBuilder* m_pBuilder;
    std::map<std::string, std::unique_ptr<GGtkControl>> m_Controls;
};
