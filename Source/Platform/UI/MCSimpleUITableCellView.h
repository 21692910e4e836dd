#pragma once

#include "Base/QBXTypes.h"

typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GtkListStore GtkListStore;

// One row's cell of the simple chooser's table: an icon, a main text and a detail text, kept in the
// table's list store (icon, main, detail, and the two texts as the shown markup).
class MCSimpleUITableCellView
{
public:
    enum EColumn
    {
        kIconColumn,
        kMainTextColumn,
        kDetailTextColumn,
        kMarkupColumn,
    };

    MCSimpleUITableCellView(GtkListStore* pStore, int nRow);

    cppstring mainText() const;
    void setMainText(const cppstring& sText);
    cppstring detailText() const;
    void setDetailText(const cppstring& sText);
    // A new reference, or null.
    GdkPixbuf* iconView() const;
    // Null shows no image.
    void setIconView(GdkPixbuf* pImage);

private:
    void SetText(int nColumn, const cppstring& sText);
    void UpdateMarkup();

    GtkListStore* m_pStore;
    int m_nRow;
};
